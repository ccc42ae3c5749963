"""Lunch: a plate between fork and knife; the fork takes three bites of the food."""

from raster import Canvas, BLACK, GRAY, GREEN, LIME, MAROON, OLIVE, RED, SILVER, WHITE, YELLOW

# Where the fork's tines point in each frame of a bite: leaving its place, over the
# food, in it, lifted with the bite, gone to the mouth above the picture.
BITE_PATH = ((3, 1), (7, 3), (11, 9), (11, 1), (6, -3))


def _fork(c, x, y, carrying=None):
    """Fork with its tine tips at (x, y); three tines, bridge and handle."""
    for tx in (x, x + 2, x + 4):
        c.line(tx, y, tx, y + 4, GRAY)
    c.line(x, y + 5, x + 4, y + 5, GRAY)
    c.line(x + 1, y + 6, x + 3, y + 6, GRAY)
    c.line(x + 2, y + 7, x + 2, y + 9, GRAY)
    c.fill_rect(x + 1, y + 10, x + 3, y + 23, GRAY)
    c.line(x + 2, y + 11, x + 2, y + 22, SILVER)
    if carrying is not None:
        c.fill_rect(x, y - 1, x + 4, y + 1, carrying)


def _knife(c):
    c.polygon([(27, 4), (29, 3), (30, 5), (30, 15), (27, 15)], outline=GRAY, fill=SILVER)
    c.fill_rect(27, 16, 30, 28, BLACK)
    c.line(28, 17, 28, 27, GRAY)


def _plate(c):
    c.ellipse(6, 7, 26, 27, outline=GRAY, fill=WHITE)
    c.ellipse(9, 10, 23, 24, outline=SILVER)


def _food(c, bites):
    """Steak, potato and peas; each bite takes one part away."""
    if bites < 3:
        c.ellipse(10, 12, 19, 19, outline=BLACK, fill=MAROON)
        c.line(12, 14, 16, 14, RED)
        c.line(12, 17, 17, 15, RED)
    else:
        c.ellipse(10, 13, 15, 19, outline=BLACK, fill=MAROON)
        c.line(12, 15, 13, 15, RED)
    if bites < 2:
        c.circle(19, 17, 3, outline=OLIVE, fill=YELLOW)
    if bites < 1:
        for px, py in ((12, 21), (15, 22), (18, 21), (14, 20), (17, 23)):
            c.fill_rect(px, py, px + 1, py + 1, GREEN)
            c.set(px, py, LIME)


def frame(k):
    c = Canvas(32, 32, WHITE)
    _plate(c)
    _knife(c)
    if k == 0:
        _food(c, 0)
        _fork(c, 1, 4)
        return c
    bite, step = divmod(k - 1, 5)
    bite = min(bite, 2)
    taken = bite + (1 if step >= 3 else 0)
    _food(c, taken)
    x, y = BITE_PATH[step]
    carried = (GREEN, YELLOW, MAROON)[bite] if step == 3 else None
    _fork(c, x, y, carried)
    return c
