#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds Korvella and starts the game. Arguments go to the game.
# The game builds on its own into build-play (PLAY_BUILD_DIR), without tests or benchmarks, so it
# never touches the test build that scripts/test.sh keeps in build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=${PLAY_BUILD_DIR:-build-play}
BUILD_DIR=$build_dir scripts/build.sh -DKORVELLA_TESTS=OFF -DKORVELLA_BENCH=OFF
exec "$build_dir/src/korvella" "$@"
