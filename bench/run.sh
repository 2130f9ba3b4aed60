#!/usr/bin/env bash
# Builds and prints every benchmark figure. The playback figures need a display:
# a private Xvfb is started for them. Extra arguments go to the playback benchmark
# (the number of rounds, 5 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$(./scripts/build.sh)
"$build_dir/bench/colorscheme/bench-colorscheme"
xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" "$build_dir/bench/playback/bench-playback" "$@"
