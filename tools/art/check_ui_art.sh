#!/bin/sh
# The committed screen atlas is what tools/art/ui_art.py draws from the sprite
# names the client's prefabs show today: a prefab naming a new sprite, or a
# change to the script, fails here until the script is run again. Pictures are
# compared by their size and pixels (another zlib may pack the same pixels
# into other bytes); the sprite list byte for byte.
# Usage: check_ui_art.sh CLIENT CHECKOUT
set -u
client=$1
checkout=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
"$client" --documents "$work/documents" --art-names "$work/names.txt" >"$work/client.log" 2>&1 || {
  echo "the client did not write the art names:"; tail -20 "$work/client.log"; exit 1; }
python3 "$checkout/tools/art/ui_art.py" "$work/names.txt" "$work/out" || exit 1
committed="$checkout/data/Raw/textures/ui_atlas"
python3 - "$checkout/tools/art" "$work/out/ui.png" "$committed/ui.png" <<'PY' || status=1
import sys
sys.path.insert(0, sys.argv[1])
from art_png import pixels
sys.exit(0 if pixels(sys.argv[2]) == pixels(sys.argv[3]) else 1)
PY
status=${status:-0}
cmp -s "$work/out/ui.txt" "$committed/ui.txt" || status=1
if [ $status -ne 0 ]; then
  echo "data/Raw/textures/ui_atlas is not what tools/art/ui_art.py draws; run:"
  echo "  $client --art-names /tmp/names.txt && python3 tools/art/ui_art.py /tmp/names.txt"
  exit 1
fi
echo "the screen atlas is what the script draws ($(grep -vc '^#' "$work/out/ui.txt") sprites)"
