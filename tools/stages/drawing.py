"""Draws a stage file's picture into pixels: each segment filled in its first palette colour,
the lines in black on top, optionally with the overshoot paths (red) and the pencil's way into
each segment (blue)."""
import math

from geometry import bbox, flatten, inside


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def _path(p):
    return [tuple(map(tuple, s)) for s in p["segments"]]


def draw_stage(stage, size, put, scale, centre, line_radius=0.0, marks=False):
    """put(x, y, colour) for pixels 0..size-1 (top row first); `centre` (stage units) is drawn
    at the middle of the square, `scale` pixels per unit."""

    def px(p):
        return int(size / 2 + (p[0] - centre[0]) * scale), int(size / 2 - (p[1] - centre[1]) * scale)

    def unit(x, y):
        return (x + 0.5 - size / 2) / scale + centre[0], -(y + 0.5 - size / 2) / scale + centre[1]

    for seg in stage["segments"]:
        loops = [flatten(_path(o), 8) for o in seg["outline"]]
        colour = hexrgb(seg["patterns"][0]["color"]) + (1,)
        (x0, y0), (x1, y1) = px((min(p[0] for l in loops for p in l), max(p[1] for l in loops for p in l))), \
            px((max(p[0] for l in loops for p in l), min(p[1] for l in loops for p in l)))
        for y in range(max(0, y0 - 1), min(size, y1 + 2)):
            for x in range(max(0, x0 - 1), min(size, x1 + 2)):
                if inside(unit(x, y), loops):
                    put(x, y, colour)
        if marks:
            put(*px(seg["pencilAppearPos"]), (0, 0, 1, 1))
    r = int(math.ceil(line_radius))
    for line in stage["lines"]:
        for p in traced(flatten(_path(line["path"]), 30), line["deltaEndDistance"]):
            cx, cy = px(p)
            for dy in range(-r, r + 1):
                for dx in range(-r, r + 1):
                    if dx * dx + dy * dy <= line_radius * line_radius + 0.01:
                        put(cx + dx, cy + dy, (0, 0, 0, 1))
        if marks:
            for p in flatten(_path(line["subPath"]), 10):
                put(*px(p), (1, 0, 0, 1))


def traced(points, tolerance):
    """The points the pencil inks: the path up to its length less the end tolerance (the end
    counts as reached there; what lies beyond is the run-out at the end point)."""
    total = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
    out, run = points[:1], 0.0
    for a, b in zip(points, points[1:]):
        run += math.dist(a, b)
        if run > total - tolerance:
            break
        out.append(b)
    return out


def fit(stage, size, margin=4):
    """Scale and centre that fit the stage's lines into a square of `size` pixels."""
    x0, y0, x1, y1 = bbox([_path(line["path"]) for line in stage["lines"]])
    span = max(x1 - x0, y1 - y0, 1e-6)
    return (size - 2 * margin) / span, ((x0 + x1) / 2, (y0 + y1) / 2)
