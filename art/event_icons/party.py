"""Party: the cork pops from a bottle of bubbly beside two balloons; confetti falls."""

from raster import Canvas, BLACK, BLUE, GREEN, LIME, MAGENTA, MAROON, NAVY, OLIVE, RED, WHITE, YELLOW

POP_FRAME = 5
CONFETTI = ((4, 2, RED), (13, 0, BLUE), (2, 9, LIME), (20, 3, MAGENTA), (10, 6, YELLOW),
            (6, 14, BLUE), (16, 11, RED), (1, 20, MAGENTA), (18, 18, LIME), (24, 22, YELLOW))


def _balloon(c, x, y, colour, dark):
    c.ellipse(x, y, x + 7, y + 9, outline=dark, fill=colour)
    c.set(x + 2, y + 2, WHITE)
    c.set(x + 2, y + 3, WHITE)
    c.polygon([(x + 3, y + 10), (x + 4, y + 10), (x + 4, y + 11), (x + 3, y + 11)], fill=dark)
    string = [(x + 4, y + 11), (x + 3, y + 14), (x + 5, y + 17), (x + 4, y + 20), (x + 4, 30)]
    c.polyline(string, BLACK)


def _bottle(c):
    # Body, shoulders and neck, with a label and a gold foil at the top.
    c.polygon([(3, 30), (3, 17), (5, 13), (6, 8), (9, 8), (10, 13), (12, 17), (12, 30)],
              outline=BLACK, fill=GREEN)
    c.line(4, 18, 4, 29, LIME)
    c.box(4, 20, 11, 25, WHITE, OLIVE)
    c.line(6, 22, 9, 22, RED)
    c.line(6, 23, 9, 23, MAROON)
    c.fill_rect(6, 8, 9, 11, YELLOW)
    c.line(6, 11, 9, 11, OLIVE)


def _cork(c, x, y):
    """A mushroom cork whose cap has its top left at (x, y)."""
    c.ellipse(x - 1, y, x + 4, y + 3, outline=MAROON, fill=OLIVE)
    c.fill_rect(x, y + 3, x + 3, y + 4, OLIVE)
    c.line(x, y + 4, x + 3, y + 4, MAROON)
    c.set(x + 1, y + 1, YELLOW)


def _burst(c, x, y):
    for dx, dy in ((0, -4), (3, -3), (4, 0), (-3, -3), (-4, 0), (2, -5), (-2, -5)):
        c.line(x, y, x + dx, y + dy, YELLOW)
    c.set(x, y - 1, RED)


# Jets of bubbly leaving the neck: sideways and upward speed of each.
JETS = ((0.0, 2.0), (-0.7, 1.7), (0.7, 1.7), (-1.3, 1.2), (1.3, 1.2))


def _spray(c, k):
    """Drops flying along the jets, moving on each frame; the spray dies down at the end."""
    phase = k - POP_FRAME
    jets = JETS if phase < 8 else JETS[:3] if phase < 10 else JETS[:1]
    for vx, vy in jets:
        for j in range(4):
            t = ((j * 3 + phase) % 12) / 2.0
            x = 7.5 + vx * t
            y = 7 - vy * t + 0.12 * t * t
            c.set(x, y, YELLOW if j % 2 else OLIVE)
    c.fill_rect(6, 6, 9, 7, YELLOW)


def frame(k):
    c = Canvas(32, 32, WHITE)
    bob = (0, 1, 1, 0)[k % 4]
    _balloon(c, 15, 3 + bob, RED, MAROON)
    _balloon(c, 23, 6 - bob, BLUE, NAVY)
    _bottle(c)
    if k < POP_FRAME:
        shift = (0, -1, 1, -1, 1)[k]
        _cork(c, 6 + (shift if k else 0), 3)
        if k:
            c.set(4, 3 + k % 2, BLACK)
            c.set(11, 4 - k % 2, BLACK)
    elif k == POP_FRAME:
        _burst(c, 8, 7)
        _cork(c, 6, -1)
    else:
        t = k - POP_FRAME
        if t <= 2:
            _cork(c, 5 - 3 * t, -1 - 2 * t)
        _spray(c, k)
    if k > POP_FRAME:
        fall = (k - POP_FRAME) * 2
        for x, y, colour in CONFETTI:
            if y + fall < 31:
                c.fill_rect(x, y + fall, x + 1, y + fall, colour)
    return c
