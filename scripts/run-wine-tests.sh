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
VEXLO_INI=$(winepath -w "$work/vexlo.ini" 2>/dev/null)
export VEXLO_TEST_TEMP=$work
vexlo_sound_to_file "$work"
cd "$(dirname "$runner")"
timeout -k 10 1200 wine "$runner" --gtest_color=no "$@"
