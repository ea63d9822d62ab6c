#!/usr/bin/env python3
"""Draws the screens' panels, buttons, bars and icons as PNG files.

    python3 tools/art/make_ui_art.py [assets-dir]

UI/Panel.png        a cream card with a soft rim, 9-sliced by the screens (border 56 px)
UI/Button_<c>.png   a candy button with a lower lip, 9-sliced (border 44 px); c: Green, Yellow,
                    Blue, Pink, Grey
UI/Round_<c>.png    a round button for one icon
UI/Bar_Back.png, UI/Bar_Fill.png, UI/Bar_Full.png   the progress bar (border 30 px)
UI/Slot.png         a shop or palette slot, 9-sliced (border 40 px)
UI/Halo.png         rays behind a reward
UI/Icon_<name>.png  white glyphs drawn over buttons: Gear, Shop, Undo, Check, Next, Ad, Gift,
                    Lock, Back, Star, Hand, and the settings' Music (a note), Sound (a speaker)
                    and Vibrate (a shaking phone)
Skeletons/RewardItem.json   the reward picture's skeleton: one skin per shop item (its icon) and
                    the pop-in "animation"
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_profile_art import render, write_png  # noqa: E402


def rounded_box(u, v, hx, hy, r):
    """Signed distance to a rounded box of half size (hx, hy) and corner radius r."""
    qx, qy = abs(u) - hx + r, abs(v) - hy + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def panel_shader(u, v):
    d = rounded_box(u, v + 0.03, 0.94, 0.91, 0.42)
    if d > 0:
        shadow = rounded_box(u, v + 0.07, 0.94, 0.91, 0.42)
        return (0.2, 0.15, 0.1, 0.3) if shadow <= 0 else (0, 0, 0, 0)
    if d > -0.06:
        return (0.86, 0.72, 0.52, 1)
    if d > -0.1:
        return (1.0, 0.97, 0.9, 1)
    return (0.99, 0.95, 0.86, 1)


def button_shader(color):
    dark = tuple(c * 0.68 for c in color)
    light = mix(color, (1, 1, 1), 0.35)

    def shade(u, v):
        d = rounded_box(u, v, 0.96, 0.9, 0.55)
        if d > 0:
            return (0, 0, 0, 0)
        face = rounded_box(u, v - 0.1, 0.96, 0.8, 0.5)
        if face > 0:
            return dark + (1,)   # the lower lip
        if face > -0.05:
            return mix(color, (0, 0, 0), 0.12) + (1,)
        if v > 0.45 and abs(u) < 0.7:
            return light + (1,)  # shine along the top
        return color + (1,)

    return shade


def round_shader(color):
    dark = tuple(c * 0.68 for c in color)
    light = mix(color, (1, 1, 1), 0.35)

    def shade(u, v):
        d = math.hypot(u, v + 0.04)
        if d > 0.94:
            return (0, 0, 0, 0)
        face = math.hypot(u, v - 0.04)
        if face > 0.86:
            return dark + (1,)
        if math.hypot(u + 0.3, v - 0.4) < 0.25:
            return light + (1,)
        return color + (1,)

    return shade


def bar_shader(color, rim):
    def shade(u, v):
        d = rounded_box(u, v, 0.97, 0.9, 0.85)
        if d > 0:
            return (0, 0, 0, 0)
        if d > -0.14:
            return rim + (1,)
        if v > 0.2:
            return mix(color, (1, 1, 1), 0.3) + (1,)
        return color + (1,)

    return shade


def slot_shader(u, v):
    d = rounded_box(u, v, 0.95, 0.95, 0.4)
    if d > 0:
        return (0, 0, 0, 0)
    if d > -0.08:
        return (0.82, 0.76, 0.68, 1)
    return (1, 1, 1, 1)


def halo_shader(u, v):
    r = math.hypot(u, v)
    if r > 1:
        return (0, 0, 0, 0)
    ray = 0.5 + 0.5 * math.cos(math.atan2(v, u) * 12)
    a = (1 - r) * (0.35 + 0.45 * ray)
    return (1.0, 0.93, 0.55, a)


def segment_dist(u, v, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - ax - dx * t, v - ay - dy * t)


def polyline(points, width):
    def test(u, v):
        return any(segment_dist(u, v, points[i], points[i + 1]) < width for i in range(len(points) - 1))

    return test


def inside(u, v, pts):
    hit = False
    for i in range(len(pts)):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % len(pts)]
        if (y1 > v) != (y2 > v) and u < (x2 - x1) * (v - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def gear(u, v):
    r, a = math.hypot(u, v), math.atan2(v, u)
    outer = 0.72 if math.cos(a * 8) > 0.2 else 0.56
    return 0.26 < r < outer


def shop(u, v):
    body = inside(u, v, [(-0.62, 0.25), (0.62, 0.25), (0.52, -0.72), (-0.52, -0.72)])
    handle = abs(math.hypot(u, v - 0.3) - 0.32) < 0.08 and v > 0.3
    hole = math.hypot(u, v + 0.2) < 0.1
    return (body and not hole) or handle


def undo(u, v):
    r, a = math.hypot(u + 0.05, v + 0.1), math.atan2(v + 0.1, u + 0.05)
    arc = abs(r - 0.5) < 0.12 and a > -0.25 * math.pi and a < math.pi
    head = inside(u, v, [(-0.9, 0.0), (-0.25, 0.0), (-0.57, -0.45)])
    return arc or head


def check(u, v):
    return polyline([(-0.6, 0.0), (-0.18, -0.45), (0.62, 0.45)], 0.15)(u, v)


def next_arrow(u, v):
    return inside(u, v, [(-0.45, 0.62), (0.62, 0.0), (-0.45, -0.62)])


def ad(u, v):
    body = rounded_box(u + 0.15, v, 0.5, 0.4, 0.12) < 0
    lens = inside(u, v, [(0.35, 0.0), (0.8, 0.35), (0.8, -0.35)])
    hole = math.hypot(u + 0.15, v) < 0.16
    return (body or lens) and not hole


def gift(u, v):
    box = rounded_box(u, v + 0.2, 0.6, 0.45, 0.08) < 0 and not abs(u) < 0.09 and not abs(v + 0.05) < 0.05
    bow = abs(math.hypot(u - 0.22, v - 0.45) - 0.16) < 0.07 or abs(math.hypot(u + 0.22, v - 0.45) - 0.16) < 0.07
    return box or bow


def lock(u, v):
    body = rounded_box(u, v + 0.25, 0.52, 0.4, 0.1) < 0 and not math.hypot(u, v + 0.2) < 0.1
    shackle = abs(math.hypot(u, v - 0.2) - 0.33) < 0.09 and v > 0.15
    return body or shackle


def back(u, v):
    return polyline([(0.25, 0.55), (-0.3, 0.0), (0.25, -0.55)], 0.16)(u, v)


def star(u, v):
    pts = []
    for i in range(10):
        ang = math.pi / 2 + math.pi * i / 5
        r = 0.8 if i % 2 == 0 else 0.36
        pts.append((r * math.cos(ang), r * math.sin(ang)))
    return inside(u, v, pts)


def hand(u, v):
    finger = rounded_box(u + 0.05, v - 0.3, 0.14, 0.5, 0.14) < 0
    palm = rounded_box(u + 0.05, v + 0.35, 0.42, 0.4, 0.2) < 0
    return finger or palm


def ellipse(u, v, cx, cy, rx, ry, turn):
    """Inside an ellipse of radii (rx, ry) around (cx, cy), turned by `turn` radians."""
    c, s = math.cos(turn), math.sin(turn)
    x, y = u - cx, v - cy
    return ((x * c + y * s) / rx) ** 2 + ((-x * s + y * c) / ry) ** 2 < 1


def music(u, v):
    # Two beamed notes: tilted heads, stems on their right, a thick beam rising to the right.
    heads = ellipse(u, v, -0.34, -0.5, 0.23, 0.16, 0.35) or ellipse(u, v, 0.42, -0.36, 0.23, 0.16, 0.35)
    stems = (-0.2 < u < -0.11 and -0.5 < v < 0.5) or (0.56 < u < 0.65 and -0.36 < v < 0.66)
    beam = inside(u, v, [(-0.2, 0.32), (0.65, 0.5), (0.65, 0.74), (-0.2, 0.56)])
    return heads or stems or beam


def sound(u, v):
    # A speaker: its box, its cone, and two sound waves in front of it.
    box = rounded_box(u + 0.55, v, 0.17, 0.2, 0.04) < 0
    cone = inside(u, v, [(-0.42, 0.2), (-0.02, 0.56), (-0.02, -0.56), (-0.42, -0.2)])
    r, a = math.hypot(u - 0.02, v), math.atan2(v, u - 0.02)
    waves = abs(a) < 0.85 and (abs(r - 0.36) < 0.07 or abs(r - 0.66) < 0.07)
    return box or cone or waves


def vibrate(u, v):
    # A phone (its frame, its screen left open, a button dot) shaking: zigzags at both sides.
    frame = rounded_box(u, v, 0.3, 0.58, 0.1) < 0 and not rounded_box(u, v + 0.04, 0.19, 0.4, 0.03) < 0
    button = math.hypot(u, v + 0.49) < 0.05
    frame = frame and not button
    zig = [(0.5, 0.36), (0.64, 0.18), (0.5, 0.0), (0.64, -0.18), (0.5, -0.36)]
    shake = polyline(zig, 0.055)(abs(u), v)
    return frame or shake


ICONS = {"Gear": gear, "Shop": shop, "Undo": undo, "Check": check, "Next": next_arrow, "Ad": ad, "Gift": gift,
         "Lock": lock, "Back": back, "Star": star, "Hand": hand, "Music": music, "Sound": sound,
         "Vibrate": vibrate}


def icon_shader(test):
    def shade(u, v):
        if test(u, v):
            return (1, 1, 1, 1)
        # A dark outline so a white glyph reads on any face.
        for du, dv in ((0.06, 0), (-0.06, 0), (0, 0.06), (0, -0.06)):
            if test(u + du, v + dv):
                return (0.2, 0.16, 0.25, 0.55)
        return (0, 0, 0, 0)

    return shade


COLORS = {"Green": (0.36, 0.78, 0.33), "Yellow": (1.0, 0.76, 0.2), "Blue": (0.3, 0.6, 0.95),
          "Pink": (0.96, 0.45, 0.62), "Grey": (0.65, 0.65, 0.7)}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    ui = os.path.join(root, "UI")
    os.makedirs(ui, exist_ok=True)

    def out(name, size, shade):
        write_png(os.path.join(ui, name + ".png"), size, size, render(size, shade))

    out("Panel", 192, panel_shader)
    for name, color in COLORS.items():
        out("Button_" + name, 128, button_shader(color))
        out("Round_" + name, 128, round_shader(color))
    out("Bar_Back", 96, bar_shader((0.85, 0.8, 0.72), (0.6, 0.5, 0.4)))
    out("Bar_Fill", 96, bar_shader((0.36, 0.78, 0.33), (0.22, 0.55, 0.2)))
    out("Bar_Full", 96, bar_shader((1.0, 0.76, 0.2), (0.8, 0.5, 0.1)))
    out("Slot", 128, slot_shader)
    out("Halo", 256, halo_shader)
    for name, test in ICONS.items():
        out("Icon_" + name, 96, icon_shader(test))
    write_reward_skeleton(root)


def write_reward_skeleton(root):
    ids = [f"Pencil_{i:02d}" for i in range(6)] + [f"Texture_{i:02d}" for i in range(6)]
    s = 2.6  # the 128 px icons shown about 330 px wide
    keys = [(0, 0.08, -20), (0.35, 1.18, 8), (0.6, 0.94, -4), (0.85, 1.04, 2), (1.1, 1.0, 0)]
    data = {"setup": {"offset": [0, 0], "rotation": 0, "scale": [s, s]}, "defaultSkin": ids[0],
            "skins": {i: {"sprite": "ShopItems/Icons/" + i} for i in ids},
            "animations": {"animation": {"keys": [{"time": t, "scale": [s * k, s * k], "rotation": r}
                                                  for t, k, r in keys]}}}
    os.makedirs(os.path.join(root, "Skeletons"), exist_ok=True)
    with open(os.path.join(root, "Skeletons", "RewardItem.json"), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
