#!/usr/bin/env bash
# Runs the Wine test runner in a private X server, in the tests' own Wine prefix. Its
# profile file is a fresh one in a temporary folder, so the tests never touch a real
# vexlo.ini. Wine places the test windows itself (no window manager runs), its sound
# goes into a WAV file that the sound tests read back, and its default printer is the
# PDF printer of a private CUPS, whose PDFs the print tests read back.
source "$(dirname "$0")/lib.sh"
vexlo_use_prefix wine-prefix-tests
vexlo_window_management N
vexlo_start_print_queue
trap 'vexlo_stop_print_queue' EXIT
vexlo_wine_default_printer
runner=$VEXLO_BUILD/mingw/bin/wintests.exe
work=$(mktemp -d)
# Wine's desktop process takes the X display of the first Wine command, so no Wine
# command may run before the X server is up; nothing of an earlier run may linger.
wineserver -k 2>/dev/null || true
vexlo_start_xvfb
# Each step of the clean-up goes on whatever the one before returned.
trap 'vexlo_stop_print_queue || true; wineserver -k 2>/dev/null || true; vexlo_stop_xvfb || true; rm -rf "$work"' EXIT
export VEXLO_INI
VEXLO_INI=$(winepath -w "$work/vexlo.ini" || { wineserver -w; winepath -w "$work/vexlo.ini"; }) ||
  { echo "winepath cannot name $work/vexlo.ini" >&2; exit 1; }
export VEXLO_TEST_TEMP=$work
vexlo_sound_to_file "$work"
cd "$(dirname "$runner")"
# The runner's output goes into a file (Wine's helper processes may hold a pipe open
# long after the runner ended) and is shown from there as it comes. A runner that ends
# before it has started a single test never got going under Wine (a start that failed
# on a loaded machine): it is started once more with Wine's error messages on, and the
# first attempt's status and output are reported.
status=0
: >"$work/runner.txt"   # made before tail looks for it
timeout -k 10 1200 wine "$runner" --gtest_color=no "$@" >>"$work/runner.txt" 2>&1 &
runner_pid=$!
tail -n +1 -f --pid="$runner_pid" "$work/runner.txt" &
wait "$runner_pid" || status=$?
wait $! || true
if [ "$status" -ne 0 ] && ! grep -q '^\[==========\] Running' "$work/runner.txt"; then
  echo "the Wine test runner ended with status $status before it ran a test; its output:" >&2
  tail -n 20 "$work/runner.txt" >&2
  echo "starting it once more, with Wine's error messages" >&2
  wineserver -k 2>/dev/null || true
  status=0
  WINEDEBUG=-all,err+all timeout -k 10 1200 wine "$runner" --gtest_color=no "$@" || status=$?
fi
exit "$status"
