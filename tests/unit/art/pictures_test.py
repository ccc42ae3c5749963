"""Runs the picture generator into a scratch folder and checks what it wrote: every
resource named in the resource script, each bitmap a 16-colour BMP of the right size,
the icon file's images and masks, and the animations' frames.

    python3 pictures_test.py <path of make_pictures.py>
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

GENERATOR = None

VGA = ((0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255))
WHITE = 15
SILVER = 7

# name, first bitmap id, frames
EVENT_ICONS = (("(none)", 2000, 1), ("Lunch", 2100, 16), ("Trip", 2120, 16),
               ("Meeting", 2140, 5), ("Golf", 2160, 17), ("Phone", 2180, 3),
               ("Errands", 2200, 16), ("Class", 2220, 16), ("Party", 2240, 17),
               ("Sports", 2260, 8), ("Memo", 2280, 16), ("Med", 2300, 5), ("Dine", 2320, 2))

TAB_SIZES = {**{rid: (32, 23) for rid in range(1000, 1005)},
             **{rid: (32, 32) for rid in range(1100, 1105)}}
ABOUT_COLOR, ABOUT_MONO = 1200, 1201


def read_bmp(data, bits_wanted=4):
    """Parses a 4-bit (or 1-bit) BMP; returns (width, height, palette, rows of indexes
    top-down)."""
    magic, file_size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    if magic != b"BM" or file_size != len(data):
        raise ValueError("bad file header")
    (size, width, height, planes, bits, compression, image_size, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    if size != 40 or planes != 1 or bits != bits_wanted or compression != 0:
        raise ValueError("not a plain %d-bit bitmap: size %d planes %d bits %d compression %d"
                         % (bits_wanted, size, planes, bits, compression))
    colours = used or 1 << bits
    palette = [struct.unpack_from("<BBB", data, 54 + 4 * i)[::-1] for i in range(colours)]
    stride = ((width * bits + 31) // 32) * 4
    if offset != 54 + 4 * colours or offset + stride * height > len(data):
        raise ValueError("pixel data out of place")
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        row = data[start:start + stride]
        if bits == 1:
            rows.append([(row[x // 8] >> (7 - x % 8)) & 1 for x in range(width)])
        else:
            rows.append([(row[x // 2] >> (4 if x % 2 == 0 else 0)) & 0x0F for x in range(width)])
    return width, height, palette, rows


def read_ico(data):
    """Parses an icon file; returns a list of (width, height, bits, header, image bytes)."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    images = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        if offset + size > len(data):
            raise ValueError("image %d outside the file" % i)
        images.append((w or 256, h or 256, bits, colours, data[offset:offset + size]))
    return images


class GeneratedPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.scratch.name, "art out")
        contact = os.path.join(cls.scratch.name, "contact.png")
        subprocess.run([sys.executable, GENERATOR, "--out", cls.out, "--contact", contact],
                       check=True)
        with open(os.path.join(cls.out, "caldesk_art.rc2")) as f:
            cls.script = f.read()
        with open(contact, "rb") as f:
            cls.contact = f.read()
        cls.entries = {}
        for rid, kind, path in re.findall(r'^(\d+) (ICON|BITMAP) "([^"]+)"$', cls.script, re.M):
            cls.entries[(kind, int(rid))] = path

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def bitmap(self, rid, bits=4):
        path = self.entries[("BITMAP", rid)]
        with open(path, "rb") as f:
            return read_bmp(f.read(), bits)

    def test_script_names_every_picture_once_by_absolute_forward_slash_path(self):
        expected = {("ICON", 1000), ("BITMAP", ABOUT_COLOR), ("BITMAP", ABOUT_MONO)}
        expected |= {("BITMAP", rid) for rid in TAB_SIZES}
        for _, first, frames in EVENT_ICONS:
            expected |= {("BITMAP", first + k) for k in range(frames)}
        self.assertEqual(expected, set(self.entries))
        lines = [l for l in self.script.splitlines() if re.match(r"^\d+ ", l)]
        self.assertEqual(len(expected), len(lines), "a resource is listed twice")
        for path in self.entries.values():
            self.assertTrue(os.path.isabs(path) and "\\" not in path, path)
            self.assertTrue(os.path.isfile(path), path)

    def test_every_bitmap_is_sixteen_colour_with_the_vga_palette(self):
        sizes = dict(TAB_SIZES)
        for _, first, frames in EVENT_ICONS:
            sizes.update({first + k: (32, 32) for k in range(frames)})
        for rid, size in sorted(sizes.items()):
            with self.subTest(bitmap=rid):
                width, height, palette, rows = self.bitmap(rid)
                self.assertEqual(size, (width, height))
                self.assertEqual(list(VGA), palette)

    def test_event_icons_sit_on_white_and_frames_are_distinct(self):
        for name, first, frames in EVENT_ICONS:
            with self.subTest(icon=name):
                pictures = [self.bitmap(first + k)[3] for k in range(frames)]
                for k, rows in enumerate(pictures):
                    self.assertEqual(WHITE, rows[0][0], "frame %d background" % k)
                drawn = sum(c != WHITE for row in pictures[0] for c in row)
                if first == 2000:
                    self.assertEqual(0, drawn, "(none) shows nothing")
                else:
                    self.assertGreater(drawn, 100, "still picture nearly empty")
                for k in range(1, frames):
                    self.assertNotIn(pictures[k], pictures[:k], "frame %d repeats" % k)

    def test_tab_pictures_are_drawn_on_button_face(self):
        for rid in TAB_SIZES:
            with self.subTest(bitmap=rid):
                rows = self.bitmap(rid)[3]
                self.assertEqual(SILVER, rows[0][0])
                drawn = sum(c != SILVER for row in rows for c in row)
                if rid in (1000, 1100):
                    self.assertEqual(0, drawn, "the base bitmap only gives the size")
                else:
                    self.assertGreater(drawn, 150)
        # The two sets show the same four pictures, not copies of one.
        for base in (1000, 1100):
            pictures = [self.bitmap(base + k)[3] for k in range(1, 5)]
            self.assertEqual(4, len({repr(p) for p in pictures}))

    def test_about_pictures_are_132_by_36_in_sixteen_colours_and_in_two(self):
        width, height, palette, colour = self.bitmap(ABOUT_COLOR)
        self.assertEqual((132, 36), (width, height))
        self.assertEqual(list(VGA), palette)
        width, height, palette, mono = self.bitmap(ABOUT_MONO, bits=1)
        self.assertEqual((132, 36), (width, height))
        self.assertEqual([(0, 0, 0), (255, 255, 255)], palette)
        # Both show the same drawing: the name's letters are ink in each, at the same
        # places, and neither is a blank panel.
        ink_colour = {(x, y) for y, row in enumerate(colour) for x, c in enumerate(row)
                      if c in (12, 4)}  # the name's blue and navy
        ink_mono = {(x, y) for y, row in enumerate(mono) for x, c in enumerate(row) if c == 0}
        self.assertGreater(len(ink_colour), 300)
        self.assertLessEqual(ink_colour, ink_mono)
        self.assertLess(len(ink_mono), 132 * 36 // 2, "the monochrome picture is mostly ink")

    def test_icon_file_has_large_small_and_true_colour_images_with_masks(self):
        with open(self.entries[("ICON", 1000)], "rb") as f:
            images = read_ico(f.read())
        self.assertEqual([(32, 32, 4), (16, 16, 4), (32, 32, 32)],
                         [(w, h, bits) for w, h, bits, _, _ in images])
        for w, h, bits, colours, data in images:
            with self.subTest(size=w, bits=bits):
                size, width, height, planes, bit_count = struct.unpack_from("<IiiHH", data, 0)
                self.assertEqual((40, w, 2 * h, 1, bits), (size, width, height, planes, bit_count))
                palette_size = 64 if bits == 4 else 0
                stride = ((w * bits + 31) // 32) * 4
                mask_stride = ((w + 31) // 32) * 4
                self.assertEqual(40 + palette_size + stride * h + mask_stride * h, len(data))
                colour = data[40 + palette_size:40 + palette_size + stride * h]
                mask = data[40 + palette_size + stride * h:]
                clear = 0
                for y in range(h):
                    for x in range(w):
                        transparent = mask[y * mask_stride + x // 8] & (0x80 >> (x % 8))
                        if bits == 4:
                            value = (colour[y * stride + x // 2] >> (4 if x % 2 == 0 else 0)) & 15
                        else:
                            value = colour[y * stride + 4 * x + 3]  # alpha
                        if transparent:
                            clear += 1
                            self.assertEqual(0, value, "masked pixel (%d, %d) not black" % (x, y))
                        elif bits == 32:
                            self.assertEqual(255, value)
                self.assertTrue(0 < clear < w * h / 2, "mask clears %d pixels" % clear)

    def test_contact_sheet_is_a_readable_png(self):
        self.assertEqual(b"\x89PNG\r\n\x1a\n", self.contact[:8])
        pos, width, height, raw = 8, 0, 0, b""
        while pos < len(self.contact):
            length, kind = struct.unpack_from(">I4s", self.contact, pos)
            body = self.contact[pos + 4:pos + 8 + length]
            (crc,) = struct.unpack_from(">I", self.contact, pos + 8 + length)
            self.assertEqual(zlib.crc32(body) & 0xFFFFFFFF, crc, kind)
            if kind == b"IHDR":
                width, height = struct.unpack_from(">II", body, 4)
            elif kind == b"IDAT":
                raw += body[4:]
            pos += 12 + length
        self.assertEqual((width * 3 + 1) * height, len(zlib.decompress(raw)))


if __name__ == "__main__":
    GENERATOR = sys.argv.pop(1)
    unittest.main()
