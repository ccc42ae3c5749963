#!/usr/bin/env bash
# Runs the Wine test runner in a private X server. Its profile file is a fresh one in a
# temporary folder, so the tests never touch the prefix's own vexlo.ini.
source "$(dirname "$0")/lib.sh"
vexlo_use_prefix wine-prefix-tests
runner=$VEXLO_BUILD/mingw/bin/wintests.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VEXLO_INI
VEXLO_INI=$(winepath -w "$work/vexlo.ini" 2>/dev/null)
export VEXLO_TEST_TEMP=$work
cd "$(dirname "$runner")"
vexlo_start_xvfb
trap 'vexlo_stop_xvfb; rm -rf "$work"' EXIT
timeout -k 10 1200 wine "$runner" --gtest_color=no "$@"
