"""Trip: an aeroplane flies across the sky, left to right, under drifting clouds."""

from raster import Canvas, BLUE, GRAY, NAVY, RED, SILVER, WHITE

# The plane leaves on the right while its next pass already enters on the left.
PERIOD = 36


def _cloud(c, x, y):
    for bx, by, bw, bh in ((0, 2, 6, 4), (3, 0, 6, 5), (7, 2, 5, 4)):
        c.ellipse(x + bx, y + by, x + bx + bw, y + by + bh, fill=SILVER)


def _plane(c, x, y):
    """Side view facing right; (x, y) is the top left of a 24 x 14 box."""
    # Tail fin and tailplane.
    c.polygon([(x, y + 1), (x + 3, y + 1), (x + 8, y + 6), (x + 2, y + 6)], outline=NAVY, fill=BLUE)
    # Fuselage with a rounded nose.
    c.polygon([(x + 1, y + 6), (x + 19, y + 6), (x + 22, y + 7), (x + 23, y + 9),
               (x + 22, y + 10), (x + 19, y + 11), (x + 4, y + 11)], outline=GRAY, fill=WHITE)
    c.line(x + 3, y + 10, x + 19, y + 10, SILVER)
    c.line(x + 2, y + 8, x + 20, y + 8, RED)
    for wx in range(x + 6, x + 18, 2):
        c.set(wx, y + 7, NAVY)
    c.line(x + 20, y + 7, x + 21, y + 7, NAVY)
    # Wing sweeping back under the body.
    c.polygon([(x + 9, y + 9), (x + 15, y + 9), (x + 10, y + 14), (x + 7, y + 14)], outline=NAVY, fill=BLUE)


def _wrap(position, span, size):
    return (position + size) % span - size


def frame(k):
    c = Canvas(32, 32, WHITE)
    _cloud(c, _wrap(18 - k * 2, 32 + 13, 13), 2)
    _cloud(c, _wrap(2 - k * 2, 32 + 13, 13), 22)
    x = 4 + round(k * PERIOD / 16)
    bob = (0, 0, 1, 1)[k % 4]
    _plane(c, x, 8 + bob)
    _plane(c, x - PERIOD, 8 + bob)
    return c
