"""The cartoon pack's animations, for display classes 2 ("v", VGA) and 3 ("x", SVGA):

    Anim0   start-up in the box: a summer meadow; Mirthly walks in, a gull crosses the
            sky, the program's name dissolves in above, Mirthly waves.
    Anim1   start-up on the book: a biplane towing a banner flies across the screen.
    Anim2   start-up in the box: a flip-book of a desk calendar turning its months.
    S0-S2   idle, on the book: a butterfly flutters across the screen over the book.
    CR      credits: Mirthly walks across the credits with a sign and hops for joy.
"""

import random

from figures import (HOP, bird_cels, butterfly_cels, plane_cels, sign_cels, walk_cels, wave_cels)
from scenes import SUMMER, SUNNY, draw_land, draw_sky, draw_tree
from shows import Show, Sprite, Step, Thing
from spans import (BLACK, BLUE, GRAY, GREEN, LIME, MAROON, NAVY, OLIVE, RED, SILVER, TEAL, WHITE,
                   YELLOW, Picture, draw_text, text_width)

CLASSES = ("v", "x")
# Per class: the box animations' size, the figures' scale, the screen the book sits on.
BOX = {"v": (320, 192), "x": (400, 240)}
FIGURE_SCALE = {"v": 1.3, "x": 1.7}
SCREEN = {"v": (640, 480), "x": (1024, 768)}
FLIP = {"v": (240, 160), "x": (304, 200)}
CREDITS_WIDTH = 360
PRODUCT = "VEXLO DATEBOOK"


def _sprites(prefix, pictures, cut):
    return [Sprite("%s%d" % (prefix, k + 1), p, cut) for k, p in enumerate(pictures)]


def _card(text, scale):
    """A white card with a navy frame and the text in red with a maroon shadow."""
    w, h = text_width(text, scale) + 12 * scale, 7 * scale + 10 * scale
    pic = Picture(w, h, NAVY)
    pic.rect(2, 2, w - 3, h - 3, WHITE)
    pic.rect(3, h - 3, w - 3, h - 3, SILVER)
    draw_text(pic, 6 * scale, 5 * scale, text, RED, scale, shadow=MAROON)
    return pic


def meadow(width, height, scale):
    """The pack's summer day: sky with the sun and clouds, two hills, trees, flowers."""
    rng = random.Random(19920801 + width)
    pic = Picture(width, height)
    horizon = height * 11 // 20
    draw_sky(pic, horizon, SUNNY, rng, scale)
    draw_land(pic, horizon, SUMMER, rng)
    for x in (width // 9, width * 7 // 8):
        draw_tree(pic, x, horizon + height // 9, SUMMER, rng, scale)
    # a path across the front, where Mirthly walks
    path_top = height - height // 6
    pic.dither_run(path_top, 0, width - 1, OLIVE, YELLOW)
    pic.rect(0, path_top + 1, width - 1, height - 1, OLIVE)
    for k in range(14):
        fx = rng.randint(4, width - 4)
        fy = rng.randint(horizon + height // 6, path_top - 6)
        pic.line(fx, fy, fx, fy + 4 * scale, GREEN)
        pic.disc(fx, fy, max(1, scale), rng.choice((RED, YELLOW, WHITE)))
    pic.rect(0, 0, width - 1, 0, BLACK)
    pic.rect(0, height - 1, width - 1, height - 1, BLACK)
    pic.rect(0, 0, 0, height - 1, BLACK)
    pic.rect(width - 1, 0, width - 1, height - 1, BLACK)
    return pic


def box_scene(letter):
    w, h = BOX[letter]
    s = FIGURE_SCALE[letter]
    scale = 2 if letter == "x" else 1
    walk = _sprites("walk", walk_cels(s), "mask")
    wave = _sprites("wave", wave_cels(s), "key")
    gull = _sprites("gull", bird_cels(s * 1.3), "key")
    card = Sprite("title", _card(PRODUCT, scale + 1 if letter == "x" else 2), "plain")
    figure_w, figure_h = walk[0].picture.width, walk[0].picture.height
    feet = h - h // 12
    dx = 3 if letter == "v" else 4
    stop = w // 2 - figure_w // 2
    walk_ticks = (stop + figure_w) // dx
    walker = Thing("walker", at=(-figure_w, feet - figure_h), move=(dx, 0), cels=walk, every=2, save=True)
    bird = Thing("gull", at=(w + 2, h // 12), move=(-dx - 1, 0), cels=gull, every=2, save=True)
    title = Thing("title", at=((w - card.picture.width) // 2, h * 3 // 10), cels=[card], dissolve=True)
    waver = Thing("waver", cels=wave, every=4, take=("pos", "size", "save"), source=None)
    flier = Thing("flier", take=("pos", "size", "move", "save", "cels"), source=None)
    first = Step("walk", [bird, walker], ticks=walk_ticks, period=60)
    waver.source = (first, walker)
    flier.source = (first, bird)
    steps = [first, Step("title", [title], ticks=1, period=60),
             Step("hello", [flier, waver], ticks=32, period=60)]
    return Show("Anim0" + letter, ["inbox"], (0, 0, w, h), background=meadow(w, h, scale),
                dissolve_background=True, steps=steps)


def book_flight(letter):
    sw, sh = SCREEN[letter]
    s = 1.0 if letter == "v" else 1.5
    plane = _sprites("plane", plane_cels(s, "HAVE A MIRTHLY DAY!"), "key")
    pw, ph = plane[0].picture.width, plane[0].picture.height
    y = sh * 36 // 100 - ph // 2
    flier = Thing("plane", at=(-pw, 0), move=(6 if letter == "v" else 8, 0), cels=plane, every=2, save=True)
    # It comes in at an easy pace and speeds up once the banner is in sight.
    return Show("Anim1" + letter, ["screen"], (0, y, sw, ph),
                steps=[Step("coming", [flier], ticks=pw // (6 if letter == "v" else 8), period=45),
                       Step("across", [flier], until=("right",), period=30, keep_on=True)])


# The flip-book: a desk calendar whose pages turn over the top, month after month.
MONTH_PAGES = (("AUGUST", "1992"), ("SEPTEMBER", "1992"), ("OCTOBER", "1992"),
               ("NOVEMBER", "1992"), ("DECEMBER", "1992"))


def _page_face(pw, ph, month, year, scale):
    page = Picture(pw, ph, WHITE)
    band = 7 * scale + 6
    page.rect(0, 0, pw - 1, band, RED)
    draw_text(page, (pw - text_width(month, scale)) // 2, 3, month, WHITE, scale)
    draw_text(page, (pw - text_width(year, scale)) // 2, band + 4, year, NAVY, scale)
    big = 4 * scale
    draw_text(page, (pw - text_width("1", big)) // 2, band + 8 + 7 * scale, "1", BLACK, big)
    for x in range(4, pw - 4, 4):
        page.put(x, ph - 5, SILVER)
    page.rect(0, ph - 1, pw - 1, ph - 1, GRAY)
    page.rect(pw - 1, 0, pw - 1, ph - 1, GRAY)
    return page


def _last_face(pw, ph, scale):
    page = Picture(pw, ph, WHITE)
    band = 7 * scale + 6
    page.rect(0, 0, pw - 1, band, NAVY)
    draw_text(page, (pw - text_width("TODAY", scale)) // 2, 3, "TODAY", WHITE, scale)
    big = scale + 1
    for k, word in enumerate(("VEXLO", "DATEBOOK")):
        draw_text(page, (pw - text_width(word, big)) // 2, band + 6 + k * 10 * big, word, RED, big,
                  shadow=MAROON)
    # a small sun smiling at the bottom
    cx, cy, r = pw // 2, ph - 6 * scale - 6, 4 * scale
    page.disc(cx, cy, r, YELLOW)
    page.put(cx - scale, cy - scale, BLACK)
    page.put(cx + scale, cy - scale, BLACK)
    page.run(cy + scale + 1, cx - scale, cx + scale, BLACK)
    page.rect(0, ph - 1, pw - 1, ph - 1, GRAY)
    page.rect(pw - 1, 0, pw - 1, ph - 1, GRAY)
    return page


def _squashed(face, height, flip=False):
    """The page seen at an angle: its rows sampled down to height (upside down for the
    back coming over the top)."""
    out = Picture(face.width, max(1, height))
    for y in range(out.height):
        sy = min(face.height - 1, y * face.height // out.height)
        if flip:
            sy = face.height - 1 - sy
        out.pixels[y * face.width:(y + 1) * face.width] = face.pixels[sy * face.width:(sy + 1) * face.width]
    return out


def _page_back(pw, ph):
    back = Picture(pw, ph, SILVER)
    for y in range(3, ph, 5):
        back.run(y, 3, pw - 4, GRAY if y % 10 else WHITE)
    back.rect(0, 0, pw - 1, 0, GRAY)
    return back


def _desk(w, h, top, bottom, left, right, scale):
    pic = Picture(w, h, TEAL)
    for y in range(0, h * 2 // 3, 8):
        pic.dither_run(y, 0, w - 1, TEAL, GREEN)
    desk = h * 3 // 4
    pic.rect(0, desk, w - 1, h - 1, OLIVE)
    pic.rect(0, desk, w - 1, desk + 1, MAROON)
    for y in range(desk + 5, h, 6):
        pic.run(y, 0, w - 1, MAROON)
    # the easel behind the pages and its foot on the desk
    pic.polygon([(left - 3, bottom + 3), (right + 3, bottom + 3), (right - 4, top - 4), (left + 4, top - 4)], GRAY)
    pic.rect(left - 6, bottom + 3, right + 6, bottom + 3 + 2 * scale, BLACK)
    return pic


def _binding(pic, left, right, top, scale):
    for x in range(left + 6, right - 4, 10 * scale):
        pic.rect(x, top - 4 * scale, x + scale, top + 2 * scale, BLACK)
        pic.put(x, top - 4 * scale, SILVER)


def flip_book(letter):
    w, h = FLIP[letter]
    scale = 1 if letter == "v" else 2 if w >= 300 else 1
    pw, ph = w * 5 // 8, h * 3 // 5
    left, top = (w - pw) // 2, h * 3 // 10
    right, bottom = left + pw - 1, top + ph - 1
    scene = _desk(w, h, top, bottom, left, right, scale)
    faces = [_page_face(pw, ph, m, y, scale) for m, y in MONTH_PAGES] + [_last_face(pw, ph, scale)]
    back = _page_back(pw, ph)

    def frame(face_under, turning=None, lift=0.0):
        pic = Picture(w, h)
        pic.pixels[:] = scene.pixels
        # the pages below, a few edges showing under the one on top
        for k in range(3, 0, -1):
            pic.rect(left + k, bottom + 1, right + k, bottom + k, SILVER if k % 2 else WHITE)
        for y in range(ph):
            row = face_under.pixels[y * pw:(y + 1) * pw]
            pic.pixels[(top + y) * w + left:(top + y) * w + left + pw] = row
        if turning is not None:
            if lift < 0.5:
                # the page lifting from the bottom: its front shortened, a shadow under it
                height = int(ph * (1 - 2 * lift))
                part = _squashed(turning, height)
                for y in range(min(ph, height + 2 * scale)):
                    if y >= height:
                        pic.run(top + y, left, right, GRAY)
                for y in range(part.height):
                    pic.pixels[(top + y) * w + left:(top + y) * w + left + pw] = part.pixels[y * pw:(y + 1) * pw]
            else:
                # over the top: the back rising above the binding
                height = int((top - 2) * min(1.0, (lift - 0.5) * 2) * 0.9)
                if height > 0:
                    part = _squashed(back, height, flip=True)
                    for y in range(part.height):
                        yy = top - 1 - y
                        pic.pixels[yy * w + left:yy * w + left + pw] = part.pixels[(part.height - 1 - y) * pw:(part.height - y) * pw]
        _binding(pic, left, right, top, scale)
        return pic

    frames = [(frame(faces[0]), 6, True)]
    lifts = (0.18, 0.34, 0.47, 0.62, 0.8, 0.95)
    for k in range(len(faces) - 1):
        for lift in lifts:
            frames.append((frame(faces[k + 1], faces[k], lift), 0, False))
        last = k + 1 == len(faces) - 1
        frames.append((frame(faces[k + 1]), 12 if last else 3, last))
    return Show("Anim2" + letter, ["inbox"], (0, 0, w, h), frames=frames, period=70)


def idle_butterfly(letter):
    """A butterfly fluttering up and down across the screen over the upper part of the
    book. It draws on the screen rather than on the main window, whose child windows
    (the book and its views) would hide it. It flies level while any part of it is off
    the screen's edge, so that what it saves under itself is all on the screen."""
    sw, sh = SCREEN[letter]
    s = 2.0 if letter == "v" else 2.6
    wings = _sprites("wing", butterfly_cels(s), "mask")
    bw, bh = wings[0].picture.width, wings[0].picture.height
    dx = 5 if letter == "v" else 7
    waves = 6
    edge = bw // dx + 1
    start = -bw + edge * dx
    wave = (sw - bw - start) // (waves * dx)
    leave = (sw - (start + waves * wave * dx)) // dx + 1
    # wings open, half open, closed, half open: most of the time it shows its colours
    first = Thing("fly0", at=(-bw, wave * 2), move=(dx, 0), cels=[wings[0], wings[0], wings[1], wings[2], wings[1]],
                  every=2, save=True)
    steps = [Step("enter", [first], ticks=edge, period=45)]
    previous = first
    for k in range(1, waves + 2):
        dy = 0 if k == waves + 1 else (-2 if k % 2 else 2)
        thing = Thing("fly%d" % k, move=(dx, dy), take=("pos", "size", "save", "cels"), source=(steps[-1], previous))
        steps.append(Step("glide%d" % k, [thing], ticks=leave if dy == 0 else wave, period=45))
        previous = thing
    wipe = Thing("wipe", eraser=True, take=("pos", "size", "save"), source=(steps[-1], previous))
    steps.append(Step("gone", [wipe], ticks=1, period=45))
    return Show("AnimS" + letter, ["screen"], (0, sh * 22 // 100, sw, bh + 2 * wave), steps=steps)


def credits_walk(letter):
    s = 1.0 if letter == "v" else 1.2
    walk = _sprites("sign", sign_cels(s, "THANK YOU!"), "key")
    hop = _sprites("hop", sign_cels(s, "THANK YOU!", poses=HOP), "mask")
    sw, sh = walk[0].picture.width, walk[0].picture.height
    w = CREDITS_WIDTH
    middle = (w - sw) // 2
    dx = 3
    signer = Thing("signer", at=(-sw, 0), move=(dx, 0), cels=walk, every=3, save=True)
    into = Step("into", [signer], ticks=(middle + sw) // dx, period=55)
    joy = Thing("joy", cels=hop, every=4, take=("pos", "size", "save"), source=(into, signer))
    happy = Step("joy", [joy], ticks=24, period=55)
    onward = Thing("onward", move=(dx, 0), take=("pos", "size", "save", "cels"), source=(into, signer))
    away = Step("away", [onward], ticks=(w - middle) // dx, period=55)
    wipe = Thing("wipe", eraser=True, take=("pos", "size", "save"), source=(away, onward))
    return Show("AnimCR" + letter, ["indialog"], (0, 0, w, sh),
                steps=[into, happy, away, Step("gone", [wipe], ticks=1, period=55)])


def all_shows():
    """(profile key stem, show) for every animation of both classes: the stem is the
    number or "S" + number or "CR" that follows "Anim" and the class word."""
    out = []
    for letter in CLASSES:
        out += [("0", box_scene(letter)), ("1", book_flight(letter)), ("2", flip_book(letter)),
                ("S", idle_butterfly(letter)), ("CR", credits_walk(letter))]
    return out
