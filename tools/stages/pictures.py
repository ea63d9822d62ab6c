"""The 45 stage pictures as compact shape descriptions.

Every picture returns (lines, segments): lines are open paths traced in order; segments are
(loops, colours, label) coloured in order, loops[0] the outline and any further loops holes,
colours the natural colour first. Pictures sit inside x, y in [-3.5, 3.5] (a little more at the
top), the camera's view at the default zoom.
"""
import math

from geometry import (arc, circle, circle_intersections, angle_of, clip_outside, cut_away, drop, ellipse, join, leaf,
                      mirror_x, on_circle, poly, polyc, quad, reverse, seg, smooth, smoothc, spiral, star_points,
                      transform)

PICTURES = []


def picture(name, noun):
    def deco(fn):
        PICTURES.append((name, noun, fn))
        return fn
    return deco


RED, ORANGE, YELLOW, GREEN, DARK_GREEN = "#E53935", "#FB8C00", "#FDD835", "#43A047", "#2E7D32"
BLUE, SKY, PURPLE, PINK, BROWN = "#1E88E5", "#81D4FA", "#8E24AA", "#F48FB1", "#8D6E63"
# Pale shades stay far enough from the white cover to be seen filling in.
GREY, PALE, CREAM, TAN, DARK = "#9E9E9E", "#B0BEC5", "#FFE0A0", "#D7A86E", "#455A64"


@picture("Apple", "a shiny apple")
def apple():
    body = smoothc((0, 2.0), (1.3, 2.8), (2.8, 2.1), (3.1, 0.2), (2.3, -2.2), (1.0, -3.0), (0, -2.6),
                   (-1.0, -3.0), (-2.3, -2.2), (-3.1, 0.2), (-2.8, 2.1), (-1.3, 2.8))
    stem = smooth((0, 2.0), (0.15, 2.8), (0.45, 3.5))
    lf = leaf((0.3, 3.0), (1.9, 3.55), 0.45)
    shine = smooth((-2.2, 0.6), (-2.05, 1.4), (-1.5, 2.0))
    return [body, stem, lf, shine], [([body], [RED, GREEN], "body"), ([lf], [GREEN, DARK_GREEN], "leaf")]


@picture("Fish", "a little fish")
def fish():
    body = smoothc((-3.2, 0.0), (-2.0, 1.5), (0.2, 1.8), (2.0, 0.0), (0.2, -1.8), (-2.0, -1.5))
    tail = polyc((2.0, 0.0), (3.4, 1.4), (3.0, 0.0), (3.4, -1.4))
    fin = polyc((-0.7, 1.7), (0.3, 2.7), (1.0, 1.45))
    eye = circle((-1.9, 0.45), 0.3)
    gill = arc((-1.6, 0.0), 0.8, 1.1, 60, -60)
    fin_line = clip_outside(fin, [body])
    # The fin shows only outside the body, which lies in front of it.
    return [body, tail] + fin_line + [eye, gill], [
        ([body], [ORANGE, BLUE], "body"), ([tail], [YELLOW, RED], "tail"),
        ([cut_away(fin, body)], [YELLOW, PINK], "fin")]


@picture("Cat", "a cat face")
def cat():
    c, r = (0, -0.4), 2.6
    head = circle(c, r)
    ear_l = poly(on_circle(c, r, 150), (-2.2, 3.2), on_circle(c, r, 108))
    ear_r = mirror_x(ear_l)
    eye_l = ellipse((-0.95, 0.2), 0.35, 0.5)
    eye_r = ellipse((0.95, 0.2), 0.35, 0.5)
    nose = polyc((-0.3, -0.7), (0.3, -0.7), (0, -1.1))
    # Down from the nose, then a curl to each side.
    mouth = join(seg((0, -1.1), (0, -1.4)), smooth((0, -1.4), (0.38, -1.62), (0.78, -1.32)))
    mouth_l = smooth((0, -1.4), (-0.38, -1.62), (-0.78, -1.32))
    ear_l_loop = join(ear_l, arc(c, r, r, 108, 150))
    ear_r_loop = join(ear_r, arc(c, r, r, 30, 72))
    return [head, ear_l, ear_r, eye_l, eye_r, nose, mouth, mouth_l], [
        ([head], [ORANGE, GREY], "head"), ([ear_l_loop], [PINK, ORANGE], "left ear"),
        ([ear_r_loop], [PINK, ORANGE], "right ear"), ([nose], [PINK, RED], "nose")]


@picture("House", "a cosy house")
def house():
    roof = polyc((-3.2, 0.6), (0, 3.4), (3.2, 0.6))
    walls = poly((-2.6, 0.6), (-2.6, -3.2), (2.6, -3.2), (2.6, 0.6))
    door = poly((-0.6, -3.2), (-0.6, -1.2), (0.6, -1.2), (0.6, -3.2))
    win_r = polyc((1.0, -0.9), (2.0, -0.9), (2.0, 0.1), (1.0, 0.1))
    win_l = polyc((-2.0, -0.9), (-1.0, -0.9), (-1.0, 0.1), (-2.0, 0.1))
    chimney = poly((1.6, 2.0), (1.6, 3.0), (2.3, 3.0), (2.3, 1.3875))
    return [roof, walls, door, win_l, win_r, chimney], [
        ([roof], [RED, BROWN], "roof"),
        ([polyc((-2.6, 0.6), (-2.6, -3.2), (2.6, -3.2), (2.6, 0.6))], [CREAM, SKY], "walls"),
        ([polyc((-0.6, -3.2), (-0.6, -1.2), (0.6, -1.2), (0.6, -3.2))], [BROWN, GREEN], "door"),
        ([win_l], [SKY, YELLOW], "left window"), ([win_r], [SKY, YELLOW], "right window"),
        ([polyc((1.6, 2.0), (1.6, 3.0), (2.3, 3.0), (2.3, 1.3875))], [BROWN, GREY], "chimney")]


@picture("Cup", "a warm cup of cocoa")
def cup():
    body = join(poly((-2.2, 2.0), (-1.9, -1.6)), quad((-1.9, -1.6), (-1.9, -2.4), (-1.1, -2.4)),
                poly((-1.1, -2.4), (1.1, -2.4)), quad((1.1, -2.4), (1.9, -2.4), (1.9, -1.6)), poly((1.9, -1.6), (2.2, 2.0)))
    rim = ellipse((0, 2.0), 2.2, 0.45, start=180)
    outer = smooth((2.06, 0.9), (3.1, 1.0), (3.4, -0.2), (1.98, -1.0))
    inner = smooth((2.02, 0.45), (2.7, 0.4), (2.75, -0.3), (1.99, -0.5))
    handle = join(outer, seg((1.98, -1.0), (1.99, -0.5)), reverse(inner), seg((2.02, 0.45), (2.06, 0.9)))
    steam_l = smooth((-0.7, 2.7), (-0.4, 3.1), (-0.7, 3.5), (-0.4, 3.9))
    steam_r = smooth((0.5, 2.7), (0.8, 3.1), (0.5, 3.5), (0.8, 3.9))
    cup_loop = join(body, arc((0, 2.0), 2.2, 0.45, 0, -180))
    return [rim, body, outer, inner, steam_l, steam_r], [
        ([cup_loop], [SKY, RED], "cup"), ([rim], [BROWN, CREAM], "cocoa"), ([handle], [SKY, RED], "handle")]


@picture("Sun", "a smiling sun")
def sun():
    rays = polyc(*star_points((0, 0), 3.3, 2.1, points=10))
    disc = circle((0, 0), 1.7)
    eye_l = circle((-0.6, 0.45), 0.22)
    eye_r = circle((0.6, 0.45), 0.22)
    smile = arc((0, 0.1), 0.9, 0.85, -30, -150)
    return [rays, disc, eye_l, eye_r, smile], [([rays, disc], [ORANGE, RED], "rays"), ([disc], [YELLOW, ORANGE], "face")]


@picture("Tree", "an apple tree")
def tree():
    crown = smoothc((0, 3.6), (1.4, 3.2), (2.6, 2.2), (2.9, 0.8), (2.2, -0.4), (0.9, -0.6), (0, -0.35),
                    (-0.9, -0.6), (-2.2, -0.4), (-2.9, 0.8), (-2.6, 2.2), (-1.4, 3.2))
    trunk_loop = polyc((-0.55, -0.2), (-0.65, -3.2), (0.65, -3.2), (0.55, -0.2))
    trunk = clip_outside(poly((-0.55, -0.2), (-0.65, -3.2), (0.65, -3.2), (0.55, -0.2)), [crown])
    apples = [circle((-1.2, 1.4), 0.35), circle((1.1, 0.6), 0.35), circle((0.3, 2.3), 0.35)]
    ground = smooth((-3.3, -3.3), (0, -3.1), (3.3, -3.3))
    return [crown] + trunk + apples + [ground], [
        ([trunk_loop], [BROWN, TAN], "trunk"), ([crown], [GREEN, DARK_GREEN], "leaves")] + [
        ([a], [RED, YELLOW], "apple") for a in apples]


@picture("Boat", "a sailing boat")
def boat():
    hull = polyc((-3.2, -1.0), (3.2, -1.0), (2.2, -2.6), (-2.2, -2.6))
    mast = poly((0, -1.0), (0, 3.4))
    sail_r = polyc((0.25, 2.6), (0.25, -0.6), (2.8, -0.6))
    sail_l = polyc((-0.25, 2.2), (-0.25, -0.6), (-2.3, -0.6))
    flag = polyc((0, 3.4), (-1.0, 3.15), (0, 2.9))
    waves = smooth((-3.4, -3.0), (-2.5, -2.8), (-1.7, -3.1), (-0.8, -2.8), (0, -3.1), (0.8, -2.8), (1.7, -3.1),
                   (2.5, -2.8), (3.4, -3.0))
    return [hull, mast, sail_r, sail_l, flag, waves], [
        ([hull], [BROWN, BLUE], "hull"), ([sail_r], [PALE, YELLOW], "big sail"),
        ([sail_l], [RED, PALE], "small sail"), ([flag], [RED, BLUE], "flag")]


@picture("Star", "a happy star")
def star():
    body = polyc(*star_points((0, -0.2), 3.4, 1.45))
    eye_l = arc((-0.55, 0.0), 0.25, 0.25, 0, 180)
    eye_r = arc((0.55, 0.0), 0.25, 0.25, 0, 180)
    smile = arc((0, -0.5), 0.6, 0.45, -20, -160)
    return [body, eye_l, eye_r, smile], [([body], [YELLOW, ORANGE], "star")]


def heart_path(s=1.0, dx=0.0, dy=0.0):
    h = [((0, 1.6), (0, 3.4), (-3.4, 3.4), (-3.4, 1.0)), ((-3.4, 1.0), (-3.4, -0.8), (-0.8, -1.8), (0, -3.2)),
         ((0, -3.2), (0.8, -1.8), (3.4, -0.8), (3.4, 1.0)), ((3.4, 1.0), (3.4, 3.4), (0, 3.4), (0, 1.6))]
    return transform(h, dx, dy, s, s)


@picture("Heart", "a big heart")
def heart():
    outer = heart_path(1.0, 0, -0.1)
    inner = heart_path(0.45, 0, 0.15)
    shine = smooth((-2.5, 1.1), (-2.3, 1.9), (-1.7, 2.3))
    return [outer, inner, shine], [([outer, inner], [RED, PINK], "heart"), ([inner], [PINK, PURPLE], "small heart")]


@picture("IceCream", "an ice cream cone")
def ice_cream():
    cone = polyc((-1.7, -0.3), (1.7, -0.3), (0, -3.6))
    s1, s2, cherry = circle((0, 0.5), 1.75), circle((0, 2.4), 1.25), circle((0.2, 3.95), 0.4)
    cone_line = clip_outside(poly((-1.7, -0.3), (0, -3.6), (1.7, -0.3)), [s1])
    waffle = clip_outside(poly((-0.9, -0.3), (0.45, -2.7)), [s1]) + clip_outside(poly((0.9, -0.3), (-0.45, -2.7)), [s1])
    return cone_line + waffle + clip_outside(s1, [s2]) + clip_outside(s2, [cherry]) + [cherry], [
        ([cone], [TAN, BROWN], "cone"), ([s1], [PINK, CREAM], "bottom scoop"),
        ([s2], [CREAM, BROWN], "top scoop"), ([cherry], [RED, PINK], "cherry")]


@picture("Car", "a red car")
def car():
    wl, wr = (-1.9, -1.5), (1.9, -1.5)
    body = join(poly((-3.4, -1.2), (-3.4, -0.2)), quad((-3.4, -0.2), (-3.3, 0.4), (-2.4, 0.5)),
                poly((-2.4, 0.5), (-1.5, 0.6), (-0.9, 1.9), (1.2, 1.9), (2.0, 0.6), (3.0, 0.4)),
                quad((3.0, 0.4), (3.4, 0.3), (3.4, -0.3)), poly((3.4, -0.3), (3.4, -1.2), (2.854, -1.2)),
                arc(wr, 1.0, 1.0, 17.4576, 162.5424), poly((0.946, -1.2), (-0.946, -1.2)),
                arc(wl, 1.0, 1.0, 17.4576, 162.5424), poly((-2.854, -1.2), (-3.4, -1.2)))
    window = polyc((-1.1, 0.7), (-0.7, 1.6), (1.0, 1.6), (1.6, 0.7))
    wheel_l, wheel_r = circle(wl, 0.8), circle(wr, 0.8)
    hub_l, hub_r = circle(wl, 0.3), circle(wr, 0.3)
    return [body, window, wheel_l, wheel_r, hub_l, hub_r], [
        ([body, window], [RED, BLUE], "body"), ([window], [SKY, PALE], "window"),
        ([wheel_l, hub_l], [DARK, GREY], "front wheel"), ([wheel_r, hub_r], [DARK, GREY], "back wheel")]


@picture("Flower", "a bright flower")
def flower():
    c, rc = (0, 1.2), 0.85
    petals = [leaf(on_circle(c, rc, 90 + 72 * k), on_circle(c, 2.6, 90 + 72 * k), 0.75) for k in range(5)]
    centre = circle(c, rc)
    stem = smooth((0, 0.35), (0.2, -1.2), (-0.1, -3.4))
    lf = leaf((0.05, -2.0), (1.6, -1.3), 0.45)
    return petals + [centre, stem, lf], [([p], [PINK, PURPLE], "petal") for p in petals] + [
        ([centre], [YELLOW, ORANGE], "centre")]


@picture("Mushroom", "a spotted mushroom")
def mushroom():
    cap = join(arc((0, 0.4), 3.2, 2.8, 180, 0), quad((3.2, 0.4), (0, -0.4), (-3.2, 0.4)))
    stem_line = join(smooth((-1.0, 0.04), (-1.2, -2.0), (-0.9, -3.2)), poly((-0.9, -3.2), (0.9, -3.2)),
                     smooth((0.9, -3.2), (1.2, -2.0), (1.0, 0.04)))
    stem = join(stem_line, seg((1.0, 0.04), (-1.0, 0.04)))
    spots = [circle((-1.5, 1.6), 0.5), circle((0.6, 2.3), 0.6), circle((1.8, 1.0), 0.45)]
    return [cap, stem_line] + spots, [([cap] + spots, [RED, BROWN], "cap"), ([stem], [CREAM, TAN], "stem")] + [
        ([s], [PALE, YELLOW], "spot") for s in spots]


@picture("Balloon", "a party balloon")
def balloon():
    body = smoothc((0, 3.8), (2.1, 2.8), (2.4, 0.8), (1.2, -1.0), (0, -1.5), (-1.2, -1.0), (-2.4, 0.8), (-2.1, 2.8))
    knot = polyc((0, -1.5), (0.35, -1.95), (-0.35, -1.95))
    string = smooth((0, -1.95), (0.4, -2.6), (-0.3, -3.2), (0.2, -3.8))
    shine = smooth((-1.5, 1.8), (-1.3, 2.5), (-0.8, 2.9))
    return [body, knot, string, shine], [([body], [BLUE, RED], "balloon"), ([knot], [BLUE, RED], "knot")]


@picture("Moon", "the moon and stars")
def moon():
    c1, r1, c2, r2 = (-0.4, 0.0), 3.0, (0.9, 0.7), 2.6
    p, q = circle_intersections(c1, r1, c2, r2)

    def arc_between(c, r, a, b, keep):
        # the one of the two arcs from a to b whose middle passes `keep`
        for end in (b, b + 360, b - 360):
            if abs(end - a) < 360 and keep(on_circle(c, r, (a + end) / 2)):
                return arc(c, r, r, a, end)
        raise ValueError("no arc")
    outer = arc_between(c1, r1, angle_of(c1, p), angle_of(c1, q),
                        lambda m: math.hypot(m[0] - c2[0], m[1] - c2[1]) > r2)
    inner = arc_between(c2, r2, angle_of(c2, q), angle_of(c2, p),
                        lambda m: math.hypot(m[0] - c1[0], m[1] - c1[1]) < r1)
    crescent = join(outer, inner)
    s1 = polyc(*star_points((2.4, 2.7), 0.7, 0.3))
    s2 = polyc(*star_points((2.7, -2.0), 0.55, 0.23))
    return [outer, inner, s1, s2], [([crescent], [YELLOW, CREAM], "moon"), ([s1], [YELLOW, ORANGE], "big star"),
                                    ([s2], [YELLOW, ORANGE], "small star")]


@picture("Umbrella", "a rainy-day umbrella")
def umbrella():
    c = (0, 0.5)
    top = (0, 3.4)
    sc = [arc((2.2, 0.5), 1.1, 0.6, 0, 180), arc((0, 0.5), 1.1, 0.6, 0, 180), arc((-2.2, 0.5), 1.1, 0.6, 0, 180)]
    canopy = join(arc(c, 3.3, 2.9, 180, 0), sc[0], sc[1], sc[2])
    rib_l = quad(top, (-0.9, 2.0), (-1.1, 0.5))
    rib_r = quad(top, (0.9, 2.0), (1.1, 0.5))
    handle = join(poly((0, 1.1), (0, -2.6)), arc((-0.5, -2.6), 0.5, 0.5, 0, -180))
    tip = poly((0, 3.4), (0, 3.9))
    left = join(arc(c, 3.3, 2.9, 180, 90), rib_l, sc[2])
    middle = join(rib_l, reverse(sc[1]), reverse(rib_r))
    right = join(arc(c, 3.3, 2.9, 0, 90), rib_r, reverse(sc[0]))
    return [canopy, rib_l, rib_r, handle, tip], [
        ([left], [PURPLE, BLUE], "left panel"), ([middle], [YELLOW, PINK], "middle panel"),
        ([right], [PURPLE, BLUE], "right panel")]


@picture("Cherries", "a pair of cherries")
def cherries():
    c1, c2 = circle((-1.3, -1.6), 1.2), circle((1.4, -1.2), 1.2)
    st1 = smooth((-1.3, -0.4), (-0.8, 1.3), (0.3, 3.0))
    st2 = smooth((1.4, 0.0), (1.0, 1.5), (0.3, 3.0))
    lf = leaf((0.3, 3.0), (2.2, 3.4), 0.5)
    return [c1, c2, st1, st2, lf], [([c1], [RED, PURPLE], "left cherry"), ([c2], [RED, PURPLE], "right cherry"),
                                    ([lf], [GREEN, DARK_GREEN], "leaf")]


@picture("Pear", "a juicy pear")
def pear():
    body = smoothc((0, 3.0), (0.9, 2.4), (1.2, 1.0), (2.4, -0.8), (2.2, -2.6), (0, -3.4), (-2.2, -2.6), (-2.4, -0.8),
                   (-1.2, 1.0), (-0.9, 2.4))
    stem = smooth((0, 3.0), (0.1, 3.5), (0.5, 3.9))
    lf = leaf((0.15, 3.45), (-1.4, 3.8), 0.35)
    return [body, stem, lf], [([body], ["#C0CA33", YELLOW], "pear"), ([lf], [GREEN, DARK_GREEN], "leaf")]


@picture("Lollipop", "a swirly lollipop")
def lollipop():
    candy = circle((0, 1.3), 2.2)
    swirl = spiral((0, 1.3), 1.8, 0.25, 2.25)
    stick_line = poly((-0.25, -0.886), (-0.25, -3.6), (0.25, -3.6), (0.25, -0.886))
    stick = polyc((-0.25, -0.886), (-0.25, -3.6), (0.25, -3.6), (0.25, -0.886))
    return [candy, swirl, stick_line], [([candy], [PINK, PURPLE], "candy"), ([stick], [PALE, SKY], "stick")]


@picture("Snowman", "a jolly snowman")
def snowman():
    bottom, middle, head = circle((0, -2.1), 1.5), circle((0, 0.45), 1.05), circle((0, 2.25), 0.75)
    hat = polyc((-0.9, 3.0), (0.9, 3.0), (0.9, 3.2), (0.55, 3.2), (0.55, 4.0), (-0.55, 4.0), (-0.55, 3.2), (-0.9, 3.2))
    arm_l = poly((-1.0, 0.7), (-2.4, 1.7))
    arm_r = poly((1.0, 0.7), (2.4, 1.7))
    nose = polyc((0, 2.3), (0.65, 2.15), (0, 2.05))
    return [bottom, middle, head, hat, arm_l, arm_r, nose], [
        ([bottom], [PALE, SKY], "bottom"), ([middle], [PALE, SKY], "middle"), ([head], [PALE, SKY], "head"),
        ([hat], [DARK, RED], "hat"), ([nose], [ORANGE, RED], "nose")]


@picture("Cupcake", "a cupcake with a cherry")
def cupcake():
    wrapper = polyc((-2.2, -0.5), (2.2, -0.5), (1.6, -3.3), (-1.6, -3.3))
    top = smooth((2.5, -0.5), (2.8, 0.4), (2.0, 1.1), (1.8, 1.9), (0.8, 2.4), (0, 3.1), (-0.8, 2.4), (-1.8, 1.9),
                 (-2.0, 1.1), (-2.8, 0.4), (-2.5, -0.5))
    frosting = join(seg((-2.5, -0.5), (2.5, -0.5)), top)
    cherry = circle((0, 3.6), 0.5)
    return [poly((-2.2, -0.5), (-1.6, -3.3), (1.6, -3.3), (2.2, -0.5)), poly((-0.7, -0.5), (-0.5, -3.3)),
            poly((0.7, -0.5), (0.5, -3.3)), join(top, seg((-2.5, -0.5), (2.5, -0.5))), cherry], [
        ([wrapper], [SKY, PINK], "wrapper"), ([frosting], [PINK, CREAM], "frosting"), ([cherry], [RED, PINK], "cherry")]


@picture("Bell", "a golden bell")
def bell():
    side = smooth((-2.8, -1.8), (-2.3, -1.2), (-2.0, 1.2), (-1.2, 2.6), (0, 2.9), (1.2, 2.6), (2.0, 1.2), (2.3, -1.2),
                  (2.8, -1.8))
    body = join(side, seg((2.8, -1.8), (-2.8, -1.8)))
    lip = polyc((-3.0, -1.8), (3.0, -1.8), (3.0, -2.3), (-3.0, -2.3))
    clapper = circle((0, -2.8), 0.5)
    loop = circle((0, 3.35), 0.45, start=-90)
    return [side, lip, clapper, loop], [([body], [YELLOW, ORANGE], "bell"), ([lip], [ORANGE, RED], "rim"),
                                       ([clapper], [BROWN, DARK], "clapper"), ([loop], [ORANGE, YELLOW], "loop")]


@picture("Rocket", "a rocket to the stars")
def rocket():
    body = join(smooth((-1.1, -2.0), (-1.3, 0.5), (-0.8, 2.6), (0, 3.8)), smooth((0, 3.8), (0.8, 2.6), (1.3, 0.5), (1.1, -2.0)),
                seg((1.1, -2.0), (-1.1, -2.0)))
    window = circle((0, 1.0), 0.55)
    fin_l_line = poly((-1.22, -0.6), (-2.3, -2.4), (-1.1, -2.0))
    fin_l = join(fin_l_line, seg((-1.1, -2.0), (-1.22, -0.6)))
    fin_r_line = mirror_x(fin_l_line)
    fin_r = mirror_x(fin_l)
    flame_line = join(smooth((-0.8, -2.0), (-0.6, -2.9), (0, -3.8)), smooth((0, -3.8), (0.6, -2.9), (0.8, -2.0)))
    flame = join(flame_line, seg((0.8, -2.0), (-0.8, -2.0)))
    return [body, window, fin_l_line, fin_r_line, flame_line], [
        ([body, window], [PALE, SKY], "body"), ([window], [SKY, BLUE], "window"), ([fin_l], [RED, BLUE], "left fin"),
        ([fin_r], [RED, BLUE], "right fin"), ([flame], [ORANGE, YELLOW], "flame")]


@picture("Kite", "a kite in the wind")
def kite():
    t, r, b, l, c = (0, 3.4), (2.2, 1.0), (0, -2.0), (-2.2, 1.0), (0, 1.0)
    tail = smooth(b, (0.6, -2.6), (-0.4, -3.1), (0.5, -3.7))
    return [polyc(t, r, b, l), poly(t, b), poly(l, r), tail], [
        ([polyc(t, r, c)], [RED, YELLOW], "top right"), ([polyc(r, b, c)], [YELLOW, RED], "bottom right"),
        ([polyc(b, l, c)], [RED, YELLOW], "bottom left"), ([polyc(l, t, c)], [YELLOW, RED], "top left")]


@picture("Butterfly", "a butterfly")
def butterfly():
    body = ellipse((0, 0), 0.35, 2.2)
    up_r = smoothc((0.35, 0.5), (1.4, 2.6), (3.1, 3.1), (3.4, 1.5), (2.2, 0.2))
    low_r = smoothc((0.35, -0.4), (2.2, -0.5), (2.9, -1.8), (2.0, -2.9), (0.8, -2.2))
    up_l, low_l = mirror_x(up_r), mirror_x(low_r)
    ant_l = smooth((-0.1, 2.15), (-0.5, 3.0), (-1.1, 3.5))
    ant_r = mirror_x(ant_l)
    return [body, up_l, up_r, low_l, low_r, ant_l, ant_r], [
        ([up_l], [PURPLE, BLUE], "top left wing"), ([up_r], [PURPLE, BLUE], "top right wing"),
        ([low_l], [PINK, YELLOW], "bottom left wing"), ([low_r], [PINK, YELLOW], "bottom right wing"),
        ([body], [DARK, BROWN], "body")]


@picture("Watermelon", "a slice of watermelon")
def watermelon():
    c = (0, 1.0)
    outer = join(arc(c, 3.4, 3.4, 0, -180), seg((-3.4, 1.0), (3.4, 1.0)))
    inner_arc = arc(c, 2.8, 2.8, 0, -180)
    inner = join(inner_arc, seg((-2.8, 1.0), (2.8, 1.0)))
    seeds = [leaf((-1.2, 0.2), (-1.0, -0.35), 0.15), leaf((0, -0.6), (0.15, -1.15), 0.15), leaf((1.3, 0.1), (1.1, -0.45), 0.15)]
    return [outer, inner_arc] + seeds, [([inner] + seeds, [RED, PINK], "flesh"), ([outer, inner], [GREEN, DARK_GREEN], "rind")]


@picture("Cloud", "a rain cloud")
def cloud():
    body = smoothc((-2.8, 0.6), (-2.6, 1.6), (-1.6, 2.0), (-0.9, 2.9), (0.4, 3.1), (1.3, 2.4), (2.4, 2.5), (3.1, 1.6),
                   (2.8, 0.6), (1.6, 0.3), (0, 0.4), (-1.6, 0.3))
    drops = [drop(-1.6, -1.4), drop(0, -2.4), drop(1.6, -1.4)]
    return [body] + drops, [([body], [GREY, SKY], "cloud")] + [([d], [BLUE, SKY], "drop") for d in drops]


@picture("LightBulb", "a bright idea")
def light_bulb():
    glass = join(smooth((-0.8, -0.9), (-0.9, 0.0), (-1.9, 1.1), (-2.1, 2.2)), arc((0, 2.2), 2.1, 1.5, 180, 0),
                 smooth((2.1, 2.2), (1.9, 1.1), (0.9, 0.0), (0.8, -0.9)))
    base = polyc((-0.8, -0.9), (0.8, -0.9), (0.8, -2.4), (-0.8, -2.4))
    tip_line = poly((-0.4, -2.4), (0, -2.9), (0.4, -2.4))
    tip = polyc((-0.4, -2.4), (0, -2.9), (0.4, -2.4))
    filament = smooth((-0.4, -0.9), (-0.4, 0.8), (-0.2, 1.3), (0, 0.9), (0.2, 1.3), (0.4, 0.8), (0.4, -0.9))
    return [glass, base, poly((-0.8, -1.4), (0.8, -1.4)), poly((-0.8, -1.9), (0.8, -1.9)), tip_line, filament], [
        ([join(glass, seg((0.8, -0.9), (-0.8, -0.9)))], [YELLOW, CREAM], "glass"), ([base], [GREY, DARK], "base"),
        ([tip], [DARK, GREY], "tip")]


@picture("Key", "an old key")
def key():
    ring, hole = circle((-1.6, 0.5), 1.5), circle((-1.6, 0.5), 0.55)
    shaft_line = poly((-0.13, 0.8), (3.3, 0.8), (3.3, 0.2), (3.0, 0.2), (3.0, -0.6), (2.5, -0.6), (2.5, 0.2), (2.0, 0.2),
                      (2.0, -0.4), (1.5, -0.4), (1.5, 0.2), (-0.13, 0.2))
    shaft = join(shaft_line, seg((-0.13, 0.2), (-0.13, 0.8)))
    return [ring, hole, shaft_line], [([ring, hole], [YELLOW, ORANGE], "bow"), ([shaft], [YELLOW, ORANGE], "blade")]


@picture("HotAirBalloon", "a hot-air balloon")
def hot_air_balloon():
    right = smooth((0, 3.9), (2.3, 3.2), (2.9, 1.5), (2.0, -0.3), (0.9, -1.0))
    left = mirror_x(right)  # from (-0.9, -1.0) up to the top
    envelope = join(right, seg((0.9, -1.0), (-0.9, -1.0)), left)
    stripe_r = smooth((0, 3.9), (1.0, 2.0), (0.5, -1.0))
    stripe_l = smooth((0, 3.9), (-1.0, 2.0), (-0.5, -1.0))
    basket = polyc((-0.8, -2.3), (0.8, -2.3), (0.6, -3.4), (-0.6, -3.4))
    return [envelope, stripe_l, stripe_r, poly((-0.9, -1.0), (-0.7, -2.3)), poly((0.9, -1.0), (0.7, -2.3)), basket], [
        ([join(stripe_l, seg((-0.5, -1.0), (-0.9, -1.0)), left)], [RED, BLUE], "left panel"),
        ([join(stripe_r, seg((0.5, -1.0), (-0.5, -1.0)), reverse(stripe_l))], [YELLOW, ORANGE], "middle panel"),
        ([join(right, seg((0.9, -1.0), (0.5, -1.0)), reverse(stripe_r))], [RED, BLUE], "right panel"),
        ([basket], [BROWN, TAN], "basket")]


@picture("Pumpkin", "a round pumpkin")
def pumpkin():
    left, right, mid = ellipse((-1.2, -0.5), 1.8, 2.2), ellipse((1.2, -0.5), 1.8, 2.2), ellipse((0, -0.5), 1.4, 2.5)
    stem_line = poly((-0.3, 1.9), (-0.35, 3.0), (0.35, 3.1), (0.3, 1.9))
    stem = join(stem_line, seg((0.3, 1.9), (-0.3, 1.9)))
    curl = smooth((0.35, 2.8), (1.0, 3.3), (1.5, 2.9))
    return clip_outside(left, [mid]) + clip_outside(right, [mid]) + clip_outside(mid, [stem]) + [stem_line, curl], [
        ([left], [ORANGE, YELLOW], "left side"), ([right], [ORANGE, YELLOW], "right side"),
        ([mid], [ORANGE, RED], "middle"), ([stem], [DARK_GREEN, BROWN], "stem")]


@picture("Candle", "a birthday candle")
def candle():
    body = polyc((-1.1, 1.0), (1.1, 1.0), (1.1, -2.4), (-1.1, -2.4))
    holder = ellipse((0, -2.4), 2.6, 0.7)
    flame = drop(0, 1.9, 1.2)
    return clip_outside(body, [holder]) + [poly((0, 1.0), (0, 1.45)), flame, holder], [
        ([body], [PINK, SKY], "candle"), ([flame], [ORANGE, YELLOW], "flame"), ([holder], [YELLOW, GREY], "holder")]


@picture("Strawberry", "a sweet strawberry")
def strawberry():
    body = smoothc((0, 1.8), (1.8, 1.9), (2.6, 0.6), (1.8, -1.6), (0, -3.4), (-1.8, -1.6), (-2.6, 0.6), (-1.8, 1.9))
    crown = polyc(*star_points((0, 2.0), 1.7, 0.6, start=-90))
    stem = poly((0, 2.5), (0.2, 3.4))
    seeds = [poly((-1.0, 0.4), (-0.9, 0.1)), poly((0.8, -0.2), (0.9, -0.5)), poly((-0.2, -1.6), (-0.1, -1.9))]
    return clip_outside(body, [crown]) + [crown, stem] + seeds, [
        ([body], [RED, PINK], "berry"), ([crown], [GREEN, DARK_GREEN], "leaves")]


@picture("Pizza", "a slice of pizza")
def pizza():
    tip = (0, -3.4)
    o65, o115, i65, i115 = (on_circle(tip, 6.8, 65), on_circle(tip, 6.8, 115), on_circle(tip, 6.1, 65),
                            on_circle(tip, 6.1, 115))
    outline = join(seg(tip, o65), arc(tip, 6.8, 6.8, 65, 115), seg(o115, tip))
    crust_in = arc(tip, 6.1, 6.1, 65, 115)
    cheese = join(seg(tip, i65), crust_in, seg(i115, tip))
    crust = join(arc(tip, 6.8, 6.8, 65, 115), seg(o115, i115), arc(tip, 6.1, 6.1, 115, 65), seg(i65, o65))
    peps = [circle((-0.6, 0.9), 0.55), circle((0.8, -0.4), 0.5), circle((-0.1, -1.8), 0.35)]
    return [outline, crust_in] + peps, [([cheese] + peps, [YELLOW, ORANGE], "cheese"), ([crust], [TAN, BROWN], "crust")] + [
        ([p], [RED, BROWN], "pepperoni") for p in peps]


@picture("Donut", "a sprinkled donut")
def donut():
    outer, hole = circle((0, 0), 3.1), circle((0, 0), 1.0)
    icing = smoothc(*[on_circle((0, 0), 2.6 + (0.25 if k % 2 else -0.2), 90 - 30 * k) for k in range(12)])
    sprinkles = [poly((-1.6, 1.2), (-1.1, 1.5)), poly((1.3, 1.3), (1.7, 0.9)), poly((-0.3, -1.8), (0.3, -1.7))]
    return [outer, hole, icing] + sprinkles, [([outer, hole], [TAN, BROWN], "dough"), ([icing, hole], [PINK, BROWN], "icing")]


@picture("Snail", "a slow snail")
def snail():
    shell = circle((0.6, 0.7), 2.2)
    swirl = spiral((0.6, 0.7), 1.8, 0.2, 2.0)
    body = smoothc((3.4, -1.9), (0, -1.95), (-2.3, -1.9), (-3.0, -1.3), (-3.1, -0.1), (-2.6, 0.7), (-2.0, 0.4),
                   (-1.8, -0.8), (-0.8, -1.45), (2.6, -1.45))
    ant_l = smooth((-2.8, 0.6), (-3.1, 1.5), (-3.4, 2.0))
    ant_r = smooth((-2.3, 0.62), (-2.2, 1.6), (-2.4, 2.2))
    return clip_outside(body, [shell]) + [shell, swirl, ant_l, ant_r], [
        ([body], [TAN, GREEN], "body"), ([shell], [ORANGE, PURPLE], "shell")]


@picture("Turtle", "a friendly turtle")
def turtle():
    shell = join(arc((-0.5, -0.6), 2.8, 2.6, 180, 0), seg((2.3, -0.6), (-3.3, -0.6)))
    head = circle((3.0, -0.3), 0.65)
    leg_l = poly((-2.4, -0.6), (-2.4, -1.6), (-1.5, -1.6), (-1.5, -0.6))
    leg_r = poly((0.5, -0.6), (0.5, -1.6), (1.4, -1.6), (1.4, -0.6))
    hexagon = polyc(*[on_circle((-0.5, 0.8), 0.9, 90 + 60 * k) for k in range(6)])
    eye = circle((3.2, -0.15), 0.13)
    return [shell, head, leg_l, leg_r, hexagon, eye], [
        ([shell, hexagon], [GREEN, BROWN], "shell"), ([hexagon], [DARK_GREEN, YELLOW], "pattern"),
        ([head], [GREEN, YELLOW], "head"), ([join(leg_l, seg((-1.5, -0.6), (-2.4, -0.6)))], [GREEN, YELLOW], "back leg"),
        ([join(leg_r, seg((1.4, -0.6), (0.5, -0.6)))], [GREEN, YELLOW], "front leg")]


@picture("Duck", "a little duck")
def duck():
    body = smoothc((-1.6, -0.2), (0.6, 0.2), (2.4, 0.6), (3.2, 1.2), (2.9, -0.6), (1.6, -2.2), (-0.6, -2.6), (-2.6, -1.8),
                   (-2.9, -0.8))
    head = circle((-1.9, 1.0), 1.1)
    beak = polyc((-2.9, 1.25), (-3.8, 0.85), (-2.9, 0.6))
    eye = circle((-1.7, 1.35), 0.16)
    wing = smoothc((-0.4, -0.6), (1.0, -0.4), (2.0, -0.9), (1.0, -1.6), (0.0, -1.4))
    return clip_outside(body, [head]) + clip_outside(head, [beak]) + [beak, eye, wing], [
        ([body], [YELLOW, PALE], "body"), ([wing], [ORANGE, YELLOW], "wing"), ([head], [YELLOW, PALE], "head"),
        ([beak], [ORANGE, RED], "beak")]


@picture("Tent", "a camping tent")
def tent():
    apex, door_top = (0, 3.0), (0, 1.0)
    tent_line = poly((-3.2, -2.6), apex, (3.2, -2.6))
    door = polyc(door_top, (1.1, -2.6), (-1.1, -2.6))
    flag = polyc((0, 3.8), (0.9, 3.55), (0, 3.3))
    return [tent_line, poly(apex, door_top), poly((-1.1, -2.6), door_top, (1.1, -2.6)), poly(apex, (0, 3.8)), flag,
            poly((-3.6, -2.6), (3.6, -2.6))], [
        ([polyc((-3.2, -2.6), apex, door_top, (-1.1, -2.6))], [GREEN, ORANGE], "left side"),
        ([polyc((3.2, -2.6), (1.1, -2.6), door_top, apex)], [GREEN, ORANGE], "right side"),
        ([door], [DARK_GREEN, BROWN], "door"), ([flag], [RED, YELLOW], "flag")]


@picture("Lighthouse", "a lighthouse by the sea")
def lighthouse():
    def half(y):
        return 1.3 - 0.5 * (y + 3.0) / 4.4
    tower = polyc((-1.3, -3.0), (1.3, -3.0), (0.8, 1.4), (-0.8, 1.4))
    lo, hi = -1.6, -0.6
    band = polyc((-half(lo), lo), (half(lo), lo), (half(hi), hi), (-half(hi), hi))
    lamp = polyc((-0.8, 1.4), (0.8, 1.4), (0.8, 2.5), (-0.8, 2.5))
    roof = polyc((-1.1, 2.5), (1.1, 2.5), (0, 3.5))
    return [tower, poly((-half(lo), lo), (half(lo), lo)), poly((-half(hi), hi), (half(hi), hi)), lamp, roof,
            poly((1.1, 2.1), (2.9, 2.7)), poly((-1.1, 2.1), (-2.9, 2.7))], [
        ([tower], [PALE, SKY], "tower"), ([band], [RED, BLUE], "stripe"), ([lamp], [YELLOW, ORANGE], "lamp"),
        ([roof], [RED, DARK], "roof")]


@picture("Cactus", "a cactus in a pot")
def cactus():
    outline = join(poly((0.7, -1.6), (0.7, 0.0), (1.7, 0.0)), quad((1.7, 0.0), (2.4, 0.0), (2.4, 0.7)),
                   poly((2.4, 0.7), (2.4, 1.6)), arc((2.05, 1.6), 0.35, 0.35, 0, 180),
                   poly((1.7, 1.6), (1.7, 0.7), (0.7, 0.7), (0.7, 2.9)), arc((0, 2.9), 0.7, 0.7, 0, 180),
                   poly((-0.7, 2.9), (-0.7, 1.2), (-1.7, 1.2), (-1.7, 1.9)), arc((-2.05, 1.9), 0.35, 0.35, 0, 180),
                   poly((-2.4, 1.9), (-2.4, 1.2)), quad((-2.4, 1.2), (-2.4, 0.5), (-1.7, 0.5)),
                   poly((-1.7, 0.5), (-0.7, 0.5), (-0.7, -1.6)))
    body = join(outline, seg((-0.7, -1.6), (0.7, -1.6)))
    rim = polyc((-1.8, -1.6), (1.8, -1.6), (1.8, -1.0), (-1.8, -1.0))
    pot_line = poly((-1.6, -1.6), (-1.2, -3.5), (1.2, -3.5), (1.6, -1.6))
    pot = polyc((-1.6, -1.6), (-1.2, -3.5), (1.2, -3.5), (1.6, -1.6))
    bloom = circle((0, 3.85), 0.3)
    return clip_outside(outline, [rim, bloom]) + [rim, pot_line, bloom], [
        ([body], [GREEN, DARK_GREEN], "cactus"), ([pot], [ORANGE, BROWN], "pot"), ([rim], [BROWN, ORANGE], "rim"),
        ([bloom], [PINK, RED], "flower")]


@picture("Glasses", "a pair of glasses")
def glasses():
    lens_l, lens_r = circle((-1.8, 0), 1.3, start=0), circle((1.8, 0), 1.3, start=180)
    bridge = arc((0, 0), 0.5, 0.5, 180, 0)
    return [lens_l, lens_r, bridge, poly((-3.1, 0.0), (-3.7, 0.9)), poly((3.1, 0.0), (3.7, 0.9)),
            arc((-1.8, 0), 0.9, 0.9, 110, 160), arc((1.8, 0), 0.9, 0.9, 110, 160)], [
        ([lens_l], [SKY, PURPLE], "left lens"), ([lens_r], [SKY, PURPLE], "right lens")]


@picture("Gift", "a wrapped present")
def gift():
    box = polyc((-2.6, -3.2), (2.6, -3.2), (2.6, 0.4), (-2.6, 0.4))
    lid = polyc((-3.0, 0.4), (3.0, 0.4), (3.0, 1.5), (-3.0, 1.5))
    ribbon = polyc((-0.4, -3.2), (0.4, -3.2), (0.4, 1.5), (-0.4, 1.5))
    bow_l, bow_r = leaf((0, 1.5), (-1.8, 2.9), 0.6), leaf((0, 1.5), (1.8, 2.9), 0.6)
    return [poly((-2.6, 0.4), (-2.6, -3.2), (2.6, -3.2), (2.6, 0.4)), lid, poly((-0.4, -3.2), (-0.4, 0.4)),
            poly((0.4, -3.2), (0.4, 0.4)), bow_l, bow_r], [
        ([box], [BLUE, GREEN], "box"), ([lid], [BLUE, GREEN], "lid"), ([ribbon], [RED, YELLOW], "ribbon"),
        ([bow_l], [RED, YELLOW], "left bow"), ([bow_r], [RED, YELLOW], "right bow")]


@picture("Crown", "a royal crown")
def crown():
    body = polyc((-3.0, -1.6), (3.0, -1.6), (3.0, 1.8), (1.5, 0.3), (0, 2.6), (-1.5, 0.3), (-3.0, 1.8))
    band = polyc((-3.0, -1.6), (3.0, -1.6), (3.0, -0.7), (-3.0, -0.7))
    jewel = circle((0, -1.15), 0.3)
    balls = [circle((-3.0, 2.1), 0.3), circle((0, 2.9), 0.3), circle((3.0, 2.1), 0.3)]
    return [body, poly((-3.0, -0.7), (3.0, -0.7)), jewel] + balls, [
        ([body], [YELLOW, ORANGE], "crown"), ([band, jewel], [ORANGE, RED], "band"), ([jewel], [RED, BLUE], "jewel")] + [
        ([b], [BLUE, RED], "pearl") for b in balls]
