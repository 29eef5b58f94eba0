#!/usr/bin/env python3
"""Draws the fight's stand-in sprite atlas into data/Raw/textures/battle_hud:
the floating numbers (red damage, green healing and the larger critical
digits with their signs), the status and buff words, the HUD's bar, buttons
and item box, the pets' icon frames ("active_" awake, "sleep_" asleep), their
bar and its segments, side marker, segment flash and ready glow, and the win
popup's plates. Writes the atlas picture and the
list of its sprites (name x y width height, one a line, from the top left),
which the client reads to cut the picture. Also draws the icons of the
rewards the first stages drop (data/Raw/textures/icons/item). Run again after
changing a sprite.

    tools/art/battle_hud_art.py            draws them
    tools/art/battle_hud_art.py --check    says whether the committed ones are what it draws
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_png  # noqa: E402
from art_png import png_bytes, save  # noqa: E402

TEXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Raw", "textures")
OUT = os.path.join(TEXTURES, "battle_hud")
ICONS = os.path.join(TEXTURES, "icons", "item")
WIDTH = 512

# A 5 x 7 pixel font: enough for digits, signs and the words of the fight.
FONT = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "|": ["11011", "11011", "11011", "11011", "11011", "11011", "11011"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    " ": ["00000"] * 7,
}

RED = (232, 52, 40)
GREEN = (72, 214, 80)
GOLD = (255, 196, 40)
WHITE = (255, 250, 240)
DARK = (40, 24, 16)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = bytearray(width * height * 4)

    def put(self, x, y, rgba):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.px[i:i + 4] = bytes(rgba)

    def rect(self, x, y, w, h, rgba):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, rgba)

    def text(self, x, y, word, scale, colour, outline=DARK):
        """Draws `word` with a dark outline around each stroke, so it reads on any ground."""
        grow = max(1, scale // 2)
        for pass_colour, g in ((outline, grow), (colour, 0)):
            cx = x
            for ch in word:
                for gy, row in enumerate(FONT[ch]):
                    for gx, bit in enumerate(row):
                        if bit == "1":
                            self.rect(cx + gx * scale - g, y + gy * scale - g, scale + 2 * g, scale + 2 * g,
                                      pass_colour + (255,))
                cx += 6 * scale

    def write(self, path):
        save(path, png_bytes(self.width, self.height, self.px))


def text_width(word, scale):
    return (6 * len(word) - 1) * scale + 2 * scale


def glyph_sprite(ch, scale, colour):
    w, h = text_width(ch, scale), 9 * scale
    return w, h, lambda cv, x, y: cv.text(x + scale, y + scale, ch, scale, colour)


def word_sprite(word, scale, colour):
    w, h = text_width(word, scale), 9 * scale
    return w, h, lambda cv, x, y: cv.text(x + scale, y + scale, word, scale, colour)


def plate(w, h, fill, edge, caption=None, scale=3, ink=WHITE):
    def draw(cv, x, y):
        cv.rect(x, y, w, h, edge + (255,))
        cv.rect(x + 3, y + 3, w - 6, h - 6, fill + (255,))
        if caption:
            tw = text_width(caption, scale)
            cv.text(x + (w - tw) // 2 + scale, y + (h - 7 * scale) // 2, caption, scale, ink)
    return w, h, draw


def star(size):
    def draw(cv, x, y):
        c = size / 2
        import math
        pts = []
        for k in range(10):
            r = c * (0.95 if k % 2 == 0 else 0.42)
            a = -math.pi / 2 + k * math.pi / 5
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        for yy in range(size):
            for xx in range(size):
                inside = False
                px, py = xx + 0.5, yy + 0.5
                j = len(pts) - 1
                for i in range(len(pts)):
                    xi, yi = pts[i]
                    xj, yj = pts[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    cv.put(x + xx, y + yy, GOLD + (255,))
    return size, size, draw


def glow(w, h):
    def draw(cv, x, y):
        for yy in range(h):
            for xx in range(w):
                dx, dy = (xx - w / 2) / (w / 2), (yy - h / 2) / (h / 2)
                d = dx * dx + dy * dy
                if d < 1:
                    cv.put(x + xx, y + yy, (255, 220, 120, int(160 * (1 - d))))
    return w, h, draw


PET_FUR = (236, 150, 60)
PET_DARK = (120, 64, 24)
PET_FRAMES = 3


def pet(awake, frame, size=80):
    """The pet's face: awake, in a glow that pulses over the frames and with open
    eyes; asleep, eyes shut and a Z that rises frame by frame."""
    def draw(cv, x, y):
        c = size / 2
        if awake:
            r = c - 4 + frame * 2
            for yy in range(size):
                for xx in range(size):
                    d = ((xx - c) ** 2 + (yy - c) ** 2) ** 0.5
                    if d < r:
                        cv.put(x + xx, y + yy, (255, 220, 90, int(150 * (1 - d / r))))
        for ear in (-1, 1):
            for k in range(16):
                cv.rect(x + int(c + ear * 15) - k // 2, y + 12 + k, k + 1, 1, PET_DARK + (255,))
        disc(cv, x + c, y + c + 6, 25, 22, PET_DARK + (255,))
        disc(cv, x + c, y + c + 6, 22, 19, PET_FUR + (255,))
        disc(cv, x + c, y + c + 14, 4, 3, (240, 110, 120, 255))
        for eye in (-1, 1):
            ex = x + int(c + eye * 10)
            if awake:
                disc(cv, ex, y + c + 2, 5, 5, (250, 250, 240, 255))
                disc(cv, ex, y + c + 2, 2, 4, (30, 120, 40, 255))
            else:
                cv.rect(ex - 5, y + int(c) + 3, 11, 2, (50, 26, 10, 255))
        if not awake:
            cv.text(x + size - 20, y + 18 - frame * 5, "Z", 2, (170, 200, 255))
    return size, size, draw


def segment(w, h, fill, edge):
    def draw(cv, x, y):
        cv.rect(x, y, w, h, edge + (255,))
        cv.rect(x + 2, y + 2, w - 4, h - 4, fill + (255,))
    return w, h, draw


def marker(size):
    """The side marker: a small arrow head pointing at the pet's side's cards."""
    def draw(cv, x, y):
        for k in range(size):
            half = (size - k) // 2
            cv.rect(x + size // 2 - half, y + k, 2 * half, 1, (80, 200, 240, 255) if k else DARK + (255,))
    return size, size, draw


def ring(size):
    """The ready glow around the pet: a bright ring that fades inward and out."""
    def draw(cv, x, y):
        c = size / 2
        for yy in range(size):
            for xx in range(size):
                d = ((xx + 0.5 - c) ** 2 + (yy + 0.5 - c) ** 2) ** 0.5 / c
                a = max(0.0, 1 - abs(d - 0.85) / 0.15)
                if a > 0:
                    cv.put(x + xx, y + yy, (255, 236, 120, int(220 * a)))
    return size, size, draw


def sprites():
    out = []
    for prefix, colour, scale in (("red_", RED, 4), ("green_", GREEN, 4), ("bao_", GOLD, 5)):
        for d in "0123456789":
            out.append((prefix + d,) + glyph_sprite(d, scale, colour))
    out.append(("-",) + glyph_sprite("-", 4, RED))
    out.append(("_",) + glyph_sprite("-", 4, RED))
    out.append(("+",) + glyph_sprite("+", 4, GREEN))
    out.append(("bao_-",) + glyph_sprite("-", 5, GOLD))
    for name, word, colour in (("shanbi", "DODGE", WHITE), ("baoji", "CRIT!", GOLD), ("gedang", "BLOCK", WHITE),
                               ("buqu", "UNYIELDING", GOLD), ("jianren", "TOUGH", GOLD), ("fanji", "COUNTER", GOLD),
                               ("lianji", "COMBO", GOLD), ("stun_hit", "STUN", (150, 170, 255)),
                               ("burn_hit", "BURN", (255, 120, 40)), ("burn_smoke", "SMOKE", (190, 190, 190))):
        out.append((name,) + word_sprite(word, 3, colour))
    brown, edge = (96, 52, 30), (222, 176, 90)
    out += [
        ("hud_top_bar",) + plate(64, 16, (50, 28, 18), edge),
        ("hud_round_bg",) + plate(120, 40, brown, edge),
        ("hud_item_box",) + plate(44, 40, (150, 90, 30), GOLD, "+", 3),
        ("btn_auto_on",) + plate(96, 44, (40, 130, 60), edge, "AUTO"),
        ("btn_auto_off",) + plate(96, 44, (90, 90, 90), edge, "AUTO", ink=(200, 200, 200)),
        ("btn_names",) + plate(96, 44, brown, edge, "NAMES"),
        ("btn_skip",) + plate(96, 44, brown, edge, "SKIP"),
        ("btn_pause",) + plate(56, 44, brown, edge, "|"),
        ("mask_black",) + (8, 8, lambda cv, x, y: cv.rect(x, y, 8, 8, (0, 0, 0, 150))),
        ("title_glow",) + glow(96, 40),
        ("icon_star",) + star(48),
        ("txt_shengli",) + word_sprite("VICTORY", 4, GOLD),
        ("txt_xiansheng",) + word_sprite("NARROW WIN", 4, GOLD),
        ("txt_wansheng",) + word_sprite("PERFECT", 4, GOLD),
        # The lose popup's words by the fight's stars, and its advice buttons' plate (captioned).
        ("txt_wanbai",) + word_sprite("CRUSHED", 5, (240, 110, 90)),
        ("txt_shibai",) + word_sprite("DEFEAT", 5, (240, 110, 90)),
        ("txt_xibai",) + word_sprite("NARROW LOSS", 5, (240, 110, 90)),
        ("btn_advice",) + plate(130, 60, (40, 100, 130), edge),
        ("lose_band",) + (8, 8, lambda cv, x, y: cv.rect(x, y, 8, 8, (16, 10, 8, 200))),
        ("bar_exp_bg",) + plate(64, 12, (30, 20, 14), edge),
        ("bar_exp",) + (64, 12, lambda cv, x, y: cv.rect(x, y + 2, 64, 8, (90, 200, 255, 255))),
        ("slot_bg",) + plate(48, 48, (70, 44, 28), edge),
        ("slot_empty",) + plate(48, 48, (50, 40, 34), (120, 100, 80)),
        ("slot_add",) + glyph_sprite("+", 3, GREEN),
        ("slot_lock",) + plate(24, 28, (120, 120, 120), (60, 60, 60)),
        ("tag_levelup",) + plate(90, 28, (40, 130, 60), GOLD, "LV UP", 2),
        ("btn_ok",) + plate(120, 44, (170, 60, 40), GOLD, "OK"),
        ("btn_again",) + plate(120, 44, brown, GOLD, "AGAIN"),
        ("btn_arrow_left",) + plate(24, 36, brown, edge),
        ("btn_arrow_right",) + plate(24, 36, brown, edge),
        ("popup_bg",) + plate(64, 64, (60, 36, 24), edge),
        ("btn_close",) + plate(44, 44, (170, 60, 40), GOLD, "X"),
        ("btn_continue",) + plate(120, 44, (40, 130, 60), GOLD, "RESUME", 2),
        ("btn_quit",) + plate(120, 44, (170, 60, 40), GOLD, "QUIT"),
        ("switch_bg",) + plate(80, 32, (90, 90, 90), edge),
        ("slider_bg",) + plate(64, 16, (30, 20, 14), edge),
        ("pet_bar_di",) + plate(80, 40, (44, 30, 22), edge),
        ("pet_bar_on",) + segment(41, 16, (255, 150, 40), GOLD),
        ("pet_bar_off",) + segment(41, 16, (60, 44, 34), (120, 100, 80)),
        ("pet_side",) + marker(20),
        ("pet_flash",) + glow(56, 28),
        ("pet_ready",) + ring(90),
    ]
    for state in ("active_", "sleep_"):
        for frame in range(PET_FRAMES):
            out.append((state + str(frame),) + pet(state == "active_", frame))
    return out


def disc(cv, cx, cy, rx, ry, rgba):
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                cv.put(x, y, rgba)


def silver_pouch(cv):
    disc(cv, 48, 60, 30, 28, (60, 50, 60, 255))
    disc(cv, 48, 60, 27, 25, (170, 170, 185, 255))
    cv.rect(36, 26, 24, 10, (120, 70, 40, 255))
    disc(cv, 40, 52, 7, 5, (230, 230, 240, 255))


def silver_ingot(cv):
    disc(cv, 48, 60, 36, 16, (70, 70, 80, 255))
    disc(cv, 48, 60, 33, 13, (200, 200, 215, 255))
    disc(cv, 48, 46, 16, 14, (70, 70, 80, 255))
    disc(cv, 48, 46, 13, 11, (225, 225, 235, 255))


def jade_hairpin(cv):
    for i in range(64):
        cv.rect(18 + i, 76 - i, 5, 5, (40, 120, 70, 255))
        cv.rect(19 + i, 77 - i, 3, 3, (110, 210, 140, 255))
    disc(cv, 74, 24, 12, 12, (40, 120, 70, 255))
    disc(cv, 74, 24, 9, 9, (150, 235, 170, 255))


def draw_icons():
    os.makedirs(ICONS, exist_ok=True)
    for name, draw in (("silver_pouch", silver_pouch), ("icon_silver", silver_ingot), ("jade_hairpin", jade_hairpin)):
        cv = Canvas(96, 96)
        draw(cv)
        cv.write(os.path.join(ICONS, name + ".png"))


def draw():
    placed, x, y, row_h = [], 0, 0, 0
    for name, w, h, draw in sprites():
        if x + w > WIDTH:
            x, y, row_h = 0, y + row_h + 2, 0
        placed.append((name, x, y, w, h, draw))
        x += w + 2
        row_h = max(row_h, h)
    height = 1
    while height < y + row_h:
        height *= 2
    cv = Canvas(WIDTH, height)
    for name, sx, sy, w, h, draw in placed:
        draw(cv, sx, sy)
    cv.write(os.path.join(OUT, "battle_hud.png"))
    listing = "# name x y width height (pixels from the picture's top left)\n"
    listing += "".join("%s %d %d %d %d\n" % (name, sx, sy, w, h) for name, sx, sy, w, h, _ in placed)
    save(os.path.join(OUT, "battle_hud.txt"), listing.encode())
    draw_icons()


if __name__ == "__main__":
    sys.exit(art_png.main(draw, "battle_hud_art.py", __doc__))
