"""Golf: a golfer addresses the ball, swings and drives it towards the flag."""

import math

from raster import Canvas, BLACK, GREEN, LIME, MAROON, NAVY, RED, SILVER, WHITE, YELLOW

SHOULDER = (10, 11)
HIP = (11, 19)
TEE = (17, 27)
ARM = 7
CLUB = 9

# Per frame: arm angle (degrees, 0 = right, 90 = down on screen), wrist cock added
# to it for the club, and where the ball is (None: still on the tee).
SWING = (
    (78, -11, None),
    (105, 10, None), (130, 40, None), (160, 70, None), (190, 90, None), (210, 105, None),
    (215, 110, None), (175, 60, None), (70, -15, (18, 25)),
    (30, -20, (19, 24)), (-10, -40, (21, 17)), (-35, -55, (23, 11)), (-40, -60, (25, 8)),
    (-40, -60, (26, 9)), (-40, -60, (27, 13)), (-40, -60, (28, 19)), (-40, -60, (29, 25)),
)


def _scene(c):
    c.fill_rect(0, 29, 31, 31, GREEN)
    c.line(0, 29, 31, 29, LIME)
    c.line(30, 13, 30, 29, BLACK)
    c.polygon([(29, 13), (29, 18), (24, 15)], outline=RED, fill=RED)
    c.set(30, 29, BLACK)


def _golfer(c, arm_angle, cock):
    sx, sy = SHOULDER
    hx, hy = HIP
    # Legs, body, head with cap.
    c.thick_line(hx, hy, 8, 27, NAVY)
    c.thick_line(hx, hy, 13, 27, NAVY)
    c.fill_rect(7, 28, 9, 28, BLACK)
    c.fill_rect(13, 28, 15, 28, BLACK)
    c.polygon([(sx - 2, sy), (sx + 2, sy), (hx + 1, hy), (hx - 2, hy)], outline=RED, fill=RED)
    c.fill_rect(hx - 2, hy - 1, hx + 2, hy, NAVY)
    c.ellipse(sx - 3, 3, sx + 2, 9, outline=BLACK, fill=WHITE)
    c.fill_rect(sx - 3, 3, sx + 2, 4, NAVY)
    c.line(sx + 2, 4, sx + 4, 4, NAVY)
    # Arms to the hands, then the club from the hands.
    a = math.radians(arm_angle)
    hands = (sx + ARM * math.cos(a), sy + 1 + ARM * math.sin(a))
    b = math.radians(arm_angle + cock)
    head = (hands[0] + CLUB * math.cos(b), hands[1] + CLUB * math.sin(b))
    c.line(hands[0], hands[1], head[0], head[1], BLACK)
    c.line(head[0], head[1], head[0] + 2 * math.cos(b - 1.2), head[1] + 2 * math.sin(b - 1.2), BLACK)
    c.thick_line(sx - 1, sy + 1, hands[0] - 1, hands[1], MAROON)
    c.set(hands[0], hands[1], WHITE)


def _ball(c, x, y):
    c.fill_rect(x, y, x + 1, y + 1, WHITE)
    c.set(x + 1, y + 1, SILVER)
    c.rect(x - 1, y - 1, x + 2, y + 2, WHITE)
    c.set(x - 1, y - 1, BLACK)
    for px, py in ((x, y - 1), (x + 1, y - 1), (x - 1, y), (x - 1, y + 1),
                   (x + 2, y), (x + 2, y + 1), (x, y + 2), (x + 1, y + 2)):
        c.set(px, py, BLACK)


def frame(k):
    c = Canvas(32, 32, WHITE)
    _scene(c)
    arm, cock, ball = SWING[k]
    c.line(TEE[0], 28, TEE[0], 29, YELLOW)
    _golfer(c, arm, cock)
    _ball(c, *(ball or (TEE[0] - 1, TEE[1] - 1)))
    return c
