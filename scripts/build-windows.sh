#!/usr/bin/env bash
# Builds the Windows program on Debian 12: the Windows SDK from Debian's sources (once; cached under
# ~/.cache/sarvento-access), sarvento_access.exe with every screen, its deploy folder and the per-user
# NSIS installer. With "--tests", also the test programs that run under Wine (tests/windows/run.sh) and
# the bare window the start-up benchmark measures against.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh windows
SARVENTO_WINDOWS_SDK=$(bash scripts/build-windows-sdk.sh | tail -n 1)
export SARVENTO_WINDOWS_SDK
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/sarvento-access/ccache}"

tests=OFF
if [ "${1:-}" = "--tests" ]; then
    tests=ON
    : "${SARVENTO_HUB_PROGRAM:?--tests needs SARVENTO_HUB_PROGRAM, the sarvento_hub of the Linux build}"
fi
# A tree configured against another SDK keeps that SDK's paths in its cache: configure it afresh.
fresh=()
cache=build-windows/CMakeCache.txt
if [ -f "$cache" ] && grep -o '/windows-sdk-[^/;]*' "$cache" | grep -qvx "/$(basename "$SARVENTO_WINDOWS_SDK")"; then
    fresh=(--fresh)
fi
configure_log=$(mktemp)
cmake --preset windows-mingw "${fresh[@]}" -DSARVENTO_BUILD_TESTS=$tests -DSARVENTO_BUILD_BENCH=$tests -DSARVENTO_HUB_PROGRAM="${SARVENTO_HUB_PROGRAM:-}" \
    > "$configure_log" 2>&1 || {
    cat "$configure_log" >&2
    exit 1
}
rm -f "$configure_log"
cmake --build build-windows -j "$(nproc)"
cmake --build build-windows --target installer

installer=$(ls build-windows/packages/sarvento-access-*-win64.exe)
echo "program:   build-windows/deploy/sarvento_access.exe"
echo "installer: $installer"
