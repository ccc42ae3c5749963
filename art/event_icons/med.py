"""Med: a heart with a white cross beats above the trace of a heart monitor."""

from raster import Canvas, BLACK, GREEN, LIME, MAROON, RED, WHITE

# Heart size and the position of the beat on the trace, per frame: each beat is a
# strong and a weaker pulse, the trace's spike moving on across the screen.
BEATS = ((0, 4), (2, 10), (1, 16), (0, 22), (0, 28))
TRACE_Y = 26


def _heart(c, grow):
    left, right = 8 - grow, 23 + grow
    top = 3 - grow
    mid = 16
    c.ellipse(left, top, mid, top + 8, fill=RED)
    c.ellipse(mid - 1, top, right, top + 8, fill=RED)
    c.polygon([(left, top + 5), (right + 1, top + 5), (mid + 0.5, 21 + grow)], fill=RED)
    # Outline: paint the rim of the red area.
    rim = [(x, y) for y in range(32) for x in range(32)
           if c.get(x, y) == RED and any(c.get(x + dx, y + dy) != RED
                                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
    for x, y in rim:
        c.set(x, y, MAROON)
    c.set(left + 3, top + 2, WHITE)
    c.set(left + 2, top + 3, WHITE)
    c.fill_rect(mid - 1, top + 4, mid + 1, top + 12, WHITE)
    c.fill_rect(mid - 4, top + 7, mid + 4, top + 9, WHITE)


def _monitor(c, spike):
    c.box(0, 22, 31, 31, BLACK, GREEN)
    points = []
    for x in range(1, 31):
        d = x - spike
        y = TRACE_Y + {-2: 0, -1: -3, 0: 2, 1: -1}.get(d, 0)
        points.append((x, y))
    c.polyline(points, LIME)
    for x in range(spike + 2, min(spike + 6, 31)):
        c.set(x, TRACE_Y, BLACK)


def frame(k):
    c = Canvas(32, 32, WHITE)
    grow, spike = BEATS[k]
    _heart(c, grow)
    _monitor(c, spike)
    return c
