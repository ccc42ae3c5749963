/*
 * Checks how the book, its pages and the client area are sized from the dialog base units, and how
 * the buttons below the book are sized and placed. The geometry is computed once from the base
 * units and then passed to the functions for the client size and the button row; the tab row's
 * height comes separately, from text and image heights.
 */
#include <gtest/gtest.h>

#include "winbase/book_geometry.h"

namespace {

// The expected geometry is filled by position, so its numbers follow the order of BookGeometry's
// members and shift if one is inserted.
struct GeometryCase {
  int baseX, baseY;
  BookGeometry expected;
};

// Each term is truncated on its own before the sums: 6 x 13 shows the difference.
const GeometryCase kGeometryCases[] = {
    {8, 16, {4, 4, 530, 341, 530, 340, 6, 6, 250, 328, 6, 12, 268, 2}},
    {6, 13, {3, 3, 397, 275, 397, 276, 4, 4, 187, 266, 4, 9, 201, 1}},
    {10, 20, {5, 5, 662, 426, 662, 425, 7, 7, 312, 410, 7, 15, 335, 2}},
};

TEST(BookGeometry, FromDialogBaseUnits) {
  for (const GeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(testing::Message() << c.baseX << " x " << c.baseY);
    const BookGeometry g = BookGeometryFromBaseUnits(c.baseX, c.baseY);
    const BookGeometry& e = c.expected;
    EXPECT_EQ(e.bookMarginX, g.bookMarginX);
    EXPECT_EQ(e.bookMarginY, g.bookMarginY);
    EXPECT_EQ(e.bookWidth, g.bookWidth);
    EXPECT_EQ(e.bookHeight, g.bookHeight);
    EXPECT_EQ(e.shellWidth, g.shellWidth);
    EXPECT_EQ(e.shellHeight, g.shellHeight);
    EXPECT_EQ(e.edgeInset, g.edgeInset);
    EXPECT_EQ(e.pageTop, g.pageTop);
    EXPECT_EQ(e.pageWidth, g.pageWidth);
    EXPECT_EQ(e.pageHeight, g.pageHeight);
    EXPECT_EQ(e.frameExtra, g.frameExtra);
    EXPECT_EQ(e.leftPageX, g.leftPageX);
    EXPECT_EQ(e.rightPageX, g.rightPageX);
    EXPECT_EQ(e.edgeStep, g.edgeStep);
  }
}

TEST(BookGeometry, ClientSizeHoldsBookMarginsAndTabRow) {
  const BookGeometry g = BookGeometryFromBaseUnits(8, 16);
  const int row = TabRowHeight(13, 40);
  EXPECT_EQ(59, row);
  // The width is 530 + 2 * 4 = 538 and the height 341 + 2 * 4 + 59 = 408.
  const ClientSize size = BookClientSize(g, row);
  EXPECT_EQ(538, size.width);
  EXPECT_EQ(408, size.height);
}

struct SizeCase {
  const char* what;
  ButtonSize got, expected;
};

TEST(BookGeometry, ButtonSizes) {
  // A theme tab pads only the text before comparing it with the image, max(40, 40 + 4) = 44, but a
  // mode tab adds 4 to the wider of the two, 40 + 4 = 44 or 47 + 4 = 51.
  const SizeCase cases[] = {
      {"theme tab, image wider than @", ThemeTabSize(11, 13, 40, 40), {40, 57}},
      {"theme tab, @ wider than image", ThemeTabSize(40, 13, 40, 31), {44, 48}},
      {"mode tab, image wider than text", ModeTabSize(25, 13, 40, 40), {44, 59}},
      {"mode tab, text wider than image", ModeTabSize(47, 13, 40, 31), {51, 50}},
      {"arrow", ArrowButtonSize(40, 31), {44, 35}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected.width, c.got.width);
    EXPECT_EQ(c.expected.height, c.got.height);
  }
}

struct LayoutCase {
  const char* what;
  int clientWidth;
  std::array<int, kBookButtonCount> expectedLefts;
};

TEST(BookGeometry, ButtonRowCentredUnderBookOrOnNarrowClient) {
  const BookGeometry g = BookGeometryFromBaseUnits(8, 16);
  const std::array<int, kBookButtonCount> widths = {40, 44, 48, 52, 44, 44, 44};
  // Book fits: gap 39, step 79, centre of tab 0 at 42.
  // 400 wide: x from 0, gap 13, step 53, centre 38.
  // 200 wide: gap -26 (truncated toward zero), step 14, centre 36.
  const LayoutCase cases[] = {
      {"book fits", 538, {22, 99, 176, 253, 336, 425, 473}},
      {"book exactly fits", 534, {22, 99, 176, 253, 336, 425, 473}},
      {"narrow client", 400, {18, 69, 120, 171, 228, 291, 339}},
      {"very narrow client", 200, {16, 28, 40, 52, 70, 94, 142}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto at = LayoutBookButtons(g, 40, c.clientWidth, widths);
    for (int i = 0; i < kBookButtonCount; ++i) {
      // Buttons 0 to 4 are centred one step apart: button 1 is at 42 + 79 - 44 / 2 = 99. Button 5
      // starts a step and 10 pixels after button 4's left edge, 336 + 79 + 10 = 425, and button 6
      // starts 48 after that.
      EXPECT_EQ(c.expectedLefts[i], at[i].left) << "button " << i;
      EXPECT_EQ(g.bookMarginY + g.bookHeight + 2, at[i].top) << "button " << i;
    }
  }
}

TEST(BookGeometry, CaptionColourThreshold) {
  struct Case {
    int r, g, b;
    bool white;
  };
  // The sum of the channels decides, with 381 still giving white and 382 not: 128 + 128 + 125 and
  // 255 + 126 + 0 both reach 381.
  const Case cases[] = {
      {0, 0, 0, true},      {128, 128, 125, true}, {128, 128, 126, false},
      {192, 192, 192, false}, {255, 255, 255, false}, {255, 126, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.white, CaptionTextIsWhite(c.r, c.g, c.b)) << c.r << " " << c.g << " " << c.b;
  }
}

}  // namespace
