"""Writes an icon file holding 16-colour images and, optionally, one 32-bit image."""

import struct

from bmp_file import info_header, packed_rows_4bit, palette_quads
from raster import VGA_PALETTE


def _mask_rows(canvas, transparent):
    """The AND mask bottom-up: a set bit lets the screen show through."""
    stride = ((canvas.width + 31) // 32) * 4
    out = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = canvas.row(y)
        packed = bytearray(stride)
        for x, c in enumerate(row):
            if c == transparent:
                packed[x // 8] |= 0x80 >> (x % 8)
        out += packed
    return bytes(out)


def _image_4bit(canvas, transparent):
    # Transparent pixels are black in the colour image so the mask alone decides them.
    solid = canvas.copy()
    if transparent is not None:
        solid.replace(transparent, 0)
    xor = packed_rows_4bit(solid)
    mask = _mask_rows(canvas, transparent)
    header = info_header(canvas.width, canvas.height * 2, 4, len(xor) + len(mask), 16)
    return header + palette_quads() + xor + mask


def _image_32bit(canvas, transparent):
    xor = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        for c in canvas.row(y):
            r, g, b = VGA_PALETTE[c]
            alpha = 0 if c == transparent else 255
            xor += bytes((b, g, r, alpha)) if alpha else bytes(4)
    mask = _mask_rows(canvas, transparent)
    header = info_header(canvas.width, canvas.height * 2, 32, len(xor) + len(mask), 0)
    return header + bytes(xor) + mask


def icon_bytes(canvases, transparent, true_colour=()):
    """canvases: 16-colour images; true_colour: images also stored with 32 bits."""
    images = [(c, 4, _image_4bit(c, transparent)) for c in canvases]
    images += [(c, 32, _image_32bit(c, transparent)) for c in true_colour]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for canvas, bits, data in images:
        colours = 16 if bits == 4 else 0
        out += struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, colours, 0,
                           1, bits, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return bytes(out)


def write_icon(path, canvases, transparent, true_colour=()):
    with open(path, "wb") as f:
        f.write(icon_bytes(canvases, transparent, true_colour))
