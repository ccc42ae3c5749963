"""The animations' characters, each drawn on the see-through colour at a given scale:
Mirthly walking, waving and bowing (the round little figure of the cartoons), a bird,
a butterfly and a biplane towing a banner."""

import math

from spans import (BLACK, BLUE, CYAN, GRAY, MAROON, NAVY, OLIVE, PURPLE, RED, SILVER, WHITE,
                   YELLOW, Picture, draw_text, text_width)
from shows import KEY

COAT = RED


def _r(v):
    return int(round(v))


def _leg(pic, x0, y0, x1, y1, s):
    pic.line(_r(x0), _r(y0), _r(x1), _r(y1), BLACK, max(2, _r(s * 1.4)))
    # a small shoe pointing ahead
    pic.rect(_r(x1) - 1, _r(y1) - max(1, _r(s)) + 1, _r(x1 + 2 * s), _r(y1), BLACK)


def mirthly(pic, x, ground, s, legs=(0, 0), arms=((6, 2), (-5, 4)), face=1, lean=0.0, coat=COAT,
            mouth="smile", bend=0.0):
    """Mirthly with the feet on ground around x. legs: the feet's offsets from below the
    hips (front, back); arms: the hands' offsets from the shoulder (front, back) in
    units of s; face: 1 looks right, 0 ahead; lean moves the upper body forward and bend
    brings the head forward and down (a bow)."""
    hip_y = ground - 10 * s
    top = ground - 26 * s + bend * 0.6 * s
    cx = x + lean * s
    front, back = legs
    sleeve = max(2, _r(s * 1.8))
    # back leg and back arm behind the body
    _leg(pic, x - s, hip_y, x - s + back * s, ground, s)
    shoulder = (cx + 0.3 * bend * s, top + 3 * s)
    bx, by = arms[1]
    pic.line(_r(shoulder[0]), _r(shoulder[1]), _r(shoulder[0] + bx * s), _r(shoulder[1] + by * s), MAROON, sleeve)
    pic.disc(_r(shoulder[0] + bx * s), _r(shoulder[1] + by * s), max(1, _r(s * 1.1)), YELLOW)
    # the coat
    pic.polygon([(x - 6 * s, hip_y + s), (x + 6 * s, hip_y + s), (cx + 3 * s + 0.6 * bend * s, top),
                 (cx - 3 * s + 0.6 * bend * s, top)], coat)
    for k in range(3):
        pic.put(_r(cx + 0.4 * s + 0.4 * bend * s * (2 - k) / 2), _r(top + (4 + 4 * k) * s), YELLOW)
    _leg(pic, x + s, hip_y, x + s + front * s, ground, s)
    # head, hat, face
    hx, hy = cx + bend * s, top - 6 * s + 0.5 * bend * s
    pic.disc(_r(hx), _r(hy), 6 * s + 1, OLIVE)
    pic.disc(_r(hx), _r(hy), 6 * s, YELLOW)
    look = 1.6 * s * face
    eye = max(1, _r(s * 0.8)) - 1
    ey = _r(hy - s + 0.3 * bend * s)
    for ex in (-2.2 * s, 2.2 * s):
        pic.rect(_r(hx + ex + look), ey, _r(hx + ex + look) + eye, ey + eye, BLACK)
    mx, my = _r(hx + look), _r(hy + 2.5 * s + 0.3 * bend * s)
    half = max(2, _r(2 * s))
    if mouth == "smile":
        pic.run(my, mx - half + 1, mx + half - 1, BLACK)
        pic.put(mx - half, my - 1, BLACK)
        pic.put(mx + half, my - 1, BLACK)
    else:
        pic.disc(mx, my, max(1, _r(s * 1.2)), MAROON)
    brim = 0.5 * bend * s
    pic.rect(_r(hx - 6.5 * s + brim), _r(hy - 7.5 * s), _r(hx + 6.5 * s + brim), _r(hy - 5.5 * s), coat)
    pic.rect(_r(hx - 4 * s + brim * 1.5), _r(hy - 10 * s), _r(hx + 4 * s + brim * 1.5), _r(hy - 7.5 * s), coat)
    pic.run(_r(hy - 7.5 * s), _r(hx - 4 * s + brim * 1.5), _r(hx + 4 * s + brim * 1.5), MAROON)
    # front arm
    fx, fy = arms[0]
    hand = (shoulder[0] + fx * s, shoulder[1] + fy * s)
    pic.line(_r(shoulder[0]), _r(shoulder[1]), _r(hand[0]), _r(hand[1]), MAROON, sleeve)
    pic.disc(_r(hand[0]), _r(hand[1]), max(1, _r(s * 1.2)), YELLOW)
    return hand


# Figure sizes in units of s: 22 wide, 42 high, the feet 2 above the bottom.
FIGURE_W, FIGURE_H = 26, 42


def _figure_picture(s):
    return Picture(_r(FIGURE_W * s) + 2, _r(FIGURE_H * s) + 2, KEY)


# Feet and hands of the walk, four cels: the legs pass each other and the arms swing.
WALK = (((5, -4), ((7, 6), (-6, 6))),
        ((1, -1), ((2, 9), (-2, 9))),
        ((-4, 5), ((-6, 6), (7, 6))),
        ((-1, 1), ((-2, 9), (2, 9))))


def walk_cels(s, coat=COAT):
    cels = []
    for k, (legs, arms) in enumerate(WALK):
        pic = _figure_picture(s)
        ground = pic.height - 2 - (1 if k % 2 else 0) * max(1, _r(s * 0.6))
        mirthly(pic, pic.width / 2 - s, ground, s, legs=legs, arms=arms, coat=coat, lean=0.6)
        cels.append(pic)
    return cels


def wave_cels(s, coat=COAT):
    cels = []
    for hand in ((9, -9), (12, -5)):
        pic = _figure_picture(s)
        mirthly(pic, pic.width / 2 - s, pic.height - 2, s, legs=(2, -2), arms=(hand, (-4, 7)), face=0,
                coat=coat, mouth="open" if hand[0] == 9 else "smile")
        cels.append(pic)
    return cels


def bow_cels(s, coat=COAT):
    cels = []
    for bend, arm in ((2.5, (3, 9)), (5.0, (2, 10))):
        pic = _figure_picture(s)
        mirthly(pic, pic.width / 2 - 3.5 * s, pic.height - 2, s, legs=(1, -1), arms=(arm, (-3, 8)), face=1,
                bend=bend, coat=coat)
        cels.append(pic)
    return cels


# Mirthly standing with the sign and in the air, hopping for joy: legs, back arm, lift.
HOP = (((1, -1), (-3, 8), 0), ((3, -3), (-6, 2), 4))


def sign_cels(s, text, coat=COAT, poses=None):
    """Mirthly with a sign on a pole held high: the four walking cels, or the given
    poses (legs, back arm, lift in units of s)."""
    scale = max(1, _r(s))
    tw = text_width(text, scale)
    board_w, board_h = tw + 8 * scale, 7 * scale + 6 * scale
    cels = []
    poses = poses or [(legs, arms[1], (1 if k % 2 else 0) * 0.6) for k, (legs, arms) in enumerate(WALK)]
    for legs, back_arm, lift in poses:
        width = max(_r(FIGURE_W * s) + 2, board_w + 2)
        pic = Picture(width, _r(FIGURE_H * s) + board_h + _r(4 * s) + _r(4 * s), KEY)
        bob = max(1, _r(s * lift)) if lift else 0
        ground = pic.height - 2 - bob
        fx = width / 2 - s
        hand = mirthly(pic, fx, ground, s, legs=legs, arms=((9, -4), back_arm), coat=coat, lean=0.4)
        # the pole from the hand up to the board
        top = 1 + _r(4 * s) - bob
        pic.line(_r(hand[0]), top + board_h, _r(hand[0]), _r(hand[1]) + 2, MAROON, max(2, scale))
        left = (width - board_w) // 2
        pic.rect(left, top, left + board_w - 1, top + board_h - 1, BLACK)
        pic.rect(left + 1, top + 1, left + board_w - 2, top + board_h - 2, WHITE)
        draw_text(pic, left + 4 * scale, top + 3 * scale, text, RED, scale)
        cels.append(pic)
    return cels


def bird_cels(s):
    """A gull seen from the side as children draw it: wings up, level, down, level."""
    cels = []
    w, h = _r(19 * s) + 2, _r(12 * s) + 2
    shapes = {"up": ((3.5, -3.5), (8, -5)), "level": ((4, -1.5), (8.5, -0.5)), "down": ((4, 0.5), (7.5, 3.5))}
    for pose in ("up", "level", "down", "level"):
        pic = Picture(w, h, KEY)
        cx, cy = w / 2, h / 2 + s
        (ex, ey), (tx, ty) = shapes[pose]
        pen = max(2, _r(1.4 * s))
        for side in (-1, 1):
            pic.line(_r(cx), _r(cy), _r(cx + side * ex * s), _r(cy + ey * s), NAVY, pen)
            pic.line(_r(cx + side * ex * s), _r(cy + ey * s), _r(cx + side * tx * s), _r(cy + ty * s), NAVY, pen)
        pic.disc(_r(cx), _r(cy + 0.3 * s), max(1, _r(1.3 * s)), NAVY)
        cels.append(pic)
    return cels


def butterfly_cels(s):
    """Three cels of a butterfly seen from above, its wings open, half closed, closed."""
    cels = []
    w, h = _r(22 * s) + 2, _r(18 * s) + 2
    for spread in (1.0, 0.7, 0.3):
        pic = Picture(w, h, KEY)
        cx, cy = w / 2, h / 2
        for side in (-1, 1):
            upper = [(cx, cy - s), (cx + side * 10 * s * spread, cy - 8 * s), (cx + side * 10.5 * s * spread, cy - 1 * s),
                     (cx, cy + s)]
            lower = [(cx, cy), (cx + side * 7 * s * spread, cy + 2 * s), (cx + side * 5 * s * spread, cy + 7.5 * s),
                     (cx, cy + 2 * s)]
            pic.polygon(upper, BLACK)
            pic.polygon([(cx + (px - cx) * 0.82, cy + (py - cy) * 0.82) for px, py in upper], YELLOW)
            pic.polygon(lower, BLACK)
            pic.polygon([(cx + (px - cx) * 0.78, cy + (py - cy) * 0.78) for px, py in lower], RED)
            if spread > 0.5:
                pic.disc(_r(cx + side * 6 * s * spread), _r(cy - 4 * s), max(1, _r(1.3 * s)), BLUE)
        pic.rect(_r(cx) - max(0, _r(s / 2)), _r(cy - 4 * s), _r(cx) + max(0, _r(s / 2)), _r(cy + 4 * s), BLACK)
        pic.line(_r(cx), _r(cy - 4 * s), _r(cx - 3 * s), _r(cy - 8 * s), BLACK)
        pic.line(_r(cx), _r(cy - 4 * s), _r(cx + 3 * s), _r(cy - 8 * s), BLACK)
        cels.append(pic)
    return cels


def plane_cels(s, text):
    """A red biplane flying right, towing a banner with text on a line: two cels, the
    propeller turning and the banner's loose end flapping."""
    scale = max(1, _r(s))
    banner_w = text_width(text, scale) + 12 * scale
    banner_h = 7 * scale + 8 * scale
    plane_w, plane_h = _r(50 * s), _r(30 * s)
    rope = _r(16 * s)
    w = banner_w + rope + plane_w + 2
    h = max(plane_h, banner_h + 6 * scale) + 2
    cels = []
    for k in range(2):
        pic = Picture(w, h, KEY)
        px = banner_w + rope
        mid = h // 2 + _r(s)

        def P(dx, dy):
            return (px + dx * s, mid + dy * s)

        pic.polygon([P(0, -2), P(3, -10), P(8, -10), P(11, -4)], MAROON)  # fin
        pic.polygon([P(0, -2), P(10, -4), P(40, -5), P(46, -3), P(46, 3), P(40, 4), P(10, 3), P(0, 1)], RED)
        pic.line(_r(px + 10 * s), _r(mid + 3 * s), _r(px + 40 * s), _r(mid + 4 * s), MAROON, max(1, _r(s)))
        pic.rect(_r(px), _r(mid - 1 * s), _r(px + 8 * s), _r(mid), MAROON)  # tail plane
        for x in (24, 35):  # struts
            pic.line(_r(px + x * s), _r(mid - 11 * s), _r(px + x * s), _r(mid + 4 * s), BLACK)
        pic.rect(_r(px + 19 * s), _r(mid - 13 * s), _r(px + 39 * s), _r(mid - 11 * s), YELLOW)
        pic.run(_r(mid - 11 * s), _r(px + 19 * s), _r(px + 39 * s), OLIVE)
        pic.rect(_r(px + 21 * s), _r(mid + 4 * s), _r(px + 39 * s), _r(mid + 6 * s), YELLOW)
        pic.run(_r(mid + 6 * s), _r(px + 21 * s), _r(px + 39 * s), OLIVE)
        # the pilot, Mirthly in goggles, the scarf blowing back
        pic.line(_r(px + 26 * s), _r(mid - 5 * s), _r(px + 17 * s), _r(mid - (7 + k) * s), WHITE, max(1, _r(s)))
        pic.disc(_r(px + 28 * s), _r(mid - 7 * s), 3 * s, YELLOW)
        pic.rect(_r(px + 28 * s), _r(mid - 8 * s), _r(px + 31 * s), _r(mid - 7 * s), CYAN)
        # the wheels
        for x in (30, 37):
            pic.line(_r(px + 33 * s), _r(mid + 4 * s), _r(px + x * s), _r(mid + 10 * s), BLACK)
        pic.disc(_r(px + 30 * s), _r(mid + 10 * s), max(1, _r(2.5 * s)), BLACK)
        pic.disc(_r(px + 37 * s), _r(mid + 10 * s), max(1, _r(2.5 * s)), BLACK)
        pic.put(_r(px + 30 * s), _r(mid + 10 * s), SILVER)
        pic.put(_r(px + 37 * s), _r(mid + 10 * s), SILVER)
        # cowling and propeller
        pic.rect(_r(px + 42 * s), _r(mid - 4 * s), _r(px + 46 * s), _r(mid + 3 * s), GRAY)
        nose = _r(px + 47 * s)
        pic.rect(nose, _r(mid - 1 * s), nose + max(1, _r(s)), _r(mid + s), BLACK)
        if k == 0:
            pic.line(nose + max(1, _r(s)), _r(mid - 10 * s), nose + max(1, _r(s)), _r(mid + 9 * s), SILVER, max(1, _r(s)))
        else:
            pic.ellipse(nose + max(1, _r(s)), _r(mid), max(1, _r(s)), _r(5 * s), SILVER)
        # the tow line and the banner, its loose end flapping
        btop = mid - banner_h // 2
        pic.line(banner_w, btop + banner_h // 2, px, mid, BLACK)
        pic.rect(0, btop, banner_w - 1, btop + banner_h - 1, NAVY)
        pic.rect(0, btop + 1, banner_w - 2, btop + banner_h - 2, WHITE)
        pic.rect(banner_w - 2, btop - scale, banner_w - 1, btop + banner_h - 1 + scale, MAROON)  # the pole
        draw_text(pic, 7 * scale, btop + 4 * scale, text, BLUE, scale)
        notch = 4 * scale
        flap = (0, 2 * scale)[k]
        for y in range(banner_h):
            depth = abs(y - banner_h // 2) * notch // (banner_h // 2)
            cut = notch - depth + (flap if y < banner_h // 2 else 0)
            pic.run(btop + y, 0, cut, KEY)
        cels.append(pic)
    return cels
