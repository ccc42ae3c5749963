"""Errands: a car with parcels on its roof drives along the road."""

import math

from raster import Canvas, BLACK, CYAN, GRAY, MAROON, OLIVE, RED, SILVER, WHITE, YELLOW

PERIOD = 38


def _wheel(c, cx, cy, turn):
    c.circle(cx, cy, 3, outline=BLACK, fill=BLACK)
    c.circle(cx, cy, 1, fill=SILVER, outline=SILVER)
    a = turn * math.pi / 4
    c.set(cx + round(2 * math.cos(a)), cy + round(2 * math.sin(a)), GRAY)
    c.set(cx - round(2 * math.cos(a)), cy - round(2 * math.sin(a)), GRAY)
    c.set(cx, cy, GRAY)


def _car(c, x, turn):
    """Side view facing right, 26 pixels long; x is its left end."""
    # Parcels on the roof rack.
    c.box(x + 7, 6, x + 12, 10, OLIVE, MAROON)
    c.line(x + 9, 6, x + 9, 10, YELLOW)
    c.box(x + 13, 7, x + 17, 10, YELLOW, OLIVE)
    c.line(x + 6, 11, x + 19, 11, BLACK)
    # Cabin with windows, body, lights.
    c.polygon([(x + 6, 12), (x + 18, 12), (x + 22, 17), (x + 3, 17)], outline=MAROON, fill=RED)
    c.polygon([(x + 7, 13), (x + 11, 13), (x + 11, 16), (x + 5, 16)], fill=CYAN)
    c.polygon([(x + 13, 13), (x + 17, 13), (x + 20, 16), (x + 13, 16)], fill=CYAN)
    c.box(x, 17, x + 25, 23, RED, MAROON)
    c.line(x + 1, 18, x + 24, 18, WHITE)
    c.line(x + 12, 19, x + 12, 22, MAROON)
    c.fill_rect(x + 24, 19, x + 25, 20, YELLOW)
    c.fill_rect(x, 19, x, 20, MAROON)
    _wheel(c, x + 6, 24, turn)
    _wheel(c, x + 19, 24, turn)


def frame(k):
    c = Canvas(32, 32, WHITE)
    c.fill_rect(0, 27, 31, 31, GRAY)
    for dash in range(-8, 40, 8):
        dx = dash
        c.line(dx, 29, dx + 3, 29, WHITE)
    x = 3 + round(k * PERIOD / 16)
    _car(c, x, k)
    _car(c, x - PERIOD, k)
    return c
