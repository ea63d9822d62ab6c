#!/usr/bin/env python3
"""Draws every stage file into one contact sheet: segments in their first palette colour, lines
in black, overshoot paths in red and the pencil's way into each segment in blue.

    python3 tools/stages/preview.py [assets-dir] [out.png]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drawing import draw_stage  # noqa: E402
from make_stages import write_png  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    out = sys.argv[2] if len(sys.argv) > 2 else "stages.png"
    folder = os.path.join(root, "StagePrefabs")
    count = len([f for f in os.listdir(folder) if f.endswith(".json")])
    size, cols = 180, 9
    rows = (count + cols - 1) // cols
    width, height = cols * size, rows * size
    img = [[(1, 1, 1, 1)] * width for _ in range(height)]
    scale = size / 9.5

    for n in range(1, count + 1):
        with open(os.path.join(folder, f"Stage_{n}.json")) as f:
            stage = json.load(f)
        ox, oy = ((n - 1) % cols) * size, ((n - 1) // cols) * size

        def put(x, y, c):
            if 0 <= x < size and 0 <= y < size:
                img[oy + y][ox + x] = c

        draw_stage(stage, size, put, scale, (0, 0.2), line_radius=1.0, marks=True)
    write_png(out, width, height, img)


if __name__ == "__main__":
    main()
