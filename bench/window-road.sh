#!/usr/bin/env bash
# Frame figures of a shorter road in the real window under a virtual X server: a game in
# progress (AZTEC level 4) continued from the prompt, then SECONDS seconds of clicks at seeded
# random points of the content (the board, its rounds, whatever they lead to), then the close
# box; the program's own --stats, and with SLOW=MS its frames over MS ms, by scene.
# usage: window-road.sh PALVIRON RESOURCE_DIR [SECONDS]
set -euo pipefail
bin=$1 res=$2 secs=${3:-60}
prep=$(cd "$(dirname "$0")/../tests/e2e/prep" && pwd)
source "$(dirname "$0")/../tests/e2e/xvfb.sh"
xvfb_work xdotool
xvfb_start
docs=$work/docs
mkdir -p "$docs"
"$bin" --headless --res "$res" --docs "$docs" --seed 1 --prepare "$prep/continue.json" --scene continueGame > /dev/null
PALVIRON_SLOW_FRAMES=${SLOW:-1000000} "$bin" --res "$res" --docs "$docs" --seed 1 --screen 1422x800 --stats \
  > "$work/game.log" 2> "$work/slow.log" &
gpid=$!
wid=$(timeout 20 xdotool search --sync --name '^PALVIRON$' | head -n 1)
sleep 10  # the logo screen, then the continue prompt
xdotool mousemove --window "$wid" $((711 - 128)) $((399 + 74)) click 1  # yes
sleep 3
RANDOM=7
end=$((SECONDS + secs))
while [[ $SECONDS -lt $end ]]; do
  xdotool mousemove --window "$wid" $((140 + RANDOM % 1140)) $((120 + RANDOM % 560)) click 1
  sleep 0.25
done
kill -TERM "$gpid"  # SDL turns it into a quit event: the program ends as from the window's close box
wait "$gpid" || true
gpid=""
cat "$work/game.log"
grep '^drawing check' "$work/slow.log" || true
if [[ -n ${SLOW:-} ]]; then
  echo "frames over $SLOW ms by scene:"
  grep '^slow frame' "$work/slow.log" | awk '{print $4}' | sort | uniq -c | sort -rn
fi
