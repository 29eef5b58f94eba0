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
# Marks and effects lie over what they mark: each is drawn as its shape, with fewer
# than nine in ten of its pixels at full alpha (what the roads' check of covered
# texts counts as an opaque ground), so what it marks reads under it.
python3 - "$checkout/tools/art" "$work/names.txt" "$work/out" <<'PY' || exit 1
import math
import os
import struct
import sys
sys.path.insert(0, sys.argv[1])
from art_png import pixels
from ui_art import read_names, shape_of

ROWS = [
    # sprite, drawn as: the widgets showing it
    ("fx_upgrade_all", "glow"),  # the equipment strengthening's effect over its rows
    ("fx_compose", "glow"),  # the gem composing's slots
    ("fx_melt_slot", "glow"),  # the smithy's slots
    ("fair_glow", "glow"),  # the temple fair's squares
    ("select_frame", "frame"),  # the team's and an equipment's slots, the sign-in's day
    ("frame_select", "frame"),  # the plunder's materials
    ("frame_selected", "frame"),  # a harem card, as tall as the card
    ("star_full", "star"),  # a stage's and an area's stars over the map
    ("star_empty", "star"),
]
shown = {name: (w, h, roles) for name, w, h, roles in read_names(sys.argv[2])}
header, _, _, rows = pixels(os.path.join(sys.argv[3], "ui.png"))
width, height, depth, colour = struct.unpack(">IIBB", header[:10])
stride = width * 4 + 1
if depth != 8 or colour != 6 or any(rows[y * stride] for y in range(height)):
    sys.exit("the drawn atlas is not plain RGBA rows")
sprites = {}
with open(os.path.join(sys.argv[3], "ui.txt"), encoding="utf-8") as f:
    for line in f:
        if not line.startswith("#"):
            name, x, y, w, h = line.split()
            sprites[name] = (int(x), int(y), int(w), int(h))
failed = False
for name, shape in ROWS:
    if name not in shown or name not in sprites:
        print("no prefab shows the sprite %s any more: its row goes" % name)
        failed = True
        continue
    w, h, roles = shown[name]
    drawn = shape_of(name, roles, (w, h))
    x, y, sw, sh = sprites[name]
    solid = sum(1 for yy in range(y, y + sh) for xx in range(x, x + sw) if rows[yy * stride + 1 + xx * 4 + 3] >= 230)
    if drawn != shape or solid >= sw * sh * 9 // 10:
        print("%s is drawn as a %s, %d of its %d pixels solid; meant: a %s that shows what it marks"
              % (name, drawn, solid, sw * sh, shape))
        failed = True
# The net-wait sign is turned a twelfth of a turn at a time (LoadingNet): it reads as turning only
# where its twelve sectors differ, a ring alike all round showing no turn at all.
for name in ("loading_ring",):
    if name not in sprites:
        print("no sprite %s: the net-wait sign shows nothing" % name)
        failed = True
        continue
    x, y, sw, sh = sprites[name]
    sectors = [0] * 12
    for yy in range(sh):
        for xx in range(sw):
            turn = math.atan2(yy + 0.5 - sh / 2, xx + 0.5 - sw / 2) % (2 * math.pi)
            sectors[int(turn / (2 * math.pi) * 12 + 0.5) % 12] += rows[(y + yy) * stride + 1 + (x + xx) * 4 + 3]
    if max(sectors) == 0 or min(sectors) * 3 > max(sectors):
        print("%s is alike all round (its twelfths' alpha %d to %d): turned a step at a time it shows no turn"
              % (name, min(sectors), max(sectors)))
        failed = True
# A mirrored sprite's art is the part of its picture the mirror keeps: it runs on unbroken
# across the seam, so its edge there is solid end to end (a whole plate's rounded corners
# there would show as notches in the middle of the mirrored picture).
SEAMS = {"left-half": "right", "right-half": "left", "top-half": "bottom", "bottom-half": "top"}
MIRRORED = [
    # sprite: the widgets mirroring it
    "btn_common_half",  # the alerts' buttons
    "btn_focus_half",  # the alert's focused OK button
    "exam_juanzhou",  # the exam question's scroll
    "exam_juanzhou_end",  # its rolled ends
    "juanzhou_di",  # the fight won popup's paper behind its title
]
for name in MIRRORED:
    roles = shown.get(name, (0, 0, set()))[2] & set(SEAMS)
    if name not in sprites or not roles:
        print("%s is not drawn as the part of a mirrored picture" % name)
        failed = True
        continue
    x, y, sw, sh = sprites[name]
    for role in roles:
        side = SEAMS[role]
        if side in ("left", "right"):
            xx = x if side == "left" else x + sw - 1
            edge = [(xx, yy) for yy in range(y, y + sh)]
        else:
            yy = y if side == "top" else y + sh - 1
            edge = [(xx, yy) for xx in range(x, x + sw)]
        clear = sum(1 for px, py in edge if rows[py * stride + 1 + px * 4 + 3] < 230)
        if clear:
            print("%s: %d pixels of its %s edge, the mirror's seam, are clear" % (name, clear, side))
            failed = True
sys.exit(1 if failed else 0)
PY
echo "the screen atlas is what the script draws ($(grep -vc '^#' "$work/out/ui.txt") sprites)"
