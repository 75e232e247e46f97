#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds Korvella with its tests and runs the whole suite.
# With --sanitize the build goes to build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
args=(-DKORVELLA_TESTS=ON -DKORVELLA_WERROR=${KORVELLA_WERROR:-ON})
export BUILD_DIR=${BUILD_DIR:-build}
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=build-asan BUILD_TYPE=Debug
  args+=(-DKORVELLA_SANITIZE=ON -DKORVELLA_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
scripts/build.sh "${args[@]}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${JOBS:-$(nproc)}"
