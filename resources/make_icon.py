#!/usr/bin/env python3
"""Draws the main icon: a 24 by 24 landscape, blue sky with white clouds above a green hill,
the top three and the bottom three rows transparent.

Usage: make_icon.py OUT.png|OUT.ico|OUT.h...

Each file's suffix says what it holds. The PNG carries the picture with an alpha channel of 0 or
255 only; the ICO holds the same picture as one 24-bit image with a 1-bit mask (1864 bytes), as
Windows expects of MAINICON; the C++ header holds its pixels as RGBA bytes, row by row from the
top, for a program to show without decoding anything.
"""

import os
import struct
import sys
import zlib

SIZE = 24
FIRST_ROW = 3  # rows above stay transparent
LAST_ROW = SIZE - 4  # rows below stay transparent

CLOUDS = [  # centre x, centre y, radius x, radius y
    (6.0, 6.5, 3.6, 1.7),
    (8.5, 5.5, 2.4, 1.6),
    (17.0, 8.0, 3.2, 1.4),
    (18.5, 7.0, 2.0, 1.3),
]


def hill_top(x):
    """The first row of grass in column x: a rounded hill rising towards the right."""
    return 13.0 + ((x - 15.0) ** 2) / 36.0


def pixel(x, y):
    """The colour at (x, y) as (r, g, b), or None where the icon is transparent."""
    if y < FIRST_ROW or y > LAST_ROW:
        return None
    cx, cy = x + 0.5, y + 0.5
    top = hill_top(cx)
    if cy >= top:
        depth = cy - top
        if depth < 1.0:
            return (96, 200, 72)  # the lit ridge
        shade = max(0, 150 - int(depth * 9))
        return (24, shade + 20, 32)
    for ex, ey, rx, ry in CLOUDS:
        if ((cx - ex) / rx) ** 2 + ((cy - ey) / ry) ** 2 <= 1.0:
            return (255, 255, 255)
    t = (cy - FIRST_ROW) / (LAST_ROW - FIRST_ROW + 1)
    return (int(40 + 90 * t), int(100 + 90 * t), int(215 + 35 * t))


def picture():
    return [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]


def png_bytes(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for colour in row:
            raw += bytes(colour + (255,)) if colour else bytes(4)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ico_bytes(rows):
    colour_stride = SIZE * 3  # 72: already a multiple of 4
    mask_stride = ((SIZE + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up, as in a bitmap
        line = bytearray()
        bits = 0
        for x, c in enumerate(row):
            line += bytes(reversed(c)) if c else bytes(3)  # BGR
            if c is None:
                bits |= 1 << (mask_stride * 8 - 1 - x)
        colour += line.ljust(colour_stride, b"\0")
        mask += bits.to_bytes(mask_stride, "big")
    # The header's height counts the colour and the mask images together.
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 24, 0, len(colour) + len(mask), 0,
                       0, 0, 0)
    image = info + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


def header_text(rows):
    pixels = bytearray()
    for row in rows:
        for colour in row:
            pixels += bytes(colour + (255,)) if colour else bytes(4)
    lines = [", ".join(str(b) for b in pixels[i:i + 16]) + "," for i in range(0, len(pixels), 16)]
    return ("// Drawn by resources/make_icon.py at build time.\n#pragma once\n\n"
            f"constexpr int kVelmoraIconSize = {SIZE};\n"
            "// RGBA, row by row from the top.\n"
            "constexpr unsigned char kVelmoraIconPixels[] = {\n" +
            "".join(f"    {line}\n" for line in lines) + "};\n")


WRITERS = {".png": png_bytes, ".ico": ico_bytes,
           ".h": lambda rows: header_text(rows).encode("ascii")}


def main(argv):
    outputs = argv[1:]
    if not outputs or any(os.path.splitext(path)[1] not in WRITERS for path in outputs):
        sys.stderr.write("usage: make_icon.py OUT.png|OUT.ico|OUT.h...\n")
        return 2
    rows = picture()
    for path in outputs:
        with open(path, "wb") as out:
            out.write(WRITERS[os.path.splitext(path)[1]](rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
