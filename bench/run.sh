#!/usr/bin/env bash
# Builds and runs every benchmark, printing their figures. The grid benchmark
# draws real screens: it runs in the headless environment of the tests.
#   bench/run.sh [items] [step-px] [rounds]   (arguments go to the grid benchmark)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$(./scripts/build.sh)
"$build_dir/bench/colorscheme/bench-colorscheme"
if [ -x "$build_dir/bench/videogrid/bench-videogrid" ]; then
  ./scripts/test-env.sh "$build_dir/bench/videogrid/bench-videogrid" "$@"
fi
