"""An animation as data: its pictures, objects and steps (or its frames), written out as
.bmp files and a description for `themetool anim`, and played here tick by tick the way
the program's player does, for contact sheets of what it will show."""

import os

from bitmap import write_bmp
from spans import MAGENTA, Picture
from raster import VGA_PALETTE

# The colour every sprite is drawn on: the see-through part of its pictures.
KEY = MAGENTA


class Sprite:
    """A picture of a show; key: the player cuts out KEY itself, mask: the mask is made
    here and stored in the file, plain: copied as a rectangle."""

    def __init__(self, name, picture, cut="key"):
        self.name, self.picture, self.cut = name, picture, cut


class Thing:
    """An object: at, move, cels (Sprites), every, save, dissolve, eraser, take, source."""

    def __init__(self, name, at=(0, 0), move=(0, 0), cels=(), every=1, save=False,
                 dissolve=False, eraser=False, take=(), source=None):
        self.name, self.at, self.move = name, at, move
        self.cels, self.every, self.save = list(cels), every, save
        self.dissolve, self.eraser, self.take, self.source = dissolve, eraser, tuple(take), source


class Step:
    def __init__(self, name, things, ticks=None, period=50, until=(), keep_on=False):
        self.name, self.things, self.ticks = name, list(things), ticks
        self.period, self.until, self.keep_on = period, tuple(until), keep_on


class Show:
    """flags: words of the flags line; rect: (x, y, width, height)."""

    def __init__(self, name, flags, rect, background=None, background_at=(0, 0),
                 dissolve_background=False, steps=(), frames=(), period=100):
        self.name, self.flags, self.rect = name, list(flags), rect
        self.background, self.background_at = background, background_at
        self.dissolve_background = dissolve_background
        self.steps, self.frames, self.period = list(steps), list(frames), period

    @property
    def kind(self):
        return "diff" if self.frames else "sprite"

    def sprites(self):
        seen = []
        for step in self.steps:
            for thing in step.things:
                for cel in thing.cels:
                    if cel not in seen:
                        seen.append(cel)
        return seen

    def things(self):
        seen = []
        for step in self.steps:
            for thing in step.things:
                if thing not in seen:
                    seen.append(thing)
                if thing.source and thing.source[1] not in seen:
                    seen.insert(len(seen) - 1, thing.source[1])
        return seen


def _key_text():
    return "%d,%d,%d" % VGA_PALETTE[KEY]


def write_description(show, folder):
    """Writes the show's pictures and its description into folder; returns the
    description's path."""
    os.makedirs(folder, exist_ok=True)
    lines = ["# %s, drawn by art/make_animations.py" % show.name,
             "animation %s" % show.kind]
    if show.flags:
        lines.append("flags " + " ".join(show.flags))
    lines.append("rect %d %d %d %d" % show.rect)
    if show.kind == "diff":
        lines.append("period %d" % show.period)
        for k, (picture, wait, dissolve) in enumerate(show.frames):
            name = "%s-frame%02d.bmp" % (show.name, k)
            write_bmp(os.path.join(folder, name), picture)
            lines.append("frame %s wait=%d%s" % (name, wait, " dissolve" if dissolve else ""))
    else:
        if show.background is not None:
            name = "%s-background.bmp" % show.name
            write_bmp(os.path.join(folder, name), show.background)
            lines.append("background %s at=%d,%d%s" % ((name,) + tuple(show.background_at) +
                                                       (" dissolve" if show.dissolve_background else "",)))
        for sprite in show.sprites():
            name = "%s-%s.bmp" % (show.name, sprite.name)
            write_bmp(os.path.join(folder, name), sprite.picture)
            cut = {"key": " key=" + _key_text(), "mask": " mask=" + _key_text(), "plain": ""}[sprite.cut]
            lines.append("picture %s %s%s" % (sprite.name, name, cut))
        for thing in show.things():
            words = ["object", thing.name]
            if thing.at != (0, 0):
                words.append("at=%d,%d" % thing.at)
            if thing.move != (0, 0):
                words.append("move=%d,%d" % thing.move)
            if thing.cels:
                words.append("cels=" + ",".join(c.name for c in thing.cels))
            if thing.every != 1:
                words.append("every=%d" % thing.every)
            for flag in ("save", "dissolve", "eraser"):
                if getattr(thing, flag):
                    words.append(flag)
            if thing.take:
                words.append("take=" + ",".join(thing.take))
                words.append("from=%s:%s" % (thing.source[0].name, thing.source[1].name))
            lines.append(" ".join(words))
        for step in show.steps:
            words = ["step", step.name]
            words.append("until=" + ",".join(step.until) if step.until else "ticks=%d" % step.ticks)
            words.append("period=%d" % step.period)
            if step.things:
                words.append("objects=" + ",".join(t.name for t in step.things))
            if step.keep_on:
                words.append("continue")
            lines.append(" ".join(words))
    path = os.path.join(folder, show.name + ".txt")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return path


# Playing a show, for looking at it.

def _crop(screen, x, y, w, h):
    out = Picture(w, h)
    for row in range(h):
        sy = y + row
        for col in range(w):
            sx = x + col
            if 0 <= sx < screen.width and 0 <= sy < screen.height:
                out.pixels[row * w + col] = screen.pixels[sy * screen.width + sx]
    return out


def _paste(screen, picture, x, y, see_through=None):
    for row in range(picture.height):
        sy = y + row
        if not 0 <= sy < screen.height:
            continue
        for col in range(picture.width):
            sx = x + col
            if 0 <= sx < screen.width:
                c = picture.pixels[row * picture.width + col]
                if c != see_through:
                    screen.pixels[sy * screen.width + sx] = c


class _Live:
    def __init__(self, thing):
        self.thing = thing
        self.x, self.y = thing.at
        self.dx, self.dy = thing.move
        self.cels = list(thing.cels)
        self.every = thing.every
        self.countdown = thing.every
        self.cel = 0
        first = thing.cels[0].picture if thing.cels else None
        self.w, self.h = (first.width, first.height) if first else (0, 0)
        self.save = None  # [picture] shared by take-over, like a bitmap handle


def play(show, screen, origin, every_tick=None, screen_size=None):
    """Plays a sprite show onto screen (a Picture standing for the window it plays on) at
    origin, the position of its rectangle; calls every_tick(screen, tick) after each
    tick. screen_size: what the player takes as the screen's size for "until"."""
    ox, oy = origin
    width, height = screen_size or (screen.width, screen.height)
    live = {}
    for thing in show.things():
        state = _Live(thing)
        if thing.save and not thing.take and not thing.eraser:
            state.save = [None]
        live[thing] = state
    if show.background is not None:
        bx, by = ox + show.background_at[0], oy + show.background_at[1]
        _paste(screen, show.background, bx, by)
    tick_count = 0
    for step in show.steps:
        things = [live[t] for t in step.things]
        if not step.keep_on:
            for s in things:
                t = s.thing
                if t.take:
                    src = live[t.source[1]]
                    if "pos" in t.take:
                        s.x, s.y = src.x, src.y
                    if "size" in t.take:
                        s.w, s.h = src.w, src.h
                    if "move" in t.take:
                        s.dx, s.dy = src.dx, src.dy
                    if "save" in t.take:
                        s.save = src.save
                    if "cels" in t.take:
                        s.cels, s.every, s.countdown, s.cel = list(src.cels), src.every, src.countdown, src.cel
            for s in things:
                if s.thing.save and not s.thing.take and not s.thing.eraser:
                    s.countdown = s.every
                    s.save[0] = _crop(screen, ox + s.x, oy + s.y, s.w, s.h)
        ticks = step.ticks
        if step.until:
            first = things[0]
            h = v = 32767
            if first.dx:
                if "left" in step.until:
                    h = int(1 - (first.x + first.w) / first.dx)
                elif "right" in step.until:
                    h = int((width - (ox + first.x)) / first.dx) + 1
                h = max(h, 1)
            if first.dy:
                if "top" in step.until:
                    v = int(1 - (first.y + first.h) / first.dy)
                elif "bottom" in step.until:
                    v = int((height - (oy + first.y)) / first.dy) + 1
                v = max(v, 1)
            ticks = min(h, v)
        for _ in range(ticks):
            for s in things:
                X, Y = ox + s.x, oy + s.y
                if s.thing.eraser:
                    _paste(screen, s.save[0], X, Y)
                    continue
                if s.dx or s.dy:
                    _paste(screen, s.save[0], X, Y)
                    s.x += s.dx
                    s.y += s.dy
                    X, Y = ox + s.x, oy + s.y
                    s.save[0] = _crop(screen, X, Y, s.w, s.h)
                sprite = s.cels[s.cel]
                if sprite.cut == "plain":
                    _paste(screen, sprite.picture, X, Y)
                else:
                    # through the mask onto what the save-under holds, as one rectangle
                    _paste(screen, s.save[0], X, Y)
                    _paste(screen, sprite.picture, X, Y, see_through=KEY)
                if len(s.cels) > 1:
                    s.countdown -= 1
                    if s.countdown == 0:
                        s.cel = (s.cel + 1) % len(s.cels)
                        s.countdown = s.every
            tick_count += 1
            if every_tick:
                every_tick(screen, tick_count)
    return tick_count
