#!/usr/bin/env bash
# Replays each plan here with tools/stage_lab and writes its input file (*.jsonl) anew. Run it
# after a change to the content or the physics that the recorded inputs no longer match:
#   cmake --build build/default --target stage_lab && tests/app/data/regenerate.sh
# (esc.jsonl is written by hand: the title tap of stage1_to_stage2.jsonl, then its own lines.)
set -euo pipefail
cd "$(dirname "$0")"
lab=../../../build/default/tools/stage_lab/stage_lab
shipped=../../../assets/MasterData/MasterStage.json
for plan in *.plan.json; do
  name=${plan%.plan.json}
  case "$name" in
    shipped_run|stage1_to_stage2) table=$shipped ;;
    *) table=short_stages.json ;;
  esac
  echo "== $name"
  "$lab" "$table" "$plan" "$name.jsonl"
done
