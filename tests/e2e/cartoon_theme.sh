#!/usr/bin/env bash
# The cartoon pack in the real program: with the pack and its data files registered in
# the scenario's profile, the Theme tab carries the pack's caption and Theme mode shows the
# pack's picture window with a picture drawn in it (today lies past the pack's year, so
# it is the placeholder), also after a step to the next day.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display 1024x768
e2e_use_profile
vexlo_register_cartoon_pack "$(dirname "$E2E_PROGRAM")" "$E2E_WORK/vexlo.ini" || e2e_fail "no pack to register"
# The pack's year ended long ago: both expiry notices count as seen, so none holds up the start.
printf 'Reminder1=1\r\nReminder2=1\r\n' >> "$E2E_WORK/vexlo.ini"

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
e2e_keys "$window" alt+f x
e2e_wait_exit 20 || e2e_fail "the program did not exit"
