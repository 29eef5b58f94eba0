#!/usr/bin/env python3
"""Draws the shipped stand-in art of the battle cards into data/Raw/textures:
one battle picture per picture name the hero art rows give (a standing figure
in the colour of the quality of the first hero that wears it, its palette
distinct per picture, the art id small in a corner) and the class icons the
hero orientation rows name, but for the pictures picture_art.py drew first
(data/Raw/textures/stand_in_pictures.txt), which stay its. Plain python, no
third-party modules; run again after changing the rows.

    tools/art/battle_card_art.py            draws them
    tools/art/battle_card_art.py --check    says whether the committed ones are what it draws
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import art_png  # noqa: E402
from art_png import write_png  # noqa: E402

DATA = os.path.join(HERE, "..", "..", "data")
TEXTURES = os.path.join(DATA, "Raw", "textures")
CONFIG = os.path.join(DATA, "config")
# What picture_art.py draws (paths under data/).
STAND_INS = os.path.join(TEXTURES, "stand_in_pictures.txt")

# The frame colours of the quality levels 1..5 (white, green, blue, purple, gold).
QUALITY = {1: (225, 225, 225), 2: (70, 175, 80), 3: (60, 120, 215), 4: (155, 80, 200), 5: (235, 170, 40)}
# Backgrounds and skin-trim pairs, taken in turn so that no two pictures look alike.
PALETTES = [((60, 40, 70), (240, 200, 80)), ((40, 60, 90), (220, 220, 235)), ((70, 60, 40), (190, 150, 60)),
            ((40, 70, 60), (250, 180, 120)), ((80, 40, 40), (200, 220, 120)), ((50, 50, 50), (230, 120, 160))]

DIGITS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
}


def rows_of(name):
    path = os.path.join(CONFIG, name)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line for line in f if line.startswith("row {")]


def field(row, name):
    m = re.search(r"\b%s: (\"[^\"]*\"|-?\d+)" % name, row)
    if not m:
        return None
    v = m.group(1)
    return v[1:-1] if v.startswith('"') else int(v)


def pictures():
    """Picture name -> (art id, quality level), in row order."""
    quality = {}
    for table, colour in (("hero_config.txtpb", "Color"), ("npc_hero_config.txtpb", "Color")):
        for row in rows_of(table):
            res, level = field(row, "ResId"), field(row, colour)
            if res is not None and level is not None:
                quality.setdefault(res, level)
    found = {}
    for table in ("hero_res_config.txtpb", "hero_res_review_art.txtpb"):
        for row in rows_of(table):
            res, img = field(row, "ResId"), field(row, "BattleImg")
            if res is not None and img:
                found.setdefault(img, (res, quality.get(res, 1)))
    return found


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def digits_at(text, x0, y0, scale):
    """The set of pixels the text covers, its top left at (x0, y0)."""
    on = set()
    for n, ch in enumerate(text):
        glyph = DIGITS.get(ch)
        if not glyph:
            continue
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            on.add((x0 + (n * 4 + gx) * scale + dx, y0 + gy * scale + dy))
    return on


def battle_picture(width, height, res, level, palette):
    """A figure standing before a backdrop: a head, a robe in the quality's colour with a trim."""
    ground, trim = palette
    robe = QUALITY.get(level, QUALITY[1])
    head_r = width // 7
    head = (width // 2, height // 4)
    label = digits_at(str(res), 4, height - 16, 2) if res > 1 else set()
    empty = res <= 1
    def pixel(x, y):
        if (x, y) in label:
            return (250, 250, 250, 255)
        if empty:
            edge = x < 3 or y < 3 or x >= width - 3 or y >= height - 3
            return (200, 200, 200, 200) if edge else (60, 60, 60, 120)
        if (x - head[0]) ** 2 + (y - head[1]) ** 2 <= head_r * head_r:
            return (236, 206, 176, 255)
        # A crown of the trim colour over the head.
        if head[1] - head_r - 6 <= y < head[1] - head_r + 2 and abs(x - head[0]) <= head_r - 2:
            return trim + (255,)
        top = head[1] + head_r
        if y >= top:
            half = width // 8 + (y - top) * (width * 3 // 8) // max(1, height - top)
            d = abs(x - width // 2)
            if d <= half:
                if d >= half - 3 or abs(y - (top + (height - top) // 3)) <= 2:
                    return trim + (255,)
                return mix(robe, (20, 20, 20), (y - top) / (2.5 * max(1, height - top))) + (255,)
        return mix(ground, (15, 12, 10), y / height) + (255,)
    return pixel


def icon(size, kind):
    """A class badge: a sword for strikers, a shield for guardians, a cross for healers."""
    c = size / 2
    colours = {"striker": (230, 80, 60), "guardian": (90, 140, 220), "healer": (90, 200, 110)}
    ink = colours.get(kind, (220, 220, 220))
    def pixel(x, y):
        dx, dy = x + 0.5 - c, y + 0.5 - c
        if dx * dx + dy * dy > (c - 1) ** 2:
            return (0, 0, 0, 0)
        if kind == "striker":
            blade = abs(dx + dy) <= size * 0.07 and abs(dx - dy) <= size * 0.7
            guard = abs(dx - dy + size * 0.18) <= size * 0.06 and abs(dx + dy) <= size * 0.25
            hit = blade or guard
        elif kind == "guardian":
            hit = abs(dx) <= size * 0.28 - max(0.0, dy) * 0.6 and -size * 0.3 <= dy <= size * 0.35
        else:
            hit = (abs(dx) <= size * 0.09 and abs(dy) <= size * 0.3) or (abs(dy) <= size * 0.09 and abs(dx) <= size * 0.3)
        return ink + (255,) if hit else (250, 245, 230, 255)
    return pixel


def drawn_elsewhere():
    """The pictures tools/art/picture_art.py drew first (the trickster's, which the
    palace's prank popup shows large): its to keep."""
    if not os.path.isfile(STAND_INS):
        return set()
    with open(STAND_INS, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def draw():
    heroes = os.path.join(TEXTURES, "heros")
    theirs = drawn_elsewhere()
    for n, (name, (res, level)) in enumerate(sorted(pictures().items(), key=lambda kv: kv[0])):
        palette = PALETTES[n % len(PALETTES)]
        if "Raw/textures/heros/%s.png" % name in theirs:
            continue
        write_png(os.path.join(heroes, name + ".png"), 96, 128, battle_picture(96, 128, res, level, palette))
    badges = os.path.join(TEXTURES, "battle_card")
    for row in rows_of("hero_orientation_config.txtpb"):
        name = field(row, "OrientationIcon")
        if name:
            write_png(os.path.join(badges, name + ".png"), 48, 48, icon(48, name.replace("orient_", "")))


if __name__ == "__main__":
    sys.exit(art_png.main(draw, "battle_card_art.py", __doc__))
