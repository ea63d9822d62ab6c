#!/usr/bin/env python3
"""Draws the title avatars and the shop item icons as PNG files (standard library and zlib).

    python3 tools/art/make_profile_art.py [assets-dir]

Titles/Title_<rank>_Small.png (64 px) and Title_<rank>_Medium.png (160 px): a round badge in the
title's colour with an emblem whose corners grow with the rank. ShopItems/Icons/<id>.png
(128 px): a pencil in its colour, or a swatch of the fill texture's pattern.
"""
import colorsys
import math
import os
import struct
import sys
import zlib

SAMPLES = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) bytes."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(size, shade):
    """shade(u, v) -> (r, g, b, a) floats 0..1 with u, v in -1..1 (v up); 4 samples a pixel."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sx, sy in SAMPLES:
                u = (x + sx) / size * 2 - 1
                v = 1 - (y + sy) / size * 2
                r, g, b, a = shade(u, v)
                acc[0] += r * a
                acc[1] += g * a
                acc[2] += b * a
                acc[3] += a
            a = acc[3] / len(SAMPLES)
            if a <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(min(1.0, c / acc[3]) * 255)) for c in acc[:3]) + (int(round(a * 255)),))
        rows.append(row)
    return rows


def inside_polygon(u, v, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > v) != (y2 > v) and u < (x2 - x1) * (v - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def emblem(corners, star, radius):
    pts = []
    steps = corners * 2 if star else corners
    for i in range(steps):
        ang = math.pi / 2 + 2 * math.pi * i / steps
        r = radius * (0.48 if star and i % 2 else 1.0)
        pts.append((r * math.cos(ang), r * math.sin(ang)))
    return pts


def hsv(h, s, v):
    return colorsys.hsv_to_rgb(h % 1.0, s, v)


def over(top, bottom):
    """Composites colour `top` (r, g, b, a) over `bottom`."""
    a = top[3] + bottom[3] * (1 - top[3])
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * top[3] + bottom[i] * bottom[3] * (1 - top[3])) / a for i in range(3)) + (a,)


def avatar_shader(rank, count):
    hue = 0.58 - rank / count * 0.62
    base = hsv(hue, 0.55, 0.92)
    dark = hsv(hue, 0.7, 0.55)
    light = hsv(hue, 0.25, 1.0)
    # Triangle, square, four-point star, pentagon, five-point star ... up to an eight-point star.
    corners = 3 + (rank + 1) // 2
    shape = emblem(corners, (rank % 2 == 0 and rank > 0) or rank == count - 1, 0.5)
    dots = rank + 1

    def shade(u, v):
        d = math.hypot(u, v)
        if d > 0.97:
            return (0, 0, 0, 0)
        if d > 0.86:
            return dark + (1,)
        # Soft vertical light on the face of the badge.
        t = 0.5 + 0.5 * v
        col = tuple(base[i] * (0.85 + 0.15 * t) for i in range(3)) + (1,)
        # A ring of dots counts the rank along the lower edge.
        for k in range(dots):
            ang = math.pi * (1.25 + 0.5 * (k + 0.5) / dots) if dots > 1 else math.pi * 1.5
            cx, cy = 0.72 * math.cos(ang), 0.72 * math.sin(ang)
            if math.hypot(u - cx, v - cy) < 0.055:
                return light + (1,)
        if inside_polygon(u, v + 0.06, shape):
            return over((light[0], light[1], light[2], 0.95), col)
        if inside_polygon(u - 0.03, v + 0.1, shape):
            return dark + (1,)
        return col

    return shade


def pencil_shader(color):
    body = color
    dark = tuple(c * 0.7 for c in color)
    wood = (0.96, 0.84, 0.62)
    eraser = (0.98, 0.62, 0.68)
    band = (0.78, 0.78, 0.82)
    # Pencil axis from lower left (tip) to upper right (eraser).
    ax, ay = math.cos(math.pi / 4), math.sin(math.pi / 4)
    width = 0.2

    def shade(u, v):
        s = u * ax + v * ay          # along the pencil
        t = -u * ay + v * ax         # across
        if s < -0.95 or s > 0.9:
            return (0, 0, 0, 0)
        if s < -0.5:                 # sharpened tip
            half = width * (s + 0.95) / 0.45
            if abs(t) > half:
                return (0, 0, 0, 0)
            return body + (1,) if s < -0.8 else wood + (1,)
        if abs(t) > width:
            return (0, 0, 0, 0)
        if s > 0.62:
            return eraser + (1,) if s > 0.7 else band + (1,)
        stripe = dark if abs(t) > width * 0.45 else body
        return stripe + (1,)

    return shade


PATTERNS = {
    "dots": lambda x, y: (math.hypot((x % 0.5) - 0.25, (y % 0.5) - 0.25) < 0.12),
    "stripes": lambda x, y: ((x + y) % 0.5) < 0.22,
    "checker": lambda x, y: (math.floor(x / 0.4) + math.floor(y / 0.4)) % 2 == 0,
    "waves": lambda x, y: ((y + 0.12 * math.sin(x * 9)) % 0.45) < 0.18,
    "zigzag": lambda x, y: ((y + abs((x % 0.4) - 0.2)) % 0.4) < 0.15,
    "rings": lambda x, y: (math.hypot((x % 0.8) - 0.4, (y % 0.8) - 0.4) % 0.2) < 0.08,
}


def swatch_shader(pattern, fg, bg):
    test = PATTERNS[pattern]

    def shade(u, v):
        # Rounded square.
        qx, qy = max(abs(u) - 0.72, 0), max(abs(v) - 0.72, 0)
        if math.hypot(qx, qy) > 0.2:
            return (0, 0, 0, 0)
        if math.hypot(qx, qy) > 0.14:
            return tuple(c * 0.75 for c in bg) + (1,)
        return (fg if test(u + 1, v + 1) else bg) + (1,)

    return shade


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    titles = os.path.join(root, "Titles")
    icons = os.path.join(root, "ShopItems", "Icons")
    os.makedirs(titles, exist_ok=True)
    os.makedirs(icons, exist_ok=True)
    count = 10
    for rank in range(count):
        for label, size in (("Small", 64), ("Medium", 160)):
            write_png(os.path.join(titles, f"Title_{rank}_{label}.png"), size, size, render(size, avatar_shader(rank, count)))
    pencils = [(0.15, 0.15, 0.18), (0.91, 0.3, 0.28), (0.2, 0.55, 0.9), (0.25, 0.72, 0.38), (0.98, 0.75, 0.15), (0.62, 0.36, 0.85)]
    for i, color in enumerate(pencils):
        write_png(os.path.join(icons, f"Pencil_{i:02d}.png"), 128, 128, render(128, pencil_shader(color)))
    swatches = [("dots", (0.2, 0.2, 0.25), (0.95, 0.95, 0.92)), ("stripes", (0.95, 0.45, 0.5), (1.0, 0.85, 0.87)),
                ("checker", (0.25, 0.5, 0.85), (0.85, 0.92, 1.0)), ("waves", (0.2, 0.65, 0.6), (0.85, 0.97, 0.93)),
                ("zigzag", (0.95, 0.6, 0.15), (1.0, 0.93, 0.78)), ("rings", (0.55, 0.3, 0.8), (0.93, 0.87, 1.0))]
    for i, (pattern, fg, bg) in enumerate(swatches):
        write_png(os.path.join(icons, f"Texture_{i:02d}.png"), 128, 128, render(128, swatch_shader(pattern, fg, bg)))


if __name__ == "__main__":
    main()
