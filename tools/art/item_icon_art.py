#!/usr/bin/env python3
"""Draws the stand-in icon of every item the item table names
(data/config/item_config.txtpb, its ItemRes column) into
data/Raw/textures/icons/item: a rounded tile in the colour of the item's
quality with the initials of its name. The icons battle_hud_art.py draws by
hand are left to it. Run again after the table gains an item;

    tools/art/item_icon_art.py            draws them
    tools/art/item_icon_art.py --check    says whether the committed ones are what it draws
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_png import pixels  # noqa: E402
from battle_hud_art import FONT, Canvas  # noqa: E402
from ui_art import GLYPHS, rounded  # noqa: E402

FONT.update(GLYPHS)  # the letters the battle HUD never writes (J, Z)

CHECKOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TABLE = os.path.join(CHECKOUT, "data", "config", "item_config.txtpb")
ICONS = os.path.join(CHECKOUT, "data", "Raw", "textures", "icons", "item")
SIZE = 96
# Drawn by battle_hud_art.py.
BY_HAND = {"silver_pouch", "icon_silver", "jade_hairpin"}
# The quality colours of the card frames, by ItemColor: 1 gray, 2 green, 3 blue, 4 purple, 5 orange.
QUALITY = [(150, 150, 150), (70, 170, 80), (60, 120, 210), (150, 80, 190), (230, 140, 40)]
ROW = re.compile(r"^row \{(.*)\}\s*$")
FIELD = re.compile(r'(\w+): (?:"([^"]*)"|(-?\d+))')


def items():
    """(res, name, quality) for each distinct ItemRes of the table, the first row naming it."""
    out = {}
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            m = ROW.match(line.strip())
            if not m:
                continue
            fields = {k: (s if s or n == "" else n) for k, s, n in FIELD.findall(m.group(1))}
            res = fields.get("ItemRes", "")
            if res and res not in BY_HAND and res not in out:
                out[res] = (fields.get("ItemName", res), int(fields.get("ItemColor", "0") or 0))
    return out


def initials(name):
    letters = [w for w in re.split(r"[^A-Za-z0-9]+", name) if w]
    if not letters:
        return "?"
    text = (letters[0][0] + letters[1][0]) if len(letters) > 1 else letters[0][:2]
    return "".join(c if c in GLYPHS else "?" for c in text.upper())


def icon(name, quality):
    colour = QUALITY[min(max(quality - 1, 0), len(QUALITY) - 1)]
    dark = tuple(int(c * 0.45) for c in colour)
    light = tuple(int(c + (255 - c) * 0.35) for c in colour)
    cv = Canvas(SIZE, SIZE)
    rounded(cv, 8, 8, SIZE - 16, SIZE - 16, 18, dark + (255,))
    rounded(cv, 11, 11, SIZE - 22, SIZE - 22, 15, colour + (255,))
    rounded(cv, 14, 14, SIZE - 28, (SIZE - 28) // 2, 12, light + (255,))
    word = initials(name)
    scale = 5
    width = 6 * scale * len(word) - scale
    cv.text((SIZE - width) // 2, (SIZE - 7 * scale) // 2, word, scale, (255, 248, 230))
    return cv


def draw(folder):
    os.makedirs(folder, exist_ok=True)
    for res, (name, quality) in sorted(items().items()):
        icon(name, quality).write(os.path.join(folder, res + ".png"))


def check():
    """The committed icons are what this script draws: compared by size and pixels."""
    with tempfile.TemporaryDirectory() as work:
        draw(work)
        wrong = []
        for name in sorted(os.listdir(work)):
            committed = os.path.join(ICONS, name)
            if not os.path.exists(committed) or pixels(committed) != pixels(os.path.join(work, name)):
                wrong.append(name)
    if wrong:
        print("data/Raw/textures/icons/item is not what tools/art/item_icon_art.py draws (%s); run it"
              % ", ".join(wrong))
        return 1
    print("the item icons are what the script draws (%d icons)" % len(items()))
    return 0


def main():
    if sys.argv[1:] == ["--check"]:
        return check()
    if sys.argv[1:]:
        sys.exit(__doc__)
    draw(ICONS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
