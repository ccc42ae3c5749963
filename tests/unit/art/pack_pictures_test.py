"""Draws the cartoon pack's own small pictures (the placeholders, the Theme tab pictures
and the expiry notice's picture) and checks that nothing of them is drawn above the top
or below the bottom edge, where it would be cut off: a figure that does not fit loses its
head.

    python3 pack_pictures_test.py <path of art/cartoons>
"""

import os
import sys
import unittest

ART = None


class PackPictures(unittest.TestCase):
    def setUp(self):
        sys.path.insert(0, ART)
        import spans
        self.spans = spans
        self.outside = []
        self.saved = spans.Picture.run, spans.Picture.put
        run, put = self.saved
        outside = self.outside

        def recording_run(picture, y, x0, x1, colour):
            if not 0 <= int(y) < picture.height:
                outside.append((int(x0), int(y)))
            return run(picture, y, x0, x1, colour)

        def recording_put(picture, x, y, colour):
            if not 0 <= int(y) < picture.height:
                outside.append((int(x), int(y)))
            return put(picture, x, y, colour)

        spans.Picture.run, spans.Picture.put = recording_run, recording_put
        import pack_pictures
        self.pictures = pack_pictures

    def tearDown(self):
        self.spans.Picture.run, self.spans.Picture.put = self.saved
        sys.path.remove(ART)

    def test_every_small_picture_stays_between_its_top_and_bottom_edges(self):
        p = self.pictures
        drawings = [("placeholder %d" % rid, lambda w=w, h=h: p.placeholder(w, h))
                    for rid, (w, h) in p.PLACEHOLDER_SIZES.items()]
        drawings += [("tab %d" % rid, lambda w=w, h=h: p.tab_picture(w, h)) for rid, (w, h) in p.TAB_SIZES.items()]
        drawings.append(("expiry notice", p.notice_picture))
        for name, draw in drawings:
            with self.subTest(picture=name):
                del self.outside[:]
                draw()
                self.assertEqual([], self.outside[:5])


if __name__ == "__main__":
    ART = os.path.abspath(sys.argv.pop(1))
    unittest.main()
