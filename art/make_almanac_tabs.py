#!/usr/bin/env python3
"""Draws the almanac pack's Theme tab pictures (tab1004-1006.bmp, 24-bit) into a folder:
a small night sky with a crescent Moon over a green hill."""
import os
import struct
import sys

TAB_SIZES = {1004: (32, 23), 1005: (32, 32), 1006: (32, 32)}
SKY, MOON, HILL = (0x20, 0x30, 0x70), (0xF4, 0xF1, 0xDE), (0x3C, 0x8C, 0x3C)


def colour(x, y, w, h):
    if y > h * 2 // 3 - (x * (w - x)) // (w * 2):
        return HILL
    cx, cy, r = w * 0.6, h * 0.35, min(w, h) * 0.25
    inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    shadow = (x - cx + r * 0.5) ** 2 + (y - cy) ** 2 <= r * r
    return MOON if inside and not shadow else SKY


def bmp(w, h):
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for r, g, b in (colour(x, y, w, h) for x in range(w)))
        rows.append(row + b"\0" * (stride - w * 3))
    body = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return head + info + body


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for rid, (w, h) in TAB_SIZES.items():
        with open(os.path.join(out, "tab%d.bmp" % rid), "wb") as f:
            f.write(bmp(w, h))


if __name__ == "__main__":
    main()
