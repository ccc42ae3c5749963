"""Dine: two glasses of wine over a dinner plate; they clink together."""

from raster import Canvas, BLACK, GRAY, MAROON, RED, SILVER, WHITE, YELLOW


def _glass(c, x, tilt):
    """A wine glass whose bowl is centred on x; tilt leans the bowl sideways."""
    bx = x + tilt
    c.ellipse(bx - 5, -4, bx + 5, 14, outline=GRAY, fill=WHITE)
    c.fill_rect(bx - 5, 0, bx + 5, 2, WHITE)
    c.line(bx - 4, 3, bx + 4, 3, GRAY)
    # The wine: its surface across the bowl, then the bowl filled below it.
    for px in range(bx - 4, bx + 5):
        if c.get(px, 8) == WHITE:
            c.set(px, 8, RED)
    c.flood_fill(bx, 11, MAROON)
    c.line(bx - 3, 5, bx - 3, 7, SILVER)
    c.line(bx, 15, x, 21, GRAY)
    c.line(x - 3, 22, x + 3, 22, GRAY)
    c.line(x - 2, 21, x + 2, 21, SILVER)


def _plate(c):
    c.ellipse(3, 22, 28, 31, outline=GRAY, fill=WHITE)
    c.ellipse(8, 24, 23, 29, outline=SILVER)


def frame(k):
    c = Canvas(32, 32, WHITE)
    _plate(c)
    if k == 0:
        _glass(c, 9, 0)
        _glass(c, 22, 0)
    else:
        _glass(c, 10, 2)
        _glass(c, 21, -2)
        for dx, dy in ((0, -3), (-2, -2), (2, -2)):
            c.line(16, 2, 16 + dx, 2 + dy, YELLOW)
        c.set(16, 3, BLACK)
    return c
