#!/usr/bin/env bash
# The README's start command itself: ./start.sh with an event file starts the program on
# the X display it is given, with that file open, and the program leaves through
# File > Exit. It runs in the scenario's prefix (VEXLO_WINEPREFIX), never the program's.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display
e2e_use_profile
# start.sh registers the cartoon pack in this profile; its year ended long ago, so both
# expiry notices count as seen and none holds up the start.
printf '[Mirthly]\r\nReminder1=1\r\nReminder2=1\r\n' > "$E2E_WORK/vexlo.ini"
file=$E2E_WORK/started.ce
"$E2E_CETOOL" new "$file"
"$E2E_CETOOL" add "$file" "$(date +%F)" 09:30 'Dentist\tBring the card' --icon 5

VEXLO_WINEPREFIX=$WINEPREFIX "$VEXLO_ROOT/start.sh" "$file" >"$E2E_OUT/start.log" 2>&1 &
E2E_PROGRAM_PID=$!
E2E_PIDS+=("$E2E_PROGRAM_PID")
window=$(e2e_wait_window 'Vexlo Datebook' 120) || e2e_fail "start.sh showed no main window: $(tail -n 5 "$E2E_OUT/start.log")"
sleep 1
[ "$(e2e_window_title "$window")" = "Vexlo Datebook - started.ce" ] || e2e_fail "caption is [$(e2e_window_title "$window")]"
e2e_screenshot started
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program started by start.sh did not end after Exit"
grep -q '^Event File=.*started.ce' "$E2E_WORK/vexlo.ini" || e2e_fail "Event File not saved"
grep -q '^Master=.*mirthly2.dll' "$E2E_WORK/vexlo.ini" || e2e_fail "start.sh registered no theme pack in the profile it was given"
echo "ok"
