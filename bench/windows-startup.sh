#!/bin/bash
# The Windows build's start to its first frame under Wine against a bare Qt window built with the same
# SDK, in the same run and alternating (goal: at most 2×), and the resident memory of the program with
# its window open beside the Linux program's. Run by the test command after tests/windows/run.sh.
# Arguments: the Windows build folder, the Linux build folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
SARVENTO_WINDOWS_SDK=$(sed -n 's/^SARVENTO_WINDOWS_SDK:[A-Z]*=//p' "$build/CMakeCache.txt")
export SARVENTO_WINDOWS_SDK SARVENTO_WINEPREFIX="$build/wineprefix"
export WINEPREFIX=$SARVENTO_WINEPREFIX WINEDEBUG=-all
export FONTCONFIG_FILE="$here/../tests/windows/wine-fonts.conf"
run="$here/../tests/windows/wine-run.sh"
if [ ! -f "$build/bench/bare_window.exe" ]; then
    echo "windows-startup: $build/bench/bare_window.exe is missing (scripts/build-windows.sh --tests builds it)" >&2
    exit 1
fi
cp "$build/bench/bare_window.exe" "$build/deploy/"
display=:$((140 + RANDOM % 40))
Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2> /dev/null; kill $xvfb 2> /dev/null; rm -f "$build/deploy/bare_window.exe"' EXIT
export DISPLAY=$display
sleep 1
wineserver -p
# Wine's own services start with the first program of a prefix and keep the files it was given: they
# start here, with none of the pipes the figures are read from.
wineboot > /dev/null 2>&1 < /dev/null
frame() { timeout 120 "$run" "$1" "${@:2}" 2>&1 | tr -d '\r' | sed -n 's/^first frame after \([0-9]*\) ms$/\1/p'; }
# One start of each first, so that neither pays for filling Wine's caches.
frame "$build/deploy/bare_window.exe" > /dev/null
frame "$build/deploy/sarvento_access.exe" --quit-after-first-frame > /dev/null
bare=()
program=()
for _ in $(seq 7); do
    bare+=("$(frame "$build/deploy/bare_window.exe")")
    program+=("$(frame "$build/deploy/sarvento_access.exe" --quit-after-first-frame)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
bare_median=$(median "${bare[@]}")
program_median=$(median "${program[@]}")
echo "windows start to first frame under Wine: program ${program_median} ms, bare Qt window ${bare_median} ms" \
    "(runs: ${program[*]} / ${bare[*]})"
awk -v p="$program_median" -v b="$bare_median" 'BEGIN { r = b > 0 ? p / b : 0;
    printf "windows start-up ratio: %.2f× a bare window (goal ≤ 2×): %s\n", r, (r <= 2 ? "met" : "missed") }'

# Resident memory with the window open (the sign-in screen against a hub nobody answers), after 5 s.
resident() {
    local pid=$1 kb=0 child
    kb=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null || echo 0)
    echo "${kb:-0}"
}
"$run" "$build/deploy/sarvento_access.exe" --hub-url http://127.0.0.1:9/api/mobile > /dev/null 2>&1 &
windows_pid=$!
QT_QPA_PLATFORM=offscreen "$linux/src/host/sarvento_access" --hub-url http://127.0.0.1:9/api/mobile \
    > /dev/null 2>&1 &
linux_pid=$!
sleep 6
windows_kb=$(resident "$windows_pid")
linux_kb=$(resident "$linux_pid")
kill -9 "$windows_pid" "$linux_pid" 2> /dev/null
echo "resident memory with the window open: Windows build under Wine $((windows_kb / 1024)) MB," \
    "Linux build (offscreen) $((linux_kb / 1024)) MB"
