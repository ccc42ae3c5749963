#!/usr/bin/env bash
# The almanac pack in the real program: registered by the start command's registration
# ahead of the cartoon pack, it is current at the first start; Theme mode shows today's
# picture, and a step to the next day another one.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display 1024x768
e2e_use_profile
bin=$(dirname "$E2E_PROGRAM")
vexlo_register_cartoon_pack "$bin" "$E2E_WORK/vexlo.ini" || e2e_fail "no cartoon pack to register"
vexlo_register_almanac_pack "$bin" "$E2E_WORK/vexlo.ini" || e2e_fail "no almanac pack to register"
grep -q '^Pack1=Almanac' "$E2E_WORK/vexlo.ini" || e2e_fail "the almanac is not listed first"
# The cartoon pack's year ended long ago: its notices count as seen, so none holds up the start.
sed -i 's/^\[Mirthly\]\r$/[Mirthly]\r\nReminder1=1\r\nReminder2=1\r/' "$E2E_WORK/vexlo.ini"

e2e_start_program
window=$(e2e_wait_window "Vexlo Datebook" 25) || { e2e_screenshot no-window; e2e_fail "no main window"; }
sleep 1
main='Vexlo Datebook'
e2e_click 1 c c "$main" 0   # the Theme tab
read -r left top width height <<<"$(e2e_rect "$main" 1000 1006)" || e2e_fail "no picture window"
[ "${width:-0}" -gt 100 ] && [ "${height:-0}" -gt 100 ] || e2e_fail "picture window ${width}x${height}"
crop() { convert "$E2E_OUT/$1.png" -crop "${width}x${height}+${left}+${top}" +repage "$E2E_OUT/$1-picture.png"; }
e2e_screenshot almanac-today
crop almanac-today
colours=$(convert "$E2E_OUT/almanac-today-picture.png" -format '%k' info:)
[ "${colours:-0}" -gt 20 ] || e2e_fail "the picture window shows no drawn day ($colours colours)"
e2e_click 1 c c "$main" 6   # one day on
e2e_screenshot almanac-tomorrow
crop almanac-tomorrow
compare -metric AE "$E2E_OUT/almanac-today-picture.png" "$E2E_OUT/almanac-tomorrow-picture.png" null: 2>/dev/null \
  && e2e_fail "the next day shows the same picture"
# The rest of the week, a day at a time: each day's picture differs from the day before,
# and the seven pictures make one sheet to look at.
days=(almanac-today-picture.png almanac-tomorrow-picture.png)
for step in 3 4 5 6 7; do
  e2e_click 1 c c "$main" 6
  e2e_screenshot "almanac-day$step"
  crop "almanac-day$step"
  compare -metric AE "$E2E_OUT/${days[-1]}" "$E2E_OUT/almanac-day$step-picture.png" null: 2>/dev/null \
    && e2e_fail "day $step of the week shows the picture of the day before"
  days+=("almanac-day$step-picture.png")
done
(cd "$E2E_OUT" && montage "${days[@]}" -tile 7x1 -geometry +4+4 -background '#404850' almanac-week.png) \
  || e2e_fail "no sheet of the week"
e2e_keys "$window" alt+f x
e2e_wait_exit 20 || e2e_fail "the program did not exit"
