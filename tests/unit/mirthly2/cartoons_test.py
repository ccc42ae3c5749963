"""Runs the cartoon generator with the native themetool and reads every output back:
the sizes and formats of the pack's pictures, the index ranges of the data files, and
that neighbouring days and the two classes get pictures of their own."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

GENERATOR, THEMETOOL = sys.argv[1], sys.argv[2]
OUT = tempfile.mkdtemp(prefix="cartoons-")


def bmp_info(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:2] == b"BM", path
    size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    colours = struct.unpack_from("<I", data, 46)[0]
    return width, height, bits, compression, colours


def theme_info(path):
    with open(path, "rb") as f:
        data = f.read()
    tag = data[4:13]
    version = data[762:768]
    first, last = struct.unpack_from("<II", data, 768)
    offsets = struct.unpack_from("<%dI" % (last - first + 1), data, 776)
    return tag, version, first, last, offsets, data


def record_head(data, offset):
    return struct.unpack_from("<hII", data, offset)


class Cartoons(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        subprocess.run([sys.executable, GENERATOR, "--out", OUT, "--themetool", THEMETOOL], check=True)

    def test_pack_pictures_have_their_sizes(self):
        cases = {"placeholder1001.bmp": (215, 182), "placeholder1002.bmp": (214, 268),
                 "placeholder1003.bmp": (268, 334), "tab1004.bmp": (32, 23), "tab1005.bmp": (32, 32),
                 "tab1006.bmp": (32, 32), "notice1007.bmp": (64, 64)}
        for name, (w, h) in cases.items():
            self.assertEqual(bmp_info(os.path.join(OUT, name)), (w, h, 4, 0, 16), name)

    def test_placeholder_records_are_kind_one_of_the_whole_bitmap(self):
        for rid, (w, h) in {1001: (215, 182), 1002: (214, 268), 1003: (268, 334)}.items():
            with open(os.path.join(OUT, "placeholder%d.rec" % rid), "rb") as f:
                record = f.read()
            kind, compressed, expanded = record_head(record, 0)
            stride = (w * 4 + 31) // 32 * 4
            self.assertEqual(kind, 1, rid)
            self.assertEqual(expanded, 40 + 64 + stride * h, rid)
            self.assertEqual(len(record), 10 + compressed, rid)
            self.assertLess(compressed, 0x10000, rid)

    def test_data_files_cover_the_year(self):
        data = os.path.join(OUT, "data")
        months = ["Aug1992", "Sep1992", "Oct1992", "Nov1992", "Dec1992", "Jan1993", "Feb1993",
                  "Mar1993", "Apr1993", "May1993", "Jun1993", "Jul1993"]
        # (key, first, last): the other days of a month from 0; Mondays by week of the year.
        expected = [("ColorData", 0, 51)]
        lengths = dict(zip(months, (31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30, 31)))
        mondays = dict(zip(months, (5, 4, 4, 5, 4, 4, 4, 5, 4, 5, 4, 4)))
        expected += [(m, 0, lengths[m] - mondays[m] - 1) for m in months]
        for letter, (w, h) in (("v", (214, 268)), ("x", (268, 308))):
            for key, first, last in expected:
                path = os.path.join(data, key + letter + ".mtf")
                tag, version, f, l, offsets, raw = theme_info(path)
                self.assertEqual((tag, version, f, l), (b"MIRTHLY2\0", b"01.00\0", first, last), path)
                stride = (w * 4 + 31) // 32 * 4
                for offset in offsets:
                    kind, compressed, expanded = record_head(raw, offset)
                    self.assertEqual((kind, expanded), (1, 40 + 64 + stride * h), path)
                    self.assertLessEqual(offset + 10 + compressed, len(raw), path)
                    self.assertLess(compressed, 0x10000, path)

    def test_days_differ(self):
        days = os.path.join(OUT, "days")

        def pixels(name):
            with open(os.path.join(days, name), "rb") as f:
                return f.read()[118:]

        self.assertNotEqual(pixels("19920804v.bmp"), pixels("19920805v.bmp"))
        self.assertNotEqual(pixels("19920804x.bmp"), pixels("19920805x.bmp"))
        self.assertEqual(len(pixels("19930731v.bmp")), 108 * 268)
        self.assertEqual(bmp_info(os.path.join(days, "19921225x.bmp")), (268, 308, 4, 0, 16))
        # Seasons: a winter day and a summer day use different colours for the land.
        winter, summer = set(pixels("19930115v.bmp")), set(pixels("19920715v.bmp") if os.path.exists(
            os.path.join(days, "19920715v.bmp")) else pixels("19930715v.bmp"))
        self.assertNotEqual(winter, summer)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
