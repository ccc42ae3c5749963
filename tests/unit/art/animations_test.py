"""Builds the cartoon pack's animations into a scratch folder with the real themetool and
checks what the program relies on: one file for every profile key of both display
classes, the pack's tag, the header flags that decide where each one plays, and the
registration of those files in a profile.

    python3 animations_test.py <make_animations.py> <themetool> <register_pack.py>
"""

import configparser
import os
import struct
import subprocess
import sys
import tempfile
import unittest

GENERATOR = THEMETOOL = REGISTER = None

INBOX, SCREEN, INDIALOG, DIFF, BACKGROUND = 0x04, 0x08, 0x10, 0x20, 0x01

# key after "Anim" + class word: flags the file must have and must not have
EXPECTED = {
    "0": (INBOX | BACKGROUND, SCREEN | DIFF),
    "1": (SCREEN, INBOX | DIFF),
    "2": (INBOX | DIFF, SCREEN),
    "S0": (SCREEN, INBOX | DIFF | INDIALOG),
    "S1": (SCREEN, INBOX | DIFF | INDIALOG),
    "S2": (SCREEN, INBOX | DIFF | INDIALOG),
    "CR": (INDIALOG, INBOX | DIFF | SCREEN),
}


def header(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack_from("<HhhhhHHHHH", data, 768)
    return data, dict(zip(("flags", "x", "y", "bgx", "bgy", "width", "height", "objects", "steps",
                           "pictures"), fields))


class PackAnimations(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.scratch.name, "anim")
        subprocess.run([sys.executable, GENERATOR, "--out", cls.out, "--themetool", THEMETOOL], check=True)
        cls.data = os.path.join(cls.out, "data")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_every_key_of_both_classes_has_its_file(self):
        expected = {"Anim%s%s.anim" % (word, key) for word in ("VGA", "SVGA") for key in EXPECTED}
        self.assertEqual(expected, set(os.listdir(self.data)))

    def test_tag_version_and_where_each_plays(self):
        for word in ("VGA", "SVGA"):
            for key, (wanted, unwanted) in EXPECTED.items():
                with self.subTest(key="Anim" + word + key):
                    data, h = header(os.path.join(self.data, "Anim%s%s.anim" % (word, key)))
                    self.assertEqual(b"MIRTHLYA\0", data[4:13])
                    self.assertEqual(b"01.00\0", data[762:768])
                    self.assertEqual(wanted, h["flags"] & wanted)
                    self.assertEqual(0, h["flags"] & unwanted)
                    self.assertGreaterEqual(h["steps"], 1)
                    if h["flags"] & DIFF:
                        self.assertEqual(0, h["objects"])
                    else:
                        self.assertGreater(h["pictures"], 0)

    def test_larger_class_draws_larger_box_animations(self):
        for key in ("0", "2"):
            _, small = header(os.path.join(self.data, "AnimVGA%s.anim" % key))
            _, large = header(os.path.join(self.data, "AnimSVGA%s.anim" % key))
            self.assertLess(small["width"], large["width"])
            self.assertLess(small["height"], large["height"])
            # Both fit the box over the book's client area (540 x 410).
            self.assertLessEqual(large["width"], 540)
            self.assertLessEqual(large["height"], 410)

    def test_book_and_idle_animations_cross_the_screen_where_the_book_lies(self):
        for word, (width, height) in (("VGA", (640, 480)), ("SVGA", (1024, 768))):
            for key in ("1", "S0"):
                _, h = header(os.path.join(self.data, "Anim%s%s.anim" % (word, key)))
                self.assertLess(height // 6, h["y"], key)
                self.assertLess(h["y"] + h["height"], height * 3 // 4, key)
                self.assertEqual(width, h["width"], key)

    def test_registration_names_animation_files_after_their_keys(self):
        bin_dir = os.path.join(self.scratch.name, "bin")
        pack = os.path.join(bin_dir, "mirthly")
        os.makedirs(pack)
        for name in ("Aug1992v.mtf", "AnimVGA0.anim", "AnimVGACR.anim", "notes.txt"):
            open(os.path.join(pack, name), "wb").close()
        ini = os.path.join(bin_dir, "vexlo.ini")
        subprocess.run([sys.executable, REGISTER, ini, "Mirthly", "mirthly2.dll", "", "--data", pack], check=True)
        profile = configparser.RawConfigParser()
        profile.optionxform = str
        profile.read(ini)
        self.assertEqual({"Master": "mirthly2.dll", "Aug1992v": "mirthly\\Aug1992v.mtf",
                          "AnimVGA0": "mirthly\\AnimVGA0.anim", "AnimVGACR": "mirthly\\AnimVGACR.anim"},
                         dict(profile["Mirthly"]))


if __name__ == "__main__":
    GENERATOR, THEMETOOL, REGISTER = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
