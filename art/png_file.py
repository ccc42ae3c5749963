"""Writes an RGB picture as PNG, for looking at the pictures enlarged."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(width, height, rgb_rows):
    """rgb_rows: one bytes object of width * 3 values per row, top-down."""
    raw = b"".join(b"\x00" + bytes(r) for r in rgb_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) +
            _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def write_png(path, width, height, rgb_rows):
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, rgb_rows))
