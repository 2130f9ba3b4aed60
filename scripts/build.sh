#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QUORVEL_BUILD_DIR) and prints
# that folder's name. Arguments, if any, are the targets to build (default: all).
# QUORVEL_SANITIZE=1 builds with AddressSanitizer + UBSan into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=OFF
build_dir=${QUORVEL_BUILD_DIR:-build}
if [ "${QUORVEL_SANITIZE:-0}" = 1 ]; then
  sanitize=ON
  build_dir=${QUORVEL_BUILD_DIR:-build-asan}
fi
build_type=${QUORVEL_BUILD_TYPE:-Release}

generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/Makefile" ] && generator=(-G Ninja)
# Progress goes to stderr; stdout carries only the build folder, for the callers.
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" -DQUORVEL_SANITIZE="$sanitize" >&2
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}" >&2
echo "$build_dir"
