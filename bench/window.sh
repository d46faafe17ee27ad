#!/usr/bin/env bash
# Frame figures of the real window under a virtual X server: each scene named is started over
# the save its end-to-end script prepares, shown SECONDS seconds at 1422 x 800, then closed; the
# program's own --stats are printed for each.
# usage: window.sh PALVIRON RESOURCE_DIR [SECONDS [SCENE:PREP ...]]
set -euo pipefail
bin=$1 res=$2 secs=${3:-20}
shift $(($# < 3 ? $# : 3))
scenes=("$@")
[[ ${#scenes[@]} -gt 0 ]] || scenes=(questionRound:question-plain.json levelScreen:board-aztec.json
                                     menu:menu-one-player.json boxRound:box-aztec.json treasureMap:maps-aztec.json)
prep=$(cd "$(dirname "$0")/../tests/e2e/prep" && pwd)
source "$(dirname "$0")/../tests/e2e/xvfb.sh"
xvfb_work
xvfb_start
for entry in "${scenes[@]}"; do
  scene=${entry%%:*} file=${entry#*:}
  docs=$work/docs-$scene
  mkdir -p "$docs"
  "$bin" --headless --res "$res" --docs "$docs" --seed 1 --prepare "$prep/$file" --scene "$scene" > /dev/null
  "$bin" --res "$res" --docs "$docs" --seed 1 --scene "$scene" --screen 1422x800 --stats > "$work/$scene.log" 2>&1 &
  gpid=$!
  sleep "$secs"
  kill -TERM "$gpid"  # SDL turns it into a quit event: the program ends as from the window's close box
  wait "$gpid" || true
  gpid=""
  echo "== $scene"
  grep -E '^(frames|frame ms|longest|peak|drawing check)' "$work/$scene.log" || cat "$work/$scene.log"
done
