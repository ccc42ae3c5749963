"""Pictures of the Day, Week, Month and Year tabs.

Two sets: 32 x 23 for displays with tall pixels (bitmaps 1000-1004) and 32 x 32 for
square pixels (1100-1104). The base bitmap of each set only gives the size, so it is
plain button face. The pictures sit on button face too, as the tab draws them on it.
"""

from raster import Canvas, BLACK, BLUE, GRAY, GREEN, MAROON, NAVY, RED, SILVER, WHITE, YELLOW

FACE = SILVER

# The day page's number, a 5 x 7 "1" drawn two pixels a dot across.
DIGIT_ONE = ("..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.")


def _page(c, top, bottom, band):
    """A calendar sheet across the picture with a red title band of the given height."""
    c.box(2, top, 29, bottom, WHITE, BLACK)
    c.line(3, bottom + 1, 30, bottom + 1, GRAY)
    c.line(30, top + 1, 30, bottom + 1, GRAY)
    c.fill_rect(3, top + 1, 28, top + band, RED)
    c.line(3, top + band + 1, 28, top + band + 1, MAROON)


def _day(height):
    c = Canvas(32, height, FACE)
    tall = height >= 32
    top, bottom = (1, 29) if tall else (1, 20)
    band = 5 if tall else 3
    c.box(6, top, 25, bottom, WHITE, BLACK)
    c.line(7, bottom + 1, 26, bottom + 1, GRAY)
    c.line(26, top + 1, 26, bottom + 1, GRAY)
    c.fill_rect(7, top + 1, 24, top + band, RED)
    for rx in (10, 21):
        c.fill_rect(rx, top - 1 if tall else top, rx + 1, top + 1, BLACK)
    glyph = DIGIT_ONE
    sy = 2 if tall else 1
    gx = 16 - 5
    gy = top + band + (4 if tall else 3)
    for y, bits in enumerate(glyph):
        for x, bit in enumerate(bits):
            if bit == "#":
                c.fill_rect(gx + 2 * x, gy + sy * y, gx + 2 * x + 1, gy + sy * y + sy - 1, BLACK)
    return c


def _week(height):
    c = Canvas(32, height, FACE)
    tall = height >= 32
    top, bottom = (3, 28) if tall else (2, 20)
    band = 4 if tall else 3
    _page(c, top, bottom, band)
    body = top + band + 2
    for i in range(7):
        x0 = 3 + i * 26 // 7 + (1 if i else 0)
        x1 = 3 + (i + 1) * 26 // 7 - 1
        if i >= 5:
            c.fill_rect(x0, body, x1, bottom - 1, SILVER)
        if i:
            c.line(x0 - 1, body, x0 - 1, bottom - 1, GRAY)
        # A few appointments in each day's column.
        marks = ((1, BLUE), (4, GREEN), (8, BLUE), (11, YELLOW)) if tall else ((1, BLUE), (4, GREEN), (7, BLUE))
        for n, (dy, colour) in enumerate(marks):
            if (i * 3 + n) % 4 != 3 and body + dy + 1 < bottom:
                c.fill_rect(x0, body + dy, x1, body + dy + (1 if tall else 0), colour)
    return c


def _month(height):
    c = Canvas(32, height, FACE)
    tall = height >= 32
    top, bottom = (3, 28) if tall else (2, 20)
    band = 4 if tall else 3
    _page(c, top, bottom, band)
    body = top + band + 2
    rows = 5
    xs = [3 + i * 26 // 7 for i in range(8)]
    ys = [body + j * (bottom - body) // rows for j in range(rows + 1)]
    for x in xs[1:-1]:
        c.line(x, body, x, bottom - 1, GRAY)
    for y in ys[1:-1]:
        c.line(3, y, 28, y, GRAY)
    # Today marked, and a day number dot in the other cells.
    c.fill_rect(xs[3] + 1, ys[2] + 1, xs[4] - 1, ys[3] - 1, YELLOW)
    for j in range(rows):
        for i in range(7):
            if j * 7 + i - 2 < 0 or j * 7 + i - 2 >= 31:
                continue
            c.set(xs[i] + 1, ys[j] + 1, NAVY if i < 5 else RED)
    return c


def _year(height):
    c = Canvas(32, height, FACE)
    tall = height >= 32
    top, bottom = (2, 29) if tall else (1, 21)
    c.box(0, top, 31, bottom, WHITE, BLACK)
    # Twelve little months, four across and three down.
    cell_w = 30 // 4
    cell_h = (bottom - top - 1) // 3
    for m in range(12):
        col, row = m % 4, m // 4
        x0 = 1 + col * cell_w + 1
        y0 = top + 1 + row * cell_h + 1
        x1 = x0 + cell_w - 2
        y1 = y0 + cell_h - 2
        c.fill_rect(x0, y0, x1, y0, RED if m % 2 == 0 else MAROON)
        for y in range(y0 + 2, y1 + 1, 2):
            for x in range(x0, x1 + 1, 2):
                c.set(x, y, NAVY)
    return c


def _blank(height):
    return Canvas(32, height, FACE)


def tab_pictures():
    """(resource id, canvas) for the base, Day, Week, Month and Year of both sets."""
    out = []
    for base, height in ((1000, 23), (1100, 32)):
        for k, draw in enumerate((_blank, _day, _week, _month, _year)):
            out.append((base + k, draw(height)))
    return out
