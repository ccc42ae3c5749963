/*
 * Checks the theme page's layout: the face with its picture and text column, the sheets that show
 * behind it, and the upper-casing of weekday names. The layout takes its book width from the book
 * geometry built on the same base units, so the last sheet can be held against the book's own
 * edges.
 */
#include <gtest/gtest.h>

#include "winbase/book_geometry.h"
#include "views/theme_layout.h"

namespace {

// Dialog base units of 9 x 20 make the horizontal and vertical tenths differ.
constexpr int kBaseX = 9, kBaseY = 20;
constexpr BookGeometry kBook = BookGeometryFromBaseUnits(kBaseX, kBaseY);
constexpr ThemeLayout kLayout = ComputeThemeLayout(kBaseX, kBaseY, kBook.bookWidth);

TEST(ThemeLayout, PictureFaceAndTextColumn) {
  struct Field {
    const char* name;
    int got, expected;
  };
  const Field fields[] = {
      {"pX", kLayout.pX, 4},          {"pY", kLayout.pY, 5},          {"pW", kLayout.pW, 366},
      {"pH", kLayout.pH, 395},        {"stepX", kLayout.stepX, 4},    {"stepY", kLayout.stepY, 5},
      {"faceW", kLayout.faceW, 577},  {"faceH", kLayout.faceH, 405},  {"book width", kLayout.bookWidth, 594},
      {"text area left", kLayout.textAreaLeft, 386}, {"text area top", kLayout.textAreaTop, 5},
      {"text area right", kLayout.textAreaRight, 564}, {"rule left", kLayout.ruleLeft, 387},
      {"rule right", kLayout.ruleRight, 563},
  };
  for (const Field& f : fields) EXPECT_EQ(f.expected, f.got) << f.name;
  // The rectangles end one pixel past origin plus size: the picture's right is 4 + 366 + 1 = 371
  // and the face's is 577 + 1 = 578.
  EXPECT_EQ((ThemeRect{4, 5, 371, 401}), kLayout.picture);
  EXPECT_EQ((ThemeRect{370, 13, 579, 409}), kLayout.textRect);
  EXPECT_EQ((ThemeRect{0, 0, 578, 406}), ThemeFaceRect(kLayout));
}

TEST(ThemeLayout, SheetsStepDownAndRightToTheBookEdges) {
  struct Case {
    int n;
    ThemeRect bottom, right;
    int lineLeft, lineRight, lineY;
  };
  const Case cases[] = {
      {0, {4, 405, 582, 411}, {577, 5, 582, 406}, 578, 581, 405},
      {3, {16, 420, 594, 426}, {589, 20, 594, 421}, 590, 593, 420},
  };
  for (const Case& c : cases) {
    // Each sheet moves 4 right and 5 down, so sheet 3 lies 12 and 15 from sheet 0: the bottom
    // strip's left goes from 4 to 16 and its top from 405 to 420.
    const ThemeSheet s = ThemeSheetAt(kLayout, c.n);
    EXPECT_EQ(c.bottom, s.bottom) << c.n;
    EXPECT_EQ(c.right, s.right) << c.n;
    EXPECT_EQ(c.lineLeft, s.lineLeft) << c.n;
    EXPECT_EQ(c.lineRight, s.lineRight) << c.n;
    EXPECT_EQ(c.lineY, s.lineY) << c.n;
  }
  // With four sheets behind the face the whole book area is used.
  const ThemeSheet last = ThemeSheetAt(kLayout, kThemeSheets - 1);
  EXPECT_EQ(kBook.bookWidth, last.right.right);
  EXPECT_EQ(kBook.bookHeight, last.bottom.bottom);
}

TEST(ThemeLayout, WeekdayNamesUpperCaseOnlyAsciiLetters) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The literal is split after \xe9 because a hex escape takes in all the hex digits that follow,
  // and c and e are hex digits. The byte itself must stay unchanged.
  const Case cases[] = {{"Friday", "FRIDAY"}, {"mardi 2", "MARDI 2"}, {"", ""}, {"D\xe9" "cembre", "D\xe9" "CEMBRE"}};
  for (const Case& c : cases) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%s", c.text);
    UpperCaseAscii(text);
    EXPECT_STREQ(c.expected, text);
  }
  // A null pointer has to be accepted; there is no result to compare.
  UpperCaseAscii(nullptr);
}

}  // namespace
