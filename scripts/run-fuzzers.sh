#!/usr/bin/env bash
# Runs every fuzz target for a bounded time over its committed corpus. New inputs go to
# a scratch folder, so the committed corpus changes only when someone adds to it.
source "$(dirname "$0")/lib.sh"
seconds=${VEXLO_FUZZ_SECONDS:-20}
list=$VEXLO_BUILD/fuzz/fuzz-targets.txt
passed=0 failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The targets run side by side, each for the whole time, and report in the list's order.
targets=()
while read -r target; do
  [ -n "$target" ] || continue
  targets+=("$target")
  exe=$(find "$VEXLO_BUILD/fuzz" -type f -name "$target" -perm -u+x | head -n 1)
  corpus=$VEXLO_ROOT/fuzz/corpus/$target
  mkdir -p "$scratch/$target" "$corpus"
  if [ -z "$exe" ]; then
    echo "not built" >"$scratch/$target.status"; continue
  fi
  ( "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      "$scratch/$target" "$corpus" >"$scratch/$target.log" 2>&1
    echo $? >"$scratch/$target.status" ) &
done < "$list"
wait
for target in "${targets[@]}"; do
  result=$(cat "$scratch/$target.status" 2>/dev/null || echo "no result")
  if [ "$result" = 0 ]; then
    echo "fuzz $target: ok ($(grep -c . <(ls "$scratch/$target")) new inputs in ${seconds}s)"
    passed=$((passed + 1))
  elif [ "$result" = "not built" ]; then
    echo "fuzz $target: not built" >&2; failed=$((failed + 1))
  else
    echo "fuzz $target: FAILED" >&2
    tail -n 40 "$scratch/$target.log" >&2
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
