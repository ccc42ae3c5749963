#!/usr/bin/env bash
# Runs each end-to-end scenario of tests/e2e (a script per scenario) against the real
# program under Xvfb and Wine; screenshots land in build/e2e/<scenario>/. The scenarios
# run side by side, each with its own X server and its own copy of the end-to-end Wine
# prefix (so their wineservers never meet); the copies are removed afterwards.
source "$(dirname "$0")/lib.sh"
passed=0 failed=0
shopt -s nullglob
vexlo_use_prefix wine-prefix-e2e
copies=$VEXLO_BUILD/e2e-prefixes
rm -rf "$copies"; mkdir -p "$copies"
trap 'rm -rf "$copies"' EXIT
names=()
for scenario in "$VEXLO_ROOT"/tests/e2e/*.sh; do
  name=$(basename "$scenario" .sh)
  names+=("$name")
  out=$VEXLO_BUILD/e2e/$name
  rm -rf "$out"; mkdir -p "$out"
  cp -a "$WINEPREFIX" "$copies/$name"
  (
    start=$(date +%s)
    E2E_PREFIX=e2e-prefixes/$name timeout -k 10 600 bash "$scenario" "$out" >"$out/log.txt" 2>&1
    echo "$? $(( $(date +%s) - start ))" >"$out/status"
  ) &
done
wait
for name in "${names[@]}"; do
  out=$VEXLO_BUILD/e2e/$name
  read -r status seconds <"$out/status" || status=1
  if [ "$status" -eq 0 ]; then
    echo "e2e $name: ok (${seconds}s)"; passed=$((passed + 1))
  else
    echo "e2e $name: FAILED (${seconds}s)" >&2; tail -n 40 "$out/log.txt" >&2; failed=$((failed + 1))
  fi
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
