"""Memo: a pencil writes a note on a sheet of paper, line by line."""

import math

from raster import Canvas, partial_strokes, BLACK, GRAY, MAGENTA, NAVY, OLIVE, SILVER, WHITE, YELLOW


def _scribble(x0, x1, y):
    return [(x, y - (1 if (x - x0) % 4 in (1, 2) else 0) + (1 if (x - x0) % 4 == 3 else 0))
            for x in range(x0, x1 + 1)]


LINES = (_scribble(7, 21, 10), _scribble(7, 19, 15), _scribble(7, 21, 20), _scribble(7, 14, 25))


def _paper(c):
    c.polygon([(4, 3), (20, 3), (25, 8), (25, 29), (4, 29)], outline=BLACK, fill=WHITE)
    c.polygon([(20, 3), (20, 8), (25, 8)], outline=BLACK, fill=SILVER)
    c.line(5, 30, 26, 30, GRAY)
    c.line(26, 9, 26, 30, GRAY)
    c.line(6, 6, 17, 6, MAGENTA)


def _pencil(c, x, y):
    """A pencil lying up and to the right, its point at (x, y)."""
    d = (1 / math.sqrt(2), -1 / math.sqrt(2))
    n = (-d[1], d[0])

    def at(t, s):
        return (x + d[0] * t + n[0] * s, y + d[1] * t + n[1] * s)

    c.polygon([at(0, 0), at(4, -2), at(4, 2)], outline=BLACK, fill=OLIVE)
    c.polygon([at(4, -2), at(15, -2), at(15, 2), at(4, 2)], outline=BLACK, fill=YELLOW)
    c.polygon([at(15, -2), at(18, -2), at(18, 2), at(15, 2)], outline=BLACK, fill=MAGENTA)
    c.line(*at(15, -2), *at(15, 2), SILVER)
    c.set(x, y, BLACK)


def frame(k):
    c = Canvas(32, 32, WHITE)
    _paper(c)
    if k == 0:
        for s in LINES:
            c.polyline(s, NAVY)
        _pencil(c, 22, 27)
        return c
    done, pen = partial_strokes(list(LINES), (k - 1) / 14)
    for s in done:
        c.polyline(s, NAVY)
    _pencil(c, pen[0] + 1, pen[1])
    return c
