"""16-colour .bmp files of Pictures, packed with whole-row operations."""

import struct

from raster import VGA_PALETTE

_HIGH = bytes((i & 15) << 4 for i in range(256))


def packed_rows(pic):
    """Rows bottom-up, two pixels a byte, each row padded to a multiple of 4 bytes."""
    stride = ((pic.width * 4 + 31) // 32) * 4
    out = bytearray()
    w = pic.width
    for y in range(pic.height - 1, -1, -1):
        row = bytes(pic.pixels[y * w:(y + 1) * w])
        if w % 2:
            row += b"\x00"
        high = row[0::2].translate(_HIGH)
        low = row[1::2]
        n = len(low)
        packed = (int.from_bytes(high, "big") | int.from_bytes(low, "big")).to_bytes(n, "big")
        out += packed + b"\x00" * (stride - n)
    return bytes(out)


def bmp_bytes(pic):
    pixels = packed_rows(pic)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA_PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, pic.width, pic.height, 1, 4, 0, len(pixels),
                         2835, 2835, 16, 0)
    offset = 14 + 40 + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + header + palette + pixels


def write_bmp(path, pic):
    with open(path, "wb") as f:
        f.write(bmp_bytes(pic))
