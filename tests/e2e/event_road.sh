#!/usr/bin/env bash
# The road of one event, as a person takes it: double-click the empty Day page, type a
# name and notes, switch the alarm on with "Mozart", a time a minute or two ahead, Add, OK,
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

# Every place is taken from the windows themselves: the Day page's list, and the Event
# Editor's controls by their ids (the time control's hour, minute and designator fields
# are its children 10, 11 and 12).
main='Vexlo Datebook'
EDITOR='^Event Editor$' EE='Event Editor'
EE_TIME=1602 EE_NAME=1611 EE_NOTES=1612 EE_ALARM_ON=1621 EE_SOUND=1623 EE_ICON_LIST=1642
EE_ADD=1650 EE_OK=1
retype() {  # clears a field of the time control and types into it
  e2e_click 1 c c "$EE" "$EE_TIME" "$1"
  xdotool key End BackSpace BackSpace BackSpace BackSpace; xdotool type --delay 60 "$2"
}

e2e_click 2 c c "$main" 1001 200 12            # the empty list of the left Day page
editor=$(e2e_wait_window "$EDITOR" 20) || e2e_fail "double click on the empty page opened no Event Editor"
sleep 0.5
e2e_screenshot editor-new

e2e_click 1 c c "$EE" "$EE_NAME"; xdotool type --delay 60 "Dentist"
e2e_click 1 c c "$EE" "$EE_NOTES"; xdotool type --delay 40 "Bring the card"
e2e_click 1 c c "$EE" "$EE_ALARM_ON"
e2e_click 1 c c "$EE" "$EE_SOUND"; xdotool key Down Down Down Down Down Down Return   # "Mozart"
e2e_click 1 c c "$EE" "$EE_ICON_LIST"; xdotool key Down Down Return                  # the plane of "Trip"
# The time comes last: the alarm rings at the next minute when the editor is closed well
# before it, else at the one after.
ahead='+2 min'; [ "$(date +%-S)" -lt 40 ] && ahead='+1 min'
hour=$(date -d "$ahead" +%-H); minute=$(date -d "$ahead" +%M)
half=AM; [ "$hour" -ge 12 ] && half=PM
hour12=$(( (hour + 11) % 12 + 1 ))
retype 10 "$hour12"
retype 11 "$minute"
retype 12 "$half"
sleep 0.4
e2e_screenshot editor-filled
e2e_click 1 c c "$EE" "$EE_ADD"
e2e_screenshot editor-added
e2e_click 1 c c "$EE" "$EE_OK"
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

# Start again with no file named: the profile's "Event File" opens. A start still within
# the alarm's minute finds the alarm not yet past and rings it again within the first
# second or two of the clock; that Alarm is closed before going on.
e2e_start_program
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window on the second start"
if again=$(e2e_wait_window '^Alarm$' 4); then
  e2e_keys "$again" Return
  for _ in $(seq 50); do
    xdotool search --name '^Alarm$' >/dev/null 2>&1 || break
    sleep 0.2
  done
  xdotool search --name '^Alarm$' >/dev/null 2>&1 && e2e_fail "the second Alarm dialog stayed"
fi
sleep 1
[ "$(e2e_window_title "$window")" = "Vexlo Datebook - road.ce" ] || e2e_fail "second start opened [$(e2e_window_title "$window")]"
e2e_screenshot day-page-again
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end the second time"
[ "$("$E2E_CETOOL" days "$file" "$(date +%F)" "$(date +%F)")" = "$expected" ] || e2e_fail "the event is gone"
echo "ok"
