"""Draws the cartoon pack's animations and builds their files with `themetool anim`.

    python3 make_animations.py --out DIR --themetool PATH
    python3 make_animations.py --sheet FILE.png [--only Anim0v ...] [--every N]

DIR receives src/, each animation's pictures and description, and data/, one animation
file per profile key of the pack's section, named after the key: AnimVGA0.anim ... for
display class 2 and AnimSVGA0.anim ... for class 3 (the start-up animations 0-2, the
secondary animations S0-S2, which are one idle animation, and the credits CR). The sheet
plays each animation here the way the program's player does and lays every Nth tick out
on a PNG, for looking at it.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
for folder in (HERE, os.path.join(HERE, "cartoons"), os.path.join(HERE, "animations")):
    sys.path.insert(0, folder)

from contact_sheet import write_contact_sheet  # noqa: E402
from mirthly_shows import all_shows  # noqa: E402
from shows import play, write_description  # noqa: E402
from spans import BLACK, GRAY, SILVER, WHITE, Picture  # noqa: E402

TAG = "MIRTHLYA"  # the pack's string 1008
CLASS_WORDS = {"v": "VGA", "x": "SVGA"}  # the utility library's texts 600 and 601
SECONDARY_NUMBERS = (0, 1, 2)


def key_names(stem, letter):
    """The profile keys a show is registered under."""
    prefix = "Anim" + CLASS_WORDS[letter]
    if stem == "S":
        return [prefix + "S%d" % n for n in SECONDARY_NUMBERS]
    return [prefix + stem]


def build(out, themetool):
    sources = os.path.join(out, "src")
    data = os.path.join(out, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    for stem, show in all_shows():
        description = write_description(show, os.path.join(sources, show.name))
        keys = key_names(stem, show.name[-1])
        target = os.path.join(data, keys[0] + ".anim")
        result = subprocess.run([themetool, "anim", target, "--tag", TAG, description],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise SystemExit("themetool failed on %s:\n%s" % (description, result.stderr))
        # Every number's secondary animation is the same idle show: one file a key.
        for key in keys[1:]:
            shutil.copyfile(target, os.path.join(data, key + ".anim"))


def _book_screen(width, height):
    """Something like the book behind an animation that plays on it: gray with ruled
    white pages."""
    screen = Picture(width, height, GRAY)
    screen.rect(8, 8, width // 2 - 4, height - 8, WHITE)
    screen.rect(width // 2 + 4, 8, width - 8, height - 8, WHITE)
    for y in range(24, height - 12, 14):
        screen.run(y, 16, width // 2 - 12, SILVER)
        screen.run(y, width // 2 + 12, width - 16, SILVER)
    return screen


def frames_of(show, every):
    """Pictures of the show as it plays: every Nth tick, and the last."""
    x, y, w, h = show.rect
    if show.kind == "diff":
        return [picture for picture, _, _ in show.frames]
    shots = []
    if "screen" in show.flags:
        # a strip of the screen the banner crosses, the book behind it
        screen = _book_screen(max(w, 1024 if w > 640 else 640), h + 16)
        origin = (0, 8)
        size = (screen.width, 0)
    elif "inbox" in show.flags:
        screen = Picture(w + 16, h + 16, WHITE)
        origin = (8, 8)
        size = (screen.width, screen.height)
    else:
        screen = _book_screen(w, h) if "indialog" not in show.flags else Picture(w + 40, h + 16, SILVER)
        origin = (0, 0) if "indialog" not in show.flags else (20, 8)
        size = (screen.width, screen.height)

    def keep(picture, tick):
        if tick % every == 0:
            shots.append(_copy(picture))

    ticks = play(show, screen, origin, keep, screen_size=size)
    if ticks % every:
        shots.append(_copy(screen))
    if "screen" not in show.flags and "inbox" not in show.flags and "indialog" not in show.flags:
        shots = [_crop_top(s, 140) for s in shots]
    return shots


def _copy(picture):
    out = Picture(picture.width, picture.height, BLACK)
    out.pixels[:] = picture.pixels
    return out


def _crop_top(picture, height):
    out = Picture(picture.width, height, BLACK)
    out.pixels[:] = picture.pixels[:picture.width * height]
    return out


def sheet(path, only, every, scale, columns):
    rows = []
    for _, show in all_shows():
        if only and show.name not in only:
            continue
        rows.append(frames_of(show, every))
    write_contact_sheet(path, rows, scale, columns)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out")
    parser.add_argument("--themetool")
    parser.add_argument("--sheet")
    parser.add_argument("--only", nargs="+")
    parser.add_argument("--every", type=int, default=10, help="ticks between pictures on the sheet")
    parser.add_argument("--scale", type=int, default=2)
    parser.add_argument("--columns", type=int, default=6)
    args = parser.parse_args(argv)
    if not args.out and not args.sheet:
        parser.error("give --out or --sheet")
    if args.out:
        if not args.themetool:
            parser.error("--out needs --themetool")
        build(args.out, args.themetool)
    if args.sheet:
        sheet(args.sheet, args.only, args.every, args.scale, args.columns)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
