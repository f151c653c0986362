#!/bin/bash
# The real Windows program under Wine with the "windows" platform plugin, from its deploy folder and
# from its installer: the first frame, what it reads at run time, one instance per user (also after one
# was killed) and a silent per-user install and uninstall. Run by run.sh, which sets up the prefix,
# the display and the Wine server. Ends with "N passed, N failed".
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
run="$here/wine-run.sh"
passed=0
failed=0
check() {
    local name=$1
    shift
    if "$@"; then
        echo "PASS   : $name"
        passed=$((passed + 1))
    else
        echo "FAIL!  : $name"
        failed=$((failed + 1))
    fi
}
user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
work=$(mktemp -d)
pids=()
stop_all() {
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2> /dev/null || true
    done
    pids=()
    # What Wine still runs of the program (a process it started outside the shell's sight).
    pkill -9 -f 'sarvento_access.exe' 2> /dev/null || true
    sleep 1
}
trap 'stop_all; rm -rf "$work"' EXIT

first_frame() {
    local program=$1 out="$work/first-frame.txt"
    timeout 120 "$run" "$program" --quit-after-first-frame 2>&1 | tr -d '\r' > "$out"
    [ "${PIPESTATUS[0]}" -eq 0 ] || { cat "$out"; return 1; }
    grep -q '^first frame after [0-9]* ms' "$out" || { cat "$out"; return 1; }
    grep '^first frame' "$out"
}
check "the program reaches its first frame" first_frame "$build/deploy/sarvento_access.exe"

run_time_files() {
    local out="$work/gallery.txt"
    timeout 120 "$run" "$build/deploy/sarvento_access.exe" --gallery --quit-after-first-frame 2>&1 | tr -d '\r' > "$out"
    [ "${PIPESTATUS[0]}" -eq 0 ] || { cat "$out"; return 1; }
    cat "$out"
    grep -q '^platform: windows$' "$out" && grep -q '^resources: found$' "$out" &&
        grep -q '^icon font: found$' "$out" && grep -Eq '^text font: (Arial|Liberation Sans)$' "$out"
}
check "the deployed program finds its plugins, pictures and fonts" run_time_files

# A hub nobody answers: the splash waits on it, which is all these starts need.
hub=(--hub-url http://127.0.0.1:9/api/mobile)
start_background() {
    "$run" "$build/deploy/sarvento_access.exe" "${hub[@]}" > "$work/$1.txt" 2>&1 &
    pids+=($!)
    echo $!
}
hands_over() {
    # A second start hands over to the running one and ends with 0.
    local out="$work/second.txt"
    for _ in $(seq 10); do
        if timeout 20 "$run" "$build/deploy/sarvento_access.exe" "${hub[@]}" > "$out" 2>&1; then
            return 0
        fi
        sleep 1
    done
    cat "$out"
    return 1
}
first=$(start_background first)
# Until it holds the lock and listens: a start before that would take its place.
sleep 10
check "a second start hands over to the running program and ends with 0" hands_over
check "the running program is still there after the hand-over" kill -0 "$first"

# Killed without a chance to tidy up: the next start must still become the running program.
kill -9 "$first"
wait "$first" 2> /dev/null
pkill -9 -f 'sarvento_access.exe' 2> /dev/null
sleep 1
after=$(start_background after-kill)
sleep 8
check "after a killed instance the next start keeps running" kill -0 "$after"
check "and a start after it hands over to it" hands_over
stop_all

installer=$(ls "$build"/packages/sarvento-access-*-win64.exe 2> /dev/null | head -n 1)
installed="$user_dir/AppData/Local/Programs/Sarvento Access"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sarvento Access.lnk"
install_silently() {
    [ -n "$installer" ] || { echo "no installer in $build/packages"; return 1; }
    timeout 300 "$run" "$installer" /S || return 1
    [ -f "$installed/sarvento_access.exe" ] && [ -f "$installed/platforms/qwindows.dll" ] &&
        [ -f "$installed/uninstall.exe" ]
}
check "the installer installs silently for the user" install_silently
check "the installed program reaches its first frame" first_frame "$installed/sarvento_access.exe"
shortcut_id() {
    [ -f "$shortcut" ] || { echo "no shortcut $shortcut"; return 1; }
    # PKEY_AppUserModel_ID is kept in the shortcut's property store, in UTF-16.
    python3 -c 'import sys; sys.exit(0 if "co.id.sarvento.Access".encode("utf-16-le") in open(sys.argv[1], "rb").read() else 1)' \
        "$shortcut"
}
check "the installer makes the Start-menu shortcut" test -f "$shortcut"
if shortcut_id; then
    echo "PASS   : the Start-menu shortcut carries the application user model id"
    passed=$((passed + 1))
else
    # Wine's shell links keep no property store: only real Windows can show the id in the shortcut.
    echo "SKIP   : the Start-menu shortcut carries the application user model id (Wine keeps no property store in shortcuts)"
fi
uninstall_silently() {
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v 'Sarvento Access' \
        /d "\"C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Sarvento Access\\sarvento_access.exe\" --minimized" \
        /f > /dev/null 2>&1
    timeout 120 "$run" "$installed/uninstall.exe" /S || return 1
    # The uninstaller goes on from a copy of itself.
    for _ in $(seq 60); do
        [ ! -e "$installed" ] && break
        sleep 0.5
    done
    [ ! -e "$installed" ] && [ ! -e "$shortcut" ] &&
        ! wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v 'Sarvento Access' > /dev/null 2>&1
}
check "the uninstaller removes the program, its shortcut and its Run entry" uninstall_silently

echo "program under Wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
