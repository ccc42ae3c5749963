#!/usr/bin/env bash
# The cartoon pack's animations in the real program: the first start plays the meadow
# scene in the animation box (the book darkened, the curtain open, the scene moving),
# the book comes back when it ends, the butterfly flies over the book after a few quiet
# seconds, and Help > About > Credits shows the About box and then Mirthly's thanks
# walking above the credits' OK button.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display 1024x768
e2e_use_profile
vexlo_register_cartoon_pack "$(dirname "$E2E_PROGRAM")" "$E2E_WORK/vexlo.ini" || e2e_fail "no pack to register"
ini=$E2E_WORK/vexlo.ini
grep -q '^AnimSVGA0=' "$ini" || e2e_fail "the pack's animations are not registered"
# Only animation 0 and its secondary stay listed, so the first start's draw (any listed
# number while "ISA" is missing) is the box scene.
sed -i '/^Anim[A-Z]*[12]=/d; /^AnimS[A-Z]*S[12]=/d' "$ini"
printf 'Reminder1=1\r\nReminder2=1\r\n' >> "$ini"

e2e_start_program
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window"
main='Vexlo Datebook'
read -r left top width height <<<"$(e2e_rect "$main")"
pixel() {  # colour of a screenshot's pixel as r,g,b
  convert "$E2E_OUT/$1.png" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:
}
corner_x=$((left + 12)) corner_y=$((top + height - 12))
sleep 1.5
e2e_screenshot startup-box
[ "$(pixel startup-box $corner_x $corner_y)" = "0,0,0" ] || e2e_fail "the box has not darkened the book"
[ "$(pixel startup-box $((left + width / 2)) $((top + height / 2)))" != "0,0,0" ] || e2e_fail "no scene in the middle"
sleep 1.5
e2e_screenshot startup-box-later
[ "$(compare -metric AE "$E2E_OUT/startup-box.png" "$E2E_OUT/startup-box-later.png" null: 2>&1 | cut -d' ' -f1)" != 0 ] ||
  e2e_fail "the scene does not move"
# The scene ends by itself; the book is drawn again.
for _ in $(seq 40); do
  e2e_screenshot after-startup
  [ "$(pixel after-startup $corner_x $corner_y)" != "0,0,0" ] && break
  sleep 0.5
done
[ "$(pixel after-startup $corner_x $corner_y)" != "0,0,0" ] || e2e_fail "the box did not close"
[ "$(grep -c '^ISA=0' "$ini")" = 1 ] || e2e_fail "ISA was not written"

# Left alone, the butterfly comes three to six seconds after the last activity and
# crosses the book from the left.
book_shot() {  # the book's page area of a screenshot
  convert "$E2E_OUT/$1.png" -crop "$((width - 24))x$((height - 150))+$((left + 12))+$((top + 50))" +repage "$E2E_OUT/$1-book.png"
}
book_shot after-startup
flew=
for k in $(seq 30); do
  sleep 0.4
  e2e_screenshot idle-$k; book_shot idle-$k
  if [ "$(compare -metric AE "$E2E_OUT/after-startup-book.png" "$E2E_OUT/idle-$k-book.png" null: 2>&1 | cut -d' ' -f1)" -gt 200 ]; then
    flew=$k; break
  fi
done
[ -n "$flew" ] || e2e_fail "no idle animation after 12 quiet seconds"
sleep 1.5
e2e_screenshot idle
for k in $(seq 30); do rm -f "$E2E_OUT/idle-$k.png" "$E2E_OUT/idle-$k-book.png"; done
rm -f "$E2E_OUT"/*-book.png

# Help > About, then Credits: the pack's credits animation after two seconds.
sleep 6
e2e_keys "$window" alt+h a
about=$(e2e_wait_window '^About Vexlo Datebook$' 10) || e2e_fail "no About box"
sleep 0.5
e2e_screenshot about
e2e_keys "$about" alt+c
e2e_wait_window '^The Vexlo Gang$' 10 >/dev/null || e2e_fail "no credits dialog"
sleep 0.8
e2e_screenshot credits-opened
sleep 2.8
e2e_screenshot credits-animation
read -r cl ct cw ch <<<"$(e2e_rect 'The Vexlo Gang')"
read -r ol ot ow oh <<<"$(e2e_rect 'The Vexlo Gang' 1)"
band() { convert "$E2E_OUT/$1.png" -crop "${cw}x$((ot - ct - 110))+${cl}+$((ct + 110))" +repage "$E2E_OUT/$1-band.png"; }
band credits-opened; band credits-animation
[ "$(compare -metric AE "$E2E_OUT/credits-opened-band.png" "$E2E_OUT/credits-animation-band.png" null: 2>&1 | cut -d' ' -f1)" != 0 ] ||
  e2e_fail "no credits animation above the OK button"
xdotool key Return
sleep 0.6
e2e_keys "$about" Escape
e2e_keys "$window" alt+f x
e2e_wait_exit 20 || e2e_fail "the program did not exit"
echo "ok"
