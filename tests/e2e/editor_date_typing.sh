#!/usr/bin/env bash
# A year typed into the Event Editor's Date field one key at a time, as a person types
# it: with a name already typed, "1", "19" and "199" leave the editor on its day and ask
# nothing; the fourth digit makes a whole date, and only then does the editor offer the
# typed event to the day shown ("Add edited event?") and move to the new day.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display
e2e_use_profile
printf '[Internal]\r\nInitial Mode=1001\r\n' > "$E2E_WORK/vexlo.ini"
file=$E2E_WORK/typing.ce
"$E2E_CETOOL" new "$file"

e2e_start_program "$(winepath -w "$file")"
window=$(e2e_wait_window 'Vexlo Datebook - ' 60) || e2e_fail "no main window"
sleep 1

main='Vexlo Datebook' EE='Event Editor'
EE_DATE=1601 EE_NAME=1611 EE_SCHEDULE=1631 EE_CANCEL=2
# The day the editor shows, through the windows themselves: the Schedule list's caption.
schedule_day() {
  wine "$E2E_WINPOS" --list "$EE" 2>>"$E2E_OUT/winpos.log" | tr -d '\r' |
    awk -F'\t' -v id="$EE_SCHEDULE" '$1 == id { print $NF; exit }'
}
# The question box is captioned with the program's name alone; the main window's caption
# names the file after it.
question_up() { xdotool search --onlyvisible --name '^Vexlo Datebook$' >/dev/null 2>&1; }

e2e_click 2 c c "$main" 1001 200 12            # the empty list of the left Day page
e2e_wait_window '^Event Editor$' 20 >/dev/null || e2e_fail "double click on the empty page opened no Event Editor"
sleep 0.5
first_day=$(schedule_day)
[ -n "$first_day" ] || e2e_fail "the Schedule list names no day"

e2e_click 1 c c "$EE" "$EE_NAME"; xdotool type --delay 60 "Tea"
e2e_click 1 c c "$EE" "$EE_DATE" 12
xdotool key End BackSpace BackSpace BackSpace BackSpace
sleep 0.4
for typed in 1 19 199; do
  xdotool key "${typed: -1}"
  sleep 0.6
  question_up && e2e_fail "a question came up at the year \"$typed\""
  [ "$(schedule_day)" = "$first_day" ] || e2e_fail "the editor moved to [$(schedule_day)] at the year \"$typed\""
done
e2e_screenshot year-199

xdotool key 3
box=$(e2e_wait_window '^Vexlo Datebook$' 10) || e2e_fail "no question once the year was whole"
e2e_screenshot question
e2e_keys "$box" n
sleep 0.6
moved=$(schedule_day)
[ "$moved" != "$first_day" ] || e2e_fail "the editor stayed on [$moved] after a whole year"
[[ $moved == *93 ]] || e2e_fail "the editor shows [$moved], not a day of 1993"
e2e_screenshot moved

e2e_click 1 c c "$EE" "$EE_CANCEL"
sleep 0.6
question_up && e2e_keys "$(e2e_wait_window '^Vexlo Datebook$' 5)" y
xdotool search --onlyvisible --name '^Event Editor$' >/dev/null 2>&1 && e2e_fail "the Event Editor stayed open"
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end"
echo "ok"
