#!/usr/bin/env bash
# Builds the libFuzzer harnesses in fuzz/ with clang (ASan + UBSan) into
# build-fuzz/ and runs each in turn, on one core, for the given time.
#   scripts/fuzz.sh [SECONDS_EACH] [HARNESS...]     default: 60 s, every fuzz_* harness
# Seeds come from fuzz/corpus/<harness>/; what a run learns is kept in
# build-fuzz/corpus/ (not checked in). A finding is written to build-fuzz/findings/
# and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
./scripts/install-deps.sh

build=build-fuzz
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S fuzz -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >&2
cmake --build "$build" --parallel 1 >&2

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for exe in "$build"/fuzz_*; do
    [ -x "$exe" ] && harnesses+=("$(basename "$exe")")
  done
fi

mkdir -p "$build/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
total=0
failed=0
for name in "${harnesses[@]}"; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  [ -d "fuzz/corpus/$name" ] && cp -n "fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  log="$build/$name.log"
  set +e
  "$build/$name" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$name-" "$work" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  total=$((total + ${runs:-0}))
  if [ $rc -ne 0 ]; then
    failed=$((failed + 1))
    echo "$name: FAILED after ${runs:-0} runs (see $log)"
  else
    echo "$name: ${runs:-0} runs in ${seconds} s, no finding"
  fi
done
echo "total: $total runs, $failed harness(es) with findings"
[ $failed -eq 0 ]
