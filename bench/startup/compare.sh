#!/usr/bin/env bash
# Start-up of the program against minimal_window.exe, the one-window program built the
# same way, under Wine in a private X server with a warm wineserver: after a warm-up run
# of each, RUNS runs of the two in turn, each started by startup_probe.exe, which reports
# when the first window is up and idle. Prints the medians of the probe's figures and of
# the whole commands' wall times, and the median of the pairwise ratios of each.
# The program starts as a user's first start would: both packs registered in a profile of
# its own (their notices counted as seen), no event file. Another peer in the same folder
# (an earlier build of the program, say) can stand in for minimal_window.exe.
# Usage: bench/startup/compare.sh [RUNS [PEER.exe]]
source "$(dirname "$0")/../../scripts/lib.sh"
runs=${1:-10}
peer=${2:-minimal_window.exe}
bin=$VEXLO_BUILD/mingw/bin
for program in startup_probe.exe "$peer" caldesk.exe; do
  [ -f "$bin/$program" ] || { echo "$bin/$program is not built: run ./start.sh or ./test.sh first" >&2; exit 1; }
done

vexlo_use_prefix wine-prefix-e2e
work=$(mktemp -d)
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX=$work/prefix
trap 'wineserver -k 2>/dev/null; vexlo_stop_xvfb; rm -rf "$work"' EXIT
vexlo_window_management N
vexlo_start_xvfb
printf '[Mirthly]\r\nReminder1=1\r\nReminder2=1\r\n' >"$work/vexlo.ini"
vexlo_register_packs "$bin" "$work/vexlo.ini"
export VEXLO_INI
VEXLO_INI=$(winepath -w "$work/vexlo.ini")
# A persistent server: every run meets a warm one, as a user's second start does.
wineserver -k 2>/dev/null || true
wineserver -p >/dev/null 2>&1 </dev/null
cd "$bin"

# One run: "probe-ms wall-ms". Wine's helper processes may keep a pipe open, so the
# output goes through a file.
run() {
  local start end
  start=$(date +%s%N)
  wine startup_probe.exe "$1" >"$work/out" 2>/dev/null </dev/null || true
  end=$(date +%s%N)
  echo "$(tr -d '\r' <"$work/out" | sed -n 's/^window up after \([0-9.]*\) ms$/\1/p') $(( (end - start) / 1000000 ))"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run caldesk.exe >/dev/null; run "$peer" >/dev/null
: >"$work/pairs"
for _ in $(seq "$runs"); do
  read -r a_probe a_wall <<<"$(run caldesk.exe)"
  read -r b_probe b_wall <<<"$(run "$peer")"
  [ -n "$a_probe" ] && [ -n "$b_probe" ] || { echo "a run showed no window" >&2; exit 1; }
  echo "$a_probe $b_probe $a_wall $b_wall" >>"$work/pairs"
done
column() { awk -v c="$1" '{ print $c }' "$work/pairs" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / $b }' "$work/pairs" | median; }
printf 'caldesk.exe         window up %7.1f ms   whole command %7.1f ms\n' "$(column 1)" "$(column 3)"
printf '%-19s window up %7.1f ms   whole command %7.1f ms\n' "$peer" "$(column 2)" "$(column 4)"
printf 'ratio (median of %d pairs): window up %.3f, whole command %.3f\n' "$runs" "$(ratio 1 2)" "$(ratio 3 4)"
