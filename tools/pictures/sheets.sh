#!/usr/bin/env bash
# Makes one contact sheet per recipe file of the pictures it draws, to look at them together.
#   tools/pictures/sheets.sh BUILD-DIR [OUT-DIR]
set -euo pipefail
build=${1:?usage: sheets.sh BUILD-DIR [OUT-DIR]}
out=${2:-$build/picture-sheets}
here=$(cd "$(dirname "$0")" && pwd)
recipes=$here/../../resources/pictures
res=$build/resources
font=/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf
mkdir -p "$out"
"$build/tools/pictures/make_pictures" --list "$recipes" | awk '{print $1, $2}' | sort -k1,1 -s |
while read -r recipe path; do echo "$(basename "$recipe" .recipe) $path"; done |
awk '{ files[$1] = files[$1] " " $2 } END { for (f in files) print f files[f] }' |
while read -r name paths; do
  args=()
  for p in $paths; do args+=("$res/$p"); done
  "$build/tools/pictures/contact_sheet" "$out/$name.png" --font "$font" --cols 8 --cell 160 --title "$name" "${args[@]}"
  echo "$out/$name.png"
done
