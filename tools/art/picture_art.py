#!/usr/bin/env python3
"""Draws the plain stand-in pictures that the client loads by file name and
that no other art script draws:

- the loading screen and the notice view of the phone (data/loading), named
  by the native code ("Data/loading/NAME");
- the pictures the screens load by path (data/Raw/textures/...): the paths
  the config tables' columns and the client's code write out ("textures/..."),
  and the ones the client lists with `client --art-pictures FILE`
  (built from parts: the stage pictures, the heroes' portraits); a background
  a screen loads from the engine's built-in resources goes under data/Resources.

Backgrounds are scenes in flat colours with their name's words, portraits a
figure on a tinted ground, patterns a corner of blossoms, frames a panel,
loading bars a track and a fill. PNGs use a palette where they have few
colours; a JPEG goes through the client's own codec (the art-jpeg tool).

    tools/art/picture_art.py ART_JPEG [PICTURES]            draws them
    tools/art/picture_art.py --check ART_JPEG [PICTURES]    says whether the committed ones are what it draws

PICTURES is the client's list of built paths (one a line); without it only the
loading pictures and the written-out paths are drawn. Run again after a table
or the code names a new picture.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_png  # noqa: E402
from art_png import pixels, save  # noqa: E402
from battle_hud_art import FONT, Canvas  # noqa: E402
from stand_in_art import icon_bg, icon_frame  # noqa: E402
from ui_art import GLYPHS, SHADE, hue, lighter, darker, rounded  # noqa: E402

CHECKOUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(CHECKOUT, "data")
RAW = os.path.join(DATA, "Raw")
# The list of what this script draws, so that a picture another script (or a
# person) ships is never taken over.
MANIFEST = os.path.join(DATA, "Raw", "textures", "stand_in_pictures.txt")

FONT.update(GLYPHS)  # the letters the battle HUD never writes (J, Z)

GOLD = (222, 176, 90)
CREAM = (244, 230, 196)
WINE = (150, 30, 34)


# ---- writing

def png_bytes(cv):
    """A palette PNG when the picture has at most 256 colours, else RGBA."""
    return art_png.png_bytes(cv.width, cv.height, cv.px, palette=True)


def ppm_bytes(cv):
    rgb = bytearray()
    for i in range(0, len(cv.px), 4):
        rgb.extend(cv.px[i:i + 3])
    return b"P6\n%d %d\n255\n" % (cv.width, cv.height) + bytes(rgb)


# ---- drawing

def text_width(word, scale):
    return (6 * len(word) - 1) * scale


def write(cv, cx, cy, word, scale, ink, shade=SHADE):
    """The word centred on (cx, cy), each pixel of the 5 x 7 font a scale-sized block, outlined."""
    word = "".join(c if c in GLYPHS else " " for c in word.upper()).strip()
    cv.text(cx - text_width(word, scale) // 2, cy - 7 * scale // 2, word, scale, tuple(ink[:3]), tuple(shade[:3]))


def fitted_scale(word, width, most):
    return max(1, min(most, (width * 8 // 10) // max(1, text_width(word, 1))))


def bands(cv, top, bottom, steps=8):
    """A vertical fade in a few flat steps (few colours: a small palette PNG)."""
    for i in range(steps):
        y0, y1 = cv.height * i // steps, cv.height * (i + 1) // steps
        t = i / max(1, steps - 1)
        cv.rect(0, y0, cv.width, y1 - y0, tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,))


def border(cv, inset, thick, colour):
    w, h = cv.width, cv.height
    c = tuple(colour[:3]) + (255,)
    cv.rect(inset, inset, w - 2 * inset, thick, c)
    cv.rect(inset, h - inset - thick, w - 2 * inset, thick, c)
    cv.rect(inset, inset, thick, h - 2 * inset, c)
    cv.rect(w - inset - thick, inset, thick, h - 2 * inset, c)


def plate(cv, colour, edge, radius):
    rounded(cv, 0, 0, cv.width, cv.height, radius, tuple(edge) + (255,))
    rounded(cv, 3, 3, cv.width - 6, cv.height - 6, max(1, radius - 3), tuple(colour) + (255,))


def words_of(name):
    stem = os.path.splitext(os.path.basename(name))[0]
    parts = [p for p in re.split(r"[^A-Za-z0-9]+|(?<=[a-z])(?=[0-9])", stem) if p]
    return " ".join(parts).upper()


def scene(w, h, name):
    """A place: a sky over a ground in the name's colour, a row of roofs, and the name."""
    cv = Canvas(w, h)
    base = hue(name)
    bands(cv, lighter(base, 0.55), lighter(base, 0.15), 6)
    ground = int(h * 0.68)
    cv.rect(0, ground, w, h - ground, darker(base, 0.55) + (255,))
    # A row of roofs on the horizon.
    roof = darker(base, 0.35) + (255,)
    step = max(24, w // 6)
    for x0 in range(step // 4, w, step):
        bw = step * 2 // 3
        top = ground - max(10, h // 9)
        cv.rect(x0, top, bw, ground - top, roof)
        for k in range(max(4, h // 40)):
            cv.rect(x0 - k, top - max(4, h // 40) + k, bw + 2 * k, 1, roof)
    # The name small near the bottom: screens lay their own titles and buttons over a backdrop.
    label = words_of(name)
    scale = fitted_scale(label, w, max(1, h // 320))
    write(cv, w // 2, h - 7 * scale - max(4, h // 60), label, scale, (255, 246, 226))
    border(cv, 0, max(2, min(w, h) // 80), GOLD)
    return cv


def portrait(w, h, name):
    """A standing figure on a tinted ground, with the name at its feet."""
    cv = Canvas(w, h)
    base = hue(name)
    cv.rect(0, 0, w, h, lighter(base, 0.6) + (255,))
    head = max(6, w // 7)
    cx, cy = w // 2, h // 5 + head
    for y in range(h):
        for x in range(w):
            if (x - cx) ** 2 + (y - cy) ** 2 <= head * head:
                cv.put(x, y, (40, 30, 30, 255) if y < cy - head // 3 else (236, 206, 176, 255))
    top = cy + head
    for y in range(top, h - h // 8):
        half = w * 0.1 + w * 0.3 * (y - top) / max(1, h - top)
        cv.rect(int(cx - half), y, int(2 * half), 1, darker(base, 0.8) + (255,))
    label = words_of(name)
    write(cv, w // 2, h - h // 14, label, fitted_scale(label, w, max(1, h // 120)), (255, 246, 226))
    return cv


def pattern(w, h, name):
    """A corner of blossoms on a clear ground."""
    cv = Canvas(w, h)
    pink, heart = (236, 150, 170, 255), (250, 220, 120, 255)
    spots = [(0.78, 0.2, 0.16), (0.55, 0.12, 0.1), (0.88, 0.48, 0.11), (0.62, 0.38, 0.08), (0.35, 0.08, 0.07)]
    branch = (110, 70, 50, 255)
    for i in range(w):
        y = int(h * 0.05 + (w - i) * 0.5 * h / w)
        if 0 <= y < h and i > w // 4:
            cv.rect(i, y, 1, max(2, h // 60), branch)
    for fx, fy, fr in spots:
        cx, cy, r = int(w * fx), int(h * fy), max(3, int(min(w, h) * fr))
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    cv.put(x, y, heart if d <= (r // 3) ** 2 else pink)
    return cv


def panel(w, h, name):
    """A framed panel in the name's colour, with its name."""
    cv = Canvas(w, h)
    base = darker(hue(name), 0.6)
    cv.rect(0, 0, w, h, GOLD + (255,))
    cv.rect(3, 3, w - 6, h - 6, base + (255,))
    label = words_of(name)
    write(cv, w // 2, h // 2, label, fitted_scale(label, w, max(1, h // 40)), (255, 246, 226))
    return cv


def game_logo(w, h, name):
    """The loading screen's ground: a dark wine fade inside a gold frame, the title above the middle."""
    cv = Canvas(w, h)
    bands(cv, (92, 16, 22), (34, 8, 12), 10)
    border(cv, max(8, w // 18), max(2, w // 240), (150, 96, 50))
    write(cv, w // 2, int(h * 0.36), "PALACE", max(4, w // 48), (250, 206, 110), (70, 14, 18))
    return cv


def track(w, h, name):
    cv = Canvas(w, h)
    rounded(cv, 0, 0, w, h, h // 2, (150, 110, 60, 255))
    rounded(cv, 2, 2, w - 4, h - 4, h // 2 - 2, (52, 36, 26, 255))
    return cv


def fill(w, h, name):
    cv = Canvas(w, h)
    rounded(cv, 0, 0, w, h, h // 2, (214, 150, 40, 255))
    rounded(cv, 2, 2, w - 4, h // 2 - 2, h // 4, (250, 210, 100, 255))
    return cv


def notice_frame(w, h, name):
    cv = Canvas(w, h)
    plate(cv, CREAM, WINE, 28)
    rounded(cv, 10, 10, w - 20, h - 20, 20, (214, 170, 90, 255))
    rounded(cv, 14, 14, w - 28, h - 28, 16, CREAM + (255,))
    return cv


def title_plate(word):
    def draw(w, h, name):
        cv = Canvas(w, h)
        plate(cv, WINE, GOLD, 14)
        write(cv, w // 2, h // 2, word, max(2, h // 14), (250, 214, 120), (70, 14, 18))
        return cv
    return draw


# The phone's own views before the game starts: the native code names their files.
LOADING = {
    "gamelogo_1136.jpg": (640, 1136, game_logo),
    "gamelogo_960.jpg": (768, 1024, game_logo),
    "loading_background.png": (300, 20, track),
    "loading_bar.png": (300, 20, fill),
    "notice.png": (610, 733, notice_frame),
    "pattern_gonggao.png": (370, 98, title_plate("NOTICE")),
    "button_bengongzhidaole.png": (200, 60, title_plate("GOT IT")),
}
LOADING_NAME = re.compile(r'"Data/loading/([A-Za-z0-9_]+\.(?:png|jpg))"')

# Paths the tables and the code write out in full.
PICTURE_PATH = re.compile(r'"(textures/[A-Za-z0-9_/]+(?:\.png|\.jpg)?)"')

# The backgrounds a screen loads from the engine's built-in resources (data/Resources: a
# ResourceTexSpecify's loadImageById), by their ids in the background table: the shop's
# draw pages' ground. Their pictures are drawn there, not among those loaded by path.
BUILT_IN_BACKGROUNDS = {18}
BACKGROUND_ROW = re.compile(r'BackgroundID:\s*(\d+)\s+TexturePath:\s*"([^"]+)"')


def sources():
    paths = glob.glob(os.path.join(CHECKOUT, "src", "**", "*.cpp"), recursive=True)
    paths += glob.glob(os.path.join(CHECKOUT, "src", "**", "*.h"), recursive=True)
    return sorted(p for p in paths if not p.endswith("_test.cpp"))


def loading_names():
    found = set()
    for path in sources():
        with open(path, encoding="utf-8") as f:
            found.update(LOADING_NAME.findall(f.read()))
    return found


def written_paths():
    """The picture paths the tables' columns and the code write out."""
    found = set()
    files = sorted(glob.glob(os.path.join(DATA, "config", "*.txtpb"))) + sources()
    for path in files:
        with open(path, encoding="utf-8") as f:
            for line in f:
                code = line.split("//")[0] if path.endswith((".cpp", ".h")) else line
                # A stem the code adds to ("textures/exam/exam" + n) is no picture.
                found.update(m.group(1) for m in PICTURE_PATH.finditer(code)
                             if not code[m.end():].lstrip().startswith("+"))
    return {p for p in found if not p.endswith("/")}


def read_listed(path):
    out = set()
    if path:
        with open(path, encoding="utf-8") as f:
            out = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    return out


def built_in_paths():
    """The background table's paths of the backgrounds the built-in resources hold."""
    with open(os.path.join(DATA, "config", "background_tex_config.txtpb"), encoding="utf-8") as f:
        rows = BACKGROUND_ROW.findall(f.read())
    return {path for row, path in rows if int(row) in BUILT_IN_BACKGROUNDS}


def file_of(path, root=RAW):
    """The shipped file a picture path names: the path itself, or (without an
    extension) the ".png" the loader tries first."""
    full = os.path.join(root, path)
    return full if os.path.splitext(path)[1] else full + ".png"


def shipped(path, root=RAW):
    full = os.path.join(root, path)
    if os.path.splitext(path)[1]:
        return os.path.isfile(full)
    return os.path.isfile(full + ".png") or os.path.isfile(full + ".jpg")


def caption(w, h, name):
    """A picture of words (a banner's text): the words on a clear ground."""
    cv = Canvas(w, h)
    label = words_of(name)[4:] if words_of(name).startswith("TXT ") else words_of(name)
    write(cv, w // 2, h // 2, label, fitted_scale(label, w, max(1, h // 12)), (250, 214, 120), (70, 14, 18))
    return cv


def frame(w, h, name):
    """A frame: a gold edge round a clear middle."""
    cv = Canvas(w, h)
    t = max(3, min(w, h) // 14)
    edge = lighter(hue(name), 0.35) + (255,)
    cv.rect(0, 0, w, h, edge)
    cv.rect(t, t, w - 2 * t, h - 2 * t, (0, 0, 0, 0))
    return cv


def edict(w, h, name):
    """An imperial edict: cream paper in a gold edge, which its texts are written on."""
    cv = Canvas(w, h)
    cv.rect(0, 0, w, h, GOLD + (255,))
    cv.rect(4, 4, w - 8, h - 8, CREAM + (255,))
    return cv


def roller(w, h, name):
    """A scroll's roller: a wine-red rod with gold caps."""
    cv = Canvas(w, h)
    cap = max(4, h // 12)
    cv.rect(0, 0, w, h, GOLD + (255,))
    cv.rect(4, cap, w - 8, h - 2 * cap, WINE + (255,))
    return cv


def window(w, h, name):
    """A window's ground: a gold edge round a dim middle that the screen lays its parts over."""
    cv = Canvas(w, h)
    rounded(cv, 0, 0, w, h, 24, GOLD + (255,))
    rounded(cv, 4, 4, w - 8, h - 8, 20, darker(WINE, 0.5) + (255,))
    rounded(cv, 10, 10, w - 20, h - 20, 16, darker(hue(name), 0.35) + (230,))
    return cv


def icon(w, h, name):
    """An icon: a disc in the name's colour with its initials."""
    cv = Canvas(w, h)
    base = hue(name)
    for y in range(h):
        for x in range(w):
            d = ((x + 0.5 - w / 2) / (w / 2)) ** 2 + ((y + 0.5 - h / 2) / (h / 2)) ** 2
            if d <= 1:
                cv.put(x, y, (GOLD if d > 0.8 else base) + (255,))
    letters = "".join(p[0] for p in words_of(name).split()[1:3]) or words_of(name)[:2]
    write(cv, w // 2, h // 2, letters, max(2, w // 24), (255, 246, 226))
    return cv


def glow(w, h, name):
    """A light laid over something: warm white in the middle fading out to clear, no edge and no name."""
    cv = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            d = (((x + 0.5 - w / 2) / (w / 2)) ** 2 + ((y + 0.5 - h / 2) / (h / 2)) ** 2) ** 0.5
            if d < 1:
                # Steps of alpha keep the palette small.
                cv.put(x, y, (255, 236, 170, int((1 - d) ** 1.5 * 12) * 20))
    return cv


# The cards' quality colours, as stand_in_art.py draws the small frames of the first five.
QUALITY = {"gray": (150, 150, 150), "green": (70, 170, 80), "blue": (60, 120, 210), "purple": (150, 80, 190),
           "orange": (230, 140, 40), "red": (200, 50, 50)}


def card_part(kind):
    """A card's quality frame or ground, in the colour its name says."""
    def draw(w, h, name):
        colour = next((c for q, c in QUALITY.items() if q in words_of(name).lower().split()), (150, 150, 150))
        pixel = (icon_frame if kind == "frame" else icon_bg)(w, colour)
        cv = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                cv.put(x, y, pixel(x, y))
        return cv
    return draw


def drawer_of(path):
    """What a path shows, by its folder and name: its size and how to draw it."""
    parts = path.lower().split("/")
    stem = os.path.splitext(parts[-1])[0]
    words = set(re.split(r"[_0-9]+", stem))
    if "card" in words and words & {"bg", "frame"}:
        # The large ones too: the card stretches its ground, and a fade packs big.
        return 96, 96, card_part("frame" if "frame" in words else "bg")
    # An icon the icon atlas cuts out: named alone, or under an icons folder.
    # A story's background, behind its talk between the bars.
    if "story" in words and "bg" in words:
        return 640, 660, scene
    if len(parts) == 1 or "icons" in parts:
        return 96, 96, icon
    if "pattern" in words:
        return 200, 200, pattern
    if words & {"light", "glow"}:
        return 128, 128, glow
    if "txt" in words:
        return 400, 80, caption
    if "icon" in words:
        return 96, 96, icon
    # An edict and its scroll's rollers (the rank-up notice) are paper and wood, not frames.
    if "shengzhi" in words:
        return 460, 300, edict
    if "zhou" in words:
        return 40, 320, roller
    if "frame" in words:
        return 200, 200, frame
    if "window" in words:
        return 600, 560, window
    # The contests' banners: each fills its row of the contests screen, which sizes it to the picture.
    if "pvp" in parts:
        return 580, 160, panel
    if "backgrounds" in parts or words & {"bg", "background"}:
        return 640, 960, scene
    if "heros" in parts or "guide" in parts or words & {"hero", "role", "lady", "girl", "character"}:
        return 400, 560, portrait
    return 256, 256, panel


def drawn_before():
    if not os.path.isfile(MANIFEST):
        return set()
    return read_listed(MANIFEST)


def plan(listed_file):
    """{file under data: (width, height, drawer)} for everything this script owns."""
    out = {}
    for name in loading_names():
        if name in LOADING:
            out[os.path.join("loading", name)] = LOADING[name]
    mine = drawn_before()
    built_in = built_in_paths()
    for path in sorted(written_paths() | read_listed(listed_file)):
        root = os.path.join(DATA, "Resources") if path in built_in else RAW
        rel = os.path.relpath(file_of(path, root), DATA)
        # Another script's or a person's picture stays theirs.
        if shipped(path, root) and rel not in mine:
            continue
        out[rel] = drawer_of(path)
    return out


def draw_all(pictures, out_root, art_jpeg):
    for rel, (w, h, drawer) in sorted(pictures.items()):
        cv = drawer(w, h, rel)
        target = os.path.join(out_root, rel)
        if rel.endswith(".jpg"):
            ppm = target + ".ppm"
            save(ppm, ppm_bytes(cv))
            if subprocess.call([art_jpeg, "pack", ppm, target]) != 0:
                sys.exit("art-jpeg could not pack " + rel)
            os.remove(ppm)
        else:
            save(target, png_bytes(cv))


def check(pictures, art_jpeg):
    bad = []
    with tempfile.TemporaryDirectory() as work:
        for rel, (w, h, drawer) in sorted(pictures.items()):
            cv = drawer(w, h, rel)
            committed = os.path.join(DATA, rel)
            if not os.path.isfile(committed):
                bad.append(rel + " is not committed")
            elif rel.endswith(".jpg"):
                ppm = os.path.join(work, "drawn.ppm")
                save(ppm, ppm_bytes(cv))
                if subprocess.call([art_jpeg, "same", ppm, committed]) != 0:
                    bad.append(rel)
            else:
                drawn = os.path.join(work, "drawn.png")
                save(drawn, png_bytes(cv))
                if pixels(drawn) != pixels(committed):
                    bad.append(rel)
    listing = manifest_text(pictures)
    if not os.path.isfile(MANIFEST) or open(MANIFEST, encoding="utf-8").read() != listing:
        bad.append(os.path.relpath(MANIFEST, CHECKOUT) + " does not list what the script draws")
    return bad


def manifest_text(pictures):
    return ("# The pictures tools/art/picture_art.py draws (paths under data/); do not edit.\n" +
            "".join(rel + "\n" for rel in sorted(pictures) if not rel.startswith("loading/")))


def main():
    args = sys.argv[1:]
    checking = bool(args) and args[0] == "--check"
    if checking:
        args = args[1:]
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    art_jpeg, listed = args[0], (args[1] if len(args) == 2 else None)
    pictures = plan(listed)
    if checking:
        bad = check(pictures, art_jpeg)
        if bad:
            print("not what tools/art/picture_art.py draws:\n  " + "\n  ".join(bad))
            print("run: client --art-pictures /tmp/pictures.txt && "
                  "tools/art/picture_art.py build/lean/tools/art/art-jpeg /tmp/pictures.txt")
            sys.exit(1)
        print("the stand-in pictures are what the script draws (%d pictures)" % len(pictures))
        return
    draw_all(pictures, DATA, art_jpeg)
    save(MANIFEST, manifest_text(pictures).encode("utf-8"))


if __name__ == "__main__":
    main()
