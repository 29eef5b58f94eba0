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
python3 - "$work/out/ui.png" "$committed/ui.png" <<'PY' || status=1
import struct, sys, zlib
def pixels(path):
    data, at, idat, head = open(path, "rb").read(), 8, b"", None
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR": head = body
        if kind == b"IDAT": idat += body
        at += 12 + n
    return head, zlib.decompress(idat)
sys.exit(0 if pixels(sys.argv[1]) == pixels(sys.argv[2]) else 1)
PY
status=${status:-0}
cmp -s "$work/out/ui.txt" "$committed/ui.txt" || status=1
if [ $status -ne 0 ]; then
  echo "data/Raw/textures/ui_atlas is not what tools/art/ui_art.py draws; run:"
  echo "  $client --art-names /tmp/names.txt && python3 tools/art/ui_art.py /tmp/names.txt"
  exit 1
fi
echo "the screen atlas is what the script draws ($(grep -vc '^#' "$work/out/ui.txt") sprites)"
