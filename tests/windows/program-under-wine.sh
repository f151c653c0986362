#!/bin/bash
# The real Windows program under Wine with the "windows" platform plugin, from its deploy folder and
# from its installer: the first frame, what it reads at run time, one instance per user (also after one
# was killed) and a silent per-user install and uninstall. Run by run.sh, which sets up the prefix,
# the display and the Wine server. Ends with "N passed, N failed". Signed in against a Linux sarvento_hub
# on loopback and driven with real input (win_probe, a Win32 program of the test build), it also shows
# the Credential Manager entry across a restart and a sign-out, a notification as a balloon from the
# notification-area icon with the unread count in its tip, the dark title bar, and, signed in as a
# trainee, capture protection asked for while a quiz is open and released after it; the pictures it takes
# of the home and the quiz are left in the build folder (tests/windows/*.png).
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
    kill_programs
    sleep 1
}
# What Wine still runs of the program in this prefix (a process it started outside the shell's sight);
# the program run from other prefixes on the machine is left alone.
kill_programs() {
    local pid
    for pid in $(pgrep -f 'sarvento_access\.exe'); do
        tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            kill -9 "$pid" 2> /dev/null
    done
    return 0
}
trap 'stop_all; rm -rf "$work"' EXIT
# Wine's services start with the first program of a run and keep the pipes it was given: started here,
# they keep none of those the checks read from.
wineboot > /dev/null 2>&1 < /dev/null
# A program that faults has Wine's debugger write its backtrace into a file of the run, not a dialog.
backtrace="$work/backtrace.txt"
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null 2>&1
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /f \
    /d "cmd /c C:\\windows\\system32\\winedbg.exe --auto %ld %ld > Z:${backtrace//\//\\} 2>&1" > /dev/null 2>&1

# A program without a console of its own answers on the pipe or in the file it was started with.
console_answer() {
    local option=$1 expected=$2 out="$work/answer.txt"
    timeout 60 "$run" "$build/deploy/sarvento_access.exe" "$option" > "$out" 2> /dev/null < /dev/null || {
        echo "$option ended with $?"
        return 1
    }
    tr -d '\r' < "$out" | grep -Eq "$expected" || { cat "$out"; return 1; }
}
check "--version answers on the pipe it was started with" console_answer --version '^Sarvento Access [0-9]+\.[0-9]+'
check "--help answers on the pipe it was started with" console_answer --help '^  --hub-url <url> '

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
# Starts the program in the background; its process id in $started.
start_background() {
    "$run" "$build/deploy/sarvento_access.exe" "${hub[@]}" > "$work/$1.txt" 2>&1 &
    started=$!
    pids+=("$started")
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
start_background first
first=$started
# Until it holds the lock and listens: a start before that would take its place.
sleep 10
check "a second start hands over to the running program and ends with 0" hands_over
check "the running program is still there after the hand-over" kill -0 "$first"

# Killed without a chance to tidy up: the next start must still become the running program.
kill -9 "$first"
wait "$first" 2> /dev/null
kill_programs
sleep 1
start_background after-kill
after=$started
sleep 8
check "after a killed instance the next start keeps running" kill -0 "$after"
check "and a start after it hands over to it" hands_over
stop_all

# Signed in against the Linux hub, driven with keys and clicks as a user would.
probe() {
    "$run" "$build/tests/windows/win_probe.exe" "$@" 2> /dev/null | tr -d '\r'
    return "${PIPESTATUS[0]}"
}
pictures="$build/tests/windows"
token_target='Sarvento Access/access_token'
hub_program=$(sed -n 's/^SARVENTO_HUB_PROGRAM:[A-Z]*=//p' "$build/CMakeCache.txt")
hub_data="$work/hub"
requests="$work/requests.log"
"$hub_program" --data "$hub_data" --accounts > "$work/accounts.txt"
password=$(sed -n 's/^ *Staff  .*password: //p' "$work/accounts.txt")
"$hub_program" --data "$hub_data" --port 0 --request-log "$requests" > "$work/hub.txt" 2>&1 &
hub_pid=$!
trap 'stop_all; kill "$hub_pid" 2> /dev/null; set_light_theme 1; rm -rf "$work"' EXIT
set_light_theme() {
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' /v AppsUseLightTheme \
        /t REG_DWORD /d "$1" /f > /dev/null 2>&1
}
for _ in $(seq 50); do
    grep -qs '^sarvento_hub listening on ' "$work/hub.txt" && break
    sleep 0.1
done
hub_base=$(sed -n 's/^sarvento_hub listening on //p' "$work/hub.txt")
# Nothing of an earlier run: no token, no settings (the poller's cursor, the window's place).
probe forget "$token_target"
wine reg delete 'HKCU\Software\Sarvento' /f > /dev/null 2>&1
set_light_theme 0
# The program's diagnostics on its standard error, and Wine's note of the title bar attribute.
start_signed_in() {
    : > "$requests"
    QT_FORCE_STDERR_LOGGING=1 QT_LOGGING_RULES='sarvento.*.debug=true' \
        WINEDEBUG="-all,fixme+dwmapi${wine_notes:+,$wine_notes}" \
        "$run" "$build/deploy/sarvento_access.exe" --hub-url "$hub_base" > "$work/$1.txt" 2>&1 &
    pids+=($!)
    probe wait 60
}
# Says so when the program under Wine ended with a fault (Wine's own line in its output).
crashed() {
    tr -d '\r' < "$work/$1.txt" | grep -m 1 '^wine: Unhandled ' || return 0
    echo "the program crashed; Wine's debugger says:"
    sleep 5
    tr -d '\r' < "$backtrace" 2> /dev/null | sed -n '/^Unhandled exception/,/^Modules:/p' | head -n 60
}
# Until a request to the hub has been seen (a line of the hub's request log) or the seconds are over.
hub_saw() {
    local pattern=$1 seconds=$2
    for _ in $(seq $((seconds * 4))); do
        grep -Eq "$pattern" "$requests" && return 0
        sleep 0.25
    done
    echo "the hub saw no request like \"$pattern\":"
    sort "$requests" | uniq -c
    return 1
}
# A picture of the main window, as PNG.
picture() {
    probe shot "$(windows_path "$work/shot.bmp")" && python3 "$here/bmp_to_png.py" "$work/shot.bmp" "$pictures/$1.png"
}
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}
signs_in() {
    start_signed_in signed-in || return 1
    # The splash finds no token and gives way to the sign-in form, whose first field has the focus.
    sleep 4
    probe keys staff@sarvento.co.id '{ENTER}' "$password" '{ENTER}' || return 1
    hub_saw '^/api/mobile/login anonymous$' 30 && hub_saw '^/api/mobile/dashboard bearer$' 30 || {
        crashed signed-in
        return 1
    }
    for _ in $(seq 30); do
        probe credential "$token_target" && return 0
        sleep 0.5
    done
    return 1
}
check "signing in with the keyboard keeps the token in the Credential Manager" signs_in
title_bar_dark() {
    # Wine's dwmapi notes the attribute (0x14, DWMWA_USE_IMMERSIVE_DARK_MODE) it was given and takes it.
    tr -d '\r' < "$work/signed-in.txt" | grep -E 'DwmSetWindowAttribute|title bar' || true
    tr -d '\r' < "$work/signed-in.txt" | grep -q '^sarvento.windows: title bar: AppsUseLightTheme 0, dark title bar on$' &&
        tr -d '\r' < "$work/signed-in.txt" | grep -Eq 'fixme:dwmapi:DwmSetWindowAttribute \([0-9A-F]+, 14, [0-9A-F]+, 4\)'
}
check "AppsUseLightTheme 0 gives the window the dark title bar attribute" title_bar_dark
sleep 3
picture home-under-wine
# The notification area: Wine's stand-in tray ("Wine System Tray") shows the icon, a balloon as a tooltip
# window with its text, and the icon's tip when the pointer rests on it.
balloon_shown() {
    "$hub_program" --data "$hub_data" --notify staff@sarvento.co.id --title 'Uji Wine' \
        --message 'Notifikasi dari hub saat uji.' > /dev/null || return 1
    local since=$SECONDS
    while [ $((SECONDS - since)) -lt 5 ]; do
        probe windows > "$work/windows.txt"
        grep -q '^tooltips_class32 | .*Notifikasi dari hub saat uji\.' "$work/windows.txt" && return 0
        sleep 0.2
    done
    cat "$work/windows.txt"
    return 1
}
check "a notification added on the hub shows as a balloon within 5 s" balloon_shown
picture balloon-under-wine
unread_in_tip() {
    local tray
    tray=$(probe windows | sed -n 's/^__winex11_standalone_tray | \([0-9-]*\),\([0-9-]*\) .*/\1 \2/p')
    [ -n "$tray" ] || { echo "no Wine System Tray"; return 1; }
    read -r x y <<< "$tray"
    for _ in $(seq 10); do
        probe hover $((x + 2)) $((y + 2))
        probe hover $((x + 8)) $((y + 30))
        sleep 1
        probe windows > "$work/windows.txt"
        grep -Eq '^tooltips_class32 \| .*Sarvento Access — [0-9]+ notifikasi belum dibaca' "$work/windows.txt" && {
            grep -E '^tooltips_class32 \| .*belum dibaca' "$work/windows.txt"
            return 0
        }
    done
    cat "$work/windows.txt"
    return 1
}
check "the notification-area icon's tip carries the unread count" unread_in_tip
# Closed and started again: signed in from the kept token, without a sign-in request.
stop_all
signed_in_again() {
    start_signed_in restarted || return 1
    hub_saw '^/api/mobile/dashboard bearer$' 60 || {
        crashed restarted
        return 1
    }
    ! grep -q '^/api/mobile/login ' "$requests" || { echo "the program signed in again"; return 1; }
    probe credential "$token_target"
}
check "started again, the program is signed in from the Credential Manager without typing" signed_in_again
sleep 2
picture home-again-under-wine
# "Keluar" at the foot of the profile tab: its rail entry, the page scrolled to its end.
signs_out() {
    probe click 107 400 && sleep 2 && probe wheel 760 400 -15 && sleep 1 || return 1
    picture profile-end-under-wine
    probe click 762 698 || return 1
    hub_saw '^/api/mobile/logout bearer$' 30 || return 1
    for _ in $(seq 40); do
        probe credential "$token_target" > /dev/null || return 0
        sleep 0.25
    done
    echo "the entry is still there"
    return 1
}
check "signing out removes the Credential Manager entry" signs_out
set_light_theme 1
stop_all

# A trainee's quiz, opened with the quick search: the window asks Windows to keep it out of captures while
# the quiz is open, and lets go once the quiz is left. Wine's note of the call goes into the output too.
trainee_password=$(sed -n 's/^ .* trainee@sarvento\.co\.id .*password: //p' "$work/accounts.txt")
# The program's line for the given request ("asked" or "released"), once it has written it.
affinity_line() {
    for _ in $(seq 40); do
        tr -d '\r' < "$work/quiz.txt" | grep -m 1 "^sarvento.windows: capture protection $1: " && return 0
        sleep 0.25
    done
    echo "no capture protection $1 line:"
    tr -d '\r' < "$work/quiz.txt" | grep -E '^sarvento\.(windows|screensecurity|quiz)' | tail -n 20
    return 1
}
# What Windows says of the window's affinity after the program's request: what the program read back and
# what win_probe reads from outside must agree. Where the call succeeded they must say the affinity asked
# for (WDA_EXCLUDEFROMCAPTURE, on older Windows WDA_MONITOR; WDA_NONE once released); where it failed, the
# failure and its code are what there is to record.
affinity_as_asked() {
    local line=$1 expected=$2 outside inside value
    outside=$(probe affinity) || { echo "win_probe affinity: $outside"; return 1; }
    echo "win_probe: $outside"
    inside=$(sed -n 's/.*GetWindowDisplayAffinity 0x\([0-9a-f]*\)$/\1/p' <<< "$line")
    value=$(sed -n 's/.*, affinity \([0-9]*\), .*/\1/p' <<< "$outside")
    [ -n "$inside" ] && [ -n "$value" ] && [ $((16#$inside)) -eq "$value" ] || {
        echo "the program read back 0x$inside, win_probe $value"
        return 1
    }
    if [[ $line == *'SetWindowDisplayAffinity succeeded'* ]]; then
        [[ " $expected " == *" $value "* ]]
    else
        [[ $line =~ SetWindowDisplayAffinity\ failed\ \(error\ [1-9][0-9]*\) ]] || return 1
        echo "NOTE   : SetWindowDisplayAffinity refused here; the window is not kept out of captures"
    fi
}
quiz_protected() {
    wine_notes=fixme+win start_signed_in quiz || return 1
    sleep 4
    probe keys trainee@sarvento.co.id '{ENTER}' "$trainee_password" '{ENTER}' || return 1
    hub_saw '^/api/mobile/dashboard bearer$' 30 || {
        crashed quiz
        return 1
    }
    # The quick search asks the hub for the trainee's trainings and tasks; only the quiz has both words.
    sleep 2
    probe keys '{CTRL+K}' 'quiz layering' && sleep 3 && probe keys '{ENTER}' || return 1
    hub_saw '^/api/mobile/academy/quiz/sessions/[0-9]+ bearer$' 20 || return 1
    local line
    line=$(affinity_line asked) || {
        echo "$line"
        return 1
    }
    echo "$line"
    # Wine's own note of the call, where it only stands in for it.
    tr -d '\r' < "$work/quiz.txt" | grep 'fixme:win:SetWindowDisplayAffinity' | head -n 2
    sleep 1
    picture quiz-under-wine
    affinity_as_asked "$line" '17 1'
}
check "capture protection is asked for while a quiz is open" quiz_protected
quiz_released() {
    probe keys '{ESC}' || return 1
    local line
    line=$(affinity_line released) || {
        echo "$line"
        return 1
    }
    echo "$line"
    affinity_as_asked "$line" 0
}
check "leaving the quiz releases the capture protection" quiz_released
stop_all
probe forget "$token_target"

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
