#!/usr/bin/env python3
"""Writes the game's stage content from the shape descriptions in pictures.py.

    python3 tools/stages/make_stages.py [assets-dir]

Per stage N (1..45): StagePrefabs/Stage_N.json (its lines and segments), StageDatas/Stage_N.json
(the client's order); once: StageConfig.json (level -> stage content), the client pictures
Clients/Client_NN.png and the fill textures FillTextures/Texture_01..05.png. Standard library
only; the results are committed, so only changing a picture needs this tool.
"""
import functools
import json
import math
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drawing import draw_stage, fit, hexrgb  # noqa: E402
from geometry import arc, bbox, deepest_point, end_tangent, flatten, length, seg  # noqa: E402
from pictures import PICTURES  # noqa: E402

PALETTE_SIZE = 5          # slots of the gameplay screen's palette bar
DEFAULT_CAM_SIZE = 10.95  # orthographic size of the camera at zoom 1
PICTURE_ZOOM = 0.72       # the whole picture: orthographic size 7.88
ASPECT = 1080 / 1920
LINE_SURFACE = {"center": [-0.1, 0.2], "size": [9.0, 10.0], "pixelsPerUnit": 48}
COVER_PPU = 40
FOLLOW_SPEED = 2.5
# A person's time to lift at a line's end: the pencil rests on the end point for tolerance /
# speed seconds before it runs on along the overshoot (0.6 s at the least).
LIFT_WINDOW = 0.65
MIN_LIFT_WINDOW = 0.6
RUN_OUT_SHORT = 0.03  # the run-out is this much shorter than the tolerance, so the end counts on E
DOTS_DETAIL = 0.25
OVERSHOOT = 1.5
RATIO_TO_FILL = 0.8
MIN_LINE_LENGTH = 0.3     # shorter strokes are no lines
# Where a close-up may put its segment and the pencil over it: between the palette bar (its top
# PALETTE_TOP canvas units over the safe area's bottom, the banner's strip under it) and the
# order bubble (its bottom BUBBLE_BOTTOM_GAP under the safe area's top), as the gameplay screen
# lays them out on its 1080 x 1920 canvas. Close-ups leave MARGIN_ZOOM of the room around it.
PALETTE_TOP, BUBBLE_BOTTOM_GAP = 420.0, 410.0
REFERENCE_SCREEN = (1080, 1920)
CUTOUT_DP, REFERENCE_DPI = 48.0, 440.0
SCREENS = [(1080, 1920), (1080, 2400), (1536, 2048)]
MARGIN_ZOOM = 1.12
# The pencil skins as the game draws them: tip at PENCIL_PIVOT of the picture, PENCIL_PPU
# pixels per unit, turned by PENCIL_TURN, the shadow offset and tilted either way.
PENCIL_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "PencilColorPrefab")
PENCIL_PIVOT, PENCIL_PPU, PENCIL_TURN = (0.17, 0.19), 96.0, -135.0
SHADOW_OFFSET, SHADOW_TILT = (0.08, -0.08), 13.0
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
    """(end tolerance, tracing speed) of a line: every line gives the same time to lift."""
    return r3(LIFT_WINDOW * FOLLOW_SPEED), r3(FOLLOW_SPEED)


def end_loop(path, tolerance, turn=1):
    """The run-out after a line's end: two small turns that come back to the end point, as long
    as the end tolerance. The pencil counts the end reached once it is within the tolerance of
    the path's length, and then rests on the path's last point: so it reaches the end point,
    where the end marker is drawn, just as the time to lift begins, and stays there, with no
    jump and no short cut over the line's last stretch. It traces none of the run-out."""
    end = path[-1][3]
    t = end_tangent(path)
    r = (tolerance - RUN_OUT_SHORT) / (4 * math.pi)
    n = (-t[1] * turn, t[0] * turn)
    c = (end[0] + n[0] * r, end[1] + n[1] * r)
    a0 = math.degrees(math.atan2(-n[1], -n[0]))
    return arc(c, r, r, a0, a0 + 720.0 * turn)


def inside_rect(p, margin=0.15):
    cx, cy = LINE_SURFACE["center"]
    w, h = LINE_SURFACE["size"]
    return abs(p[0] - cx) <= w / 2 - margin and abs(p[1] - cy) <= h / 2 - margin


def overshoot(path, tolerance):
    """Straight on from the line's end, or as near that as the line surface allows; always
    longer than the tolerance, so a pencil held past its time ends away from the end."""
    end = path[-1][3]
    t = end_tangent(path)
    need = tolerance + OVERSHOOT / 3
    for turn in (0, 20, -20, 40, -40, 60, -60, 90, -90, 120, -120, 150, -150, 180):
        a = math.radians(turn)
        d = (t[0] * math.cos(a) - t[1] * math.sin(a), t[0] * math.sin(a) + t[1] * math.cos(a))
        reach = max(OVERSHOOT, need)
        while reach >= need and not inside_rect((end[0] + d[0] * reach, end[1] + d[1] * reach)):
            reach -= 0.1
        if reach >= need:
            q = (end[0] + d[0] * reach, end[1] + d[1] * reach)
            return [(end, (end[0] + d[0] * reach / 3, end[1] + d[1] * reach / 3),
                     (end[0] + d[0] * reach * 2 / 3, end[1] + d[1] * reach * 2 / 3), q)]
    raise AssertionError(f"no room for an overshoot at {end}")


def turning(path):
    pts = flatten(path, 8)
    total = 0.0
    for a, b, c in zip(pts, pts[1:], pts[2:]):
        h0 = math.atan2(b[1] - a[1], b[0] - a[0])
        h1 = math.atan2(c[1] - b[1], c[0] - b[0])
        total += (h1 - h0 + math.pi) % (2 * math.pi) - math.pi
    return math.degrees(total)


def traced_path(path, tolerance):
    """The line with its run-out, turning to the side that stays on the line surface."""
    for turn in (1, -1):
        full = path + end_loop(path, tolerance, turn)
        if all(inside_rect(p, 0.05) for p in flatten(full, 8)):
            return full
    raise AssertionError(f"no room for the run-out at {path[-1][3]}")


def straight(s):
    d = (s[3][0] - s[0][0], s[3][1] - s[0][1])
    m = math.hypot(*d)
    return m > 0 and all(abs((p[0] - s[0][0]) * d[1] - (p[1] - s[0][1]) * d[0]) / m < 1e-6 for p in s[1:3])


def corner_dots(path):
    """(path, dot spacing) that put a guide dot on every corner of a closed outline of equal
    straight edges (a star, a sun's rays): the guide's dots run from 0.2 along the path, so the
    path starts 0.2 before a corner and the spacing divides the edge. Elsewhere the dots at
    each side of a sharp corner come close and read as one doubled dot."""
    edges = [math.dist(s[0], s[3]) for s in path]
    if not is_loop(path) or not all(straight(s) for s in path) or max(edges) - min(edges) > 0.01 * max(edges):
        return path, DOTS_DETAIL
    e = edges[0]
    first = path[0]
    t = 1 - 0.2 / e
    cut = (first[0][0] + (first[3][0] - first[0][0]) * t, first[0][1] + (first[3][1] - first[0][1]) * t)
    head, tail = seg(first[0], cut), seg(cut, first[3])
    return tail + path[1:] + head, e / max(1, round(e / DOTS_DETAIL))


def line_json(i, path):
    tolerance, speed = line_timing(path)
    path, dots = corner_dots(path)
    return {
        "name": f"Line_{i}",
        "path": path_json(traced_path(path, tolerance), is_loop(path)),
        "subPath": path_json(overshoot(path, tolerance), False),
        "deltaEndDistance": tolerance,
        "followSpeed": speed,
        "dotsDetail": r3(dots),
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


def read_png(path):
    """(width, height, rows of RGBA byte tuples, top row first) of an 8-bit RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind == 6 and body[12] == 0, f"{path}: not 8-bit RGBA"
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a, b, c = line[i - 4] if i >= 4 else 0, prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return width, height, rows


def rotate(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


_SKIN_POINTS = []


@functools.lru_cache(maxsize=None)
def pencil_reach(angle):
    """(x0, y0, x1, y1): how far the pencil's pictures (body and shadow) reach from its tip at a
    turn of `angle` degrees, over every skin."""
    if not _SKIN_POINTS:
        for name in sorted(os.listdir(PENCIL_DIR)):
            if not name.endswith(".png"):
                continue
            w, h, rows = read_png(os.path.join(PENCIL_DIR, name))
            for y, row in enumerate(rows):
                for x, px in enumerate(row):
                    if px[3] >= 128:
                        _SKIN_POINTS.append(((x + 0.5 - PENCIL_PIVOT[0] * w) / PENCIL_PPU,
                                             (h - y - 0.5 - PENCIL_PIVOT[1] * h) / PENCIL_PPU))
    xs, ys = [0.0], [0.0]
    for q in _SKIN_POINTS:
        body = rotate(q, PENCIL_TURN)
        for p in [body] + [(rotate(body, tilt)[0] + SHADOW_OFFSET[0], rotate(body, tilt)[1] + SHADOW_OFFSET[1])
                           for tilt in (-SHADOW_TILT, SHADOW_TILT)]:
            w = rotate(p, angle)
            xs.append(w[0])
            ys.append(w[1])
    return min(xs), min(ys), max(xs), max(ys)


def screen_view(w, h):
    """(whole view's orthographic size, free area (x0, y0, x1, y1) in pixels) of a screen, as
    the camera fit and the canvas scaler lay out the gameplay screen there."""
    rw, rh = REFERENCE_SCREEN
    taller = w * rh < h * rw
    scale = w / rw if taller else h / rh
    inset = round(CUTOUT_DP * REFERENCE_DPI * scale / 160) if h * 9 > w * 16 else 0
    view = DEFAULT_CAM_SIZE * (h * rw) / (w * rh) if taller else DEFAULT_CAM_SIZE
    return view, (0.0, PALETTE_TOP * scale, float(w), h - inset - BUBBLE_BOTTOM_GAP * scale)


def close_up(x0, y0, x1, y1, angle):
    """(camera position, zoom) that show the box, and the pencil anywhere over it, inside the
    free play area of every screen in SCREENS, as close as that allows."""
    reach = [pencil_reach(angle + turn) for turn in (-5, 0, 5)]
    x0 += min(r[0] for r in reach)
    y0 += min(r[1] for r in reach)
    x1 += max(r[2] for r in reach)
    y1 += max(r[3] for r in reach)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hw, hh = (x1 - x0) / 2 * MARGIN_ZOOM, (y1 - y0) / 2 * MARGIN_ZOOM
    for step in range(50, 101):
        zoom = step / 100
        xs, ys = [-math.inf, math.inf], [-math.inf, math.inf]
        for w, h in SCREENS:
            view, (fx0, fy0, fx1, fy1) = screen_view(w, h)
            ppu = h / (2 * zoom * view)
            xs = [max(xs[0], cx + hw - (w / 2 - fx0) / ppu), min(xs[1], cx - hw + (fx1 - w / 2) / ppu)]
            ys = [max(ys[0], cy + hh - (fy1 - h / 2) / ppu), min(ys[1], cy - hh + (h / 2 - fy0) / ppu)]
        if xs[0] <= xs[1] and ys[0] <= ys[1]:
            return [r3((xs[0] + xs[1]) / 2), r3((ys[0] + ys[1]) / 2), -10.0], zoom
    raise AssertionError(f"no close-up shows ({x0}, {y0})..({x1}, {y1}) on every screen")


def segment_json(stage, index, loops, colours, label, rng, line_points):
    x0, y0, x1, y1 = bbox(loops[:1])
    angle = 20.0
    cam_pos, zoom = close_up(x0, y0, x1, y1, angle)
    flat = [flatten(loop, 10) for loop in loops]
    # The paint-here ring (and the pencil's way in) clear of every line of the picture.
    entry, clearance = deepest_point(flat, line_points)
    assert entry is not None, f"stage {stage}: segment {label} has no inside"
    return {
        "name": f"Segment_{index + 1}",
        "label": label,
        "outline": [path_json(loop, True) for loop in loops],
        "patterns": patterns(stage, index, colours, rng),
        "pencilAppearPos": [r3(entry[0]), r3(entry[1]), 0.0],
        "pencilEulerAngle": angle,
        "praiseLocalPos": [r3((x0 + x1) / 2), r3(min(4.2, y1 + 0.4)), 0.0],
        "ratioToFill": RATIO_TO_FILL,
        "camPos": cam_pos,
        "camSize": zoom,
        "canShowAd": True,
    }, clearance


def check_lift_window(where, line, visible):
    """A person gets at least MIN_LIFT_WINDOW seconds to lift at the end, and the end marker
    (drawn at the path's last point) is where the pencil is when that time begins: the point at
    the path's length less the tolerance, where the pencil counts the end as reached."""
    tolerance, speed = line["deltaEndDistance"], line["followSpeed"]
    assert tolerance / speed >= MIN_LIFT_WINDOW, f"{where}: {tolerance / speed:.2f} s to lift"
    assert speed * 0.02 < tolerance, f"{where} steps over its end window"
    full = [tuple(map(tuple, s)) for s in line["path"]["segments"]]
    start_of_window = point_at(full, length(full) - tolerance)
    end = full[-1][3]
    assert math.dist(start_of_window, end) < 0.05, f"{where}: the end marker is not where the time to lift begins"
    assert math.dist(end, visible[-1][3]) < 1e-3, f"{where}: the end marker is off the line's end"
    sub = [tuple(map(tuple, s)) for s in line["subPath"]["segments"]]
    assert length(sub) > tolerance, f"{where}: holding on past the end never goes wrong"


def point_at(path, d):
    pts = flatten(path)
    for a, b in zip(pts, pts[1:]):
        step = math.dist(a, b)
        if d <= step:
            t = d / step if step else 0.0
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        d -= step
    return pts[-1]


def stage_json(n, name, lines, segments):
    rng = random.Random(n * 7919)
    assert 2 <= len(lines) <= 8, f"stage {n} ({name}) has {len(lines)} lines"
    assert 1 <= len(segments) <= 6, f"stage {n} ({name}) has {len(segments)} segments"
    for i, path in enumerate(lines, start=1):
        assert length(path) > MIN_LINE_LENGTH, f"stage {n} ({name}): line {i} is too short"
        for p in flatten(path, 8):
            assert inside_rect(p), f"stage {n} ({name}): line point {p} leaves the line surface"
    stage = {
        "name": name,
        "lineSurface": LINE_SURFACE,
        "coverPixelsPerUnit": COVER_PPU,
        "lines": [line_json(i + 1, p) for i, p in enumerate(lines)],
        "segments": [],
    }
    for i, (line, path) in enumerate(zip(stage["lines"], lines), start=1):
        check_lift_window(f"stage {n} ({name}): line {i}", line, corner_dots(path)[0])
    line_points = [flatten(p, 12) for p in lines]
    clearances = []
    for i, (loops, colours, label) in enumerate(segments):
        seg, clearance = segment_json(n, i, loops, colours, label, rng, line_points)
        stage["segments"].append(seg)
        clearances.append((clearance, label))
    stage_json.clearances[n] = clearances
    for seg in stage["segments"]:
        for p in seg["patterns"]:
            assert cover_contrast(p["color"]) >= MIN_COVER_CONTRAST, \
                f"stage {n} ({name}): {seg['label']} suggests {p['color']}, too close to the cover {COVER}"
    return stage


stage_json.clearances = {}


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
    tight = sorted((c, n, label) for n, cs in stage_json.clearances.items() for c, label in cs)
    print("rings nearest a line: " + ", ".join(f"stage {n} {label} {c:.2f}" for c, n, label in tight[:6]))
    with open(os.path.join(root, "StageConfig.json"), "w") as f:
        json.dump(config, f, indent=1)
        f.write("\n")
    for i, client in enumerate(CLIENTS, start=1):
        write_png(os.path.join(dirs["Clients"], f"Client_{i:02d}.png"), 160, 160, render(160, client_shader(*client)))
    for i, kind in enumerate(["stripes", "dots", "checker", "waves", "hearts"], start=1):
        write_png(os.path.join(dirs["FillTextures"], f"Texture_{i:02d}.png"), 64, 64, render(64, texture_shader(kind), 2))


if __name__ == "__main__":
    main()
