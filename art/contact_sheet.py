"""Lays pictures out in rows, enlarged, on one PNG for looking at them."""

from png_file import write_png
from raster import VGA_PALETTE

GAP = 4
BACKDROP = (0x40, 0x60, 0x70)


def write_contact_sheet(path, rows, scale=4, columns=9):
    """rows: lists of canvases, each drawn left to right, wrapped after columns pictures."""
    rows = [row[i:i + columns] for row in rows for i in range(0, len(row), columns)]
    cell_w = max(c.width for row in rows for c in row) * scale + GAP
    cell_h = [max(c.height for c in row) * scale + GAP for row in rows]
    width = GAP + cell_w * max(len(row) for row in rows)
    height = GAP + sum(cell_h)
    sheet = [bytearray(BACKDROP * width) for _ in range(height)]
    top = GAP
    for row, h in zip(rows, cell_h):
        for i, canvas in enumerate(row):
            left = GAP + i * cell_w
            for y in range(canvas.height * scale):
                line = sheet[top + y]
                for x in range(canvas.width * scale):
                    colour = VGA_PALETTE[canvas.pixels[(y // scale) * canvas.width + x // scale]]
                    line[(left + x) * 3:(left + x) * 3 + 3] = bytes(colour)
        top += h
    write_png(path, width, height, sheet)
