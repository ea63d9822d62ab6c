#!/usr/bin/env python3
"""Writes assets/FillTextures/Texture_00.png, the default fill texture: dark dots on an
off-white ground, 64 x 64, tiling seamlessly. Standard library only."""
import math
import os
import struct
import zlib

SIZE = 64
GROUND = (242, 240, 232, 255)
DOT = (44, 42, 62, 255)
SPACING = 16
RADIUS = 4.2


def pixel(x, y):
    # Distance to the nearest dot centre on a grid offset by half a cell, so the tile repeats.
    cx = (x + 0.5) % SPACING - SPACING / 2
    cy = (y + 0.5) % SPACING - SPACING / 2
    d = math.hypot(cx, cy)
    a = max(0.0, min(1.0, RADIUS + 0.5 - d))
    return tuple(round(g + (c - g) * a) for g, c in zip(GROUND, DOT))


def write_png(path, width, height, rows):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "FillTextures")
    os.makedirs(root, exist_ok=True)
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    write_png(os.path.join(root, "Texture_00.png"), SIZE, SIZE, rows)


if __name__ == "__main__":
    main()
