#!/usr/bin/env python3
"""Draws every stage file into one contact sheet: segments in their first palette colour, lines
in black, overshoot paths in red and the pencil's way into each segment in blue.

    python3 tools/stages/preview.py [assets-dir] [out.png]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from geometry import flatten, inside  # noqa: E402
from make_stages import hexrgb, write_png  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    out = sys.argv[2] if len(sys.argv) > 2 else "stages.png"
    folder = os.path.join(root, "StagePrefabs")
    count = len([f for f in os.listdir(folder) if f.endswith(".json")])
    size, cols = 90, 9
    rows = (count + cols - 1) // cols
    width, height = cols * size, rows * size
    img = [[(1, 1, 1, 1)] * width for _ in range(height)]
    scale = size / 9.5

    def put(x, y, c):
        if 0 <= x < width and 0 <= y < height:
            img[y][x] = c

    def path(p):
        return [tuple(map(tuple, s)) for s in p["segments"]]

    for n in range(1, count + 1):
        with open(os.path.join(folder, f"Stage_{n}.json")) as f:
            stage = json.load(f)
        ox, oy = ((n - 1) % cols) * size, ((n - 1) // cols) * size

        def px(p):
            return int(ox + size / 2 + p[0] * scale), int(oy + size / 2 - (p[1] - 0.2) * scale)

        for seg in stage["segments"]:
            loops = [flatten(path(o), 8) for o in seg["outline"]]
            colour = hexrgb(seg["patterns"][0]["color"]) + (1,)
            for y in range(size):
                for x in range(size):
                    if inside(((x - size / 2) / scale, -(y - size / 2) / scale + 0.2), loops):
                        img[oy + y][ox + x] = colour
            put(*px(seg["pencilAppearPos"]), (0, 0, 1, 1))
        for line in stage["lines"]:
            for p in flatten(path(line["path"]), 30):
                put(*px(p), (0, 0, 0, 1))
            for p in flatten(path(line["subPath"]), 10):
                put(*px(p), (1, 0, 0, 1))
    write_png(out, width, height, img)


if __name__ == "__main__":
    main()
