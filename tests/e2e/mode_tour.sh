#!/usr/bin/env bash
# Tours the book as a person would: starts on an event file made with cetool, switches
# through the five modes by clicking the tabs and by Alt+mnemonic, steps with the arrows,
# takes a screenshot of each mode and checks it against what the mode must show, and
# leaves through File > Exit. It runs under a small window manager, as a person sees the
# program on a desktop.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display 1024x768 wm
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

# The mode tabs and arrows are the main window's buttons 0-4, 5 and 6; the views are its
# children 1000 (Theme), 1001 (the Day pages 200 and 201 with their lists 12), 1002 (the
# Week lists 300-306 with their lists 10), 1003 (Month) and 1004 (Year).
main='Vexlo Datebook'
THEME=0 DAY=1 WEEK=2 MONTH=3 YEAR=4 LEFT=5 RIGHT=6
VIEWS=(1000 1001 1002 1003 1004)
tab() { e2e_click 1 c c "$main" "$1"; sleep 0.3; }

# Checks the screenshot of a mode: only that mode's view is shown, and it shows what the
# mode must (tests/e2e/screen_check.py); extra arguments go to the check.
check_mode() {
  local shot=$1 mode=$2 view=$3 other
  shift 3
  for other in "${VIEWS[@]}"; do
    [ "$other" = "$view" ] && continue
    wine "$E2E_WINPOS" "$main" "$other" >/dev/null 2>&1 && e2e_fail "$shot: view $other shows beside $view"
  done
  local parts=()
  case $mode in
    day)
      parts=("left=$(e2e_rect "$main" 1001 200)" "right=$(e2e_rect "$main" 1001 201)"
             "leftlist=$(e2e_rect "$main" 1001 200 12)" "rightlist=$(e2e_rect "$main" 1001 201 12)") ;;
    week)
      local i
      for i in 0 1 2 3 4 5 6; do
        parts+=("list$i=$(e2e_rect "$main" 1002 30$i)" "body$i=$(e2e_rect "$main" 1002 30$i 10)")
      done ;;
    *) parts=("view=$(e2e_rect "$main" "$view")") ;;
  esac
  python3 "$(dirname "${BASH_SOURCE[0]}")/screen_check.py" "$mode" "$E2E_OUT/$shot.png" \
    "${parts[@]}" "$@" || e2e_fail "$shot does not show what $mode mode must"
}

weekday=$(( $(date +%u) - 1 ))   # today's week list, 0 = Monday
tab $DAY;   e2e_screenshot mode-day;   check_mode mode-day day 1001 events=left
tab $WEEK;  e2e_screenshot mode-week;  check_mode mode-week week 1002 "events=$weekday"
tab $MONTH; e2e_screenshot mode-month; check_mode mode-month month 1003 "selected=$today"
tab $RIGHT; e2e_screenshot mode-month-next; check_mode mode-month-next month 1003
tab $LEFT
tab $YEAR;  e2e_screenshot mode-year;  check_mode mode-year year 1004 "selected=$today"
tab $THEME; e2e_screenshot mode-theme; check_mode mode-theme theme 1000
tab $RIGHT; e2e_screenshot mode-theme-next; check_mode mode-theme-next theme 1000

# The Theme arrow went on to tomorrow.
tomorrow=$(date -d "$today +1 day" +%F)
e2e_keys "$window" alt+d; e2e_screenshot key-day;   check_mode key-day day 1001 events=none
e2e_keys "$window" alt+w; e2e_screenshot key-week;  check_mode key-week week 1002
e2e_keys "$window" alt+m; e2e_screenshot key-month; check_mode key-month month 1003 "selected=$tomorrow"
e2e_keys "$window" alt+y; e2e_screenshot key-year;  check_mode key-year year 1004 "selected=$tomorrow"

[ "$(e2e_window_title "$window")" = "Vexlo Datebook - tour.ce" ] || e2e_fail "caption changed"
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end after Exit"
grep -q '^Mode=4' "$E2E_WORK/vexlo.ini" || e2e_fail "Mode of Year not saved: $(cat "$E2E_WORK/vexlo.ini")"
echo "ok"
