#!/usr/bin/env bash
# Starts the game in a real window on a virtual X display and saves a screenshot of it.
# usage: scripts/window-screenshot.sh OUT.png [SECONDS] [game options...]
# Runs the program scripts/play.sh builds (build-play/src/korvella), or KORVELLA_BINARY if set.
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 OUT.png [SECONDS] [game options...]" >&2; exit 2; }
out=$(realpath -m "$1"); shift
wait_seconds=3
if [[ ${1:-} =~ ^[0-9]+([.][0-9]+)?$ ]]; then wait_seconds=$1; shift; fi
binary=$(realpath -m "${KORVELLA_BINARY:-build-play/src/korvella}")
[ -x "$binary" ] || { echo "$binary is not built; run scripts/play.sh first or set KORVELLA_BINARY" >&2; exit 1; }
frame=750x1334
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do [ "${args[$i]}" = "--frame" ] && frame=${args[$((i + 1))]}; done
# The inner shell takes the program, the wait and the output path as $1..$3, the game options after.
xvfb-run -a -s "-screen 0 ${frame}x24" bash -c '
  binary=$1 wait_seconds=$2 out=$3; shift 3
  "$binary" "$@" & pid=$!
  sleep "$wait_seconds"
  import -window root "$out"
  kill -TERM $pid; wait $pid' _ "$binary" "$wait_seconds" "$out" --frame "$frame" "$@"
echo "$out"
