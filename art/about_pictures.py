"""The About box's pictures, 132 x 36: the program's book page with its alarm clock
beside the name "VEXLO" in tall letters and "DATEBOOK" spaced out beneath, on a raised
panel. Bitmap 1200 is drawn in the 16 colours, bitmap 1201 in black and white for
monochrome displays (drawn for one bit, not a threshold of the colour picture)."""

from program_icon import ICON_TRANSPARENT, program_icon_images
from raster import (Canvas, BLACK, BLUE, GRAY, MAROON, NAVY, RED, SILVER, WHITE)

ABOUT_COLOR_ID = 1200
ABOUT_MONO_ID = 1201
WIDTH, HEIGHT = 132, 36

# The name's letters, 15 rows high with strokes three pixels thick.
BIG_LETTERS = {
    "V": ("###.......###",
          "###.......###",
          "###.......###",
          ".###.....###.",
          ".###.....###.",
          ".###.....###.",
          "..###...###..",
          "..###...###..",
          "..###...###..",
          "...###.###...",
          "...###.###...",
          "....#####....",
          "....#####....",
          ".....###.....",
          ".....###....."),
    "E": ("##########",
          "##########",
          "###.......",
          "###.......",
          "###.......",
          "###.......",
          "########..",
          "########..",
          "###.......",
          "###.......",
          "###.......",
          "###.......",
          "###.......",
          "##########",
          "##########"),
    "X": ("###.....###",
          ".###...###.",
          ".###...###.",
          "..###.###..",
          "..###.###..",
          "...#####...",
          "....###....",
          "....###....",
          "....###....",
          "...#####...",
          "..###.###..",
          "..###.###..",
          ".###...###.",
          ".###...###.",
          "###.....###"),
    "L": ("###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "###......",
          "#########",
          "#########"),
    "O": ("...#####...",
          ".#########.",
          "####...####",
          "###.....###",
          "###.....###",
          "###.....###",
          "###.....###",
          "###.....###",
          "###.....###",
          "###.....###",
          "###.....###",
          "###.....###",
          "####...####",
          ".#########.",
          "...#####..."),
}

# The small letters of "DATEBOOK", 5 x 7.
SMALL_LETTERS = {
    "D": ("####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."),
    "A": (".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"),
    "T": ("#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."),
    "E": ("#####", "#....", "#....", "####.", "#....", "#....", "#####"),
    "B": ("####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."),
    "O": (".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."),
    "K": ("#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"),
}

NAME, SUBTITLE = "VEXLO", "DATEBOOK"
NAME_GAP, SUBTITLE_GAP = 2, 3
ICON_LEFT, TEXT_LEFT, NAME_TOP, SUBTITLE_TOP = 15, 53, 5, 24


def _word_width(word, letters, gap):
    return sum(len(letters[ch][0]) for ch in word) + gap * (len(word) - 1)


def _draw_word(canvas, x, y, word, letters, gap, colour):
    """Draws the word with its top left at (x, y); returns the cells it covered."""
    covered = set()
    for ch in word:
        rows = letters[ch]
        for dy, bits in enumerate(rows):
            for dx, bit in enumerate(bits):
                if bit == "#":
                    canvas.set(x + dx, y + dy, colour)
                    covered.add((x + dx, y + dy))
        x += len(rows[0]) + gap
    return covered


def _name_cells():
    """The pixels of the name and of the subtitle, centred on each other."""
    name_width = _word_width(NAME, BIG_LETTERS, NAME_GAP)
    sub_width = _word_width(SUBTITLE, SMALL_LETTERS, SUBTITLE_GAP)
    scratch = Canvas(WIDTH, HEIGHT)
    name = _draw_word(scratch, TEXT_LEFT, NAME_TOP, NAME, BIG_LETTERS, NAME_GAP, BLACK)
    sub_left = TEXT_LEFT + (name_width - sub_width) // 2
    sub = _draw_word(scratch, sub_left, SUBTITLE_TOP, SUBTITLE, SMALL_LETTERS, SUBTITLE_GAP, BLACK)
    return name, sub, (TEXT_LEFT, TEXT_LEFT + name_width - 1)


def _icon_on(face):
    icon = program_icon_images()[0].copy()
    icon.replace(ICON_TRANSPARENT, face)
    return icon


def _blit(canvas, picture, left, top):
    for y in range(picture.height):
        for x in range(picture.width):
            canvas.set(left + x, top + y, picture.get(x, y))


def about_color():
    c = Canvas(WIDTH, HEIGHT, SILVER)
    # A raised panel: light on the top and left edges, dark on the bottom and right.
    c.line(0, 0, WIDTH - 1, 0, WHITE)
    c.line(0, 0, 0, HEIGHT - 1, WHITE)
    c.line(0, HEIGHT - 1, WIDTH - 1, HEIGHT - 1, BLACK)
    c.line(WIDTH - 1, 0, WIDTH - 1, HEIGHT - 1, BLACK)
    c.line(1, HEIGHT - 2, WIDTH - 2, HEIGHT - 2, GRAY)
    c.line(WIDTH - 2, 1, WIDTH - 2, HEIGHT - 2, GRAY)
    _blit(c, _icon_on(SILVER), ICON_LEFT, 2)
    name, sub, (left, right) = _name_cells()
    # The name in blue with a dark lower right edge and a drop shadow behind it.
    for x, y in name:
        c.set(x + 2, y + 2, GRAY)
    for x, y in name:
        c.set(x, y, NAVY if (x + 1, y) not in name or (x, y + 1) not in name else BLUE)
    # A red rule under the name, the subtitle below it in maroon.
    c.line(left, 21, right + 2, 21, RED)
    for x, y in sub:
        c.set(x, y, MAROON)
    return c


def about_mono():
    c = Canvas(WIDTH, HEIGHT, WHITE)
    c.rect(0, 0, WIDTH - 1, HEIGHT - 1, BLACK)
    c.line(1, HEIGHT - 2, WIDTH - 2, HEIGHT - 2, BLACK)
    c.line(WIDTH - 2, 1, WIDTH - 2, HEIGHT - 2, BLACK)
    # The book page in outline: its title band and the clock in black, the rest white.
    icon = _icon_on(WHITE)
    for y in range(icon.height):
        for x in range(icon.width):
            colour = icon.get(x, y)
            icon.set(x, y, WHITE if colour in (WHITE, SILVER, YELLOW_LIKE) else BLACK)
    _blit(c, icon, ICON_LEFT, 2)
    name, sub, (left, right) = _name_cells()
    # The shadow is a checkerboard, the letters solid.
    for x, y in name:
        if (x + y) % 2 == 0:
            c.set(x + 2, y + 2, BLACK)
    for x, y in name:
        c.set(x, y, BLACK)
    c.line(left, 21, right + 2, 21, BLACK)
    for x, y in sub:
        c.set(x, y, BLACK)
    return c


# The clock face of the icon is yellow: on one bit it stays white inside its black rim.
YELLOW_LIKE = 11


def about_pictures():
    """(resource id, canvas, bits a pixel) of both pictures."""
    return [(ABOUT_COLOR_ID, about_color(), 4), (ABOUT_MONO_ID, about_mono(), 1)]
