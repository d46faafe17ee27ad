#!/usr/bin/env bash
# The real window under a virtual X server: a later start with a game in progress reaches the
# continue prompt; after the window is resized, a mouse click through the letter-box lands on
# the prompt's no zone (the save then shows the game dropped, as it does headless); the menu
# follows, Escape opens the quit dialog, a click on its yes zone ends the program. Every drawing
# of the window's changed parts is checked against a whole drawing of the same frame.
# usage: window.sh PALVIRON RESOURCE_DIR PREPARED_GAME
set -euo pipefail
bin=$1 res=$2 prep=$3
source "$(dirname "$0")/xvfb.sh"
xvfb_work xdotool
docs=$work/docs
mkdir -p "$docs"

# The prepared game, built headless.
"$bin" --headless --res "$res" --docs "$docs" --seed 1 --prepare "$prep" --scene continueGame > /dev/null
grep -Eq '"inPlay": ?true' "$docs/gamedata.json" || { echo "window.sh: the prepared game is not in play"; exit 1; }

xvfb_start
# The window's system libraries (D-Bus, the X drivers SDL loads) keep allocations to the end of
# the process; under the sanitizers only their leaks are left out, for this run alone.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

PALVIRON_CHECK_DRAWING=1 "$bin" --res "$res" --docs "$docs" --seed 1 --screen 1280x720 > "$work/game.log" 2>&1 &
gpid=$!
wid=$(timeout 20 xdotool search --sync --name '^PALVIRON$' | head -n 1) || { echo "window.sh: no window"; cat "$work/game.log"; exit 1; }

# A taller window: the content (1422 x 799 for 1280 x 720) is letter-boxed with bands above
# and below. Content point (x, y) lands at (x * s + ox, y * s + oy).
W=1000 H=900
xdotool windowsize --sync "$wid" $W $H
sleep 0.5
read -r s ox oy < <(awk -v W=$W -v H=$H 'BEGIN { cw = 1422; ch = 799; s = W / cw; if (H / ch < s) s = H / ch;
  printf "%f %f %f\n", s, (W - cw * s) / 2, (H - ch * s) / 2 }')
at() { awk -v x="$1" -v y="$2" -v s="$s" -v ox="$ox" -v oy="$oy" 'BEGIN { printf "%d %d\n", x * s + ox, y * s + oy }'; }

# The logo screen runs its 8.7 s first; the no zone answers once the prompt is up.
read -r nx ny < <(at $((711 + 128)) $((399 + 74)))
dropped=0
for _ in $(seq 40); do
  xdotool mousemove --window "$wid" "$nx" "$ny" click 1
  sleep 0.5
  if grep -Eq '"inPlay": ?false' "$docs/gamedata.json"; then dropped=1; break; fi
done
[[ $dropped == 1 ]] || { echo "window.sh: the click never reached the prompt's no zone"; cat "$work/game.log"; exit 1; }

# The menu follows 1500 ms later; Escape is the back key and opens the quit dialog.
sleep 3
kill -0 "$gpid" || { echo "window.sh: the game ended early"; cat "$work/game.log"; exit 1; }
xdotool key --window "$wid" Escape
sleep 1.5
kill -0 "$gpid" || { echo "window.sh: the back key ended the game without the dialog"; exit 1; }
read -r yx yy < <(at $((711 - 139)) $((399 + 74 + 8)))
xdotool mousemove --window "$wid" "$yx" "$yy" click 1
for _ in $(seq 50); do kill -0 "$gpid" 2> /dev/null || break; sleep 0.1; done
if kill -0 "$gpid" 2> /dev/null; then echo "window.sh: yes in the quit dialog did not end the game"; cat "$work/game.log"; exit 1; fi
wait "$gpid" && code=0 || code=$?
gpid=""
[[ $code == 0 ]] || { echo "window.sh: the game ended with $code"; cat "$work/game.log"; exit 1; }
grep -q '^drawing check: .*, 0 differed' "$work/game.log" || { echo "window.sh: a drawing of changed parts differed"; cat "$work/game.log"; exit 1; }
grep '^drawing check: ' "$work/game.log" | tail -n 1
echo "window.sh: prompt, resize, click, back key and quit all answered"
