#!/usr/bin/env bash
# Plays one end-to-end script on the headless program over a fresh documents directory.
# usage: run.sh PALVIRON RESOURCE_DIR SCRIPT
# A first line "#!args OPTIONS" adds options; a "--prepare FILE" there is read from e2e/prep/.
set -euo pipefail
bin=$1 res=$2 script=$3
here=$(cd "$(dirname "$0")" && pwd)
docs=$(mktemp -d)
shots=${PALVIRON_SHOTS:-/tmp/palviron-shots}/$(basename "$script" .txt)
mkdir -p "$shots"
trap 'rm -rf "$docs"' EXIT
extra=()
first=$(head -n 1 "$script")
if [[ $first == '#!args '* ]]; then
  read -r -a extra <<< "${first#\#!args }"
  for i in "${!extra[@]}"; do
    [[ ${extra[$i]} == --prepare && $((i + 1)) -lt ${#extra[@]} ]] && extra[$((i + 1))]=$here/prep/${extra[$((i + 1))]}
  done
fi
"$bin" --headless --res "$res" --docs "$docs" --seed 1 --shots "$shots" "${extra[@]}" --script "$script"
