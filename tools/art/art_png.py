"""PNG files for the art scripts: written from RGBA pixels (with a palette
when asked and the picture has at most 256 colours), read back as what they
show, and a check that draws into a temporary folder and compares what a
script draws with the committed files. Plain python, no third-party modules."""
import os
import struct
import sys
import tempfile
import zlib

CHECKOUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SIGNATURE = b"\x89PNG\r\n\x1a\n"

# While a check runs: the folder that takes the files meant for the checkout,
# and the files written there (paths under the checkout).
_into = None
_written = []


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _rgba_rows(width, height, rgba):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows.extend(rgba[y * width * 4:(y + 1) * width * 4])
    return rows


def png_bytes(width, height, rgba, palette=False):
    """The PNG of `rgba` (4 bytes a pixel, row by row); a palette PNG when
    `palette` is asked and the picture has at most 256 colours."""
    if palette:
        colours, index = [], {}
        rows = bytearray()
        for y in range(height):
            rows.append(0)
            for x in range(width):
                i = (y * width + x) * 4
                c = bytes(rgba[i:i + 4])
                n = index.get(c)
                if n is None:
                    if len(colours) == 256:
                        colours = None
                        break
                    n = index[c] = len(colours)
                    colours.append(c)
                rows.append(n)
            if colours is None:
                break
        if colours is not None:
            out = SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
            out += _chunk(b"PLTE", b"".join(c[:3] for c in colours))
            alphas = bytes(c[3] for c in colours).rstrip(b"\xff")
            if alphas:
                out += _chunk(b"tRNS", alphas)
            return out + _chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + _chunk(b"IEND", b"")
    out = SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    out += _chunk(b"IDAT", zlib.compress(bytes(_rgba_rows(width, height, rgba)), 9))
    return out + _chunk(b"IEND", b"")


def save(path, data):
    """Writes `data` whole (a temporary file, then a rename); during a check,
    into the check's folder instead of the checkout."""
    if _into is not None:
        rel = os.path.relpath(os.path.abspath(path), CHECKOUT)
        if not rel.startswith(".."):
            _written.append(rel)
            path = os.path.join(_into, rel)
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def write_png(path, width, height, pixel):
    """A picture of `pixel(x, y)` (an RGBA tuple) for each of its pixels."""
    rgba = bytearray()
    for y in range(height):
        for x in range(width):
            rgba.extend(pixel(x, y))
    save(path, png_bytes(width, height, rgba))


def pixels(path):
    """What a PNG shows, whatever zlib packed it: its header, palette,
    transparency and rows."""
    data, at, parts, idat = open(path, "rb").read(), 8, {}, b""
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IDAT":
            idat += body
        else:
            parts[kind] = body
        at += 12 + n
    return parts.get(b"IHDR"), parts.get(b"PLTE"), parts.get(b"tRNS"), zlib.decompress(idat)


def _same(drawn, committed):
    with open(drawn, "rb") as a, open(committed, "rb") as b:
        x, y = a.read(), b.read()
    if x.startswith(SIGNATURE) and y.startswith(SIGNATURE):
        return pixels(drawn) == pixels(committed)
    return x == y


def check(draw, script):
    """Runs `draw()` with what it writes kept apart, then compares each file
    with the committed one: pictures by size and pixels, other files byte for
    byte. The exit status: 0 when all are the same."""
    global _into, _written
    with tempfile.TemporaryDirectory() as work:
        _into, _written = work, []
        try:
            draw()
        finally:
            _into = None
        written, wrong = sorted(set(_written)), []
        for rel in written:
            committed = os.path.join(CHECKOUT, rel)
            if not os.path.isfile(committed) or not _same(os.path.join(work, rel), committed):
                wrong.append(rel)
    if wrong:
        print("not what tools/art/%s draws; run it:\n  %s" % (script, "\n  ".join(wrong)))
        return 1
    print("the committed files are what tools/art/%s draws (%d files)" % (script, len(written)))
    return 0


def main(draw, script, usage):
    """A script's command line: no words draws, "--check" checks."""
    args = sys.argv[1:]
    if args == ["--check"]:
        return check(draw, script)
    if args:
        sys.exit(usage)
    draw()
    return 0
