#!/usr/bin/env python3
"""Draws the shipped stand-in backgrounds of the fight scene into
data/Raw/textures/battle: a courtyard seen from above, its far wall and roof at
the top (behind the enemy's back row) and its paving down to the player's side.
The scene stretches a picture over 644 x 1400 of its units with the screen's 960
rows from 88 to 1048 of them, so the wall stands just above the visible top until
the background moves on for a later wave. Run again after changing a colour.

    tools/art/battle_scene_art.py            draws them
    tools/art/battle_scene_art.py --check    says whether the committed ones are what it draws
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_png import check, write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Raw", "textures", "battle")

# A quarter of the scene's units: small files, smooth enough when stretched.
WIDTH, HEIGHT = 161, 350
# Picture rows (from the top) where the screen's top edge and middle line fall.
SCREEN_TOP = HEIGHT - (960 + 88) // 4
MIDDLE = HEIGHT - (480 + 88) // 4


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c[:3]) + (255,)


def courtyard(roof, wall, pillar, floor, path, accent, tile=20):
    """The far roof and wall, a paved floor with a lighter path down its middle,
    a step across the middle line and a lamp on each side of each half."""
    wall_top = SCREEN_TOP - 40
    wall_bottom = SCREEN_TOP + 14
    lamps = [(6, MIDDLE - 60), (WIDTH - 7, MIDDLE - 60), (6, MIDDLE + 70), (WIDTH - 7, MIDDLE + 70)]

    def pixel(x, y):
        if y < wall_top:
            # Roof tiles in ridges.
            return shade(roof, 0.8 if (y // 6) % 2 else 1.0)
        if y < wall_bottom:
            if x % 40 < 6:
                return shade(pillar, 1.0)
            return shade(wall, 0.85 if y > wall_bottom - 4 else 1.0)
        for cx, cy in lamps:
            d = (x - cx) ** 2 + (y - cy) ** 2
            if d <= 25:
                return shade(accent, 1.0)
            if d <= 49:
                return shade(accent, 0.45)
        if abs(y - MIDDLE) <= 1:
            return shade(floor, 0.7)
        lighter = abs(x - WIDTH // 2) < 22
        base = path if lighter else floor
        # The paving: rows of stones, every other row shifted by half a stone.
        ty = y - wall_bottom
        tx = x + (tile // 2 if (ty // tile) % 2 else 0)
        if ty % tile == 0 or tx % tile == 0:
            return shade(base, 0.82)
        return shade(base, 1.0 - 0.08 * (ty / (HEIGHT - wall_bottom)))

    return pixel


BACKGROUNDS = {
    # The campaign's courtyards (the battles' own backgrounds).
    "battle_bg_1": courtyard((52, 70, 78), (150, 42, 36), (98, 24, 20), (120, 116, 104), (150, 144, 128),
                             (236, 180, 70)),
    "battle_bg_2": courtyard((44, 64, 50), (120, 96, 60), (80, 58, 34), (86, 112, 72), (142, 132, 102),
                             (240, 200, 110)),
    # The fight scenes' backgrounds by map (arena, plunder, the mansion, the palace hall).
    "arena": courtyard((70, 58, 44), (130, 90, 50), (90, 60, 30), (168, 146, 106), (190, 170, 128),
                       (250, 210, 90), tile=32),
    "plunder": courtyard((30, 34, 48), (62, 58, 70), (40, 36, 48), (74, 76, 84), (96, 96, 100), (240, 150, 60)),
    "zhenfu": courtyard((40, 40, 44), (96, 60, 40), (60, 36, 24), (104, 98, 90), (128, 120, 108), (230, 170, 80)),
    "palace_hall": courtyard((90, 30, 30), (170, 120, 40), (120, 30, 26), (120, 72, 40), (160, 40, 36),
                             (250, 220, 120), tile=16),
}


def draw(names):
    for name in names:
        write_png(os.path.join(ROOT, name + ".png"), WIDTH, HEIGHT, BACKGROUNDS[name])


def main():
    if sys.argv[1:] == ["--check"]:
        return check(lambda: draw(sorted(BACKGROUNDS)), "battle_scene_art.py")
    draw(sys.argv[1:] or sorted(BACKGROUNDS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
