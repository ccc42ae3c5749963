#!/usr/bin/env bash
# Runs every test of Vexlo Datebook: the layer check of the includes, the native unit tests
# (ctest), the Wine tests against the real windows, each fuzz target for a bounded time,
# and the end-to-end scenarios with the real program. Installs what is missing first. Exits non-zero on any failure.
source "$(dirname "$0")/scripts/lib.sh"

vexlo_require_packages "${VEXLO_BUILD_PACKAGES[@]}" "${VEXLO_WINE_PACKAGES[@]}" "${VEXLO_TEST_PACKAGES[@]}"
vexlo_require_node_peers

status=0
passed=0 failed=0
count() {  # adds "N passed, M failed" figures taken from a stage's output
  passed=$((passed + $1)); failed=$((failed + $2))
  [ "$2" -eq 0 ] || status=1
}
log=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$log"' EXIT

vexlo_log "layer check"
if python3 "$VEXLO_ROOT/scripts/check-layers.py"; then count 1 0; else count 0 1; fi

build() {
  if ! vexlo_build_preset "$1"; then
    echo "build of $1 FAILED" >&2; count 0 1
  fi
}
stage_times=()
stage() {  # notes how long the stage that just ended took
  stage_times+=("$1 $((SECONDS - stage_start))s"); stage_start=$SECONDS
}

stage_start=0   # the packages' and peers' set-up counts with the build
vexlo_build_preset native & native_pid=$!
build mingw
wait "$native_pid" || { echo "build of native FAILED" >&2; count 0 1; }
stage "set-up and build"
# The end-to-end scenarios and the Wine tests share nothing with each other or with the
# later stages: they run meanwhile, each in its own X server and Wine prefix.
"$VEXLO_ROOT/scripts/run-e2e.sh" >"$log/e2e.txt" 2>"$log/e2e-errors.txt" &
e2e_pid=$!
e2e_start=$SECONDS
if [ -f "$VEXLO_BUILD/mingw/bin/wintests.exe" ]; then
  ( status=0; "$VEXLO_ROOT/scripts/run-wine-tests.sh" >"$log/wine-raw.txt" 2>&1 || status=$?
    echo "$((SECONDS - e2e_start))" >"$log/wine-seconds"; exit $status ) &
  wine_pid=$!
fi
build fuzz
stage "fuzz build"

vexlo_log "native unit tests"
ctest --test-dir "$VEXLO_BUILD/native" --output-on-failure -j "$(nproc)" --timeout 600 \
  | tee "$log/ctest.txt" | grep -vE "^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+:)" || true
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$log/ctest.txt" | tail -n 1 || true)
if [ -n "$summary" ]; then
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
  bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
  count $((total - bad)) "$bad"
else
  echo "ctest printed no summary" >&2; count 0 1
fi

stage ctest
vexlo_log "Wine tests"
if [ -f "$VEXLO_BUILD/mingw/bin/wintests.exe" ]; then
  wait "$wine_pid" && wine_ok=1 || wine_ok=0
  tr -d '\r' <"$log/wine-raw.txt" >"$log/wine.txt"
  grep -E '^\[  (FAILED|PASSED|SKIPPED) *\]|^\[==========\]' "$log/wine.txt" || true
  ok=$(grep -cE '^\[       OK \]' "$log/wine.txt" || true)
  bad=$(grep -cE '^\[  FAILED  \] .*\([0-9]+ ms\)$' "$log/wine.txt" || true)
  # A run that ended without the runner's closing summary ran not all of its tests,
  # whatever its status says.
  if [ "$bad" -eq 0 ] && { [ "$wine_ok" -eq 0 ] || ! grep -qE '^\[==========\] [0-9]+ tests? from .* ran\.' "$log/wine.txt"; }; then
    echo "the Wine tests ended without their summary; the end of their output:" >&2
    tail -n 40 "$log/wine.txt" >&2; bad=1
  fi
  if [ "$bad" -gt 0 ]; then grep -B 30 -E '^\[  FAILED  \]' "$log/wine.txt" | head -n 200 >&2 || true; fi
  count "$ok" "$bad"
else
  echo "wintests.exe was not built" >&2; count 0 1
fi

stage "rest of the Wine tests"
[ -f "$log/wine-seconds" ] && stage_times+=("Wine tests $(cat "$log/wine-seconds")s (beside the fuzz build)")
vexlo_log "fuzz targets"
"$VEXLO_ROOT/scripts/run-fuzzers.sh" | tee "$log/fuzz.txt" || true
f=$(grep -E '^fuzz: ' "$log/fuzz.txt" | tail -n 1 || true)
[ -n "$f" ] && count "$(sed -E 's/fuzz: ([0-9]+) passed.*/\1/' <<<"$f")" "$(sed -E 's/.* ([0-9]+) failed/\1/' <<<"$f")" || count 0 1

stage fuzz
vexlo_log "end-to-end scenarios"
wait "$e2e_pid" || true
cat "$log/e2e.txt"; cat "$log/e2e-errors.txt" >&2
stage_times+=("end-to-end $((SECONDS - e2e_start))s (beside the stages from the fuzz build on)")
e=$(grep -E '^e2e: ' "$log/e2e.txt" | tail -n 1 || true)
[ -n "$e" ] && count "$(sed -E 's/e2e: ([0-9]+) passed.*/\1/' <<<"$e")" "$(sed -E 's/.* ([0-9]+) failed/\1/' <<<"$e")" || count 0 1

echo
[ -n "$summary" ] && echo "ctest: $summary"
echo "times: $(IFS=,; echo "${stage_times[*]}" | sed 's/,/, /g'), all ${SECONDS}s"
echo "total: $passed passed, $failed failed"
exit $status
