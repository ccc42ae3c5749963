#!/usr/bin/env bash
# Tours the book as a person would: starts on an event file made with cetool, switches
# through the five modes by clicking the tabs and by Alt+mnemonic, steps with the arrows,
# takes a screenshot of each mode, and leaves through File > Exit.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display
e2e_use_profile
file=$E2E_WORK/tour.ce
"$E2E_CETOOL" new "$file"
today=$(date +%F)
"$E2E_CETOOL" add "$file" "$today" 09:30 'Dentist\tBring the card' --alarm 6 --icon 5
"$E2E_CETOOL" add "$file" "$today" 12:15 'Lunch with Ann' --icon 1
"$E2E_CETOOL" add "$file" 2000-01-01 08:00 'Weekly review' --rule 2000-01-01 9999-12-31 2 0 1 0

e2e_start_program "$(winepath -w "$file")"
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window"
sleep 1
[ "$(e2e_window_title "$window")" = "Vexlo Datebook - tour.ce" ] || e2e_fail "caption"

# Tab centres relative to the window, as the book lays them out on this display.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.6; }
THEME=(41 387) DAY=(120 387) WEEK=(199 387) MONTH=(278 387) YEAR=(357 387)
LEFT=(446 387) RIGHT=(494 387)

click "${DAY[@]}";   e2e_screenshot mode-day
click "${WEEK[@]}";  e2e_screenshot mode-week
click "${MONTH[@]}"; e2e_screenshot mode-month
click "${RIGHT[@]}"; e2e_screenshot mode-month-next
click "${LEFT[@]}"
click "${YEAR[@]}";  e2e_screenshot mode-year
click "${THEME[@]}"; e2e_screenshot mode-theme
click "${RIGHT[@]}"; e2e_screenshot mode-theme-next

e2e_keys "$window" alt+d; e2e_screenshot key-day
e2e_keys "$window" alt+w; e2e_screenshot key-week
e2e_keys "$window" alt+m; e2e_screenshot key-month
e2e_keys "$window" alt+y; e2e_screenshot key-year

[ "$(e2e_window_title "$window")" = "Vexlo Datebook - tour.ce" ] || e2e_fail "caption changed"
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end after Exit"
grep -q '^Mode=4' "$E2E_WORK/vexlo.ini" || e2e_fail "Mode of Year not saved: $(cat "$E2E_WORK/vexlo.ini")"
echo "ok"
