#!/usr/bin/env bash
# Starts the game in a real window on a virtual X display and saves a screenshot of it.
# usage: scripts/window-screenshot.sh OUT.png [SECONDS] [game options...]
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1"); shift
wait_seconds=${1:-3}; [ $# -gt 0 ] && shift
frame=750x1334
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do [ "${args[$i]}" = "--frame" ] && frame=${args[$((i + 1))]}; done
xvfb-run -a -s "-screen 0 ${frame}x24" bash -c '
  build/src/korvella "$@" & pid=$!
  sleep '"$wait_seconds"'
  import -window root "'"$out"'"
  kill -TERM $pid; wait $pid' _ --frame "$frame" "$@"
echo "$out"
