#!/usr/bin/env bash
# Plays one end-to-end script on the headless program over a fresh documents directory.
# usage: run.sh PALVIRON RESOURCE_DIR SCRIPT
set -euo pipefail
bin=$1 res=$2 script=$3
docs=$(mktemp -d)
shots=${PALVIRON_SHOTS:-/tmp/palviron-shots}/$(basename "$script" .txt)
mkdir -p "$shots"
trap 'rm -rf "$docs"' EXIT
"$bin" --headless --res "$res" --docs "$docs" --seed 1 --shots "$shots" --script "$script"
