#!/usr/bin/env python3
"""Draws the effect stand-ins into data/Raw/textures/ui_effects: one sprite for
each effect of the UI effect table that the screens play (the fight HUD draws
the pets' two itself) and of the effect table that the scenes and fights show,
named as the effect is. A button's or an
icon's effect is a soft glow around it, a marker's a ring, a level-up or a
success a burst of rays, a shop's or a fragment's a sparkle, a meal rising
steam. Each lets what lies under it show through: its middle and its edges
are clear or faint. Writes the atlas picture and the list of its sprites
(name x y width height, one a line, from the top left), which the client reads
to cut the picture. Run again after changing a sprite.

    tools/art/ui_effect_art.py            draws them
    tools/art/ui_effect_art.py --check    says whether the committed ones are what it draws
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_png  # noqa: E402
from art_png import png_bytes, save  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Raw", "textures", "ui_effects")
WIDTH = 1024

GOLD = (255, 206, 72)
WARM = (255, 168, 64)
WHITE = (255, 246, 220)
JADE = (120, 240, 170)
SKY = (130, 210, 255)
ROSE = (255, 120, 150)
VIOLET = (200, 150, 255)
GLOOM = (120, 60, 70)
ASH = (176, 172, 180)


def clamp(v):
    return max(0.0, min(1.0, v))


def glow(w, h, colour, peak=200):
    """A soft oval of light, brightest at its middle and gone at its edge."""
    def alpha(x, y):
        dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        d = dx * dx + dy * dy
        return peak * clamp(1 - d) ** 1.5
    return w, h, colour, alpha


def frame_glow(w, h, colour):
    """A glow around a button: light along a rounded edge, its middle clear for the caption."""
    def alpha(x, y):
        # The distance outside an inner rounded box, over the band the light spreads.
        ix, iy = w * 0.5 - 14, h * 0.5 - 14
        dx = max(0.0, abs(x - w / 2) - ix + 8)
        dy = max(0.0, abs(y - h / 2) - iy + 8)
        d = math.hypot(dx, dy)
        return 210 * clamp(1 - abs(d - 8) / 8) ** 1.2
    return w, h, colour, alpha


def ring(size, colour, width=0.14):
    """A bright ring that fades inward and out, round a clear middle."""
    def alpha(x, y):
        c = size / 2
        d = math.hypot(x - c, y - c) / c
        return 230 * clamp(1 - abs(d - 0.82) / width)
    return size, size, colour, alpha


def burst(size, colour, rays=12):
    """Rays from a bright heart, fading as they reach out."""
    def alpha(x, y):
        c = size / 2
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / c
        if r >= 1:
            return 0
        a = math.atan2(dy, dx)
        ray = clamp(1 - abs(math.sin(a * rays / 2)) * 3.2) * clamp(1 - r)
        heart = clamp(1 - r / 0.32) ** 1.5
        return 235 * clamp(max(ray, heart))
    return size, size, colour, alpha


def sparkle(size, colour):
    """A four-pointed twinkle: two thin crossed beams and a small heart."""
    def alpha(x, y):
        c = size / 2
        dx, dy = abs(x - c) / c, abs(y - c) / c
        beam = max(clamp(1 - dx) * clamp(1 - dy / 0.09), clamp(1 - dy) * clamp(1 - dx / 0.09))
        diag = clamp(1 - (dx + dy) / 0.9) * clamp(1 - abs(dx - dy) / 0.08)
        heart = clamp(1 - math.hypot(dx, dy) / 0.22)
        return 240 * clamp(max(beam, diag * 0.8, heart))
    return size, size, colour, alpha


def steam(w, h, colour):
    """Three wisps rising and widening, over a faint warm glow."""
    def alpha(x, y):
        up = 1 - y / h  # 0 at the bottom, 1 at the top
        best = 0.0
        for k, base in enumerate((0.3, 0.5, 0.7)):
            cx = w * base + math.sin(up * 6.0 + k * 2.1) * w * 0.06
            half = w * (0.03 + 0.05 * up)
            best = max(best, clamp(1 - abs(x - cx) / half) * clamp(1 - up) ** 0.5 * clamp(up * 4))
        dx, dy = (x - w / 2) / (w / 2), (y - h * 0.85) / (h * 0.25)
        warm = 0.35 * clamp(1 - dx * dx - dy * dy)
        return 220 * clamp(max(best, warm))
    return w, h, colour, alpha


# Each effect's sprite, by the effect's name. Sizes are the widget's the prefab
# shows it at, so the sprite is drawn one pixel to a pixel.
EFFECTS = [
    ("button_glow", frame_glow(176, 80, GOLD)),  # round a button that can be pressed
    ("level_up", burst(320, GOLD)),  # a hero's level-up by books
    ("kitchen_meal", steam(160, 160, WARM)),  # the kitchen's meal, eaten
    ("plunder_compound", ring(128, JADE)),  # a keepsake ready to compound
    ("plunder_container", ring(256, SKY, 0.2)),  # the wheel gathering its fragments
    ("plunder_fragment", sparkle(96, SKY)),  # a fragment lighting on the wheel
    ("plunder_card", glow(128, 176, WHITE)),  # the result's card turning
    ("campaign_button", ring(160, GOLD)),  # the town's campaign button
    ("shop_icon", sparkle(112, GOLD)),  # the town's shop icon
    ("first_charge", glow(128, 128, ROSE)),  # the town's first-charge icon
    ("equip_burst", burst(256, WARM, 16)),  # an equipment's evolution
    ("month_card", frame_glow(192, 96, GOLD)),  # the month card's award
    ("gold_palace", glow(176, 96, GOLD)),  # the gold room's button
    ("hero_success", burst(320, WHITE, 16)),  # a hero's evolution, a pet's feed or change
    ("xinji_level_up", ring(192, VIOLET, 0.2)),  # a xinji's level-up
    ("qinpu_unlock", ring(144, JADE, 0.2)),  # a score unlocked
    ("qinpu_upgrade", burst(192, JADE)),  # a score upgraded
    ("ui_roleupgrade", burst(360, GOLD, 16)),  # the role's level-up, turning behind its result
    # The effect table's: a fight's buffs and anger on its cards, the gate map's and the results'.
    ("slash", sparkle(128, WHITE)),  # a buff's cut
    ("fire", glow(128, 160, WARM)),  # a card burning
    ("stun", ring(128, VIOLET, 0.2)),  # a card stunned
    ("morale_full", frame_glow(180, 240, ROSE)),  # a card's full anger, round the card
    ("morale_full_boss", frame_glow(216, 288, ROSE)),  # a boss card's
    ("morale_charge", ring(200, GOLD, 0.2)),  # anger charging
    ("morale_charge_big", ring(240, GOLD, 0.2)),  # on an enlarged card
    ("morale_release", burst(240, GOLD)),  # anger released
    ("morale_release_big", burst(288, GOLD)),  # by an enlarged card
    ("block", ring(128, WHITE, 0.25)),  # a hit blocked
    ("fog", glow(320, 192, WHITE)),  # the fog over a fight
    ("award_ready", glow(128, 128, GOLD)),  # a star award to take
    ("box_opening", burst(160, GOLD)),  # a chest opening
    ("new_gate", ring(160, JADE)),  # a gate just opened
    ("new_boss_gate", ring(224, ROSE)),  # a boss gate just opened
    ("box_can_open", glow(128, 128, JADE)),  # a chest that can be opened
    ("button_highlight", frame_glow(176, 80, WHITE)),  # the stage's fight button
    ("hero_shown", burst(224, WARM, 12)),  # light behind a hero shown won or raised
    ("defeat_gloom", glow(400, 160, GLOOM, 170)),  # a dark cloud behind a lost fight's word
    ("defeat_ash", steam(240, 160, ASH)),  # the ash drifting through it
]


def draw():
    # Shelves of the tallest first, so the picture stays small.
    placed, x, y, row_h = [], 0, 0, 0
    for name, (w, h, colour, alpha) in sorted(EFFECTS, key=lambda e: (-e[1][1], e[0])):
        if x + w > WIDTH:
            x, y, row_h = 0, y + row_h + 2, 0
        placed.append((name, x, y, w, h, colour, alpha))
        x += w + 2
        row_h = max(row_h, h)
    height = 1
    while height < y + row_h:
        height *= 2
    px = bytearray(WIDTH * height * 4)
    for name, sx, sy, w, h, colour, alpha in placed:
        for yy in range(h):
            for xx in range(w):
                a = int(round(alpha(xx + 0.5, yy + 0.5)))
                if a > 0:
                    i = ((sy + yy) * WIDTH + sx + xx) * 4
                    px[i:i + 4] = bytes(colour + (min(255, a),))
    save(os.path.join(OUT, "ui_effects.png"), png_bytes(WIDTH, height, px))
    listing = "# name x y width height (pixels from the picture's top left)\n"
    listing += "".join("%s %d %d %d %d\n" % (name, sx, sy, w, h) for name, sx, sy, w, h, _, _ in placed)
    save(os.path.join(OUT, "ui_effects.txt"), listing.encode())


if __name__ == "__main__":
    sys.exit(art_png.main(draw, "ui_effect_art.py", __doc__))
