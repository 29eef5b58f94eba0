#!/usr/bin/env python3
"""Draws the shipped plain stand-in pictures into data/Raw/textures: the comic's
panels, figures and speech bubble, the shared screenshot's frame, and the
small icons' frames, backgrounds and hero faces. Run again
after changing a size or a colour.

    tools/art/stand_in_art.py            draws them
    tools/art/stand_in_art.py --check    says whether the committed ones are what it draws
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_png  # noqa: E402
from art_png import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Raw", "textures")


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def panel(width, height, top, bottom, accent):
    """A framed scene: a sky fading to the ground, a horizon and two lanterns."""
    horizon = int(height * 0.62)
    lanterns = [(int(width * 0.2), int(height * 0.25)), (int(width * 0.8), int(height * 0.3))]
    radius = max(6, min(width, height) // 14)
    def pixel(x, y):
        if x < 4 or y < 4 or x >= width - 4 or y >= height - 4:
            return (40, 28, 20, 255)
        for cx, cy in lanterns:
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                return accent + (255,)
        if y >= horizon:
            return mix(bottom, (30, 22, 18), (y - horizon) / max(1, height - horizon)) + (255,)
        return mix(top, bottom, y / max(1, horizon)) + (255,)
    return pixel


def figure(width, height, robe, trim):
    """A standing figure on a clear ground: a head and a widening robe."""
    head_r = width // 6
    head_c = (width // 2, head_r + 8)
    def pixel(x, y):
        if (x - head_c[0]) ** 2 + (y - head_c[1]) ** 2 <= head_r * head_r:
            return (236, 206, 176, 255)
        top = head_c[1] + head_r
        if top <= y < height - 4:
            half = width * 0.12 + (width * 0.36) * (y - top) / (height - top)
            d = abs(x - width / 2)
            if d <= half:
                return (trim if half - d < 5 else robe) + (255,)
        return (0, 0, 0, 0)
    return pixel


def bubble(width, height):
    """A white rounded box with a tail at its bottom left."""
    r = 18
    box_h = height - 16
    def pixel(x, y):
        if y >= box_h:
            tail = 30 + (y - box_h) * 0.8
            return (255, 255, 255, 255) if 24 <= x <= tail + 10 - (y - box_h) else (0, 0, 0, 0)
        cx = min(max(x, r), width - 1 - r)
        cy = min(max(y, r), box_h - 1 - r)
        return (255, 255, 255, 255) if math.hypot(x - cx, y - cy) <= r else (0, 0, 0, 0)
    return pixel


def share_frame(width, height):
    """A red lacquer border with a gold inner line around a clear window for the
    screenshot, and a band at the bottom for the game's name."""
    border, band = 48, 150
    def pixel(x, y):
        inside_x = border <= x < width - border
        inside_y = border <= y < height - band
        if inside_x and inside_y:
            return (0, 0, 0, 0)
        if (border - 6 <= x < border - 2 or width - border + 2 <= x < width - border + 6) and border - 6 <= y < height - band + 6:
            return (230, 190, 90, 255)
        if (border - 6 <= y < border - 2 or height - band + 2 <= y < height - band + 6) and border - 6 <= x < width - border + 6:
            return (230, 190, 90, 255)
        return mix((150, 30, 30), (90, 15, 20), y / height) + (255,)
    return pixel


def icon_frame(size, colour):
    """A ring of the item colour with a darker edge, clear inside."""
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        if edge < 2:
            return mix(colour, (0, 0, 0), 0.5) + (255,)
        if edge < 7:
            return colour + (255,)
        return (0, 0, 0, 0)
    return pixel


def icon_bg(size, colour):
    """The item colour, light in the middle, darker to the corners."""
    def pixel(x, y):
        d = math.hypot(x - size / 2, y - size / 2) / (size * 0.72)
        return mix(mix(colour, (255, 255, 255), 0.35), mix(colour, (0, 0, 0), 0.45), min(1.0, d)) + (255,)
    return pixel


def face(size, hair, robe):
    """Head and shoulders on a clear ground."""
    def pixel(x, y):
        cx = size / 2
        if (x - cx) ** 2 + (y - size * 0.30) ** 2 <= (size * 0.22) ** 2 and y < size * 0.24:
            return hair + (255,)
        if (x - cx) ** 2 + (y - size * 0.40) ** 2 <= (size * 0.20) ** 2:
            return (236, 206, 176, 255)
        if y > size * 0.62 and abs(x - cx) < size * 0.18 + (y - size * 0.62) * 0.9:
            return robe + (255,)
        return (0, 0, 0, 0)
    return pixel


def keepsake(size, colour, accent):
    """A round keepsake: a rim, a disc of its colour and a star at its heart."""
    def pixel(x, y):
        c = size / 2
        d = math.hypot(x - c, y - c)
        if d > c - 2:
            return (0, 0, 0, 0)
        if d > c - 12:
            return mix(accent, (40, 30, 20), 0.3) + (255,)
        angle = math.atan2(y - c, x - c)
        star = c * (0.28 + 0.12 * math.cos(5 * angle))
        if d < star:
            return accent + (255,)
        return mix(mix(colour, (255, 255, 255), 0.3), colour, d / c) + (255,)
    return pixel


def card_back(width, height):
    """A red card back with a gold border and a lozenge."""
    def pixel(x, y):
        edge = min(x, y, width - 1 - x, height - 1 - y)
        if edge < 6:
            return (210, 170, 70, 255)
        if abs(x - width / 2) / (width * 0.3) + abs(y - height / 2) / (height * 0.3) < 1:
            return (230, 190, 90, 255)
        return mix((150, 30, 40), (90, 15, 25), y / height) + (255,)
    return pixel


def draw():
    comic = os.path.join(ROOT, "comic")
    # The first page's layout: a band on top, two side by side, a band below.
    # The second's: four bands.
    panels = {
        1: (600, 300, (120, 150, 200), (200, 170, 120), (240, 80, 40)),
        2: (350, 320, (90, 110, 160), (170, 150, 110), (240, 190, 60)),
        3: (310, 320, (150, 100, 130), (190, 160, 120), (240, 80, 40)),
        4: (600, 300, (60, 60, 90), (120, 100, 90), (250, 210, 90)),
        5: (620, 240, (200, 170, 120), (150, 120, 90), (200, 40, 40)),
        6: (620, 240, (130, 160, 190), (170, 150, 120), (240, 190, 60)),
        7: (620, 240, (160, 120, 150), (140, 110, 100), (240, 80, 40)),
        8: (620, 240, (50, 50, 70), (90, 80, 80), (250, 210, 90)),
    }
    for n, (w, h, top, bottom, accent) in panels.items():
        write_png(os.path.join(comic, "comic_bg%d.png" % n), w, h, panel(w, h, top, bottom, accent))
    write_png(os.path.join(comic, "comic_dialog.png"), 240, 106, bubble(240, 106))
    heroes = os.path.join(ROOT, "heros", "battle")
    for hero, robe, trim in [(10001, (170, 40, 60), (240, 200, 80)), (10002, (60, 90, 160), (220, 220, 230)),
                             (10003, (80, 70, 60), (190, 150, 60))]:
        write_png(os.path.join(heroes, "hero_%d.png" % hero), 120, 200, figure(120, 200, robe, trim))
    write_png(os.path.join(ROOT, "ui", "share_frame_960.png"), 640, 960, share_frame(640, 960))
    # The shop's tab banner and the recharge screen's logos by total recharge.
    write_png(os.path.join(heroes, "battle_qifei.png"), 580, 60,
              panel(580, 60, (150, 40, 50), (200, 150, 80), (250, 210, 90)))
    chargebg = os.path.join(ROOT, "chargebg")
    for name, top, bottom in [("logo_first", (170, 50, 60), (230, 170, 90)),
                              ("logo_silver", (130, 140, 160), (210, 210, 220)),
                              ("logo_gold", (190, 140, 40), (250, 220, 120))]:
        write_png(os.path.join(chargebg, name + ".png"), 560, 120, panel(560, 120, top, bottom, (250, 240, 200)))
    frames = os.path.join(ROOT, "icons", "item", "frame")
    for name, colour in [("gray", (150, 150, 150)), ("green", (70, 170, 80)), ("blue", (60, 120, 210)),
                         ("purple", (150, 80, 190)), ("orange", (230, 140, 40))]:
        write_png(os.path.join(frames, "card_frame_%s_s.png" % name), 96, 96, icon_frame(96, colour))
        write_png(os.path.join(frames, "card_bg_%s_s.png" % name), 96, 96, icon_bg(96, colour))
    faces = os.path.join(ROOT, "icons", "hero")
    for hero, hair, robe in [(10001, (40, 30, 30), (170, 40, 60)), (10002, (60, 40, 20), (60, 90, 160)),
                             (10003, (20, 20, 20), (80, 70, 60))]:
        write_png(os.path.join(faces, "hero_%d.png" % hero), 96, 96, face(96, hair, robe))
    # Plunder: the keepsakes' large pictures, the bonus cards' back and the screen's backdrop.
    items = os.path.join(ROOT, "item")
    for name, colour, accent in [("phoenix_jade", (60, 150, 110), (240, 200, 80)),
                                 ("moon_mirror", (120, 130, 200), (235, 235, 250))]:
        write_png(os.path.join(items, name + ".png"), 180, 180, keepsake(180, colour, accent))
    write_png(os.path.join(ROOT, "pvp", "plunder_trun_bg.png"), 150, 210, card_back(150, 210))
    write_png(os.path.join(ROOT, "heros", "back", "back_hero003.jpg"), 640, 960,
              panel(640, 960, (90, 60, 80), (150, 110, 90), (240, 190, 60)))
    # The imperial exam: the three exams' cards, the screens' backdrops.
    exam = os.path.join(ROOT, "exam")
    for n, top, bottom in [(1, (70, 110, 90), (150, 170, 120)), (2, (70, 80, 130), (150, 150, 190)),
                           (3, (130, 50, 50), (210, 160, 80))]:
        write_png(os.path.join(exam, "exam%d.jpg" % n), 570, 180, panel(570, 180, top, bottom, (240, 210, 120)))
    for name, w, h, top, bottom in [("exam_hub_bg", 640, 960, (60, 45, 40), (120, 90, 60)),
                                    ("exam_popup_bg", 640, 960, (70, 55, 50), (110, 85, 60)),
                                    ("exam_result_bg", 560, 720, (110, 40, 40), (60, 25, 30)),
                                    ("exam_rank_bg", 640, 960, (50, 40, 60), (110, 80, 70))]:
        write_png(os.path.join(exam, name + ".png"), w, h, panel(w, h, top, bottom, (240, 200, 90)))
    # The xinji and equipment screens' backdrops, the harem cards' background.
    write_png(os.path.join(ROOT, "backgrounds", "xinji.png"), 320, 480,
              panel(320, 480, (70, 60, 90), (130, 110, 120), (240, 200, 90)))
    write_png(os.path.join(ROOT, "backgrounds", "equip_background.jpg"), 320, 480,
              panel(320, 480, (60, 70, 80), (120, 110, 90), (240, 160, 60)))
    write_png(os.path.join(ROOT, "palace", "frame_xuanxiaozhubeijing.jpg"), 160, 220,
              panel(160, 220, (150, 90, 100), (210, 170, 130), (250, 220, 120)))


if __name__ == "__main__":
    sys.exit(art_png.main(draw, "stand_in_art.py", __doc__))
