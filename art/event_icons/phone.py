"""Phone: a desk telephone; while it rings the handset rattles on its cradle."""

from raster import Canvas, rotate, BLACK, GRAY, MAROON, RED, SILVER, WHITE

HANDSET = [(3, 10), (6, 8), (26, 8), (29, 10), (29, 15), (24, 15), (23, 12),
           (9, 12), (8, 15), (3, 15)]


def _body(c):
    c.polygon([(8, 14), (24, 14), (29, 28), (3, 28)], outline=MAROON, fill=RED)
    c.line(4, 29, 28, 29, MAROON)
    c.circle(16, 21, 5, outline=BLACK, fill=WHITE)
    for hx, hy in ((16, 17), (19, 18), (20, 21), (19, 24), (13, 18), (12, 21), (13, 24)):
        c.set(hx, hy, BLACK)
    c.circle(16, 21, 1, fill=SILVER, outline=GRAY)
    c.fill_rect(6, 12, 8, 14, MAROON)
    c.fill_rect(24, 12, 26, 14, MAROON)


def _handset(c, lift, tilt):
    points = rotate([(x, y - lift) for x, y in HANDSET], 16, 11 - lift, tilt)
    c.polygon(points, outline=BLACK, fill=RED)
    if tilt == 0:
        c.line(9, 9, 23, 9, MAROON)


def _ring_marks(c, side):
    marks = (((2, 5), (0, 3)), ((5, 3), (4, 0)), ((1, 8), (0, 8)))
    for (ax, ay), (bx, by) in marks:
        if side < 0:
            c.line(ax, ay, bx, by, BLACK)
        else:
            c.line(31 - ax, ay, 31 - bx, by, BLACK)


def frame(k):
    c = Canvas(32, 32, WHITE)
    _body(c)
    if k == 0:
        _handset(c, 0, 0)
        return c
    side = -1 if k == 1 else 1
    _handset(c, 2, 7 * side)
    _ring_marks(c, side)
    return c
