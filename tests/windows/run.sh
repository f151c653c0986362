#!/bin/bash
# The Windows part of the test command: the Windows build's test programs under Wine through CTest,
# then the real program and its installer (program-under-wine.sh), in a private prefix on a private
# X display. First argument: the Windows build folder (build-windows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
SARVENTO_WINDOWS_SDK=$(sed -n 's/^SARVENTO_WINDOWS_SDK:[A-Z]*=//p' "$build/CMakeCache.txt")
export SARVENTO_WINDOWS_SDK
export SARVENTO_WINEPREFIX="$build/wineprefix"
export WINEPREFIX=$SARVENTO_WINEPREFIX WINEDEBUG=-all
# Every Windows program of the run, Wine's own included, sees the machine's fonts but the colour ones.
export FONTCONFIG_FILE="$here/wine-fonts.conf"

bash "$here/prepare-prefix.sh" "$SARVENTO_WINEPREFIX"

# One display for the whole run: the program's windows, its notification-area icon.
display=""
for number in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        display=:$number
        break
    fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
launcher=""
cleanup() {
    # The hubs the launcher started end with it; other runs' hubs are left alone.
    [ -z "$launcher" ] || kill "$launcher" 2> /dev/null || true
    wineserver -k 2> /dev/null || true
    kill "$xvfb" 2> /dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do
    xdpyinfo -display "$display" > /dev/null 2>&1 && break
    sleep 0.1
done
# One Wine server for every program of the run. Wine's own services (and the desktop's explorer) start
# with the first program and keep the files it was given: started here with none of CTest's pipes, or
# CTest would wait for the first test's output to end until its time-out.
wineserver -p
wineboot > /dev/null 2>&1 < /dev/null

# The Linux hub for the test programs, started and stopped on their behalf by the launcher.
hub=$(sed -n 's/^SARVENTO_HUB_PROGRAM:[A-Z]*=//p' "$build/CMakeCache.txt")
launcher_port=$(mktemp)
"$(dirname "$hub")/../tests/hub/hub_launcher" "$hub" "$launcher_port" &
launcher=$!
for _ in $(seq 50); do
    [ -s "$launcher_port" ] && break
    sleep 0.1
done
SARVENTO_HUB_LAUNCHER=$(cat "$launcher_port")
export SARVENTO_HUB_LAUNCHER

status=0
# The suites verified under Wine: the core readers (also at other zones), the service client against
# scripted peers and the family services against the Linux hub, the Credential Manager, the
# single-instance lock and channel, the kit's and the window's widgets and the screens offscreen against
# the hub. A program that does not end after its report fails the run like a failing case.
verified='^tst_(app_user|json_reader|reply_check|hub_address|rupiah|notification_readers|date_formats|dashboard_rules'
verified+='|session_rules|request_records|approval_form|form_rules|app_profile_records|notification_records'
verified+='|dashboard_records|academy_records|quiz_records|meeting_records|desktop_presence_rules|user_reply|palette|operation_reply'
verified+='|search_index|api_service|api_operations|token_store|platform_services|launch_page_server|single_instance'
verified+='|quiz_integrity_monitor|keychain_credential_store|notification_service|home_service|academy_service'
verified+='|meeting_service|family_services|request_service|design_kit|diagonal_gradient|list_detail_layout'
verified+='|message_bar|main_window|gallery|overlays|app_style|navigation_stack|loadable_page|screen_safety'
verified+='|request_screens|request_list_detail|request_forms|apps_and_profile|notification_centre|academy_screens'
verified+='|meeting_screens|home_screen|screen_cycles|quiz_screens|page_widths|quick_search|staff_main_shell'
verified+='|app_settings_page|data_changes|times_on_screens|trainer_session_screen|session_flow)(_.*)?$'
ctest --test-dir "$build" --output-on-failure -j 6 --timeout 150 -R "$verified" || status=1
bash "$here/program-under-wine.sh" "$build" || status=1
exit $status
