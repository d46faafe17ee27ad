#!/usr/bin/env bash
# Random touches, drags, back-key presses and suspend/resume pairs over a fresh install.
set -euo pipefail
docs=$(mktemp -d)
trap 'rm -rf "$docs"' EXIT
"$1" --headless --res "$2" --docs "$docs" --seed 11 --monkey 3000
