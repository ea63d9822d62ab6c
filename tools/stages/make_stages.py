#!/usr/bin/env python3
"""Writes the game's stage content from the shape descriptions in pictures.py.

    python3 tools/stages/make_stages.py [assets-dir]

Per stage N (1..45): StagePrefabs/Stage_N.json (its lines and segments), StageDatas/Stage_N.json
(the client's order); once: StageConfig.json (level -> stage content), the client pictures
Clients/Client_NN.png and the fill textures FillTextures/Texture_01..05.png. Standard library
only; the results are committed, so only changing a picture needs this tool.
"""
import json
import math
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drawing import draw_stage, fit, hexrgb  # noqa: E402
from geometry import bbox, deepest_point, end_tangent, flatten, length  # noqa: E402
from pictures import PICTURES  # noqa: E402

PALETTE_SIZE = 5          # slots of the gameplay screen's palette bar
DEFAULT_CAM_SIZE = 10.95  # orthographic size of the camera at zoom 1
PICTURE_ZOOM = 0.72       # the whole picture: orthographic size 7.88
ASPECT = 1080 / 1920
LINE_SURFACE = {"center": [-0.1, 0.2], "size": [9.0, 10.0], "pixelsPerUnit": 48}
COVER_PPU = 40
FOLLOW_SPEED = 2.5
END_TOLERANCE = 0.5
DOTS_DETAIL = 0.25
OVERSHOOT = 1.5
RATIO_TO_FILL = 0.8
MIN_LINE_LENGTH = 0.3     # shorter strokes are no lines
# Where a close-up may put its segment, in pixels of the 1920-high screen: above the palette
# bar (its top at 280) and below the order bubble (its bottom at 1530), as the gameplay screen
# lays them out; close-ups leave a margin of MARGIN_ZOOM around the segment.
FREE_BOTTOM, FREE_TOP, FREE_WIDTH = 300.0, 1510.0, 1000.0
SCREEN_HALF_HEIGHT = 960.0
MARGIN_ZOOM = 1.2
# The cover a segment's colour is uncovered from (StageBuilder rasterises it opaque white) and
# the least RGB distance (0..sqrt 3) a suggested colour keeps from it to be seen filling in.
COVER = "#FFFFFF"
MIN_COVER_CONTRAST = 0.3
EXTRA_COLOURS = ["#26C6DA", "#7E57C2", "#FF7043", "#9CCC65", "#FFCA28", "#EC407A", "#5C6BC0", "#8D6E63"]
TEXTURES = ["FillTextures/Texture_01", "FillTextures/Texture_02", "FillTextures/Texture_03",
            "FillTextures/Texture_04", "FillTextures/Texture_05"]
ORDERS = [
    "Could you draw me {noun}? <sprite name={order_icon}>",
    "I'd love {noun} for my wall! <sprite name={order_icon}>",
    "Please make me {noun}, with lots of colour! <sprite name={order_icon}>",
    "My little one wants {noun}. Can you help? <sprite name={order_icon}>",
    "I need {noun} for a birthday card. <sprite name={order_icon}>",
    "Today I feel like {noun}!",
]
CLIENT_COUNT = 6
ICON_SIZE = 96


def r3(v):
    return round(v, 3) + 0.0


def pt(p):
    return [r3(p[0]), r3(p[1])]


def is_loop(path):
    a, b = path[0][0], path[-1][3]
    return math.hypot(a[0] - b[0], a[1] - b[1]) < 1e-3


def path_json(path, closed=None):
    closed = is_loop(path) if closed is None else closed
    return {"closed": closed, "segments": [[pt(p) for p in s] for s in path]}


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))


def cover_contrast(colour):
    return math.dist(rgb(colour), rgb(COVER))


def line_timing(path):
    """(end tolerance, tracing speed) of a line: the end window never opens before two thirds of
    the line are traced, and holding on at the end keeps the same time to lift (2 x tolerance
    / speed, 0.4 s) on short lines as on long ones."""
    tolerance = min(END_TOLERANCE, length(path) / 3)
    return r3(tolerance), r3(FOLLOW_SPEED * tolerance / END_TOLERANCE)


def inside_rect(p, margin=0.15):
    cx, cy = LINE_SURFACE["center"]
    w, h = LINE_SURFACE["size"]
    return abs(p[0] - cx) <= w / 2 - margin and abs(p[1] - cy) <= h / 2 - margin


def overshoot(path):
    end = path[-1][3]
    d = end_tangent(path)
    reach = OVERSHOOT
    while reach > 0.2 and not inside_rect((end[0] + d[0] * reach, end[1] + d[1] * reach)):
        reach -= 0.1
    q = (end[0] + d[0] * reach, end[1] + d[1] * reach)
    return [(end, (end[0] + d[0] * reach / 3, end[1] + d[1] * reach / 3),
             (end[0] + d[0] * reach * 2 / 3, end[1] + d[1] * reach * 2 / 3), q)]


def turning(path):
    pts = flatten(path, 8)
    total = 0.0
    for a, b, c in zip(pts, pts[1:], pts[2:]):
        h0 = math.atan2(b[1] - a[1], b[0] - a[0])
        h1 = math.atan2(c[1] - b[1], c[0] - b[0])
        total += (h1 - h0 + math.pi) % (2 * math.pi) - math.pi
    return math.degrees(total)


def line_json(i, path):
    tolerance, speed = line_timing(path)
    return {
        "name": f"Line_{i}",
        "path": path_json(path),
        "subPath": path_json(overshoot(path), False),
        "deltaEndDistance": tolerance,
        "followSpeed": speed,
        "dotsDetail": DOTS_DETAIL,
        "distanceDelta": [0.3, 0.45, 0.0],
        "rotateAngle": r3(max(-30.0, min(30.0, turning(path) / 12.0))),
        "camPos": [0.0, 0.0, -10.0],
        "camSize": PICTURE_ZOOM,
    }


def patterns(stage, index, colours, rng):
    extra = rng.sample(EXTRA_COLOURS, 2)
    tex = rng.sample(TEXTURES, 2)
    out = [
        {"color": colours[0], "showHandTut": stage == 1 and index == 0},
        {"color": colours[1]},
        {"color": extra[0]},
        {"color": colours[0], "texture": tex[0], "showFreeIcon": True},
        {"color": extra[1], "texture": tex[1], "requireAd2Unlock": True},
    ]
    assert len(out) == PALETTE_SIZE
    return out


def close_up(x0, y0, x1, y1):
    """(camera position, zoom) that frame the box inside the free play area."""
    size = max((y1 - y0) * MARGIN_ZOOM * SCREEN_HALF_HEIGHT / (FREE_TOP - FREE_BOTTOM),
               (x1 - x0) * MARGIN_ZOOM * SCREEN_HALF_HEIGHT / FREE_WIDTH)
    zoom = max(0.5, min(1.0, size / DEFAULT_CAM_SIZE))  # never closer than half the picture view
    pixels_per_unit = SCREEN_HALF_HEIGHT / (zoom * DEFAULT_CAM_SIZE)
    # The box's centre goes to the free area's centre, below the screen's.
    shift = (SCREEN_HALF_HEIGHT - (FREE_BOTTOM + FREE_TOP) / 2) / pixels_per_unit
    return [r3((x0 + x1) / 2), r3((y0 + y1) / 2 + shift), -10.0], r3(zoom)


def segment_json(stage, index, loops, colours, label, rng):
    x0, y0, x1, y1 = bbox(loops[:1])
    cam_pos, zoom = close_up(x0, y0, x1, y1)
    flat = [flatten(loop, 10) for loop in loops]
    entry = deepest_point(flat)
    assert entry is not None, f"stage {stage}: segment {label} has no inside"
    return {
        "name": f"Segment_{index + 1}",
        "label": label,
        "outline": [path_json(loop, True) for loop in loops],
        "patterns": patterns(stage, index, colours, rng),
        "pencilAppearPos": [r3(entry[0]), r3(entry[1]), 0.0],
        "pencilEulerAngle": 20.0,
        "praiseLocalPos": [r3((x0 + x1) / 2), r3(min(4.2, y1 + 0.4)), 0.0],
        "ratioToFill": RATIO_TO_FILL,
        "camPos": cam_pos,
        "camSize": zoom,
        "canShowAd": True,
    }


def stage_json(n, name, lines, segments):
    rng = random.Random(n * 7919)
    assert 2 <= len(lines) <= 8, f"stage {n} ({name}) has {len(lines)} lines"
    assert 1 <= len(segments) <= 6, f"stage {n} ({name}) has {len(segments)} segments"
    for i, path in enumerate(lines, start=1):
        assert length(path) > MIN_LINE_LENGTH, f"stage {n} ({name}): line {i} is too short"
        tolerance, speed = line_timing(path)
        assert length(path) >= 2.9 * tolerance, f"stage {n} ({name}): line {i} ends where it starts to be traced"
        assert speed * 0.02 < 2 * tolerance, f"stage {n} ({name}): line {i} steps over its end window"
        for p in flatten(path, 8):
            assert inside_rect(p), f"stage {n} ({name}): line point {p} leaves the line surface"
    stage = {
        "name": name,
        "lineSurface": LINE_SURFACE,
        "coverPixelsPerUnit": COVER_PPU,
        "lines": [line_json(i + 1, p) for i, p in enumerate(lines)],
        "segments": [segment_json(n, i, loops, colours, label, rng) for i, (loops, colours, label) in enumerate(segments)],
    }
    for seg in stage["segments"]:
        for p in seg["patterns"]:
            assert cover_contrast(p["color"]) >= MIN_COVER_CONTRAST, \
                f"stage {n} ({name}): {seg['label']} suggests {p['color']}, too close to the cover {COVER}"
    return stage


# --- pictures -------------------------------------------------------------------------------

def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for c in row:
            raw.extend(max(0, min(255, int(round(v * 255)))) for v in c)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(size, shade, samples=3):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = ((x + (sx + 0.5) / samples) / size) * 2 - 1
                    v = 1 - ((y + (sy + 0.5) / samples) / size) * 2
                    c = shade(u, v)
                    acc[0] += c[0] * c[3]
                    acc[1] += c[1] * c[3]
                    acc[2] += c[2] * c[3]
                    acc[3] += c[3]
            a = acc[3] / (samples * samples)
            row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a) if acc[3] > 0 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def order_icon(stage):
    """The finished picture, coloured, on a transparent square (the order bubble's icon)."""
    img = [[(0, 0, 0, 0)] * ICON_SIZE for _ in range(ICON_SIZE)]

    def put(x, y, c):
        if 0 <= x < ICON_SIZE and 0 <= y < ICON_SIZE:
            img[y][x] = c

    scale, centre = fit(stage, ICON_SIZE)
    draw_stage(stage, ICON_SIZE, put, scale, centre, line_radius=1.2)
    return img


def client_shader(skin, hair, shirt, background, style):
    skin, hair, shirt, background = hexrgb(skin), hexrgb(hair), hexrgb(shirt), hexrgb(background)

    def shade(u, v):
        if math.hypot(u, v) > 0.98:
            return (0, 0, 0, 0)
        face = math.hypot(u / 0.52, (v - 0.12) / 0.6)
        if math.hypot(u, (v + 1.15) / 0.75) < 1.0 and v < -0.35:
            return shirt + (1,)
        if face < 1.0:
            for ex in (-0.2, 0.2):
                if math.hypot(u - ex, v - 0.2) < 0.07:
                    return (0.15, 0.12, 0.12, 1)
            mouth = math.hypot(u, v + 0.05)
            if 0.18 < mouth < 0.24 and v < -0.12:
                return (0.6, 0.2, 0.2, 1)
            hair_line = 0.42 if style == 0 else 0.36
            if v > hair_line + 0.1 * math.cos(u * 5):
                return hair + (1,)
            return skin + (1,)
        if style == 1 and math.hypot(u / 0.62, (v - 0.05) / 0.8) < 1.0 and v > -0.3:
            return hair + (1,)  # long hair around the face
        if style == 2 and math.hypot(u, v - 0.78) < 0.17:
            return hair + (1,)  # a bun
        if face < 1.12 and v > 0.2:
            return hair + (1,)
        return background + (1,)

    return shade


CLIENTS = [("#F2C9A0", "#5D4037", "#42A5F5", "#FFF59D", 0), ("#8D5524", "#212121", "#EF5350", "#C8E6C9", 1),
           ("#FFDBAC", "#F9A825", "#66BB6A", "#F8BBD0", 2), ("#C68642", "#4E342E", "#AB47BC", "#B3E5FC", 0),
           ("#E0AC69", "#B71C1C", "#FFA726", "#D1C4E9", 1), ("#F1C27D", "#9E9E9E", "#26A69A", "#FFE0B2", 2)]


def texture_shader(kind):
    ink = (1.0, 1.0, 1.0, 0.75)
    clear = (0, 0, 0, 0)

    def shade(u, v):
        x, y = (u + 1) / 2, (v + 1) / 2  # 0..1, tiles seamlessly
        if kind == "stripes":
            return ink if ((x + y) * 4) % 1.0 < 0.4 else clear
        if kind == "dots":
            cx, cy = (x * 4) % 1.0 - 0.5, (y * 4) % 1.0 - 0.5
            return ink if math.hypot(cx, cy) < 0.22 else clear
        if kind == "checker":
            return ink if (int(x * 4) + int(y * 4)) % 2 == 0 else clear
        if kind == "waves":
            return ink if abs(((y * 4 + 0.12 * math.sin(x * 2 * math.pi * 2)) % 1.0) - 0.5) < 0.15 else clear
        if kind == "hearts":
            cx, cy = ((x * 2) % 1.0 - 0.5) * 2.4, ((y * 2) % 1.0 - 0.5) * 2.4 + 0.1
            return ink if (cx * cx + cy * cy - 0.5) ** 3 - cx * cx * cy ** 3 < 0 else clear
        return clear

    return shade


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    dirs = {k: os.path.join(root, k) for k in ("StagePrefabs", "StageDatas", "Clients", "FillTextures", "OrderIcons")}
    for d in dirs.values():
        os.makedirs(d, exist_ok=True)
    assert len(PICTURES) == 45, len(PICTURES)
    names = set()
    config = {}
    for n, (name, noun, fn) in enumerate(PICTURES, start=1):
        assert name not in names, name
        names.add(name)
        lines, segments = fn()
        stage = stage_json(n, name, lines, segments)
        with open(os.path.join(dirs["StagePrefabs"], f"Stage_{n}.json"), "w") as f:
            json.dump(stage, f, separators=(",", ":"))
            f.write("\n")
        write_png(os.path.join(dirs["OrderIcons"], f"orderIcon_{n - 1}.png"), ICON_SIZE, ICON_SIZE, order_icon(stage))
        order = ORDERS[(n - 1) % len(ORDERS)].format(noun=noun, order_icon="{order_icon}")
        with open(os.path.join(dirs["StageDatas"], f"Stage_{n}.json"), "w") as f:
            json.dump({"orderText": order, "clientAva": f"Clients/Client_{(n - 1) % CLIENT_COUNT + 1:02d}"}, f, indent=1)
            f.write("\n")
        config[str(n)] = n
    with open(os.path.join(root, "StageConfig.json"), "w") as f:
        json.dump(config, f, indent=1)
        f.write("\n")
    for i, client in enumerate(CLIENTS, start=1):
        write_png(os.path.join(dirs["Clients"], f"Client_{i:02d}.png"), 160, 160, render(160, client_shader(*client)))
    for i, kind in enumerate(["stripes", "dots", "checker", "waves", "hearts"], start=1):
        write_png(os.path.join(dirs["FillTextures"], f"Texture_{i:02d}.png"), 64, 64, render(64, texture_shader(kind), 2))


if __name__ == "__main__":
    main()
