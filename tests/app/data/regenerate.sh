#!/usr/bin/env bash
# Writes the recorded inputs (*.jsonl) anew: each plan here replayed by tools/stage_lab, and the
# built-in player's own run of the shipped table (shipped_run.jsonl). Run it after a change to the
# stages, the content or the physics that the recorded inputs no longer match:
#   cmake --build build/default --target stage_lab tridrop && tests/app/data/regenerate.sh
# (esc.jsonl is written by hand: the title tap of stage1_to_stage2.jsonl, then its own lines.)
set -euo pipefail
cd "$(dirname "$0")"
build=../../../build/default
shipped=../../../assets/MasterData/MasterStage.json
for plan in *.plan.json; do
  name=${plan%.plan.json}
  case "$name" in
    stage1_to_stage2) table=$shipped ;;
    *) table=short_stages.json ;;
  esac
  echo "== $name"
  "$build/tools/stage_lab/stage_lab" "$table" "$plan" "$name.jsonl"
done
echo "== shipped_run (the built-in player)"
"$build/app/tridrop" --headless --autoplay --frames 200000 --record shipped_run.jsonl | grep -c "^I autoplay: stage [0-9]* cleared" |
  sed 's/$/ stages cleared/'
