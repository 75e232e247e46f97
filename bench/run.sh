#!/usr/bin/env bash
# Runs the game's benchmarks: frame costs per scene and class, the sprite table, then start-up,
# idle cost and memory of the whole program under Xvfb. The solver has its own (bench_solver,
# see src/solver/README.md); it runs for minutes, so it is left out unless --solver is given.
#
#   bench/run.sh [BUILD_DIR] [--solver]      (BUILD_DIR defaults to build-perf)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=build-perf
solver=0
for arg in "$@"; do
  case $arg in
    --solver) solver=1 ;;
    *) build=$arg ;;
  esac
done
for program in frames/bench_frames render/bench_render; do
  if [[ ! -x $build/bench/$program ]]; then
    echo "bench/run.sh: $build/bench/$program is missing; configure with -DKORVELLA_BENCH=ON and build" >&2
    exit 1
  fi
done
"$build/bench/frames/bench_frames" --benchmark_counters_tabular=true
"$build/bench/render/bench_render"
xvfb-run -a -s "-screen 0 2400x2400x24" python3 "$here/startup/startup.py" "$build"
if ((solver)); then "$build/bench/solver/bench_solver"; fi
