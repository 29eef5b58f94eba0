#!/usr/bin/env python3
"""Draws the demo phone's album photo (data/phone/album.png): a landscape
shot of a figure before hills under a sky with a sun, so that a picture of
the head image's crop shows which part the pinch and the pan chose. Run
again after changing a size or a colour."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stand_in_art import mix, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "phone", "album.png")

W, H = 480, 360
SKY_TOP, SKY_LOW = (70, 130, 200), (190, 215, 235)
SUN = (250, 210, 90)
HILL_FAR, HILL_NEAR = (90, 140, 110), (60, 110, 70)
ROBE, SKIN, HAIR = (170, 40, 50), (235, 195, 160), (40, 30, 30)


def pixel(x, y):
    c = mix(SKY_TOP, SKY_LOW, y / H)
    if (x - 390) ** 2 + (y - 70) ** 2 <= 32 ** 2:
        c = SUN
    if y > 230 + 30 * math.sin(x / 60.0):
        c = HILL_FAR
    if y > 280 + 20 * math.sin(x / 40.0 + 1):
        c = HILL_NEAR
    # The figure: a robe, a face and hair, a little left of the middle.
    cx = 200
    if abs(x - cx) <= 20 + (y - 200) * 0.45 and 200 <= y < H:
        c = ROBE
    if (x - cx) ** 2 + (y - 160) ** 2 <= 40 ** 2:
        c = HAIR if y < 150 else SKIN
    return bytes((c[0], c[1], c[2], 255))


if __name__ == "__main__":
    write_png(OUT, W, H, pixel)
