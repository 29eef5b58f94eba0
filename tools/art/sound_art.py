#!/usr/bin/env python3
"""Writes the short stand-in clips behind the sounds the client plays by path
(the game's own sounds do not ship): a plain WAV under data/Resources, 8 kHz,
mono, 8 bits, so the engine reads its length from the header. Music is half a
second of two alternating notes, a spoken line or an effect a short tone; each
name gets its own pitch, so two clips never sound (or compare) alike.

    tools/art/sound_art.py PATH...     writes a clip for each resource path
                                       (audio/sound/dj_anniu) that has none
    tools/art/sound_art.py --check     says whether the clips it wrote are
                                       what it writes today

The paths are the ones the client loads: the shipped clips test lists those
without a clip and gives this command. What the script wrote is listed in
tools/art/stand_in_clips.txt, so a clip another script or a person ships is
never taken over.
"""
import io
import math
import os
import sys
import wave
import zlib

CHECKOUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(CHECKOUT, "data", "Resources")
MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stand_in_clips.txt")
EXTENSIONS = (".wav", ".ogg", ".mp3", ".aif", ".aiff")
RATE = 8000


def frames_of(path):
    """The samples of the clip at `path`: a tone whose pitch its name picks."""
    seed = zlib.crc32(path.encode("utf-8"))
    pitch = 220 + seed % 440
    music = path.startswith("audio/music/")
    count = RATE // 2 if music else RATE // 10
    out = bytearray()
    for i in range(count):
        # Music steps between its note and the fifth above, four times a second.
        f = pitch * (1.5 if music and (i * 4 // RATE) % 2 else 1.0)
        fade = min(1.0, (count - i) / 200.0)  # no click at the end
        out.append(128 + int(40 * fade * math.sin(2 * math.pi * f * i / RATE)))
    return bytes(out)


def wav_bytes(path):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(frames_of(path))
    return buf.getvalue()


def file_of(path):
    return os.path.join(RESOURCES, path + ".wav")


def shipped(path):
    return any(os.path.isfile(os.path.join(RESOURCES, path + e)) for e in EXTENSIONS)


def valid(path):
    parts = path.split("/")
    return path and not path.startswith("/") and ".." not in parts and all(parts)


def read_manifest():
    if not os.path.isfile(MANIFEST):
        return []
    with open(MANIFEST, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def write_manifest(paths):
    with open(MANIFEST, "w", encoding="utf-8") as f:
        f.write("# The clips tools/art/sound_art.py writes, by resource path.\n")
        for p in sorted(set(paths)):
            f.write(p + "\n")


def check():
    faults = {}
    for path in read_manifest():
        target = file_of(path)
        if not os.path.isfile(target):
            faults[path] = "no file " + os.path.relpath(target, CHECKOUT)
            continue
        with open(target, "rb") as f:
            if f.read() != wav_bytes(path):
                faults[path] = "not what the script writes"
    for path, fault in faults.items():
        print(path + ": " + fault)
    if faults:
        print("write them again: tools/art/sound_art.py " + " ".join(faults))
    return 1 if faults else 0


def main(argv):
    if argv == ["--check"]:
        return check()
    if not argv or any(a.startswith("-") for a in argv):
        print(__doc__)
        return 2
    listed = read_manifest()
    for path in argv:
        if not valid(path):
            print("not a resource path: " + path)
            return 2
        if shipped(path) and path not in listed:
            continue  # another script's or a person's
        os.makedirs(os.path.dirname(file_of(path)), exist_ok=True)
        with open(file_of(path), "wb") as f:
            f.write(wav_bytes(path))
        listed.append(path)
    write_manifest(listed)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
