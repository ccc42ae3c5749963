#!/usr/bin/env bash
# Starts the real program on an event file made with cetool, checks the caption, leaves
# through File > Exit, and checks that the program ended cleanly: settings written, no
# working copy left behind, the event file unchanged.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display
e2e_use_profile
file=$E2E_WORK/planner.ce
"$E2E_CETOOL" new "$file"
"$E2E_CETOOL" add "$file" 2026-12-22 09:30 'Dentist\tBring the card' --alarm 6 --icon 5
before=$(sha256sum < "$file")
temp=$(e2e_temp_dir)
temp_before=$(ls -A "$temp" | sort)

e2e_start_program "$(winepath -w "$file")"
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window"
sleep 1
title=$(e2e_window_title "$window")
[ "$title" = "Vexlo Datebook - planner.ce" ] || e2e_fail "caption is [$title]"
e2e_screenshot started

e2e_keys "$window" alt+f
e2e_screenshot file-menu
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end after Exit"

grep -q '^Event File=.*planner.ce' "$E2E_WORK/vexlo.ini" || e2e_fail "Event File not saved"
grep -q '^Mode=' "$E2E_WORK/vexlo.ini" || e2e_fail "Mode not saved"
[ "$(sha256sum < "$file")" = "$before" ] || e2e_fail "the event file changed"
temp_after=$(ls -A "$temp" | sort)
[ "$temp_after" = "$temp_before" ] || e2e_fail "a working copy was left in the temporary folder"
echo "ok"
