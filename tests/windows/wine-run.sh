#!/bin/bash
# Runs one program of the Windows build under Wine, as CTest's emulator and for the scripts: the prefix
# that prepare-prefix.sh made (SARVENTO_WINEPREFIX), the SDK's DLLs and Qt plugins found on their paths.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${SARVENTO_WINEPREFIX:?set by tests/windows/prepare-prefix.sh}"
: "${SARVENTO_WINDOWS_SDK:?the folder scripts/build-windows-sdk.sh printed}"
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}
# Windows' C runtime reads TZ in its own form ("WIB-7"), not as a zone's name: the zone's name and
# offset now in that form, which Wine's side reads the same way.
if [ -n "${TZ:-}" ] && [[ $TZ == */* || $TZ == UTC ]]; then
    offset=$(TZ=$TZ date +%z)
    name=$(TZ=$TZ date +%Z)
    [[ $name =~ ^[A-Za-z]{3,}$ ]] || name=LOC
    sign=-
    [ "${offset:0:1}" = - ] && sign=
    hours=$((10#${offset:1:2}))
    minutes=${offset:3:2}
    TZ="$name$sign$hours"
    [ "$minutes" = 00 ] || TZ="$TZ:$minutes"
    export TZ
fi
export WINEPREFIX=$SARVENTO_WINEPREFIX
# The machine's fonts without the colour ones, which Wine's GDI cannot describe (wine-fonts.conf).
export FONTCONFIG_FILE="$here/wine-fonts.conf"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPATH="$(windows_path "$SARVENTO_WINDOWS_SDK/bin")"
export QT_PLUGIN_PATH="$(windows_path "$SARVENTO_WINDOWS_SDK/plugins")"
# Wine keeps the build machine's QT_ variables from Windows programs; WINEQT_X reaches them as QT_X.
while IFS='=' read -r name _; do
    export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=')
program=$(basename "$1")
if [[ $program == tst_*.exe ]] && [[ " $* " != *" -o "* ]]; then
    # QtTest's report does not reach a pipe from a program under Wine: it is written to a file and shown.
    report=$(mktemp)
    trap 'rm -f "$report"' EXIT
    status=0
    wine "$@" -o "$(windows_path "$report"),txt" || status=$?
    cat "$report"
    exit $status
fi
exec wine "$@"
