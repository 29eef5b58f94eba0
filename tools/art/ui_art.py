#!/usr/bin/env python3
"""Draws the screens' stand-in sprite atlas into data/Raw/textures/ui_atlas:
one plain picture for every sprite name the client's prefabs show, from the
list the client writes itself (`client --art-names FILE`: "name width height
roles" a line), and for the names the config tables' icon columns and the
code's own literals give (data/config, src). Buttons are rounded plates with their word, bars a track with
its fill, backgrounds and frames panels, icons a disc with the item's
initials, digits their digit, red dots dots; effects glows, markers rings and
hands, stars stars, speech bubbles bubbles, all clear round their shape. Each sprite keeps its widget's shape, scaled down to
fit, so its word reads once stretched back. Writes the picture and its sprite
list (name x y width height), which the client reads to cut it.

    client --art-names /tmp/names.txt && tools/art/ui_art.py /tmp/names.txt

Run again after a prefab names a new sprite (the client's art test says so)."""
import glob
import math
import os
import re
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from battle_hud_art import FONT, Canvas  # noqa: E402

CHECKOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(CHECKOUT, "data", "Raw", "textures", "ui_atlas")
WIDTH = 1024
MAX_W, MAX_H = 80, 32

GLYPHS = dict(FONT)
GLYPHS.update({
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
})

INK = (255, 246, 226, 255)
SHADE = (40, 24, 16, 255)
GOLD_EDGE = (222, 176, 90, 255)

# Words that tell what a sprite is, as its name's parts say them.
DOT_WORDS = {"dot", "reddot", "hongdian", "point", "tishi", "new"}
BAR_WORDS = {"bar", "progress", "jindu", "jindutiao", "slider", "hp", "exp", "blood", "xuetiao"}
PANEL_WORDS = {"bg", "di", "back", "background", "board", "panel", "frame", "kuang", "bk", "bkg", "mask", "box",
               "line", "tiao", "title", "tab", "cell", "slot", "item", "tip", "popup", "window", "plate", "bottom",
               "top", "split", "fengexian", "shadow", "light", "glow", "black", "white", "di1", "di2"}
# Rows the screens write on in dark inks (the story review's): an item's panel of these words.
PAPER_WORDS = {"review"}
# A selection's mark: a border round what it marks, whatever its size.
SELECT_WORDS = {"select", "selected", "choose", "xuanzhong", "highlight"}
FRAME_WORDS = {"frame", "kuang", "border"} | SELECT_WORDS
ICON_WORDS = {"icon", "ico", "head", "avatar", "face", "tubiao", "logo"}
BUTTON_WORDS = {"btn", "button", "anniu"}
HAND_WORDS = {"hand", "finger", "shou", "shouzhi"}
# Titles the screens lay over a banner, in the words the fight's own atlas writes them.
CAPTIONS = {"txt_shengli": "VICTORY", "txt_xiansheng": "NARROW WIN", "txt_wansheng": "PERFECT",
            # the quiz's right/wrong banner, floated over the answers it judges
            "txt_zhengque": "RIGHT", "txt_cuowu": "WRONG",
            # the role level-up result's title
            "txt_shengji": "LEVEL UP"}
# A scroll's paper and its rolled ends ("exam_juanzhou_end").
SCROLL_WORDS = {"juanzhou", "scroll"}
# The part of a symmetric picture a mirrored sprite keeps (its roles say which): the
# mirror draws it again across the seam, so the atlas holds that part alone.
HALVES = {"left-half", "right-half", "top-half", "bottom-half"}
# A right or wrong mark lies over what it judges: drawn as its shape, the answer reads under it.
JUDGE_WORDS = {"dui", "cuo"}
CAPTION_SIZE = (200, 60)
EFFECT_WORDS = {"fx", "effect", "texiao"}
# The names of the stars a screen counts with: a star, full or empty, large or small.
STAR_WORDS = {"star", "full", "empty", "half", "big", "small"}
SKIP_WORDS = BUTTON_WORDS | ICON_WORDS | {"common", "ui", "img", "sprite", "spr", "new", "s", "n", "h", "p", "tab"}

PALETTE = [(176, 64, 48), (56, 128, 72), (52, 96, 160), (150, 96, 40), (120, 70, 150), (40, 130, 140),
           (170, 120, 40), (110, 110, 120)]


def hue(name):
    """A colour of the palette, always the same for a name."""
    return PALETTE[zlib.crc32(name.encode()) % len(PALETTE)]


def words(name):
    return [w for w in name.lower().replace("-", "_").replace(".", "_").split("_") if w]


def label_of(name):
    """The sprite's word: its name's parts without the kind words, in capitals."""
    parts = [w for w in words(name) if w not in SKIP_WORDS] or words(name)
    text = " ".join(parts).upper()
    return "".join(c if c in GLYPHS else " " for c in text).strip() or "?"


def initials(name):
    kinds = SKIP_WORDS | BAR_WORDS | PANEL_WORDS | DOT_WORDS
    parts = [w for w in words(name) if w not in kinds and not w.isdigit()]
    digits = [w for w in words(name) if w.isdigit()]
    if not parts and digits:
        return digits[-1][-3:]
    text = "".join(p[0] for p in parts[:2]).upper() if len(parts) > 1 else (parts[0][:2].upper() if parts else "?")
    if digits:
        text = (text[:1] + digits[-1][-2:])
    return "".join(c if c in GLYPHS else "?" for c in text)


DIGIT_INKS = {"green": (96, 222, 96), "red": (236, 76, 60), "gold": (244, 204, 84), "vip": (250, 214, 96),
              "power": (255, 236, 170), "bao": (255, 214, 120)}


def digit_of(name):
    """The character a digit sprite shows ("txt_power_3", "green_7", "txt_3_gold", "+"), or None."""
    if name in ("+", "-"):
        return name
    ws = words(name)
    singles = [w for w in ws if len(w) == 1 and w.isdigit()]
    others = [w for w in ws if w not in singles]
    if len(singles) == 1 and len(ws) <= 3 and all(w == "txt" or w in DIGIT_INKS for w in others):
        return singles[0]
    return None


def kind_of(name, roles):
    if digit_of(name):
        return "digit"
    if name in CAPTIONS:
        return "caption"
    ws = set(words(name))
    if ws & DOT_WORDS and "dot" in name.lower() or "red_dot" in name.lower() or "reddot" in name.lower():
        return "dot"
    # Overlays are drawn as what they are, clear round their shape: nothing under them is hidden.
    if ws & HAND_WORDS:
        return "hand"
    # The wait sign the net-wait mask turns a twelfth at a time: spokes fading behind their lead.
    if ws >= {"loading", "ring"}:
        return "spinner"
    if "ring" in ws or ws & JUDGE_WORDS:
        return "ring"
    if "bubble" in ws:
        return "bubble"
    # A star a screen counts with (a stage's, an area's) is a star: the map under it shows round it.
    if "star" in ws and ws <= STAR_WORDS:
        return "star"
    if ws & EFFECT_WORDS:
        return "glow"
    if ws & SCROLL_WORDS:
        return "roller" if "end" in ws else "scroll"
    if "fill" in roles or ws & BAR_WORDS:
        return "bar"
    # An arrow button reads by its arrow, not by a word cut to two letters.
    if "arrow" in ws or "jiantou" in ws:
        return "arrow"
    if ws & BUTTON_WORDS:
        return "button"
    # A selection mark is a border round what it marks ("face_selected" marks a photo, no face).
    if ws & SELECT_WORDS:
        return "frame"
    if ws & ICON_WORDS:
        return "icon"
    if ws & FRAME_WORDS:
        return "frame"
    # A tab a player taps is a button: without a caption of its own it shows its word.
    if "tab" in ws and "tap" in roles:
        return "button"
    # A banner is a ground for the text or title the screen lays on it.
    if "banner" in ws:
        return "panel"
    if ws & PANEL_WORDS:
        return "panel"
    if "tap" in roles:
        return "button"
    return "tile"


def fit(w, h):
    """The sprite's size in the atlas: the widget's shape, at most MAX_W x MAX_H, at least 8 a side."""
    w, h = max(w, 8), max(h, 8)
    s = min(1.0, MAX_W / w, MAX_H / h)
    return max(8, int(round(w * s))), max(8, int(round(h * s)))


def rounded(cv, x, y, w, h, r, rgba):
    for yy in range(h):
        for xx in range(w):
            dx = max(r - xx - 0.5, xx + 0.5 - (w - r), 0)
            dy = max(r - yy - 0.5, yy + 0.5 - (h - r), 0)
            if dx * dx + dy * dy <= r * r:
                cv.put(x + xx, y + yy, rgba)


def disc(cv, x, y, w, h, rgba):
    rx, ry = w / 2, h / 2
    for yy in range(h):
        for xx in range(w):
            if ((xx + 0.5 - rx) / rx) ** 2 + ((yy + 0.5 - ry) / ry) ** 2 <= 1:
                cv.put(x + xx, y + yy, rgba)


def text_size(word):
    return 6 * len(word) - 1, 7


def write(cv, x, y, w, h, word, ink=INK):
    """The word in the middle of the box, cut to what fits, with a dark outline."""
    while word and text_size(word)[0] > w - 2:
        word = word[:-1]
    word = word.rstrip()
    if not word or h < 9:
        return
    tw, th = text_size(word)
    cx, cy = x + (w - tw) // 2, y + (h - th) // 2
    for pass_ink, grow in ((SHADE, 1), (ink, 0)):
        px = cx
        for ch in word:
            for gy, row in enumerate(GLYPHS[ch]):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        for oy in range(-grow, grow + 1):
                            for ox in range(-grow, grow + 1):
                                cv.put(px + gx + ox, cy + gy + oy, pass_ink)
            px += 6


def darker(c, k=0.55):
    return tuple(int(v * k) for v in c[:3])


def lighter(c, k=0.45):
    return tuple(int(v + (255 - v) * k) for v in c[:3])


def draw_button(cv, x, y, w, h, name, captioned):
    base = hue(name)
    r = max(2, min(h, w) // 3)
    rounded(cv, x, y, w, h, r, GOLD_EDGE)
    rounded(cv, x + 1, y + 1, w - 2, h - 2, max(1, r - 1), darker(base, 0.8) + (255,))
    rounded(cv, x + 2, y + 2, w - 4, (h - 4) // 2, max(1, r - 2), lighter(base, 0.2) + (255,))
    if not captioned:
        write(cv, x, y, w, h, label_of(name))


def draw_bar(cv, x, y, w, h, name, fill_only):
    base = hue(name)
    r = max(1, h // 2)
    if fill_only:
        rounded(cv, x, y, w, h, r, lighter(base, 0.15) + (255,))
        cv.rect(x + r, y + 1, max(0, w - 2 * r), max(1, h // 4), lighter(base, 0.55) + (255,))
        return
    rounded(cv, x, y, w, h, r, GOLD_EDGE)
    rounded(cv, x + 1, y + 1, w - 2, h - 2, max(1, r - 1), (34, 22, 16, 255))
    # The fill at two thirds, and the bar's initial at its left end.
    rounded(cv, x + 2, y + 2, max(2, (w - 4) * 2 // 3), h - 4, max(1, r - 2), base + (255,))
    if h >= 12:
        side = h - 2
        disc(cv, x + 1, y + 1, side, side, lighter(base, 0.3) + (255,))
        write(cv, x + 1, y + 1, side, side, initials(name)[:1])


def draw_panel(cv, x, y, w, h, name):
    ws = set(words(name))
    if "letterbox" in ws:
        # A story's bars above and below the picture: solid black.
        cv.rect(x, y, w, h, (0, 0, 0, 255))
        return
    if ws & {"mask", "black", "shadow"}:
        cv.rect(x, y, w, h, (0, 0, 0, 150))
        return
    if ws & {"line", "split", "fengexian"} and h <= 12:
        cv.rect(x, y + h // 2 - 1, w, 2, GOLD_EDGE)
        return
    if ws & PAPER_WORDS and "item" in ws:
        # Paper: the screens write on it in dark inks.
        cv.rect(x, y, w, h, (120, 84, 44, 255))
        cv.rect(x + 1, y + 1, w - 2, h - 2, (236, 222, 188, 255))
        cv.rect(x + 2, y + h - 3, w - 4, 1, (214, 196, 156, 255))
        return
    base = darker(hue(name), 0.45)
    cv.rect(x, y, w, h, GOLD_EDGE)
    cv.rect(x + 1, y + 1, w - 2, h - 2, darker(base, 0.6) + (255,))
    cv.rect(x + 2, y + 2, w - 4, h - 4, base + (255,))
    cv.rect(x + 2, y + 2, w - 4, max(1, (h - 4) // 5), lighter(base, 0.12) + (255,))


def draw_caption(cv, x, y, w, h, word):
    """A title's words alone, as large as the cell holds, gold with a dark outline on a clear ground."""
    scale = max(1, min((w - 2) // (6 * len(word)), (h - 2) // 9))
    ox, oy = x + (w - (6 * len(word) - 1) * scale) // 2, y + (h - 7 * scale) // 2
    for pass_ink, grow in ((SHADE, 1), ((250, 214, 120, 255), 0)):
        for i, ch in enumerate(word):
            for gy, row in enumerate(GLYPHS[ch]):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        cv.rect(ox + (6 * i + gx) * scale - grow, oy + gy * scale - grow, scale + 2 * grow,
                                scale + 2 * grow, pass_ink)


def draw_glow(cv, x, y, w, h):
    """A soft light fading out from the middle: what lies under it still shows."""
    for yy in range(h):
        for xx in range(w):
            dx, dy = (xx + 0.5 - w / 2) / (w / 2), (yy + 0.5 - h / 2) / (h / 2)
            d = dx * dx + dy * dy
            if d < 1:
                cv.put(x + xx, y + yy, (255, 226, 140, int(170 * (1 - d))))


def draw_ring(cv, x, y, w, h, name):
    """A ring round a clear middle, as a marker round its target."""
    ink = lighter(hue(name), 0.4)
    rx, ry = w / 2, h / 2
    for yy in range(h):
        for xx in range(w):
            d = ((xx + 0.5 - rx) / rx) ** 2 + ((yy + 0.5 - ry) / ry) ** 2
            if 0.62 <= d <= 1:
                cv.put(x + xx, y + yy, ink + (235,))
            elif 0.45 <= d < 0.62:
                cv.put(x + xx, y + yy, ink + (90,))


SPOKES = 12


def draw_spinner(cv, x, y, w, h):
    """Twelve spokes round a clear middle, each fainter than the one ahead of it clockwise: turned
    clockwise a spoke's step at a time, the bright one runs round with its fading tail behind it.
    A ring alike all round would show no turn at all."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    inner, outer, half = 0.5 * r, 0.95 * r, 0.1 * r
    step = 2 * math.pi / SPOKES
    sub = 4
    for yy in range(h):
        for xx in range(w):
            alpha = 0.0
            for sy in range(sub):
                for sx in range(sub):
                    dx, dy = xx + (sx + 0.5) / sub - cx, yy + (sy + 0.5) / sub - cy
                    d = math.hypot(dx, dy)
                    if not inner <= d <= outer:
                        continue
                    # Clockwise on the screen, the picture's rows running down.
                    a = math.atan2(dy, dx) % (2 * math.pi)
                    k = int(round(a / step)) % SPOKES
                    if abs(d * math.sin(a - k * step)) <= half:
                        alpha += (0.15 + 0.85 * k / (SPOKES - 1)) / (sub * sub)
            if alpha > 0:
                cv.put(x + xx, y + yy, (255, 250, 236, int(round(255 * alpha))))


def draw_hand(cv, x, y, w, h, name):
    """A pointing hand, its finger up and to the left; a finger alone for a finger."""
    skin, edge = (250, 214, 180, 255), (120, 70, 40, 255)
    finger = "finger" in words(name) or "shouzhi" in words(name)
    parts = [(0.30, 0.02, 0.22, 0.62)] if finger else [
        (0.26, 0.04, 0.18, 0.56), (0.22, 0.42, 0.62, 0.52), (0.06, 0.50, 0.24, 0.18), (0.44, 0.36, 0.16, 0.2),
        (0.58, 0.38, 0.16, 0.2)]
    for ink, grow in ((edge, 1), (skin, 0)):
        for fx, fy, fw, fh in parts:
            px, py = int(w * fx) - grow, int(h * fy) - grow
            pw, ph = max(3, int(w * fw)) + 2 * grow, max(3, int(h * fh)) + 2 * grow
            rounded(cv, x + px, y + py, pw, ph, max(1, min(pw, ph) // 2), ink)


def draw_star(cv, x, y, w, h, name):
    """A five-pointed star, gold with a dark edge, clear round its points; an empty one is its edge alone."""
    empty = "empty" in words(name)
    cx, cy = w / 2, h / 2 + h * 0.04
    outer, inner = min(w, h) / 2, min(w, h) / 2 * 0.45
    corners = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        corners.append((cx + r * math.cos(a), cy - r * math.sin(a)))

    def inside(px, py):
        # Whether a point is within the star's outline: a ray from it crosses the edge an odd number of times.
        hit = False
        for i, (x0, y0) in enumerate(corners):
            x1, y1 = corners[(i + 1) % len(corners)]
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    for yy in range(h):
        for xx in range(w):
            px, py = xx + 0.5, yy + 0.5
            if inside(px, py):
                edge = not all(inside(px + dx, py + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    cv.put(x + xx, y + yy, (120, 70, 20, 255))
                elif not empty:
                    cv.put(x + xx, y + yy, (250, 204, 70, 255))
                else:
                    cv.put(x + xx, y + yy, (60, 44, 30, 140))


def draw_bubble(cv, x, y, w, h, name):
    """A speech bubble, dark under the light text the screens write in it, with its tail."""
    body = h - max(3, h // 5)
    rounded(cv, x, y, w, body, max(2, body // 3), GOLD_EDGE)
    rounded(cv, x + 1, y + 1, w - 2, body - 2, max(1, body // 3 - 1), (46, 30, 24, 230))
    for k in range(h - body):
        cv.rect(x + w // 5, y + body - 1 + k, max(1, (h - body - k) * 2), 1, GOLD_EDGE)


def draw_scroll(cv, x, y, w, h):
    """A scroll's paper unrolled between its two rolls, in a tan the screens' light texts read on."""
    paper, fibre, rim = (150, 108, 62, 255), (138, 98, 56, 255), (222, 176, 90, 255)
    cv.rect(x, y, w, h, paper)
    for yy in range(y + 3, y + h - 3, 3):
        cv.rect(x, yy, w, 1, fibre)
    cv.rect(x, y, w, 1, rim)
    cv.rect(x, y + h - 1, w, 1, rim)
    roll = max(1, w // 16)
    for rx in (x, x + w - roll):
        cv.rect(rx, y, roll, h, (96, 58, 30, 255))


def draw_roller(cv, x, y, w, h):
    """A scroll's rolled end standing up: a round rod, light along its middle, its knobs at both ends."""
    knob = max(2, h // 10)
    for xx in range(w):
        # Shaded as a cylinder: dark at its sides, light along its axis.
        k = 1 - abs((xx + 0.5) / w * 2 - 1)
        wood = tuple(int(v * (0.55 + 0.45 * k)) for v in (196, 140, 84)) + (255,)
        cv.rect(x + xx, y + knob, 1, h - 2 * knob, wood)
        gold = tuple(int(v * (0.6 + 0.4 * k)) for v in GOLD_EDGE[:3]) + (255,)
        cv.rect(x + xx, y, 1, knob, gold)
        cv.rect(x + xx, y + h - knob, 1, knob, gold)


def draw_frame(cv, x, y, w, h, name):
    edge = lighter(hue(name), 0.35) + (255,)
    t = max(1, min(w, h) // 10)
    cv.rect(x, y, w, t, edge)
    cv.rect(x, y + h - t, w, t, edge)
    cv.rect(x, y, t, h, edge)
    cv.rect(x + w - t, y, t, h, edge)


def draw_icon(cv, x, y, w, h, name):
    base = hue(name)
    side = min(w, h)
    ox, oy = x + (w - side) // 2, y + (h - side) // 2
    disc(cv, ox, oy, side, side, GOLD_EDGE)
    disc(cv, ox + 1, oy + 1, side - 2, side - 2, base + (255,))
    write(cv, ox, oy, side, side, initials(name))


def draw_dot(cv, x, y, w, h):
    disc(cv, x, y, w, h, (120, 10, 10, 255))
    disc(cv, x + 1, y + 1, w - 2, h - 2, (230, 40, 36, 255))
    disc(cv, x + w // 4, y + h // 5, max(2, w // 4), max(2, h // 4), (255, 170, 160, 255))


def draw_arrow(cv, x, y, w, h, name):
    ws = set(words(name))
    ink = lighter(hue(name), 0.3) + (255,)
    for yy in range(h):
        for xx in range(w):
            fx, fy = (xx + 0.5) / w, (yy + 0.5) / h
            if "left" in ws or "zuo" in ws:
                inside = abs(fy - 0.5) <= (fx / 2)
            elif "up" in ws or "shang" in ws:
                inside = abs(fx - 0.5) <= (fy / 2)
            elif "down" in ws or "xia" in ws:
                inside = abs(fx - 0.5) <= ((1 - fy) / 2)
            else:
                inside = abs(fy - 0.5) <= ((1 - fx) / 2)
            if inside:
                cv.put(x + xx, y + yy, ink)


def draw_tile(cv, x, y, w, h, name, captioned):
    base = hue(name)
    r = max(1, min(w, h) // 5)
    rounded(cv, x, y, w, h, r, darker(base, 0.6) + (255,))
    rounded(cv, x + 1, y + 1, w - 2, h - 2, max(1, r - 1), base + (255,))
    if not captioned:
        write(cv, x, y, w, h, initials(name) if w < 40 else label_of(name))


def draw_digit(cv, x, y, w, h, name):
    """The digit alone, as large as the cell holds, in its colour's ink with a dark outline."""
    ch = digit_of(name)
    ink = next((DIGIT_INKS[c] for c in words(name) if c in DIGIT_INKS), INK[:3]) + (255,)
    if name == "-" or name.startswith("red"):
        ink = DIGIT_INKS["red"] + (255,)
    if name == "+":
        ink = DIGIT_INKS["green"] + (255,)
    scale = max(1, min((w - 2) // 5, (h - 2) // 7))
    ox, oy = x + (w - 5 * scale) // 2, y + (h - 7 * scale) // 2
    for pass_ink, grow in ((SHADE, 1), (ink, 0)):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit != "1":
                    continue
                for yy in range(-grow, scale + grow):
                    for xx in range(-grow, scale + grow):
                        cv.put(ox + gx * scale + xx, oy + gy * scale + yy, pass_ink)


def shape_of(name, roles, shown):
    """What a sprite is drawn as, at the size (width, height) its widgets show it."""
    kind = kind_of(name, roles)
    # A frame as large as a window is the window's panel: its text needs a ground. A card's
    # frame and a selection's mark stay clear inside: what they frame shows through them.
    if kind == "frame" and max(shown) >= 200 and not set(words(name)) & ({"card"} | SELECT_WORDS):
        kind = "panel"
    # A light or a glow is a ground's light, drawn as what it is.
    if kind == "panel" and set(words(name)) & {"light", "glow"}:
        kind = "glow"
    return kind


def whole(w, h, roles):
    """The whole picture a mirrored sprite's part is cut from, and where the part lies in it."""
    fw = 2 * w if roles & {"left-half", "right-half"} else w
    fh = 2 * h if roles & {"top-half", "bottom-half"} else h
    return fw, fh, (w if "right-half" in roles else 0), (h if "bottom-half" in roles else 0)


def draw(cv, x, y, w, h, name, roles, shown):
    if roles & HALVES:
        # The whole picture, then the part the mirror keeps; no word, which the mirror would turn.
        fw, fh, ox, oy = whole(w, h, roles)
        sw, sh, _, _ = whole(shown[0], shown[1], roles)
        full = Canvas(fw, fh)
        draw(full, 0, 0, fw, fh, name, (roles - HALVES) | {"text"}, (sw, sh))
        for yy in range(h):
            row = ((oy + yy) * fw + ox) * 4
            for xx in range(w):
                px = full.px[row + xx * 4:row + xx * 4 + 4]
                if px[3]:
                    cv.put(x + xx, y + yy, px)
        return
    kind = shape_of(name, roles, shown)
    captioned = "text" in roles
    if kind == "digit":
        draw_digit(cv, x, y, w, h, name)
    elif kind == "dot":
        draw_dot(cv, x, y, w, h)
    elif kind == "bar":
        draw_bar(cv, x, y, w, h, name, "fill" in roles)
    elif kind == "button":
        draw_button(cv, x, y, w, h, name, captioned)
    elif kind == "icon":
        draw_icon(cv, x, y, w, h, name)
    elif kind == "frame":
        draw_frame(cv, x, y, w, h, name)
    elif kind == "arrow":
        draw_arrow(cv, x, y, w, h, name)
    elif kind == "panel":
        draw_panel(cv, x, y, w, h, name)
    elif kind == "caption":
        draw_caption(cv, x, y, w, h, CAPTIONS[name])
    elif kind == "glow":
        draw_glow(cv, x, y, w, h)
    elif kind == "ring":
        draw_ring(cv, x, y, w, h, name)
    elif kind == "spinner":
        draw_spinner(cv, x, y, w, h)
    elif kind == "hand":
        draw_hand(cv, x, y, w, h, name)
    elif kind == "bubble":
        draw_bubble(cv, x, y, w, h, name)
    elif kind == "star":
        draw_star(cv, x, y, w, h, name)
    elif kind == "scroll":
        draw_scroll(cv, x, y, w, h)
    elif kind == "roller":
        draw_roller(cv, x, y, w, h)
    else:
        draw_tile(cv, x, y, w, h, name, captioned)


def read_names(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split()
            if len(fields) != 4 or not fields[1].isdigit() or not fields[2].isdigit():
                sys.exit("%s:%d: not \"name width height roles\": %s" % (path, number, line))
            roles = set() if fields[3] == "-" else set(fields[3].split(","))
            out.append((fields[0], int(fields[1]), int(fields[2]), roles))
    return out


# Table columns whose values are sprite names (others name texture files or texts).
SPRITE_COLUMN = re.compile(r"icon|sprite|^pic$|^battle\dtex$", re.I)
PLAIN_NAME = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
# Sprite names the code picks by a rule (a quality's slot, a token's kind, an exam's title).
CODE_NAME = re.compile(r'"((?:icon|txt|btn|button|bar|frame|head|tag|img|zhanli|pattern|bg)_[A-Za-z0-9_]*[A-Za-z0-9])"')


def table_names():
    """The sprite names the config tables' icon and sprite columns hold, at an icon's size."""
    out = set()
    for path in sorted(glob.glob(os.path.join(CHECKOUT, "data", "config", "*.txtpb"))):
        with open(path, encoding="utf-8") as f:
            for column, value in re.findall(r'(\w+): "([^"]*)"', f.read()):
                if SPRITE_COLUMN.search(column) and PLAIN_NAME.match(value):
                    out.add(value)
    return out


# A stem the code spells numbers with ("txt_33X43_" + digit).
CODE_STEM = re.compile(r'"((?:icon|txt|head)_[A-Za-z0-9_]*_|(?:green|red)_)"')
# The signs a power change spells before its digits.
SIGNS = {"+", "-"}
# The first of a numbered series ("icon_word_yx1", "battle_1", "icon_01"): its stem has no other digit.
SERIES = re.compile(r"^([A-Za-z_]*[A-Za-z_])(0?[01])$")
# A digit spelt between a stem and an ending (std::string("txt_") + digit + "_gold").
CODE_INFIX = re.compile(r'"((?:icon|txt|head)_(?:[A-Za-z0-9_]*_)?)"\)\s*\+\s*\w+\s*\+\s*"(_[A-Za-z0-9_]*[A-Za-z0-9])"')


def code_names():
    """The sprite names written out in the client's code (tests aside), and the
    stems it spells digits after."""
    names, stems = set(), set()
    sources = glob.glob(os.path.join(CHECKOUT, "src", "**", "*.cpp"), recursive=True)
    sources += glob.glob(os.path.join(CHECKOUT, "src", "**", "*.h"), recursive=True)
    for path in sorted(sources):
        if path.endswith("_test.cpp"):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        names.update(CODE_NAME.findall(text))
        stems.update(CODE_STEM.findall(text))
        for stem, ending in CODE_INFIX.findall(text):
            names.update("%s%d%s" % (stem, d, ending) for d in range(10))
    return names | SIGNS, stems


def series(names, stems):
    """The rest of each numbered series: the code picks its members by number."""
    out = set()
    for name in names:
        m = SERIES.match(name)
        if m:
            stem, first = m.groups()
            out.update("%s%0*d" % (stem, len(first), d) for d in range(10))
    for stem in stems:
        out.update("%s%d" % (stem, d) for d in range(10))
    return out


def all_names(listed):
    """The client's list, then what the tables and the code name beyond it."""
    sizes = {n[0]: (n[1], n[2]) for n in listed}
    code, stems = code_names()
    named = set(sizes) | table_names() | code
    extra = []
    for name in sorted((named | series(named, stems)) - set(sizes)):
        m = SERIES.match(name) or re.match(r"^(.*?)(\d+)$", name)
        # A series member takes its first member's size.
        first = m and next((sizes[f] for f in (m.group(1) + "0", m.group(1) + "1", m.group(1) + "01")
                            if f in sizes), None)
        w, h = first or (CAPTION_SIZE if name in CAPTIONS else (48, 48))
        extra.append((name, w, h, set()))
    return listed + extra


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out_dir = sys.argv[2] if len(sys.argv) == 3 else OUT
    names = all_names(read_names(sys.argv[1]))
    placed, x, y, row_h = [], 0, 0, 0
    for name, w, h, roles in sorted(names, key=lambda n: (-fit(n[1], n[2])[1], n[0])):
        sw, sh = fit(w, h)
        if x + sw > WIDTH:
            x, y, row_h = 0, y + row_h + 2, 0
        placed.append((name, x, y, sw, sh, roles, (w, h)))
        x += sw + 2
        row_h = max(row_h, sh)
    height = 1
    while height < y + row_h:
        height *= 2
    cv = Canvas(WIDTH, height)
    for name, sx, sy, w, h, roles, shown in placed:
        draw(cv, sx, sy, w, h, name, roles, shown)
    os.makedirs(out_dir, exist_ok=True)
    cv.write(os.path.join(out_dir, "ui.png"))
    listing = os.path.join(out_dir, "ui.txt")
    with open(listing + ".tmp", "w") as f:
        f.write("# name x y width height (pixels from the picture's top left)\n")
        for name, sx, sy, w, h, _, _ in sorted(placed):
            f.write("%s %d %d %d %d\n" % (name, sx, sy, w, h))
    os.replace(listing + ".tmp", listing)


if __name__ == "__main__":
    main()
