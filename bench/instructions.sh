#!/usr/bin/env bash
# Instruction counts under callgrind, for work that is the same on every run (bench/README.md).
# usage: bench/instructions.sh [BUILD_DIR]    (default build/default; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/default}/bench"
if ! command -v valgrind >/dev/null; then
  echo "instructions.sh: needs valgrind (apt-get install valgrind)" >&2
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# run NAME BINARY FILTER FUNCTION: one run of the benchmark, collecting inside FUNCTION only.
run() {
  LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file="$out/$1" --collect-atstart=no \
    --toggle-collect="$4" "$dir/$2" --benchmark_filter="^$3\$" --benchmark_min_time=1e-9 \
    >"$out/$1.log" 2>&1 || { cat "$out/$1.log" >&2; exit 1; }
}
total() { awk '!found && /^(summary|totals):/ { print $2; found = 1 }' "$out/$1"; }
# Inclusive instructions of the functions matching PATTERN, outermost call only.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$out/$1" 2>/dev/null |
    awk -v pat="$2" '!found && index($0, pat) { gsub(",", "", $1); print $1; found = 1 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }
per() { awk -v a="$1" -v n="$2" 'BEGIN { printf "%.0f", a / n }'; }

steps=250  # bench::STEPS
for balls in 100 300; do
  run world_$balls bench_physics_world "Wrapper/$balls" "StepWrapper*"
  run raw_$balls bench_physics_world "RawBullet/$balls" "StepRaw*"
  w=$(total world_$balls) r=$(total raw_$balls)
  echo "physics_world $balls balls: wrapper $(per "$w" $steps) vs raw $(per "$r" $steps) instructions/step, ratio $(ratio "$w" "$r")"
  run engine_$balls bench_physics_engine "EngineFrames/$balls" "StepEngine*"
  run rawe_$balls bench_physics_engine "RawBullet/$balls" "StepRawAfterFirst*"
  e=$(total engine_$balls) r=$(total rawe_$balls)
  echo "physics_engine $balls balls: engine $(per "$e" $((steps - 1))) vs raw $(per "$r" $((steps - 1))) instructions/step, ratio $(ratio "$e" "$r")"
done

frames=300  # INSTRUCTION_FRAMES in stage_balls.cpp
run stage bench_stage_balls "StageFrame/100/iterations:$frames" "StageStep*"
t=$(total stage)
b=$(inclusive stage "btDiscreteDynamicsWorld::stepSimulation")
echo "stage_balls 100 balls: $(per "$t" $frames) instructions/frame, Bullet's step $(per "$b" $frames), outside it $(awk -v t="$t" -v b="$b" 'BEGIN { printf "%.1f %%", 100 * (t - b) / t }')"

run draw_0 bench_render_balls "RenderBalls/0/real_time" "DrawFrame*"
run draw_300 bench_render_balls "RenderBalls/300/real_time" "DrawFrame*"
d0=$(total draw_0) d300=$(total draw_300)
echo "render_balls: 0 balls $d0, 300 balls $d300 instructions/frame, ratio $(ratio "$d300" "$d0")"
