#!/usr/bin/env python3
"""Checks a screenshot of the book against what a mode must show.

    screen_check.py MODE IMAGE KEY=left,top,width,height ... [selected=YYYY-MM-DD] [events=WHERE]

The rectangles (screen pixels, from winpos) name the parts of the mode's view; each mode
checks shapes and colours, never the letters themselves, so the checks hold whatever the
fonts are. Prints what is wrong and exits 1, or prints "ok".
"""
import datetime
import subprocess
import sys


class Shot:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        fields, at = [], 0
        while len(fields) < 4:  # "P6", width, height, maximum, each after white space
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def rgb(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def count(self, rect, test):
        left, top, width, height = rect
        return sum(1 for y in range(top, top + height) for x in range(left, left + width)
                   if test(self.rgb(x, y)))

    def share(self, rect, test):
        return self.count(rect, test) / max(1, rect[2] * rect[3])


def light(p): return min(p) >= 200             # window background (white)
def dark(p): return max(p) <= 64               # text, an inverted cell
def ink(p): return not light(p)                # anything drawn on the window colour
def grey(p): return max(p) - min(p) < 24 and 100 <= p[0] <= 150   # application workspace
def coloured(p): return max(p) - min(p) >= 80  # the pictures of event icons


def inner(rect, margin):
    left, top, width, height = rect
    return (left + margin, top + margin, max(1, width - 2 * margin), max(1, height - 2 * margin))


def bands(flags, least):
    """Runs of true flags at least `least` long, as (start, length)."""
    runs, start = [], None
    for i, flag in enumerate(list(flags) + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            if i - start >= least:
                runs.append((start, i - start))
            start = None
    return runs


class Checker:
    def __init__(self, shot):
        self.shot = shot
        self.faults = []

    def expect(self, condition, text):
        if not condition:
            self.faults.append(text)

    def lines_below_caption(self, rect):
        """The body of a list: the rectangle without its top fifth (the caption)."""
        left, top, width, height = rect
        skip = height // 5
        return (left, top + skip, width, height - skip)


def check_day(c, r, today):
    # Two pages side by side, white. With events=left the left page (the current day)
    # holds the tour's two events, their coloured icons and lines of text; the other
    # pages show no icon.
    left, right = r["left"], r["right"]
    c.expect(left[0] + left[2] <= right[0], "the Day pages are not side by side")
    for name in ("left", "right"):
        c.expect(c.shot.share(inner(r[name], 3), light) > 0.7, f"the {name} Day page is not white")
    with_events = r.get("events") == "left"
    if with_events:
        c.expect(c.shot.count(r["leftlist"], coloured) > 40, "no event icon shows on the day's page")
        c.expect(c.shot.count(r["leftlist"], dark) > 60, "no event text shows on the day's page")
    else:
        c.expect(c.shot.count(r["leftlist"], coloured) == 0, "an icon shows on an empty day's page")
    c.expect(c.shot.count(r["rightlist"], coloured) == 0, "an icon shows on the next day's empty page")


def check_week(c, r, today):
    # Seven day lists, Monday to Sunday, white, each with its caption; with events=N the
    # list of weekday N (0 = Monday) holds the tour's two events.
    lists = [r[f"list{i}"] for i in range(7)]
    for i, rect in enumerate(lists):
        c.expect(c.shot.share(inner(rect, 3), light) > 0.6, f"week list {i} is not white")
        left, top, width, height = rect
        c.expect(c.shot.count((left, top, width, max(1, height // 4)), dark) > 10,
                 f"week list {i} has no caption")
    if r.get("events", "none") != "none":
        body = r[f"body{r['events']}"]
        c.expect(c.shot.count(body, dark) > 60, f"week list {r['events']} shows no events")


def check_month(c, r, today):
    # A grid of seven columns of white cells between lines, cellW = (W - 8g) / 7 with g = 2;
    # the current day's cell is inverted, and it is the only inverted cell (in the column
    # of the selected day, when one is named).
    left, top, width, height = r["view"]
    g = 2
    cell = (width - 8 * g) // 7
    y = top + height // 2   # the middle of the sheet lies in a full week
    for column in range(8):
        x = left + column * (cell + g)
        c.expect(any(ink(c.shot.rgb(x + d, y)) for d in range(g)),
                 f"no grid line left of column {column} of the month")
    inverted = []
    for column in range(7):
        x = left + g + column * (cell + g) + cell // 2 + cell // 4
        runs = bands((dark(c.shot.rgb(x, yy)) for yy in range(top, top + height)), 20)
        inverted += [(column, run) for run in runs]
    c.expect(len(inverted) == 1, f"the month shows {len(inverted)} inverted cells, not one")
    if len(inverted) == 1:
        if today:
            c.expect(inverted[0][0] == today.isoweekday() % 7,
                     "the inverted cell is not in the current day's column")
        c.expect(inverted[0][1][1] >= cell // 3, "the inverted cell is too small")
    c.expect(c.shot.count((left, top, width, max(1, height // 12)), dark) > 20,
             "the month has no title")


def check_year(c, r, today):
    # Twelve month boxes, four across and three down on the workspace grey; the box of
    # the current month is inverted, the others white.
    left, top, width, height = r["view"]
    columns = bands((c.shot.share((x, top, 1, height), grey) < 0.5
                     for x in range(left, left + width)), 20)
    rows = bands((c.shot.share((left, y, width, 1), grey) < 0.5
                  for y in range(top, top + height)), 20)
    c.expect(len(columns) == 4, f"the year shows {len(columns)} columns of month boxes, not 4")
    c.expect(len(rows) == 3, f"the year shows {len(rows)} rows of month boxes, not 3")
    if len(columns) != 4 or len(rows) != 3:
        return
    for month in range(12):
        (y0, h), (x0, w) = rows[month // 4], columns[month % 4]
        box = inner((left + x0, top + y0, w, h), 3)
        if month == today.month - 1:
            c.expect(c.shot.share(box, dark) > 0.5, f"the current month box {month + 1} is not inverted")
        else:
            c.expect(c.shot.share(box, light) > 0.5, f"month box {month + 1} is not white")
            c.expect(c.shot.count(box, dark) > 30, f"month box {month + 1} shows no days")


def check_theme(c, r, today):
    # The sheet: a picture area on the left and, on the right, the date as three lines of
    # text (weekday, day number, month and year) on the sheet's light grey.
    left, top, width, height = r["view"]
    panel = (left + width * 2 // 3, top, width // 3, height // 2)
    lines = bands((c.shot.count((panel[0], y, panel[2], 1), dark) > 0
                   for y in range(panel[1], panel[1] + panel[3])), 3)
    c.expect(len(lines) >= 3, f"the Theme sheet shows {len(lines)} lines of date text, not 3")
    c.expect(c.shot.share(panel, light) < 0.5, "the Theme sheet's date panel is white, not the sheet")


CHECKS = {"day": check_day, "week": check_week, "month": check_month, "year": check_year,
          "theme": check_theme}


def main(argv):
    mode, image = argv[1], argv[2]
    rects, today = {}, None
    for arg in argv[3:]:
        key, value = arg.split("=", 1)
        if key == "selected":
            today = datetime.date.fromisoformat(value)
        elif key == "events":
            rects[key] = value
        else:
            rects[key] = tuple(int(v) for v in value.replace(",", " ").split())
    checker = Checker(Shot(image))
    CHECKS[mode](checker, rects, today)
    for fault in checker.faults:
        print(f"{mode} ({image}): {fault}")
    if checker.faults:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
