"""Class: a blackboard; the letters are wiped off and written again stroke by stroke."""

from raster import Canvas, partial_strokes, BLACK, GRAY, GREEN, MAROON, OLIVE, SILVER, WHITE, YELLOW

LETTERS = (
    [(4, 18), (7, 8), (10, 18)], [(5, 15), (9, 15)],                        # A
    [(13, 8), (13, 18)],                                                    # B
    [(13, 8), (16, 8), (17, 9), (17, 12), (16, 13), (13, 13)],
    [(13, 13), (16, 13), (18, 14), (18, 17), (17, 18), (13, 18)],
    [(26, 9), (25, 8), (22, 8), (21, 9), (21, 17), (22, 18), (25, 18), (26, 17)],  # C
)
WRITING_FRAMES = range(3, 16)


def _board(c):
    c.box(1, 3, 30, 24, GREEN, MAROON)
    c.rect(0, 2, 31, 25, OLIVE)
    c.fill_rect(2, 25, 29, 26, OLIVE)
    c.line(1, 26, 30, 26, MAROON)
    c.line(6, 27, 4, 31, MAROON)
    c.line(25, 27, 27, 31, MAROON)


def _strokes(c, strokes):
    for s in strokes:
        c.polyline(s, WHITE)


def _chalk_at(c, x, y):
    c.line(x + 1, y - 1, x + 3, y - 3, WHITE)
    c.line(x + 2, y - 1, x + 4, y - 3, SILVER)
    c.set(x, y, WHITE)


def _eraser(c, x):
    c.box(x, 11, x + 6, 15, YELLOW, BLACK)
    c.fill_rect(x + 1, 14, x + 5, 14, GRAY)


def frame(k):
    c = Canvas(32, 32, WHITE)
    _board(c)
    if k == 0:
        _strokes(c, LETTERS)
        c.fill_rect(20, 24, 23, 24, WHITE)
        return c
    if k in (1, 2):
        # The eraser wipes from the left; what it has passed is gone.
        wiped = 14 if k == 1 else 30
        _strokes(c, LETTERS)
        c.fill_rect(2, 4, wiped, 23, GREEN)
        for y in (9, 13, 17):
            c.line(3, y, wiped - 2, y + 1, GRAY if k == 1 else GREEN)
        _eraser(c, min(wiped, 23))
        return c
    fraction = (k - WRITING_FRAMES.start + 1) / len(WRITING_FRAMES)
    done, pen = partial_strokes(list(LETTERS), fraction)
    _strokes(c, done)
    _chalk_at(c, pen[0], pen[1])
    return c
