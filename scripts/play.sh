#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds Korvella and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DKORVELLA_TESTS=OFF -DKORVELLA_BENCH=OFF
exec build/src/korvella "$@"
