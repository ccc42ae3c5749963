"""Sports: a football bounces on the grass, squashing as it lands."""

import math

from raster import Canvas, BLACK, GRAY, GREEN, LIME, SILVER, WHITE

RADIUS = 7
GROUND = 28
HEIGHT = 12


def _ball(c, cx, cy, rx, ry, turn):
    """A football: a black pentagon in the middle, seams running out from its corners to
    the black patches at the rim; turn rotates the pattern."""
    c.ellipse(cx - rx, cy - ry, cx + rx, cy + ry, outline=BLACK, fill=WHITE)
    # Three eighths of the pattern's fifth of a turn a frame: eight distinct frames.
    a0 = turn * 3 * (2 * math.pi / 5) / 8

    def at(a, r):
        return cx + r * rx / 7 * math.cos(a), cy + r * ry / 7 * math.sin(a)

    corners = [a0 + i * 2 * math.pi / 5 for i in range(5)]
    c.polygon([at(a, 2.8) for a in corners], outline=BLACK, fill=BLACK)
    for a in corners:
        c.line(*at(a, 2.8), *at(a, 5), BLACK)
        patch = [at(a - 0.45, 6.6), at(a, 5), at(a + 0.45, 6.6), at(a, 7.5)]
        c.polygon(patch, fill=BLACK)
    c.ellipse(cx - rx, cy - ry, cx + rx, cy + ry, outline=BLACK)
    c.set(cx - rx // 2 - 1, cy - ry // 2 - 1, SILVER)


def frame(k):
    c = Canvas(32, 32, WHITE)
    c.fill_rect(0, GROUND + 1, 31, 31, GREEN)
    c.line(0, GROUND + 1, 31, GROUND + 1, LIME)
    # Frame 0 is the top of the bounce, frame 4 the landing.
    u = (k if k <= 4 else 8 - k) / 4
    height = round(HEIGHT * (1 - u * u))
    squash = 2 if k == 4 else 0
    rx, ry = RADIUS + squash // 2 + (1 if squash else 0), RADIUS - squash
    cy = GROUND - ry - height
    shadow = 3 + (HEIGHT - height) // 3
    c.ellipse(16 - shadow, GROUND, 16 + shadow, GROUND + 1, fill=GRAY)
    _ball(c, 16, cy, rx, ry, k)
    return c
