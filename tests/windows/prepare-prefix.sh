#!/bin/bash
# Makes the private Wine prefix the Windows tests run in (first argument: its folder), once: Windows 10,
# the time zone of the tests (WIB), and the fonts a Windows machine has for text and for the icons, so
# that the program looks as it does there. Prints the lines to export for tests/windows/wine-run.sh.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
for tool in wine wineboot wineserver; do
    command -v "$tool" > /dev/null || { echo "$tool is missing: run scripts/setup-deps.sh test" >&2; exit 1; }
done
# A prefix made by another recipe (this script, the fonts Wine sees) is made anew: Wine keeps the fonts
# it once saw in the prefix's registry.
here=$(cd "$(dirname "$0")" && pwd)
export FONTCONFIG_FILE="$here/wine-fonts.conf"
recipe=$(cat "$0" "$here/wine-fonts.conf" | sha256sum | cut -c1-16)
if [ "$(cat "$prefix/.sarvento-ready" 2> /dev/null)" != "$recipe" ]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    wineboot -i > /dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentVersion /d 10.0 /f > /dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuild /d 19045 /f > /dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuildNumber /d 19045 /f \
        > /dev/null 2>&1
    # Arial as Windows has it: its metric twin, under the name the program asks for.
    fonts="$prefix/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    for style in Regular Bold Italic BoldItalic; do
        cp "/usr/share/fonts/truetype/liberation/LiberationSans-$style.ttf" "$fonts/"
    done
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v Arial /d 'Liberation Sans' \
        /f > /dev/null 2>&1
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' /v AppsUseLightTheme \
        /t REG_DWORD /d 1 /f > /dev/null 2>&1
    wineserver -w
    echo "$recipe" > "$prefix/.sarvento-ready"
fi
