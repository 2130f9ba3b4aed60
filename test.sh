#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
#   ./test.sh              Release build in build/
#   ./test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#   extra arguments go to ctest (e.g. -R unit_)
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--sanitize" ]; then
  export QUORVEL_SANITIZE=1
  export ASAN_OPTIONS=detect_leaks=0
  # UBSan only prints by default, and a passing test would hide what it found.
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  shift
fi

./scripts/install-deps.sh
build_dir=$(./scripts/build.sh)
./scripts/test-env.sh ctest --test-dir "$build_dir" --output-on-failure --timeout 600 "$@"
