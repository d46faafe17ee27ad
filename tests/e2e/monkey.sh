#!/usr/bin/env bash
# Random touches, drags, back-key presses and suspend/resume pairs, over a fresh install or, with
# a start file (one line of options, e.g. "--scene levelScreen --prepare board.json --monkey 3000"),
# from a scene over a prepared game; a "--prepare FILE" there is read from e2e/prep/.
# usage: monkey.sh PALVIRON RESOURCE_DIR [START_FILE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
docs=$(mktemp -d)
trap 'rm -rf "$docs"' EXIT
args=(--monkey 3000)
if [[ $# -ge 3 ]]; then
  read -r -a args < "$3"
  for i in "${!args[@]}"; do
    [[ ${args[$i]} == --prepare && $((i + 1)) -lt ${#args[@]} ]] && args[$((i + 1))]=$here/prep/${args[$((i + 1))]}
  done
fi
"$1" --headless --res "$2" --docs "$docs" --seed 11 "${args[@]}"
