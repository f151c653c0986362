#!/bin/bash
# Builds the Windows host layer with mingw-w64 and runs its test under Wine in a private prefix,
# headless (Wine's null display driver), with a dark theme and 144 DPI set in the prefix's registry.
set -euo pipefail
source_dir=$1
build_dir=$2

for tool in x86_64-w64-mingw32-g++-posix wine wineserver; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is missing: run scripts/setup-deps.sh" >&2
        exit 1
    fi
done

cmake -S "$source_dir/tests/win32" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" > /dev/null
cmake --build "$build_dir"

export WINEPREFIX="$build_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2> /dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i > /dev/null 2>&1
fi
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f > /dev/null 2>&1
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' /v AppsUseLightTheme \
    /t REG_DWORD /d 0 /f > /dev/null 2>&1
# The driver and DPI settings are read when the Wine server starts.
wineserver -k 2> /dev/null || true
wineserver -w 2> /dev/null || true
wine "$build_dir/win32_host_test.exe"
