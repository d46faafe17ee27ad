#!/usr/bin/env bash
# Plays one end-to-end script on the headless program over a fresh documents directory.
# usage: run.sh PALVIRON RESOURCE_DIR SCRIPT
# A first line "#!args OPTIONS" adds options; a "--prepare FILE" there is read from e2e/prep/.
# E2E_SCREEN=WxH plays it on that screen, whatever the script asks (its shots go to a folder of
# their own);
# Every shot runs the layout check (E2E_TIDY=0: not for this script); PALVIRON_TIDY_LOG=FILE
# appends its findings at every shot to FILE and lets the run go on.
set -euo pipefail
bin=$1 res=$2 script=$3
here=$(cd "$(dirname "$0")" && pwd)
docs=$(mktemp -d)
shots=${PALVIRON_SHOTS:-/tmp/palviron-shots}/$(basename "$script" .txt)${E2E_SCREEN:+@$E2E_SCREEN}
mkdir -p "$shots"
trap 'rm -rf "$docs"' EXIT
extra=(--tidy-excuses "$here/tidy.excuses")
[[ ${E2E_TIDY:-1} != 0 && -z ${PALVIRON_TIDY_LOG:-} ]] && extra+=(--tidy)
[[ -n ${PALVIRON_TIDY_LOG:-} ]] && extra+=(--tidy-log "$PALVIRON_TIDY_LOG")
first=$(head -n 1 "$script")
if [[ $first == '#!args '* ]]; then
  read -r -a own <<< "${first#\#!args }"
  for i in "${!own[@]}"; do
    [[ ${own[$i]} == --prepare && $((i + 1)) -lt ${#own[@]} ]] && own[$((i + 1))]=$here/prep/${own[$((i + 1))]}
  done
  extra+=("${own[@]}")
fi
[[ -n ${E2E_SCREEN:-} ]] && extra+=(--screen "$E2E_SCREEN")  # after the script's own: it wins
"$bin" --headless --res "$res" --docs "$docs" --seed 1 --shots "$shots" "${extra[@]}" --script "$script"
