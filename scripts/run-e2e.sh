#!/usr/bin/env bash
# Runs each end-to-end scenario of tests/e2e (a script per scenario) against the real
# program under Xvfb and Wine; screenshots land in build/e2e/<scenario>/.
source "$(dirname "$0")/lib.sh"
passed=0 failed=0
shopt -s nullglob
for scenario in "$VEXLO_ROOT"/tests/e2e/*.sh; do
  name=$(basename "$scenario" .sh)
  out=$VEXLO_BUILD/e2e/$name
  rm -rf "$out"; mkdir -p "$out"
  if timeout -k 10 600 bash "$scenario" "$out" >"$out/log.txt" 2>&1; then
    echo "e2e $name: ok"; passed=$((passed + 1))
  else
    echo "e2e $name: FAILED" >&2; tail -n 40 "$out/log.txt" >&2; failed=$((failed + 1))
  fi
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
