#!/usr/bin/env python3
"""Draws the platform SDK's plain stand-in pictures into its resource bundle
(data/sdk/QMSDKResource.bundle): the user centre's tabs and close button,
the login pages' logos, field marks, check boxes and buttons, the guest
card, the question box's frame and a game's icon. Shapes only, no words:
the views put their own labels over them. Run again after changing a size
or a colour.

    tools/art/sdk_art.py            draws them
    tools/art/sdk_art.py --check    says whether the committed ones are what it draws
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_png  # noqa: E402
from art_png import write_png  # noqa: E402
from stand_in_art import mix  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sdk", "QMSDKResource.bundle")

CLEAR = (0, 0, 0, 0)
TEAL = (64, 205, 188)
BLUE = (56, 169, 225)
INK = (60, 70, 80)
WHITE = (250, 250, 250)


def rgba(c, a=255):
    return bytes((c[0], c[1], c[2], a))


def inside_round_rect(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rounded(w, h, r, fill, border=None, bottom=None):
    """A rounded panel, a one-point border and, if given, a darker foot."""
    def px(x, y):
        if not inside_round_rect(x, y, w, h, r):
            return rgba(CLEAR, 0)
        if border and not inside_round_rect(x - 1, y - 1, w - 2, h - 2, max(r - 1, 0)) or \
                border and (x == 0 or y == 0 or x == w - 1 or y == h - 1):
            return rgba(border)
        if bottom and y > h * 0.55:
            return rgba(mix(fill, bottom, (y - h * 0.55) / (h * 0.45)))
        return rgba(mix(fill, WHITE, 0.25 * (1 - y / h)))
    return px


def tab(w, h, glyph, on):
    """A tab of the user centre's bar: its mark over a bar that brightens when chosen."""
    base = (46, 58, 72) if not on else (36, 120, 130)
    colour = TEAL if on else (200, 205, 210)
    def px(x, y):
        u, v = (x - w / 2) / (h * 0.3), (y - h * 0.42) / (h * 0.3)
        if glyph(u, v):
            return rgba(colour)
        if on and y >= h - 3:
            return rgba(TEAL)
        return rgba(mix(base, (20, 26, 34), y / h))
    return px


def bubble(u, v):
    return (abs(u) <= 1 and abs(v) <= 0.65) or (-0.6 <= u <= -0.2 and 0.65 < v <= 1.0 and v - 0.65 <= (u + 0.6))


def grid(u, v):
    return any(abs(u - cx) <= 0.38 and abs(v - cy) <= 0.38 for cx in (-0.5, 0.5) for cy in (-0.5, 0.5))


def person(u, v):
    return u * u + (v + 0.45) ** 2 <= 0.2 or (v >= 0.15 and u * u + (v - 1.1) ** 2 <= 0.95 and v <= 1.0)


def mark(size, glyph, colour, ground=None):
    """A small sign: the glyph in `colour`, on a round ground when given."""
    def px(x, y):
        u, v = (x - size / 2 + 0.5) / (size * 0.4), (y - size / 2 + 0.5) / (size * 0.4)
        if glyph(u, v):
            return rgba(colour)
        if ground and u * u + v * v <= 1.5:
            return rgba(ground)
        return rgba(CLEAR, 0)
    return px


def cross(u, v):
    return (abs(u - v) <= 0.22 or abs(u + v) <= 0.22) and abs(u) <= 0.8 and abs(v) <= 0.8


def minus(u, v):
    return abs(u) <= 0.7 and abs(v) <= 0.2


def lock(u, v):
    shackle = abs(math.hypot(u, v + 0.2) - 0.5) <= 0.14 and v <= -0.2
    return shackle or (abs(u) <= 0.75 and -0.15 <= v <= 0.9)


def phone(u, v):
    return abs(u) <= 0.5 and abs(v) <= 0.95 and not (abs(u) <= 0.36 and -0.7 <= v <= 0.6)


def shield(u, v):
    return abs(u) <= 0.75 - max(v, 0) * 0.7 and -0.9 <= v <= 1.0


def tick(u, v):
    return (abs(v - (u + 0.2)) <= 0.22 and -0.7 <= u <= -0.1) or (abs(v + 1.3 * u - 0.08) <= 0.24 and -0.2 <= u <= 0.8)


def down(u, v):
    return -0.4 <= v <= 0.4 and abs(u) <= 0.8 * (0.4 - v) / 0.8


def box(checked):
    def px(x, y):
        edge = x in (1, 2, 17, 18) or y in (1, 2, 17, 18)
        if not (1 <= x <= 18 and 1 <= y <= 18):
            return rgba(CLEAR, 0)
        u, v = (x - 9.5) / 8, (y - 9.5) / 8
        if checked and tick(u, v):
            return rgba(TEAL)
        return rgba(INK) if edge else rgba(WHITE)
    return px


def logo(size):
    """The maker's mark: a teal disc with a white feather-like diamond."""
    def px(x, y):
        u, v = (x - size / 2) / (size / 2), (y - size / 2) / (size / 2)
        d = u * u + v * v
        if d > 1:
            return rgba(CLEAR, 0)
        if abs(u) * 1.8 + abs(v) <= 0.8:
            return rgba(WHITE)
        return rgba(mix(TEAL, BLUE, (v + 1) / 2))
    return px


def backdrop(w, h, top, bottom):
    def px(x, y):
        t = y / max(h - 1, 1)
        glow = max(0.0, 1 - math.hypot(x / w - 0.5, y / h - 0.3) * 2.2)
        return rgba(mix(mix(top, bottom, t), WHITE, 0.15 * glow))
    return px


def game_icon(size):
    """A game's icon: hills under a sky in a rounded tile."""
    def px(x, y):
        if not inside_round_rect(x, y, size, size, size // 6):
            return rgba(CLEAR, 0)
        hill = size * (0.62 + 0.1 * math.sin(x / size * 6.3))
        if y > hill:
            return rgba(mix((70, 140, 90), (40, 90, 60), (y - hill) / size))
        if math.hypot(x - size * 0.72, y - size * 0.28) < size * 0.1:
            return rgba((245, 210, 90))
        return rgba(mix((120, 180, 230), (200, 225, 245), y / size))
    return px


def draw():
    out = lambda name: os.path.join(ROOT, name)  # noqa: E731
    for name, glyph in [("user_center_forum_btn", bubble), ("user_center_game_suggest_btn", grid),
                        ("user_center_btn", person)]:
        write_png(out(name + ".png"), 60, 44, tab(60, 44, glyph, False))
        write_png(out(name + "_highlighted.png"), 60, 44, tab(60, 44, glyph, True))
    write_png(out("user_center_close.png"), 30, 30, mark(30, cross, WHITE, (120, 130, 140)))
    write_png(out("user_center_close_highlighted.png"), 30, 30, mark(30, cross, WHITE, TEAL))
    write_png(out("delete_account.png"), 14, 14, mark(14, minus, WHITE, (220, 60, 50)))
    write_png(out("sdk_cancel_account_input.png"), 20, 20, mark(20, cross, WHITE, (170, 175, 180)))
    for name, glyph in [("user.png", person), ("password_logo.png", lock), ("phone_number_logo.png", phone),
                        ("sdk_identifying_code_logo.png", shield)]:
        write_png(out(name), 20, 20, mark(20, glyph, INK))
    write_png(out("remember_password_checked.png"), 20, 20, box(True))
    write_png(out("remember_password_unchecked.png"), 20, 20, box(False))
    write_png(out("agreement.png"), 20, 20, box(True))
    write_png(out("selected_method.png"), 20, 20, mark(20, tick, WHITE, TEAL))
    write_png(out("drop_down_list.png"), 20, 20, mark(20, down, INK))
    write_png(out("select_account.png"), 20, 20, mark(20, down, INK))
    for name in ("qm_logo.png", "sdk_logo.png", "capture_logo.png"):
        write_png(out(name), 64, 64, logo(64))
    write_png(out("sdk_register_login_btn.png"), 90, 44, rounded(90, 44, 8, (240, 150, 50), None, (210, 110, 30)))
    write_png(out("sdk_register_login_btn_highlighted.png"), 90, 44,
              rounded(90, 44, 8, (250, 180, 90), None, (230, 140, 50)))
    write_png(out("capture_btn_Bg.png"), 120, 40, rounded(120, 40, 8, BLUE, None, (40, 130, 190)))
    # The question box's frame: a dark panel under its light words, its foot where the yes and no buttons sit.
    write_png(out("logout_confirm_msg.png"), 239, 80, rounded(239, 80, 10, (62, 74, 92), (200, 205, 215), (40, 48, 62)))
    write_png(out("qm_sdk_pay_info_bg.png"), 300, 30, rounded(300, 30, 6, (235, 245, 250), (180, 210, 230)))
    write_png(out("sdk_background.png"), 240, 160, backdrop(240, 160, (40, 60, 90), (20, 30, 50)))
    write_png(out("sdk_blur_bg.png"), 160, 120, rounded(160, 120, 12, (235, 240, 245), (200, 210, 220)))
    # The guest card's ground (the account and password are drawn over it).
    write_png(out("51.png"), 160, 240, backdrop(160, 240, (250, 240, 220), (230, 200, 160)))
    write_png(out("gamePic.png"), 64, 64, game_icon(64))
    write_png(out("qm_sdk_gameinfo_icon.jpg"), 64, 64, game_icon(64))


if __name__ == "__main__":
    sys.exit(art_png.main(draw, "sdk_art.py", __doc__))
