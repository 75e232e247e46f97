#!/usr/bin/env bash
# Configures and builds Korvella into BUILD_DIR (default: build). Extra arguments go to CMake.
# Configure warnings and errors show as they come; its status lines go to BUILD_DIR/configure.log
# and are printed as well when configuring fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
mkdir -p "$build_dir"
log="$build_dir/configure.log"
if ! cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >"$log"; then
  echo "build.sh: configuring $build_dir failed; its status output:" >&2
  cat "$log" >&2
  exit 1
fi
cmake --build "$build_dir" -j "$jobs"
