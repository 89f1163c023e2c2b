#!/usr/bin/env python3
"""Writes 24-bit Windows bitmaps (*.bmp) from Python, with nothing beyond the standard library.

As a program: bitmaps.py FOLDER writes a few sample landscapes into FOLDER.
"""

import os
import struct
import sys


def bmp_from_rows(width, rows):
    """A 24-bit bottom-up bitmap from its rows, top first, each width RGB triples as bytes."""
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        bgr = bytearray(len(row))
        bgr[0::3], bgr[1::3], bgr[2::3] = row[2::3], row[1::3], row[0::3]
        data += bytes(bgr).ljust(stride, b"\0")
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(data), 0, 0, header_size)
    info = struct.pack("<IiiHHIIiiII", 40, width, len(rows), 1, 24, 0, len(data), 2835, 2835, 0,
                       0)
    return file_header + info + bytes(data)


def bmp_bytes(width, height, pixel):
    """A 24-bit bitmap; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    rows = [b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)]
    return bmp_from_rows(width, rows)


def write_bmp(path, width, height, pixel):
    with open(path, "wb") as out:
        out.write(bmp_bytes(width, height, pixel))


SAMPLES = {
    # name: (sky colour, ground colour, horizon as a share of the height)
    "Amanhecer.bmp": ((250, 170, 90), (70, 90, 60), 0.62),
    "Campo.bmp": ((110, 170, 235), (60, 150, 50), 0.55),
    "Mar.bmp": ((150, 200, 240), (20, 80, 160), 0.5),
    "Noite.bmp": ((15, 20, 60), (30, 30, 35), 0.7),
}


def landscape(width, height, sky, ground, horizon):
    line = int(height * horizon)

    def pixel(x, y):
        if y < line:
            shade = y / max(1, line)
            return tuple(min(255, int(c * (0.75 + 0.25 * shade))) for c in sky)
        # A gentle wave along the horizon.
        edge = line + int(6 * ((x % 80) - 40) ** 2 / 1600)
        return ground if y >= edge else sky

    return pixel


def write_samples(folder, width=320, height=240):
    os.makedirs(folder, exist_ok=True)
    for name, (sky, ground, horizon) in SAMPLES.items():
        write_bmp(os.path.join(folder, name), width, height,
                  landscape(width, height, sky, ground, horizon))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.stderr.write("usage: bitmaps.py FOLDER\n")
        sys.exit(2)
    write_samples(sys.argv[1])
