#!/usr/bin/env bash
# One tick of the sprite and of the difference player, and the load and ticks of each of
# the cartoon pack's animation files for large screens, under Wine in a private X server
# (animation_tick_bench.exe; the sample pack of the Wine tests gives the scenes' tag).
# Usage: bench/animation/ticks.sh
source "$(dirname "$0")/../../scripts/lib.sh"
bin=$VEXLO_BUILD/mingw/bin
for program in animation_tick_bench.exe sample_alpha.dll; do
  [ -f "$bin/$program" ] || { echo "$bin/$program is not built: run ./test.sh first" >&2; exit 1; }
done
vexlo_use_prefix wine-prefix-tests
vexlo_window_management N
wineserver -k 2>/dev/null || true
vexlo_start_xvfb
trap 'wineserver -k 2>/dev/null; vexlo_stop_xvfb' EXIT
cd "$bin"
WINEDEBUG=-all wine animation_tick_bench.exe </dev/null
