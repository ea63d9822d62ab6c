"""Cubic bezier building blocks for the stage pictures.

A path is a list of cubic segments, each a tuple of four (x, y) points; consecutive segments
share their end and start point. Angles are in degrees, counter-clockwise from +x.
"""
import math

KAPPA_STEP = 90.0  # an arc is split into pieces of at most this many degrees


def _pt(p):
    return (float(p[0]), float(p[1]))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def on_ellipse(c, rx, ry, deg):
    t = math.radians(deg)
    return (c[0] + rx * math.cos(t), c[1] + ry * math.sin(t))


def on_circle(c, r, deg):
    return on_ellipse(c, r, r, deg)


def arc(c, rx, ry, a0, a1):
    """Elliptic arc from angle a0 to a1 (either direction)."""
    n = max(1, int(math.ceil(abs(a1 - a0) / KAPPA_STEP - 1e-9)))
    out = []
    for i in range(n):
        t0 = math.radians(a0 + (a1 - a0) * i / n)
        t1 = math.radians(a0 + (a1 - a0) * (i + 1) / n)
        k = 4.0 / 3.0 * math.tan((t1 - t0) / 4.0)
        p0 = (c[0] + rx * math.cos(t0), c[1] + ry * math.sin(t0))
        p3 = (c[0] + rx * math.cos(t1), c[1] + ry * math.sin(t1))
        d0 = (-rx * math.sin(t0), ry * math.cos(t0))
        d1 = (-rx * math.sin(t1), ry * math.cos(t1))
        out.append((p0, add(p0, mul(d0, k)), sub(p3, mul(d1, k)), p3))
    return out


def circle(c, r, start=90.0, clockwise=True):
    return arc(c, r, r, start, start - 360.0 if clockwise else start + 360.0)


def ellipse(c, rx, ry, start=90.0, clockwise=True):
    return arc(c, rx, ry, start, start - 360.0 if clockwise else start + 360.0)


def seg(p, q):
    p, q = _pt(p), _pt(q)
    d = sub(q, p)
    return [(p, add(p, mul(d, 1 / 3)), add(p, mul(d, 2 / 3)), q)]


def poly(*pts):
    out = []
    for a, b in zip(pts, pts[1:]):
        out += seg(a, b)
    return out


def polyc(*pts):
    return poly(*(list(pts) + [pts[0]]))


def smooth(*pts, tension=1.0):
    """A smooth curve through the points (Catmull-Rom turned into cubic segments)."""
    pts = [_pt(p) for p in pts]
    out = []
    n = len(pts)
    for i in range(n - 1):
        p_prev = pts[i - 1] if i > 0 else pts[i]
        p_next2 = pts[i + 2] if i + 2 < n else pts[i + 1]
        a, b = pts[i], pts[i + 1]
        c1 = add(a, mul(sub(b, p_prev), tension / 6))
        c2 = sub(b, mul(sub(p_next2, a), tension / 6))
        out.append((a, c1, c2, b))
    return out


def smoothc(*pts, tension=1.0):
    """A smooth closed curve through the points, starting and ending at the first."""
    pts = [_pt(p) for p in pts]
    n = len(pts)
    out = []
    for i in range(n):
        p_prev, a, b, p_next2 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = add(a, mul(sub(b, p_prev), tension / 6))
        c2 = sub(b, mul(sub(p_next2, a), tension / 6))
        out.append((a, c1, c2, b))
    return out


def quad(p, ctrl, q):
    """A quadratic curve as a cubic segment."""
    p, ctrl, q = _pt(p), _pt(ctrl), _pt(q)
    return [(p, add(p, mul(sub(ctrl, p), 2 / 3)), add(q, mul(sub(ctrl, q), 2 / 3)), q)]


def leaf(p, q, width):
    """A closed lens from p to q and back, `width` across its middle."""
    p, q = _pt(p), _pt(q)
    d = sub(q, p)
    length = math.hypot(*d)
    nrm = (-d[1] / length, d[0] / length)
    mid = mul(add(p, q), 0.5)
    a = add(mid, mul(nrm, width))
    b = sub(mid, mul(nrm, width))
    return quad(p, a, q) + quad(q, b, p)


def join(*paths):
    out = []
    for path in paths:
        for s in path:
            if out:
                s = (out[-1][3],) + tuple(s[1:])
            out.append(s)
    return out


def reverse(path):
    return [(s[3], s[2], s[1], s[0]) for s in reversed(path)]


def transform(path, dx=0.0, dy=0.0, sx=1.0, sy=1.0):
    return [tuple((p[0] * sx + dx, p[1] * sy + dy) for p in s) for s in path]


def mirror_x(path):
    """The path mirrored across x = 0, travelled the other way round so it stays tidy."""
    return reverse([tuple((-p[0], p[1]) for p in s) for s in path])


def star_points(c, r_out, r_in, points=5, start=90.0):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        out.append(on_circle(c, r, start + i * 180.0 / points))
    return out


def evaluate(s, t):
    u = 1 - t
    return (u * u * u * s[0][0] + 3 * u * u * t * s[1][0] + 3 * u * t * t * s[2][0] + t * t * t * s[3][0],
            u * u * u * s[0][1] + 3 * u * u * t * s[1][1] + 3 * u * t * t * s[2][1] + t * t * t * s[3][1])


def flatten(path, per_segment=24):
    pts = [path[0][0]]
    for s in path:
        for i in range(1, per_segment + 1):
            pts.append(evaluate(s, i / per_segment))
    return pts


def length(path):
    pts = flatten(path)
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:]))


def end_tangent(path):
    s = path[-1]
    for a, b in ((s[2], s[3]), (s[1], s[3]), (s[0], s[3])):
        d = sub(b, a)
        m = math.hypot(*d)
        if m > 1e-6:
            return (d[0] / m, d[1] / m)
    return (1.0, 0.0)


def bbox(paths):
    pts = [p for path in paths for p in flatten(path, 12)]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def inside(pt, loops):
    """Even-odd test against the closed flattened loops."""
    x, y = pt
    hit = False
    for loop in loops:
        for (x0, y0), (x1, y1) in zip(loop, loop[1:] + loop[:1]):
            if (y0 > y) != (y1 > y):
                xc = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                if xc > x:
                    hit = not hit
    return hit


def polyline_distance(pt, lines):
    """Distance from the point to the nearest of the open polylines."""
    best = float("inf")
    for line in lines:
        for a, b in zip(line, line[1:]):
            d = sub(b, a)
            ll = d[0] * d[0] + d[1] * d[1]
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((pt[0] - a[0]) * d[0] + (pt[1] - a[1]) * d[1]) / ll))
            q = add(a, mul(d, t))
            best = min(best, math.hypot(pt[0] - q[0], pt[1] - q[1]))
    return best


def edge_distance(pt, loops):
    return polyline_distance(pt, [loop + loop[:1] for loop in loops])


def deepest_point(loops, obstacles=(), steps=40):
    """(point, clearance): an interior point as far as can be from the edges and from the
    open polylines `obstacles`."""
    pts = [p for loop in loops for p in loop]
    x0, y0 = min(p[0] for p in pts), min(p[1] for p in pts)
    x1, y1 = max(p[0] for p in pts), max(p[1] for p in pts)
    best, best_d = None, -1.0
    for i in range(steps + 1):
        for j in range(steps + 1):
            q = (x0 + (x1 - x0) * (i + 0.5) / (steps + 1), y0 + (y1 - y0) * (j + 0.5) / (steps + 1))
            if inside(q, loops):
                d = min(edge_distance(q, loops), polyline_distance(q, obstacles))
                if d > best_d:
                    best, best_d = q, d
    return best, best_d


def split(s, t):
    """The two halves of a cubic segment at parameter t."""
    def lerp(a, b):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    p0, p1, p2, p3 = s
    a, b, c = lerp(p0, p1), lerp(p1, p2), lerp(p2, p3)
    d, e = lerp(a, b), lerp(b, c)
    f = lerp(d, e)
    return (p0, a, d, f), (f, e, c, p3)


def piece(s, t0, t1):
    """The part of a cubic segment between parameters t0 < t1."""
    if t1 < 1.0:
        s = split(s, t1)[0]
    if t0 > 0.0:
        s = split(s, t0 / t1)[1]
    return s


def clip_outside(path, occluders, steps=48, keep_inside=False):
    """The runs of `path` lying outside every occluder loop (inside one, with keep_inside), as
    separate paths.

    Used so that an outline passing behind a part drawn in front of it is not inked."""
    loops = [flatten(o, 12) for o in occluders]

    def hidden(s, t):
        p = evaluate(s, t)
        return any(inside(p, [loop]) for loop in loops) != keep_inside

    runs, current = [], []
    for s in path:
        ts = [i / steps for i in range(steps + 1)]
        flags = [hidden(s, t) for t in ts]
        start = None if flags[0] else 0.0
        for i in range(1, len(ts)):
            if flags[i] != flags[i - 1]:
                lo, hi = ts[i - 1], ts[i]
                for _ in range(30):
                    mid = (lo + hi) / 2
                    if hidden(s, mid) == flags[i - 1]:
                        lo = mid
                    else:
                        hi = mid
                edge = (lo + hi) / 2
                if flags[i]:  # leaves the visible part
                    current.append(piece(s, start, edge))
                    runs.append(current)
                    current, start = [], None
                else:
                    start = edge
        if start is not None:
            current.append(piece(s, start, 1.0) if start > 0 else s)
        elif current:
            runs.append(current)
            current = []
    if current:
        runs.append(current)
    closed = math.hypot(path[0][0][0] - path[-1][3][0], path[0][0][1] - path[-1][3][1]) < 1e-6
    if closed and len(runs) > 1 and runs[0][0][0] == path[0][0] and runs[-1][-1][3] == path[-1][3]:
        runs[0] = runs.pop() + runs[0]
    return [join(r) for r in runs if length(r) > 0.08]


def cut_away(shape, front):
    """The closed loop of `shape` less the part of it that `front` (a loop crossing its edge
    twice) covers: the shape's own edge outside `front`, closed along `front`'s edge."""
    outer = clip_outside(shape, [front])
    inner = clip_outside(front, [shape], keep_inside=True)
    assert len(outer) == 1 and len(inner) == 1, "the loops must cross exactly twice"
    outer, inner = outer[0], inner[0]
    if math.dist(outer[-1][3], inner[0][0]) > math.dist(outer[-1][3], inner[-1][3]):
        inner = reverse(inner)
    loop = join(outer, inner)
    loop[-1] = loop[-1][:3] + (outer[0][0],)
    return loop


def circle_intersections(c1, r1, c2, r2):
    d = math.hypot(c2[0] - c1[0], c2[1] - c1[1])
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r1 * r1 - a * a))
    m = (c1[0] + a * (c2[0] - c1[0]) / d, c1[1] + a * (c2[1] - c1[1]) / d)
    ox, oy = -(c2[1] - c1[1]) * h / d, (c2[0] - c1[0]) * h / d
    return (m[0] + ox, m[1] + oy), (m[0] - ox, m[1] - oy)


def angle_of(c, p):
    return math.degrees(math.atan2(p[1] - c[1], p[0] - c[0]))


def spiral(c, r0, r1, turns, start=90.0, points_per_turn=10):
    n = int(turns * points_per_turn)
    pts = []
    for i in range(n + 1):
        f = i / n
        a = start - 360.0 * turns * f
        pts.append(on_circle(c, r0 + (r1 - r0) * f, a))
    return smooth(*pts)


def drop(x, y, s=1.0):
    """A raindrop or flame: point on top, round bottom centred (x, y)."""
    top = (x, y + 0.8 * s)
    return join(quad(top, (x + 0.5 * s, y + 0.2 * s), (x + 0.4 * s, y)),
                arc((x, y), 0.4 * s, 0.4 * s, 0, -180),
                quad((x - 0.4 * s, y), (x - 0.5 * s, y + 0.2 * s), top))
