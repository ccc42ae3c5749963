"""Meeting: three people at a table taking turns to speak."""

from raster import Canvas, BLACK, BLUE, GREEN, MAROON, NAVY, OLIVE, RED, SILVER, WHITE, YELLOW

PEOPLE = (  # head centre x, head top y, hair colour, jacket colour
    (6, 11, BLACK, BLUE),
    (16, 9, MAROON, RED),
    (26, 11, OLIVE, GREEN),
)

# Who speaks in each frame, by index into PEOPLE, and what their bubbles hold.
SPEAKERS = (((1,), "..."), ((0,), "..."), ((2,), "?"), ((1,), "!"), ((0, 2), "..."))
MARKS = {"...": ((-3, 3), (0, 3), (3, 3)), "?": ((-1, 1), (0, 1), (1, 2), (0, 3), (0, 5)),
         "!": ((0, 1), (0, 2), (0, 3), (0, 5))}


def _person(c, x, top, hair, jacket, speaking):
    c.ellipse(x - 5, top + 8, x + 5, top + 20, outline=BLACK, fill=jacket)
    c.line(x, top + 9, x, top + 12, WHITE)
    c.ellipse(x - 3, top, x + 3, top + 7, outline=BLACK, fill=WHITE)
    c.fill_rect(x - 2, top, x + 2, top + 1, hair)
    c.set(x - 3, top + 2, hair)
    c.set(x + 3, top + 2, hair)
    c.set(x - 1, top + 3, BLACK)
    c.set(x + 1, top + 3, BLACK)
    if speaking:
        c.fill_rect(x - 1, top + 5, x, top + 6, BLACK)
    else:
        c.line(x - 1, top + 5, x + 1, top + 5, BLACK)


def _bubble(c, x, tail_x, tail_y, text):
    """A speech bubble across the top with its tail pointing at the speaker's head."""
    left, right = max(0, x - 6), min(31, x + 6)
    c.ellipse(left, 0, right, 6, outline=BLACK, fill=WHITE)
    c.polygon([(tail_x - 1, 5), (tail_x + 2, 5), (tail_x, tail_y)], outline=BLACK, fill=WHITE)
    c.line(tail_x, 5, tail_x + 1, 5, WHITE)
    mid = (left + right) // 2
    for dx, y in MARKS[text]:
        c.set(mid + dx, y, BLACK)


def _table(c):
    c.polygon([(0, 24), (31, 24), (31, 27), (0, 27)], outline=MAROON, fill=OLIVE)
    c.line(0, 24, 31, 24, YELLOW)
    c.fill_rect(3, 28, 4, 31, MAROON)
    c.fill_rect(27, 28, 28, 31, MAROON)
    c.box(12, 22, 19, 24, WHITE, SILVER)
    c.line(13, 23, 18, 23, NAVY)


def frame(k):
    c = Canvas(32, 32, WHITE)
    speakers, text = SPEAKERS[k]
    for i, (x, top, hair, jacket) in enumerate(PEOPLE):
        _person(c, x, top, hair, jacket, i in speakers)
    _table(c)
    for i in speakers:
        x, top = PEOPLE[i][0], PEOPLE[i][1]
        if len(speakers) > 1:
            _bubble(c, 6 if x < 16 else 25, x, top - 1, text)
        else:
            _bubble(c, min(max(x, 8), 23), x, top - 1, text)
    return c
