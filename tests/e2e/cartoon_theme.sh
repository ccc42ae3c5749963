#!/usr/bin/env bash
# The cartoon pack in the real program: with the pack and its data files registered in
# the scenario's profile, the Theme tab carries the pack's caption and Theme mode shows its
# picture window with a picture drawn (today lies past the pack's year: the placeholder);
# Go To Date 4 August 1992 shows that day's cartoon, the next day another one, and
# 1 August 1993 the placeholder again.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display 1024x768
e2e_use_profile
vexlo_register_cartoon_pack "$(dirname "$E2E_PROGRAM")" "$E2E_WORK/vexlo.ini" || e2e_fail "no pack to register"
# The pack's year ended long ago: both expiry notices count as seen, so none holds up the start.
printf 'Reminder1=1\r\nReminder2=1\r\n' >> "$E2E_WORK/vexlo.ini"
# The pack's start-up and idle animations would cross the pictures this scenario compares.
printf '[Internal]\r\nInitial Animation=0\r\nSecondary Animation=0\r\n' >> "$E2E_WORK/vexlo.ini"

e2e_start_program
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window"
sleep 1
main='Vexlo Datebook'

e2e_click 1 c c "$main" 0   # the Theme tab
read -r left top width height <<<"$(e2e_rect "$main" 1000 1006)" || e2e_fail "no picture window"
[ "${width:-0}" -gt 100 ] && [ "${height:-0}" -gt 100 ] || e2e_fail "picture window ${width}x${height}"
coloured() {  # share of the picture window's pixels that are not white, in percent
  convert "$E2E_OUT/$1.png" -crop "${width}x${height}+${left}+${top}" +repage \
    -fill black +opaque white -format '%[fx:int(100*(1-mean))]' info:
}
e2e_screenshot theme-today
[ "$(coloured theme-today)" -gt 60 ] || e2e_fail "the picture window shows no picture"
e2e_click 1 c c "$main" 6   # one day on
e2e_screenshot theme-tomorrow
[ "$(coloured theme-tomorrow)" -gt 60 ] || e2e_fail "no picture after a step"
# Go To Date 4 August 1992: the day's own cartoon, then 5 August's, then the placeholder
# again for 1 August 1993, the first day after the pack's year.
goto() {  # month, day and year, each typed into its own part of the date field
  e2e_keys "$window" alt+e g
  e2e_wait_window '^Go To Date$' 10 >/dev/null || e2e_fail "no Go To Date dialog"
  sleep 0.4
  local part value
  for part in 11:$1 10:$2 12:$3; do  # 11 month, 10 day, 12 year
    e2e_click 1 c c 'Go To Date' 1800 "${part%%:*}"
    xdotool key End BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 80 "${part#*:}"
  done
  sleep 0.3
  e2e_screenshot "goto-$3-$1-$2"
  xdotool key Return
  sleep 0.8
}
crop() {
  convert "$E2E_OUT/$1.png" -crop "${width}x${height}+${left}+${top}" +repage "$E2E_OUT/$1-picture.png"
}
differ() {
  [ "$(compare -metric AE "$E2E_OUT/$1-picture.png" "$E2E_OUT/$2-picture.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}
crop theme-today
goto 8 4 1992
e2e_screenshot cartoon-1992-08-04; crop cartoon-1992-08-04
e2e_click 1 c c "$main" 6
e2e_screenshot cartoon-1992-08-05; crop cartoon-1992-08-05
goto 8 1 1993
e2e_screenshot cartoon-1993-08-01; crop cartoon-1993-08-01
differ cartoon-1992-08-04 cartoon-1992-08-05 || e2e_fail "4 and 5 August show the same picture"
differ cartoon-1992-08-04 theme-today || e2e_fail "4 August shows the placeholder"
differ cartoon-1993-08-01 theme-today && e2e_fail "1 August 1993 shows no placeholder"

e2e_keys "$window" alt+f x
e2e_wait_exit 20 || e2e_fail "the program did not exit"
