#!/usr/bin/env bash
# The road of one event, as a person takes it: double-click the empty Day page, type a
# name, a time two minutes ahead and notes, switch the alarm on with "Mozart", Add, OK,
# Save; see the event on the page; wait for the Alarm dialog, close it; quit, start
# again and find the event there, and in the file through cetool.
source "$(dirname "$0")/scenario_lib.bash"

# The alarm must come on the same day.
if [ "$(date +%H%M)" -ge 2356 ]; then sleep 300; fi

e2e_start_display
e2e_use_profile
printf '[Internal]\r\nInitial Mode=1001\r\n' > "$E2E_WORK/vexlo.ini"
file=$E2E_WORK/road.ce
"$E2E_CETOOL" new "$file"

e2e_start_program "$(winepath -w "$file")"
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window"
sleep 1

# Places relative to the main window, as the book and the editor lay them out here.
at() { xdotool mousemove --window "$window" "$1" "$2"; }
click() { at "$1" "$2"; xdotool click 1; sleep 0.4; }
retype() { click "$1" "$2"; xdotool key End BackSpace BackSpace BackSpace BackSpace; xdotool type --delay 60 "$3"; }

at 137 158; xdotool click --repeat 2 --delay 80 1
editor=$(e2e_wait_window '^Event Editor$' 20) || e2e_fail "double click on the empty page opened no Event Editor"
e2e_screenshot editor-new

hour=$(date -d '+2 min' +%-H); minute=$(date -d '+2 min' +%M)
half=AM; [ "$hour" -ge 12 ] && half=PM
hour12=$(( (hour + 11) % 12 + 1 ))
click 197 175; xdotool type --delay 60 "Dentist"
retype 159 89 "$hour12"
retype 177 89 "$minute"
retype 197 89 "$half"
click 177 228; xdotool type --delay 40 "Bring the card"
click 115 299                                  # alarm on
click 245 299; xdotool key Down Down Down Down Down Down Return   # "Mozart"
click 383 238; xdotool key Down Down Return    # the plane of "Trip"
sleep 0.4
e2e_screenshot editor-filled
click 300 299                                  # Add
e2e_screenshot editor-added
click 300 329                                  # OK
sleep 1
e2e_keys "$window" alt+f
e2e_keys "$window" s
sleep 1
e2e_screenshot day-page

listing=$("$E2E_CETOOL" days "$file" "$(date +%F)" "$(date +%F)")
expected="$(date +%F) $(printf '%02d' "$hour"):$minute O A 6 2 Dentist\\tBring the card"
[ "$listing" = "$expected" ] || e2e_fail "saved file lists [$listing], expected [$expected]"

alarm=$(e2e_wait_window '^Alarm$' 200) || e2e_fail "no Alarm dialog"
sleep 1
e2e_screenshot alarm
e2e_keys "$alarm" Return
# The melody plays to its end before the dialog takes the key.
for _ in $(seq 50); do
  xdotool search --name '^Alarm$' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --name '^Alarm$' >/dev/null 2>&1 && e2e_fail "the Alarm dialog stayed"

e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end"

# Start again with no file named: the profile's "Event File" opens. Past the alarm's
# minute, so the event does not ring a second time.
while [ "$(date +%M)" = "$minute" ]; do sleep 1; done
e2e_start_program
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window on the second start"
sleep 1
[ "$(e2e_window_title "$window")" = "Vexlo Datebook - road.ce" ] || e2e_fail "second start opened [$(e2e_window_title "$window")]"
e2e_screenshot day-page-again
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end the second time"
[ "$("$E2E_CETOOL" days "$file" "$(date +%F)" "$(date +%F)")" = "$expected" ] || e2e_fail "the event is gone"
echo "ok"
