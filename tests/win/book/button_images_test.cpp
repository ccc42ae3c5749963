/*
 * Compares the raised and pressed images of the book's buttons, pixel by pixel, with the same
 * images composed here in plain GDI steps. The reference side draws a frame, draws or loads a
 * picture, and copies both into a new bitmap; Difference then reports the first mismatch as text,
 * so that a failed test names the pixel. The image makers are checked directly at each bitmap
 * depth and for both picture sets, and then again through the buttons of a built book. Both sides
 * must use the same icon size and bitmap depth, or the comparison stops before it reaches the
 * pixels.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "book/button_images.h"
#include "book_fixture.h"
#include "support/bitmap_pixels.h"
#include "vexlo/vexlo.h"
#include "winbase/dialog_units.h"
#include "winbase/screen_bitmap.h"

namespace {

// The images as they were first composed, kept as the reference the drawing must match
// pixel for pixel: an empty frame bitmap of its own, the icon in a bitmap of its own (the
// loaded resource or the drawn arrow), and each image a copy of the frame with the icon
// copied in.
struct Reference {
  // The handles are borrowed from the test, which frees them. Target and source are separate
  // because composing copies from a bitmap in one to a bitmap in the other.
  HDC screen;
  int plainBits;
  HDC target;
  HDC source;
};

HBITMAP NewBitmap(const Reference& r, int w, int h) { return CreateScreenFormatBitmap(r.screen, r.plainBits, w, h); }

void Line(HDC dc, std::initializer_list<POINT> points) {
  auto it = points.begin();
  MoveToEx(dc, it->x, it->y, nullptr);
  // LineTo leaves out its end point, so the paths below end one pixel past the last one they
  // should paint. The list needs at least one point.
  for (++it; it != points.end(); ++it) LineTo(dc, it->x, it->y);
}

HBITMAP ReferenceFrame(const Reference& r, int w, int h, bool pressed) {
  // The frame adds 4 pixels on each side of the icon. For a raised 32 by 32 icon the bitmap is 40
  // wide: column 0 is outline, 1 and 2 white, 3 face, 4 to 35 icon, 36 face, 37 and 38 shadow, and
  // 39 outline.
  HBITMAP bitmap = NewBitmap(r, w + 8, h + 8);
  HDC dc = r.target;
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, w + 8, h + 8};
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &all, face);
  DeleteObject(face);
  HBRUSH outline = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(dc, &all, outline);
  DeleteObject(outline);
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, shadow);
  if (pressed) {
    // Pressed has a single shadow line at the left and top, and no white edge.
    Line(dc, {{1, h + 7}, {1, 1}, {w + 7, 1}});
  } else {
    Line(dc, {{1, h + 6}, {w + 6, h + 6}, {w + 6, 0}});
    Line(dc, {{2, h + 5}, {w + 5, h + 5}, {w + 5, 1}});
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Line(dc, {{1, h + 5}, {1, 1}, {w + 6, 1}});
    Line(dc, {{2, h + 4}, {2, 2}, {w + 5, 2}});
  }
  // The shadow pen can be deleted only when it is no longer selected; oldPen is the pen from
  // before the first selection, whichever pen is in use now.
  SelectObject(dc, oldPen);
  DeleteObject(shadow);
  // The bitmap must leave the target context here, since ReferenceCompose selects the same frame
  // into the source context.
  SelectObject(dc, old);
  return bitmap;
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

// Copies the frame first and the picture over it, offset pixels in from the left and top. The
// caller keeps frame and picture and also owns the new image.
HBITMAP ReferenceCompose(const Reference& r, HBITMAP frame, HBITMAP picture, int offset) {
  const SIZE frameSize = SizeOf(frame), pictureSize = SizeOf(picture);
  HBITMAP image = NewBitmap(r, frameSize.cx, frameSize.cy);
  HGDIOBJ oldTarget = SelectObject(r.target, image);
  HGDIOBJ oldSource = SelectObject(r.source, frame);
  BitBlt(r.target, 0, 0, frameSize.cx, frameSize.cy, r.source, 0, 0, SRCCOPY);
  SelectObject(r.source, picture);
  BitBlt(r.target, offset, offset, pictureSize.cx, pictureSize.cy, r.source, 0, 0, SRCCOPY);
  SelectObject(r.source, oldSource);
  SelectObject(r.target, oldTarget);
  return image;
}

HBITMAP ReferenceArrow(const Reference& r, int w, int h, bool right) {
  HBITMAP bitmap = NewBitmap(r, w, h);
  HDC dc = r.target;
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, w, h};
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &all, face);
  DeleteObject(face);
  const int a = DlgTenthsToPixels(25, AXIS_HORIZONTAL);
  const int b = DlgTenthsToPixels(25, AXIS_VERTICAL);
  // The nearest colour the display has is used for both brush and pen, so the fill is not dithered
  // and the polygon's edge matches its inside.
  const COLORREF blue = GetNearestColor(dc, RGB(0, 0, 128));
  HBRUSH fill = CreateSolidBrush(blue);
  HPEN outline = CreatePen(PS_SOLID, 1, blue);
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  HGDIOBJ oldPen = SelectObject(dc, outline);
  const POINT rightArrow[] = {{a, b}, {w - a, h / 2}, {a, h - b}};
  const POINT leftArrow[] = {{w - a, b}, {w - a, h - b}, {a, h / 2}};
  // The tip lies at half the height, a pixels in from its side; the two other corners are b pixels
  // in from top and bottom.
  Polygon(dc, right ? rightArrow : leftArrow, 3);
  // The black edge goes over the blue one and the white edge comes last, so white wins where the
  // two meet.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  if (right) {
    Line(dc, {{a, h - b}, {a, b - 1}});
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Line(dc, {{w - a, h / 2}, {a - 1, h - b + 1}});
  } else {
    Line(dc, {{a, h / 2}, {w - a, b}});
    SelectObject(dc, GetStockObject(WHITE_PEN));
    // The end is one pixel further on to include the corner. With w and h 32, a 4 and b 5, the
    // line paints column 28 from row 5 to row 27, which is h - b.
    Line(dc, {{w - a, b}, {w - a, h - b + 1}});
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(outline);
  DeleteObject(fill);
  SelectObject(dc, old);
  return bitmap;
}

// Both reference images of a button; picture is nullptr for the empty frames.
struct ImagePair {
  HBITMAP up = nullptr;
  HBITMAP down = nullptr;
  // Frees the images also when an assertion leaves the test early. A copy would delete the same
  // bitmaps twice, so pairs are handed on by pointer.
  ~ImagePair() {
    if (up) DeleteObject(up);
    if (down) DeleteObject(down);
  }
};

// Without a picture the frames themselves become the images and pass to the pair; with one they
// are only material and are deleted after composing.
void ReferencePair(const Reference& r, SIZE icon, HBITMAP picture, ImagePair* pair) {
  HBITMAP upFrame = ReferenceFrame(r, icon.cx, icon.cy, false);
  HBITMAP downFrame = ReferenceFrame(r, icon.cx, icon.cy, true);
  if (!picture) {
    pair->up = upFrame;
    pair->down = downFrame;
    return;
  }
  pair->up = ReferenceCompose(r, upFrame, picture, 4);
  // The pressed picture sits 2 pixels further right and down than the raised one: a 32 pixel icon
  // covers columns 6 to 37 of 40.
  pair->down = ReferenceCompose(r, downFrame, picture, 6);
  DeleteObject(upFrame);
  DeleteObject(downFrame);
}

// "" when both images equal the reference, else where the first difference is.
std::string Difference(HBITMAP made, HBITMAP reference) {
  const BitmapPixels a = ReadBitmapPixels(made), b = ReadBitmapPixels(reference);
  if (a.rows.empty()) return "no image";
  // Depth and size are compared first, because the pixel loop walks both lists with one index and
  // takes the width from the first.
  if (a.bitsPixel != b.bitsPixel) return "depth " + std::to_string(a.bitsPixel) + " not " + std::to_string(b.bitsPixel);
  if (a.size.cx != b.size.cx || a.size.cy != b.size.cy) return "size differs";
  for (size_t i = 0; i < a.rows.size(); ++i) {
    if (a.rows[i] != b.rows[i]) {
      // The list holds the pixels row after row: in an image 40 wide, index 85 is pixel 5,2.
      return "pixel " + std::to_string(i % a.size.cx) + "," + std::to_string(i / a.size.cx);
    }
  }
  return "";
}

// The two bitmap sets of the display classes: 1000 + (0..4) and 1100 + (0..4).
constexpr int kPictureBases[] = {1000, 1100};

class ButtonImages : public testing::Test {
 protected:
  void SetUp() override {
    screen = GetDC(nullptr);
    target = CreateCompatibleDC(screen);
    source = CreateCompatibleDC(screen);
    // The code under test draws in this context, apart from the two that the reference uses.
    memory = CreateCompatibleDC(screen);
  }
  void TearDown() override {
    DeleteDC(memory);
    DeleteDC(source);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
  }
  // The depths to check: the driver's bitmaps always, plain ones where the screen has them.
  std::vector<int> Depths() const {
    std::vector<int> depths{0};
    if (PlainBitmapBits(screen)) depths.push_back(PlainBitmapBits(screen));
    return depths;
  }
  HDC screen = nullptr, target = nullptr, source = nullptr, memory = nullptr;
};

TEST_F(ButtonImages, EveryImageMatchesTheCopiedComposition) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  for (int plainBits : Depths()) {
    const Reference r{screen, plainBits, target, source};
    const ButtonCanvas canvas{screen, plainBits, memory};
    for (int base : kPictureBases) {
      const BitmapResource basePicture = FindBitmapResource(instance, base);
      ASSERT_NE(nullptr, basePicture.info) << base;
      // The picture numbered base itself sets the icon size for the frames and arrows; the tabs
      // use base + 1 to base + 4.
      const SIZE icon = basePicture.size;
      struct Case {
        std::string what;
        int picture;  // resource id, 0 for the frames, -1 and -2 for the left and right arrows
      };
      std::vector<Case> cases{{"frames", 0}, {"left arrow", -1}, {"right arrow", -2}};
      for (int id = 1; id <= 4; ++id) cases.push_back({"tab " + std::to_string(base + id), base + id});
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what + " of set " + std::to_string(base) + ", plain bits " + std::to_string(plainBits));
        ImagePair made, expected;
        HBITMAP picture = nullptr;
        int ok;
        if (c.picture > 0) {
          picture = LoadBitmapA(instance, MAKEINTRESOURCEA(c.picture));
          ASSERT_NE(nullptr, picture);
          ok = MakePictureImages(canvas, FindBitmapResource(instance, c.picture), &made.up, &made.down);
        } else if (c.picture < 0) {
          picture = ReferenceArrow(r, icon.cx, icon.cy, c.picture == -2);
          ok = MakeArrowImages(canvas, icon, c.picture == -2, &made.up, &made.down);
        } else {
          ok = MakeButtonFrames(canvas, icon, &made.up, &made.down);
        }
        ASSERT_EQ(1, ok);
        // A tab picture brings its own size, so the reference frame is made to fit it; the empty
        // frames take the icon size.
        ReferencePair(r, picture ? SizeOf(picture) : icon, picture, &expected);
        if (picture) DeleteObject(picture);
        EXPECT_EQ("", Difference(made.up, expected.up)) << "raised";
        EXPECT_EQ("", Difference(made.down, expected.down)) << "pressed";
      }
    }
  }
}

TEST_F(ButtonImages, PicturesAreReadFromTheResourceOrNotAtAll) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  for (int id : {1000, 1004, 1100, 1104}) {
    const BitmapResource picture = FindBitmapResource(instance, id);
    HBITMAP loaded = LoadBitmapA(instance, MAKEINTRESOURCEA(id));
    ASSERT_NE(nullptr, loaded) << id;
    const SIZE size = SizeOf(loaded);
    DeleteObject(loaded);
    EXPECT_NE(nullptr, picture.bits) << id;
    EXPECT_EQ(size.cx, picture.size.cx) << id;
    EXPECT_EQ(size.cy, picture.size.cy) << id;
  }
  // No bitmap of that number.
  for (int id : {999, 1099, 1, 32767}) {
    // A number without a bitmap gives a null info, and making images from it must answer 0 and
    // leave the up handle null.
    const BitmapResource picture = FindBitmapResource(instance, id);
    EXPECT_EQ(nullptr, picture.info) << id;
    HBITMAP up = nullptr, down = nullptr;
    EXPECT_EQ(0, MakePictureImages({screen, 0, memory}, picture, &up, &down)) << id;
    EXPECT_EQ(nullptr, up);
  }
}

// The book's own buttons carry the same images as the copied composition would give.
using BookButtonImages = BookWindowTest;

TEST_F(BookButtonImages, BuiltButtonsMatchTheCopiedComposition) {
  Build();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  const int base = UTILDISPLAYCLASS() == 1 ? 1000 : 1100;
  HDC screen = GetDC(mainWindow);
  HDC target = CreateCompatibleDC(screen), source = CreateCompatibleDC(screen);
  const Reference r{screen, PlainBitmapBits(screen), target, source};
  // Read after Build, which makes the buttons that are compared below.
  const SIZE icon = bookState.iconSize;
  // Buttons that are neither a tab picture nor an arrow keep a null picture and are compared with
  // the empty frames.
  for (int id = 0; id < kBookButtonCount; ++id) {
    SCOPED_TRACE(id);
    HBITMAP picture = nullptr;
    if (id >= 1 && id <= 4) picture = LoadBitmapA(instance, MAKEINTRESOURCEA(base + id));
    if (id == BOOK_BUTTON_LEFT || id == BOOK_BUTTON_RIGHT) {
      picture = ReferenceArrow(r, icon.cx, icon.cy, id == BOOK_BUTTON_RIGHT);
    }
    ImagePair expected;
    ReferencePair(r, icon, picture, &expected);
    if (picture) DeleteObject(picture);
    // The button's own images belong to the book and are not freed here; expected frees only the
    // reference.
    EXPECT_EQ("", Difference(bookState.buttons[id].up, expected.up)) << "raised";
    EXPECT_EQ("", Difference(bookState.buttons[id].down, expected.down)) << "pressed";
  }
  DeleteDC(source);
  DeleteDC(target);
  ReleaseDC(mainWindow, screen);
}

}  // namespace
