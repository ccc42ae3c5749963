"""Fast drawing on a paletted picture: every shape is cut into horizontal runs that are
written with one slice assignment each, so a whole year of pictures draws in seconds."""

import math

# Palette indexes of the standard 16-colour table.
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)

_RUNS = [bytes([c]) * 1024 for c in range(16)]


class Picture:
    def __init__(self, width, height, colour=WHITE):
        self.width = width
        self.height = height
        self.pixels = bytearray(_RUNS[colour][:1] * (width * height))

    def run(self, y, x0, x1, colour):
        """Pixels x0..x1 (both included) of row y."""
        y = int(y)
        if y < 0 or y >= self.height:
            return
        x0, x1 = max(0, int(x0)), min(self.width - 1, int(x1))
        if x1 < x0:
            return
        base = y * self.width
        self.pixels[base + x0:base + x1 + 1] = _RUNS[colour][:x1 - x0 + 1]

    def dither_run(self, y, x0, x1, a, b):
        """A run of two colours in a checkerboard, for the shades between palette colours."""
        y = int(y)
        if y < 0 or y >= self.height:
            return
        x0, x1 = max(0, int(x0)), min(self.width - 1, int(x1))
        if x1 < x0:
            return
        pattern = bytes([a, b]) * ((x1 - x0) // 2 + 2)
        start = (x0 + y) & 1
        base = y * self.width
        self.pixels[base + x0:base + x1 + 1] = pattern[start:start + x1 - x0 + 1]

    def put(self, x, y, colour):
        x, y = int(x), int(y)
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(y0), int(y1) + 1):
            self.run(y, x0, x1, colour)

    def disc(self, cx, cy, r, colour):
        for dy in range(-int(r), int(r) + 1):
            half = math.sqrt(max(0.0, r * r - dy * dy))
            self.run(cy + dy, round(cx - half), round(cx + half), colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for dy in range(-int(ry), int(ry) + 1):
            half = rx * math.sqrt(max(0.0, 1.0 - (dy / ry) ** 2)) if ry else rx
            self.run(cy + dy, round(cx - half), round(cx + half), colour)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            sy = y + 0.5
            cross = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= sy < by) or (by <= sy < ay):
                    cross.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            cross.sort()
            for left, right in zip(cross[0::2], cross[1::2]):
                self.run(y, math.ceil(left - 0.5), math.floor(right - 0.5), colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        """A line drawn with a square pen."""
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        half = (width - 1) // 2
        for i in range(steps + 1):
            t = i / steps
            x = round(x0 + (x1 - x0) * t)
            y = round(y0 + (y1 - y0) * t)
            if width == 1:
                self.put(x, y, colour)
            else:
                self.rect(x - half, y - half, x - half + width - 1, y - half + width - 1, colour)


# A 5 x 7 font of the characters the pictures write.
GLYPHS = {
    "0": ".###.#...##..###.#.###..##...#.###.", "1": "..#...##....#....#....#....#...###.",
    "2": ".###.#...#....#...#...#...#...#####", "3": "#####...#...#.....#.....##...#.###.",
    "4": "...#...##..#.#.#..#.#####...#....#.", "5": "######....####.....#....##...#.###.",
    "6": "..##..#...#....####.#...##...#.###.", "7": "#####....#...#...#...#....#....#...",
    "8": ".###.#...##...#.###.#...##...#.###.", "9": ".###.#...##...#.####....#...#..##..",
    "A": ".###.#...##...#######...##...##...#", "B": "####.#...##...#####.#...##...#####.",
    "C": ".###.#...##....#....#....#...#.###.", "D": "###..#..#.#...##...##...##..#.###..",
    "E": "######....#....####.#....#....#####", "F": "######....#....####.#....#....#....",
    "G": ".###.#...##....#.####...##...#.####", "H": "#...##...##...#######...##...##...#",
    "I": ".###...#....#....#....#....#...###.", "J": "..###...#....#....#....##..#..##...",
    "L": "#....#....#....#....#....#....#####", "M": "#...###.###.#.##.#.##...##...##...#",
    "N": "#...##...###..##.#.##..###...##...#", "O": ".###.#...##...##...##...##...#.###.",
    "P": "####.#...##...#####.#....#....#....", "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".####.....#.....###.....#....#####.", "T": "#####..#....#....#....#....#....#..",
    "U": "#...##...##...##...##...##...#.###.", "V": "#...##...##...##...##...#.#.#...#..",
    "W": "#...##...##...##.#.##.#.##.#..#.#..", "Y": "#...##...#.#.#...#....#....#....#..",
    "K": "#...##..#.#.#..##...#.#..#..#.#...#", "X": "#...##...#.#.#...#...#.#.#...##...#",
    "Q": ".###.#...##...##...##.#.##..#..##.#", "Z": "#####....#...#...#...#...#....#####",
    " ": "." * 35, ",": ".....................##....#...#...",
    "!": "..#....#....#....#....#.........#..", ".": "..............................##...",
    "'": "..#....#...#.......................", "-": "...............###.................",
}


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def draw_text(pic, x, y, text, colour, scale=1, shadow=None):
    for offset, ch in enumerate(text.upper()):
        bits = GLYPHS.get(ch, GLYPHS[" "])[:35]
        gx = x + offset * 6 * scale
        for row in range(7):
            for col in range(5):
                if bits[row * 5 + col] == "#":
                    if shadow is not None:
                        pic.rect(gx + col * scale + 1, y + row * scale + 1,
                                 gx + col * scale + scale, y + row * scale + scale, shadow)
                    pic.rect(gx + col * scale, y + row * scale,
                             gx + col * scale + scale - 1, y + row * scale + scale - 1, colour)
