#!/bin/sh
# The committed screen atlas is what tools/art/ui_art.py draws from the sprite
# names the client's prefabs show today: a prefab naming a new sprite, or a
# change to the script, fails here until the script is run again.
# Usage: check_ui_art.sh CLIENT CHECKOUT
set -u
client=$1
checkout=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
"$client" --documents "$work/documents" --art-names "$work/names.txt" >"$work/client.log" 2>&1 || {
  echo "the client did not write the art names:"; tail -20 "$work/client.log"; exit 1; }
python3 "$checkout/tools/art/ui_art.py" "$work/names.txt" "$work/out" || exit 1
status=0
for file in ui.png ui.txt; do
  if ! cmp -s "$work/out/$file" "$checkout/data/Raw/textures/ui_atlas/$file"; then
    echo "data/Raw/textures/ui_atlas/$file is not what tools/art/ui_art.py draws; run:"
    echo "  $client --art-names /tmp/names.txt && python3 tools/art/ui_art.py /tmp/names.txt"
    status=1
  fi
done
[ $status -eq 0 ] && echo "the screen atlas is what the script draws ($(grep -vc '^#' "$work/out/ui.txt") sprites)"
exit $status
