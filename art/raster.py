"""A small paletted raster: every pixel is an index 0-15 of the VGA palette."""

import math

# The standard Windows 16-colour palette, in the order of its indexes.
VGA_PALETTE = (
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
)

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)


class Canvas:
    """A width x height picture of palette indexes; drawing outside it is clipped."""

    def __init__(self, width, height, background=WHITE):
        self.width = width
        self.height = height
        self.pixels = bytearray([background]) * (width * height)

    def copy(self):
        other = Canvas(self.width, self.height)
        other.pixels[:] = self.pixels
        return other

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.pixels[y * self.width + x]
        return None

    def set(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def row(self, y):
        return self.pixels[y * self.width:(y + 1) * self.width]

    # Lines and rectangles

    def line(self, x0, y0, x1, y1, colour):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, points, colour):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, colour)

    def thick_line(self, x0, y0, x1, y1, colour, width=2):
        """A line drawn with a square pen of the given width."""
        for ox in range(width):
            for oy in range(width):
                self.line(x0 + ox, y0 + oy, x1 + ox, y1 + oy, colour)

    def rect(self, x0, y0, x1, y1, colour):
        """Outline of the rectangle with corners (x0, y0) and (x1, y1), both included."""
        self.line(x0, y0, x1, y0, colour)
        self.line(x1, y0, x1, y1, colour)
        self.line(x1, y1, x0, y1, colour)
        self.line(x0, y1, x0, y0, colour)

    def fill_rect(self, x0, y0, x1, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.set(x, y, colour)

    def box(self, x0, y0, x1, y1, fill, outline):
        self.fill_rect(x0, y0, x1, y1, fill)
        self.rect(x0, y0, x1, y1, outline)

    # Ellipses, given by their bounding box as GDI does

    @staticmethod
    def _inside_ellipse(x, y, x0, y0, x1, y1):
        rx, ry = (x1 - x0 + 1) / 2.0, (y1 - y0 + 1) / 2.0
        cx, cy = x0 + rx, y0 + ry
        nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
        return nx * nx + ny * ny <= 1.0

    def ellipse(self, x0, y0, x1, y1, outline=None, fill=None):
        inside = self._inside_ellipse
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if not inside(x, y, x0, y0, x1, y1):
                    continue
                edge = not all(inside(x + ox, y + oy, x0, y0, x1, y1)
                               for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge and outline is not None:
                    self.set(x, y, outline)
                elif fill is not None:
                    self.set(x, y, fill)

    def circle(self, cx, cy, r, outline=None, fill=None):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, outline, fill)

    # Polygons

    def polygon(self, points, outline=None, fill=None):
        """Fills the pixels whose centres lie inside, then draws the outline."""
        if fill is not None:
            ys = [p[1] for p in points]
            for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
                sy = y + 0.5
                crossings = []
                for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                    if (ay <= sy < by) or (by <= sy < ay):
                        crossings.append(ax + (sy - ay) * (bx - ax) / (by - ay))
                crossings.sort()
                for left, right in zip(crossings[0::2], crossings[1::2]):
                    for x in range(int(math.ceil(left - 0.5)), int(math.floor(right - 0.5)) + 1):
                        self.set(x, y, fill)
        if outline is not None:
            self.polyline(list(points) + [points[0]], outline)

    # Areas

    def flood_fill(self, x, y, colour):
        """Fills the 4-connected area of the colour found at (x, y)."""
        target = self.get(x, y)
        if target is None or target == colour:
            return
        stack = [(x, y)]
        while stack:
            px, py = stack.pop()
            if self.get(px, py) != target:
                continue
            self.pixels[py * self.width + px] = colour
            stack.extend(((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)))

    def replace(self, old, new):
        self.pixels[:] = bytes(new if c == old else c for c in self.pixels)


def path_length(points):
    return sum(math.hypot(bx - ax, by - ay) for (ax, ay), (bx, by) in zip(points, points[1:]))


def partial_strokes(strokes, fraction):
    """The strokes cut so that only the given fraction of their whole length remains,
    in drawing order; returns (cut strokes, point where the pen is now)."""
    total = sum(path_length(s) for s in strokes)
    left = total * max(0.0, min(1.0, fraction))
    result, pen = [], strokes[0][0]
    for stroke in strokes:
        if left <= 0:
            break
        kept = [stroke[0]]
        for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
            seg = math.hypot(bx - ax, by - ay)
            if seg <= left:
                kept.append((bx, by))
                left -= seg
            else:
                t = left / seg
                kept.append((ax + (bx - ax) * t, ay + (by - ay) * t))
                left = 0
                break
        result.append(kept)
        pen = kept[-1]
    return result, pen


def rotate(points, cx, cy, degrees):
    """Points turned about (cx, cy); positive degrees turn clockwise on screen."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
            for x, y in points]
