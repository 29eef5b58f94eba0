#!/usr/bin/env python3
"""Draws the demo phone's album photo (data/phone/album.jpg): a landscape
shot of a figure before hills under a sky with a sun, so that a picture of
the head image's crop shows which part the pinch and the pan chose. It is kept
as the JPEG a phone's camera makes, packed by the client's own codec, so that
a start reads its bytes and packs nothing. Run again after changing a size or
a colour.
    tools/art/photo_art.py ART_JPEG            writes data/phone/album.jpg
    tools/art/photo_art.py --check ART_JPEG    says whether the committed one is what it draws
(ART_JPEG is the art-jpeg tool, e.g. build/lean/tools/art/art-jpeg)."""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stand_in_art import mix  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "phone", "album.jpg")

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
    return bytes(c[:3])


def ppm():
    rows = bytearray(b"P6\n%d %d\n255\n" % (W, H))
    for y in range(H):
        for x in range(W):
            rows.extend(pixel(x, y))
    return bytes(rows)


def main(args):
    checking = bool(args) and args[0] == "--check"
    if checking:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as scratch:
        drawn = os.path.join(scratch, "album.ppm")
        with open(drawn, "wb") as f:
            f.write(ppm())
        if checking:
            if not os.path.exists(OUT):
                sys.exit("photo_art: %s is missing" % OUT)
            if subprocess.call([args[0], "same", drawn, OUT]) != 0:
                sys.exit("photo_art: %s is not what the script draws; run tools/art/photo_art.py ART_JPEG" % OUT)
            return
        if subprocess.call([args[0], "pack", drawn, OUT]) != 0:
            sys.exit("photo_art: art-jpeg could not pack " + OUT)


if __name__ == "__main__":
    main(sys.argv[1:])
