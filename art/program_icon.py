"""The program icon: an appointment book's page, ringed at the top, with a clock."""

from raster import Canvas, BLACK, BLUE, CYAN, GRAY, MAROON, NAVY, RED, SILVER, WHITE, YELLOW

# A colour the pictures never use, marking the pixels where the desktop shows through.
ICON_TRANSPARENT = CYAN


def _large():
    c = Canvas(32, 32, ICON_TRANSPARENT)
    c.box(2, 4, 27, 29, WHITE, BLACK)
    c.line(3, 30, 28, 30, GRAY)
    c.line(28, 5, 28, 30, GRAY)
    c.fill_rect(3, 5, 26, 10, RED)
    c.line(3, 11, 26, 11, MAROON)
    for rx in (7, 14, 21):
        c.fill_rect(rx, 2, rx + 1, 7, BLACK)
        c.set(rx, 2, SILVER)
    # Lines of appointments.
    for y, colour in ((14, NAVY), (17, BLUE), (20, NAVY), (23, BLUE), (26, NAVY)):
        c.line(5, y, 16 if y > 19 else 23, y, colour)
    # An alarm clock over the lower right corner, its two bells on top.
    c.circle(18, 17, 2, outline=BLACK, fill=YELLOW)
    c.circle(28, 17, 2, outline=BLACK, fill=YELLOW)
    c.circle(23, 23, 7, outline=BLACK, fill=YELLOW)
    c.circle(23, 23, 5, outline=GRAY, fill=WHITE)
    c.line(23, 23, 23, 19, BLACK)
    c.line(23, 23, 26, 23, BLACK)
    c.set(23, 23, RED)
    return c


def _small():
    c = Canvas(16, 16, ICON_TRANSPARENT)
    c.box(1, 2, 13, 14, WHITE, BLACK)
    c.line(2, 15, 14, 15, GRAY)
    c.line(14, 3, 14, 15, GRAY)
    c.fill_rect(2, 3, 12, 5, RED)
    for rx in (4, 10):
        c.line(rx, 1, rx, 3, BLACK)
    for y in (8, 10, 12):
        c.line(3, y, 8, y, NAVY)
    c.circle(11, 11, 4, outline=BLACK, fill=YELLOW)
    c.circle(11, 11, 2, outline=WHITE, fill=WHITE)
    c.line(11, 11, 11, 9, BLACK)
    c.line(11, 11, 12, 11, BLACK)
    return c


def program_icon_images():
    return _large(), _small()
