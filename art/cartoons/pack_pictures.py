"""The pack's own pictures: the three placeholders, the Theme tab pictures and the
picture of the expiry notice."""

from spans import (BLACK, BLUE, CYAN, GRAY, GREEN, MAROON, NAVY, RED, SILVER, WHITE, YELLOW,
                   Picture, draw_text, text_width)

# Placeholder sizes by display class.
PLACEHOLDER_SIZES = {1001: (215, 182), 1002: (214, 268), 1003: (268, 334)}
TAB_SIZES = {1004: (32, 23), 1005: (32, 32), 1006: (32, 32)}
NOTICE_SIZE = (64, 64)


def _mirthly(pic, x, ground, s, coat=RED):
    """The figure waving."""
    top = ground - 26 * s
    pic.line(x - 2 * s, ground - 10 * s, x - 4 * s, ground, BLACK, s + 1)
    pic.line(x + 2 * s, ground - 10 * s, x + 4 * s, ground, BLACK, s + 1)
    pic.polygon([(x - 6 * s, ground - 9 * s), (x + 6 * s, ground - 9 * s), (x + 3 * s, top), (x - 3 * s, top)], coat)
    pic.line(x, top + 3 * s, x + 10 * s, top - 8 * s, coat, s + 1)
    pic.disc(x, top - 6 * s, 6 * s, YELLOW)
    pic.put(x - 2 * s, top - 7 * s, BLACK)
    pic.put(x + 2 * s, top - 7 * s, BLACK)
    pic.line(x - 2 * s, top - 4 * s, x + 2 * s, top - 3 * s, BLACK)
    pic.rect(x - 6 * s, top - 13 * s, x + 6 * s, top - 11 * s, coat)


def placeholder(width, height):
    """A quiet card: a gray sky, an empty hill, Mirthly waving and the series' name."""
    pic = Picture(width, height, SILVER)
    scale = 2 if width >= 260 else 1
    horizon = height * 3 // 5
    for y in range(horizon, height):
        pic.run(y, 0, width - 1, GREEN if y > horizon + height // 10 else GRAY)
    pic.ellipse(width // 2, horizon + 4, width // 2, height // 12, GREEN)
    _mirthly(pic, width // 2, height - height // 6, scale * 2 if height >= 200 else scale)
    title = "THE MIRTHLY"
    draw_text(pic, (width - text_width(title, 2 * scale)) // 2, height // 8, title, NAVY, 2 * scale, shadow=WHITE)
    note = "NO CARTOON TODAY"
    draw_text(pic, (width - text_width(note, scale)) // 2, height // 8 + 20 * scale, note, BLACK, scale)
    pic.rect(0, 0, width - 1, 0, BLACK)
    pic.rect(0, height - 1, width - 1, height - 1, BLACK)
    pic.rect(0, 0, 0, height - 1, BLACK)
    pic.rect(width - 1, 0, width - 1, height - 1, BLACK)
    return pic


def tab_picture(width, height):
    """A tiny framed landscape with a sun, on button face."""
    pic = Picture(width, height, SILVER)
    top, bottom = 2, height - 3
    pic.rect(3, top, width - 4, bottom, CYAN)
    mid = (top + bottom) // 2 + 2
    pic.rect(4, mid, width - 5, bottom - 1, GREEN)
    pic.disc(width - 10, top + 5, 3, YELLOW)
    pic.disc(11, mid - 4, 3, YELLOW)
    pic.rect(10, mid - 1, 12, mid + 5, RED)
    for x in range(3, width - 3):
        pic.put(x, top, BLACK)
        pic.put(x, bottom, BLACK)
    for y in range(top, bottom + 1):
        pic.put(3, y, BLACK)
        pic.put(width - 4, y, BLACK)
        pic.put(width - 3, y + 1, GRAY)
    pic.run(bottom + 1, 4, width - 3, GRAY)
    return pic


def notice_picture():
    """Mirthly holding a calendar sheet whose last page is turning."""
    width, height = NOTICE_SIZE
    pic = Picture(width, height, SILVER)
    pic.rect(30, 8, 58, 44, WHITE)
    pic.rect(30, 8, 58, 14, RED)
    for y in (20, 26, 32, 38):
        for x in range(34, 56, 5):
            pic.rect(x, y, x + 2, y + 2, BLUE)
    pic.polygon([(58, 36), (58, 44), (50, 44)], GRAY)
    # At twice its size the figure stands 78 pixels tall and its head would leave the
    # picture; at its own size it stands 39 pixels high beside the sheet.
    _mirthly(pic, 14, 61, 1, coat=NAVY)
    return pic


def pack_pictures():
    """(name, picture) of every picture the pack's resources hold."""
    out = [("placeholder%d" % rid, placeholder(w, h)) for rid, (w, h) in PLACEHOLDER_SIZES.items()]
    out += [("tab%d" % rid, tab_picture(w, h)) for rid, (w, h) in TAB_SIZES.items()]
    out.append(("notice1007", notice_picture()))
    return out
