#!/usr/bin/env bash
# On a screen lower than 340 pixels the program says "Insufficient display resolution."
# in a box captioned "Error" and ends once it is closed, without creating its window.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display 640x300
e2e_use_profile
e2e_start_program
box=$(e2e_wait_window '^Error$' 60) || e2e_fail "no error box"
e2e_screenshot low-resolution
xdotool search --name 'Vexlo Datebook' >/dev/null 2>&1 && e2e_fail "the main window was created"
e2e_keys "$box" Return
e2e_wait_exit 30 || e2e_fail "the program did not end"
echo "ok"
