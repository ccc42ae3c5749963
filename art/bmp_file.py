"""Writes a canvas as a 16-colour Windows bitmap (BITMAPINFOHEADER, 4 bits per pixel)."""

import struct

from raster import BLACK, VGA_PALETTE, WHITE


def palette_quads():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA_PALETTE)


def packed_rows_4bit(canvas):
    """The pixel rows bottom-up, two pixels a byte, each row padded to 4 bytes."""
    stride = ((canvas.width * 4 + 31) // 32) * 4
    out = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = canvas.row(y)
        packed = bytearray(stride)
        for x, c in enumerate(row):
            if x % 2 == 0:
                packed[x // 2] = (c & 0x0F) << 4
            else:
                packed[x // 2] |= c & 0x0F
        out += packed
    return bytes(out)


def info_header(width, height, bit_count, image_size, colours_used):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, 0, image_size,
                       2835, 2835, colours_used, 0)


def bitmap_bytes(canvas):
    pixels = packed_rows_4bit(canvas)
    palette = palette_quads()
    header = info_header(canvas.width, canvas.height, 4, len(pixels), 16)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + header + palette + pixels


def write_bitmap(path, canvas):
    with open(path, "wb") as f:
        f.write(bitmap_bytes(canvas))


def packed_rows_1bit(canvas):
    """The pixel rows bottom-up at one bit a pixel, white pixels set, each row padded to
    4 bytes."""
    stride = ((canvas.width + 31) // 32) * 4
    out = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        packed = bytearray(stride)
        for x, c in enumerate(canvas.row(y)):
            if c == WHITE:
                packed[x // 8] |= 0x80 >> (x % 8)
        out += packed
    return bytes(out)


def monochrome_bitmap_bytes(canvas):
    """A two-colour bitmap (black, white) of a canvas drawn in black and white only."""
    stray = set(canvas.pixels) - {BLACK, WHITE}
    if stray:
        raise ValueError("a monochrome picture holds colours %s" % sorted(stray))
    pixels = packed_rows_1bit(canvas)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    header = info_header(canvas.width, canvas.height, 1, len(pixels), 2)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + header + palette + pixels


def write_monochrome_bitmap(path, canvas):
    with open(path, "wb") as f:
        f.write(monochrome_bitmap_bytes(canvas))
