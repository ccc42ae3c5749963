/*
 * Checks the year view's geometry: twelve month boxes, four across and three down, in a window
 * centred on the book, with hit testing, arrow keys and the copying of day rows. Day numbers come
 * from one strip bitmap with six blank columns followed by 31 day columns; shifting the source
 * start lets the same strip serve each first weekday. Weekdays arrive with Monday as 0 while
 * columns start at Sunday, so YearFirstColumn has to convert between them.
 */
#include <gtest/gtest.h>

#include "calendar/day_number.h"
#include "views/year_layout.h"

namespace {

// A book of 540 x 341 at (4, 4); number font ascent 10, descent 2, leading 3, average
// width 6, "30" 12 wide; header font ascent 7, leading 1; one-pixel borders.
constexpr YearFontMetrics kFonts{7, 1, 10, 2, 3, 6, 12};
constexpr YearScreen kScreen{1, 768, 36, 36};
constexpr YearLayout kLayout = ComputeYearLayout(540, 341, 4, 4, kScreen, kFonts);

struct Field {
  const char* name;
  int got, expected;
};

TEST(YearLayout, BoxesAndWindowGeometry) {
  // The sizes build on each other: 13 + 10 + 5 + 6 * 12 = 100 is innerH, and two borders of 2 make
  // boxH 104. Four boxes and three gaps give 4 * 125 + 3 * 9 = 527; half the remaining 13,
  // truncated, puts left at 4 + 6 = 10.
  const Field fields[] = {
      {"t", kLayout.t, 2},           {"half", kLayout.half, 1},        {"m", kLayout.m, 3},
      {"labelH", kLayout.labelH, 13}, {"hdrH", kLayout.hdrH, 10},       {"pad", kLayout.pad, 5},
      {"rowH", kLayout.rowH, 12},    {"innerH", kLayout.innerH, 100},  {"boxH", kLayout.boxH, 104},
      {"vGap", kLayout.vGap, 9},     {"hGap", kLayout.hGap, 9},        {"boxW", kLayout.boxW, 125},
      {"innerW", kLayout.innerW, 121}, {"colW", kLayout.colW, 17},     {"colShift", kLayout.colShift, 1},
      {"nameX", kLayout.nameX, 4},   {"numShift", kLayout.numShift, 3}, {"nameTop", kLayout.nameTop, 0},
      {"numberTop", kLayout.numberTop, 2}, {"left", kLayout.left, 10},  {"top", kLayout.top, 9},
      {"width", kLayout.width, 527}, {"height", kLayout.height, 330},
  };
  for (const Field& f : fields) EXPECT_EQ(f.expected, f.got) << f.name;
  EXPECT_TRUE(YearLayoutIsDrawable(kLayout));
  // Thirteen label rows of 13 and one header row of 10 make 179; the strip below needs 6 + 31 = 37
  // columns.
  EXPECT_EQ(13 * 13 + 10, LabelsBitmapHeight(kLayout));
  EXPECT_EQ(37 * 17, StripBitmapWidth(kLayout));
}

TEST(YearLayout, ScreenHeightAndAspectChangeRowsAndGaps) {
  // 479 and 480 bracket the limit. The lower rows shrink innerH to 13 + 10 + 2 + 6 * 9 = 79.
  const YearLayout low = ComputeYearLayout(540, 341, 4, 4, {1, 479, 36, 36}, kFonts);
  EXPECT_EQ(2, low.pad) << "below 480 lines the rows get two pixels";
  EXPECT_EQ(9, low.rowH);
  EXPECT_EQ(79, low.innerH);
  EXPECT_EQ(5, ComputeYearLayout(540, 341, 4, 4, {1, 480, 36, 36}, kFonts).pad);

  // Pixels 1.5 times as tall as wide: the same physical gap needs more pixels across.
  const YearLayout tall = ComputeYearLayout(540, 341, 4, 4, {1, 768, 2, 3}, kFonts);
  EXPECT_EQ(9, tall.vGap);
  EXPECT_EQ(14, tall.hGap);

  const YearLayout thick = ComputeYearLayout(540, 341, 4, 4, {2, 768, 36, 36}, kFonts);
  EXPECT_EQ(4, thick.t);
  EXPECT_EQ(2, thick.half);
  EXPECT_EQ(12, thick.hdrH);
}

TEST(YearLayout, NothingDrawableWithoutRoomForTheColumns) {
  // Too narrow a book leaves the boxes no width: no bitmap could hold a column.
  const YearLayout narrow = ComputeYearLayout(40, 341, 4, 4, kScreen, kFonts);
  // The column width may be zero or negative here, and YearLayoutIsDrawable has to reject both.
  EXPECT_GE(0, narrow.colW);
  EXPECT_FALSE(YearLayoutIsDrawable(narrow));
  // A number font without ascent leaves the rows no height.
  EXPECT_FALSE(YearLayoutIsDrawable(ComputeYearLayout(540, 341, 4, 4, {1, 479, 36, 36}, {7, 1, 0, 2, 3, 6, 12})));
}

TEST(YearLayout, MonthBoxesRunFourAcrossThreeDown) {
  struct Case {
    int month;
    YearRect expected;
  };
  // Boxes repeat every 125 + 9 = 134 across and 104 + 9 = 113 down. The rectangle leaves out the
  // outer half of the frame, so box 0 runs from 1 to 125 - 1 = 124.
  const Case cases[] = {
      {0, {1, 1, 124, 103}},
      {3, {3 * 134 + 1, 1, 3 * 134 + 124, 103}},
      {5, {135, 114, 258, 216}},
      {11, {3 * 134 + 1, 2 * 113 + 1, 3 * 134 + 124, 2 * 113 + 103}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, MonthBoxRect(kLayout, c.month)) << c.month;
  // The last box ends inside the window.
  EXPECT_LE(MonthBoxLeft(kLayout, 11) + kLayout.boxW, kLayout.width);
  // Both fits are exact: 402 + 125 = 527 across and 226 + 104 = 330 down.
  EXPECT_LE(MonthBoxTop(kLayout, 11) + kLayout.boxH, kLayout.height);
}

TEST(YearLayout, DayRectanglesFollowTheFirstWeekday) {
  // June 1992 starts on a Monday (column 1): the 30th is in row 4, column 2.
  const YearRect june = MonthBoxRect(kLayout, 5);
  // Cell 1 + 29 = 30 is row 4, column 2: left is 135 + 1 + 1 + 3 + 2 * 17 = 174, and top is 142 +
  // 4 * 12 = 190.
  EXPECT_EQ((YearRect{174, 190, 186, 199}), DayNumberRect(kLayout, june, YearFirstColumn(0), 29));
  // A Sunday 1st is in the first column of the first row.
  const YearRect march = MonthBoxRect(kLayout, 2);
  const YearRect first = DayNumberRect(kLayout, march, YearFirstColumn(6), 0);
  EXPECT_EQ(march.left + 1 + 1 + 3, first.left);
  EXPECT_EQ(march.top + 1 + 13 + 10 + 5 - 1, first.top);
  // Saturday the 1st of a 31-day month puts the 31st in the sixth row.
  const YearRect last = DayNumberRect(kLayout, march, YearFirstColumn(5), 30);
  // Cell 6 + 30 = 36 falls in row 5, 5 * 12 = 60 pixels below the first.
  EXPECT_EQ(first.top + 5 * kLayout.rowH, last.top);
  EXPECT_LE(last.bottom, march.bottom);
}

TEST(YearLayout, PointsFindTheirMonthBox) {
  struct Case {
    const char* what;
    int x, y, expected;
  };
  const Case cases[] = {
      {"January's top left", 1, 1, 0},
      {"the outer half of January's frame", 0, 0, -1},
      {"January's right edge is outside", 124, 50, -1},
      {"the gap between January and February", 128, 50, -1},
      {"February", 135, 1, 1},
      {"the middle of June", 196, 165, 5},
      {"the gap between rows", 50, 108, -1},
      {"December's bottom right", 3 * 134 + 123, 2 * 113 + 102, 11},
      {"below the last row", 50, 330, -1},
      {"left of the window", -5, 50, -1},
  };
  // In C++ -5 / 134 truncates to 0, so dividing alone would put the point left of the window in
  // the first column; the sign has to be considered too.
  for (const Case& c : cases) EXPECT_EQ(c.expected, MonthAtPoint(kLayout, c.x, c.y)) << c.what;
}

TEST(YearLayout, ArrowKeysWrapWithinTheYear) {
  struct Case {
    int month;
    YearKey key;
    int expectedMonth;
  };
  const Case cases[] = {
      {0, YearKey::Left, 11},  {1, YearKey::Left, 0},   {11, YearKey::Right, 0}, {4, YearKey::Right, 5},
      {3, YearKey::Right, 4},  {0, YearKey::Up, 8},     {3, YearKey::Up, 11},    {4, YearKey::Up, 0},
      {11, YearKey::Up, 7},    {7, YearKey::Down, 11},  {8, YearKey::Down, 0},   {11, YearKey::Down, 3},
  };
  for (const Case& c : cases) {
    // YearKeyMonths returns a difference, not a month: left from 0 gives 11 and down from 8 gives
    // -8. Left and right run on across the rows, as from 3 to 4, while up and down wrap within a
    // column.
    EXPECT_EQ(c.expectedMonth, c.month + YearKeyMonths(c.month, c.key)) << c.month << " key " << static_cast<int>(c.key);
  }
}

TEST(YearLayout, DayRowsCopyTheStripFromTheRightColumn) {
  struct Case {
    const char* what;
    int weekdayOfFirst, days;
    std::array<int, 6> widthsInColumns;
    int firstSourceColumn;
  };
  // Row 0 starts at strip column 6 minus the first column: Wednesday is column 3, so 3 blanks are
  // copied with it. That month's 3 + 31 = 34 cells leave 34 - 28 = 6 for row 4.
  const Case cases[] = {
      {"March 1992, 1st on a Sunday", 6, 31, {7, 7, 7, 7, 3, 0}, 6},
      {"August 1992, 1st on a Saturday, fills six rows", 5, 31, {7, 7, 7, 7, 7, 2}, 0},
      {"February 2015, 28 days from a Sunday", 6, 28, {7, 7, 7, 7, 0, 0}, 6},
      {"January 1992, 1st on a Wednesday", 2, 31, {7, 7, 7, 7, 6, 0}, 3},
      {"June 1992, 1st on a Monday", 0, 30, {7, 7, 7, 7, 3, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rows = DayRowCopies(kLayout, c.weekdayOfFirst, c.days);
    for (int r = 0; r < 6; ++r) {
      EXPECT_EQ(c.widthsInColumns[r] * kLayout.colW, rows[r].width) << "row " << r;
      EXPECT_EQ((c.firstSourceColumn + 7 * r) * kLayout.colW, rows[r].sourceX) << "row " << r;
    }
  }
}

// Every weekday and month length: each cell shows exactly the day that belongs there,
// blank cells come from the blank strip columns, and no copy leaves the strip.
TEST(YearLayout, EveryMonthShapeShowsEachDayOnceInsideTheStrip) {
  for (int weekday = 0; weekday < 7; ++weekday) {
    for (int days = 28; days <= 31; ++days) {
      SCOPED_TRACE(testing::Message() << "weekday " << weekday << ", " << days << " days");
      const int first = YearFirstColumn(weekday);
      std::array<int, 31> shown{};
      const auto rows = DayRowCopies(kLayout, weekday, days);
      for (int r = 0; r < 6; ++r) {
        // Copies must cover whole columns, or the divisions below would hide a misplaced one.
        ASSERT_EQ(0, rows[r].sourceX % kLayout.colW);
        ASSERT_EQ(0, rows[r].width % kLayout.colW);
        ASSERT_GE(rows[r].sourceX, 0);
        // An empty row still has a source: row 5 after a Sunday 1st starts at column 6 + 35 = 41,
        // beyond the strip's 37, so the limit applies only to rows that copy something.
        if (rows[r].width) {
          ASSERT_LE(rows[r].sourceX + rows[r].width, StripBitmapWidth(kLayout));
        }
        for (int column = 0; column < rows[r].width / kLayout.colW; ++column) {
          const int stripColumn = rows[r].sourceX / kLayout.colW + column;
          const int cell = 7 * r + column;
          if (stripColumn < kStripFirstDay) {
            EXPECT_LT(cell, first) << "a blank column only before the 1st";
            continue;
          }
          const int day = stripColumn - kStripFirstDay;
          // Fatal, since day indexes shown, which has 31 entries.
          ASSERT_LT(day, days) << "no day past the month's end";
          EXPECT_EQ(cell - first, day) << "cell " << cell;
          ++shown[day];
        }
      }
      for (int d = 0; d < days; ++d) EXPECT_EQ(1, shown[d]) << "day " << d + 1;
    }
  }
}

TEST(YearLayout, StripAndHeaderTextPlaces) {
  EXPECT_EQ(6 * 17 + 8 - 1, StripNumberCentre(kLayout, 0)) << "day 1 in strip column 6";
  EXPECT_EQ(36 * 17 + 8 - 1, StripNumberCentre(kLayout, 30)) << "day 31 in strip column 36";
  EXPECT_EQ(1 + 8, HeaderInitialCentre(kLayout, 0));
  EXPECT_EQ(1 + 8 + 6 * 17, HeaderInitialCentre(kLayout, 6));
  // "MTWTFSS" is Monday first; the header reads S M T W T F S.
  const char initials[] = "MTWTFSS";
  // The zeroed eighth element ends the string for EXPECT_STREQ.
  char header[8] = {};
  for (int column = 0; column < 7; ++column) header[column] = initials[HeaderInitialIndex(column)];
  EXPECT_STREQ("SMTWTFS", header);
  // Text is placed from the right: 30 pixels wide, it starts at 88 and ends at 118, so a longer
  // text starts further left.
  EXPECT_EQ(121 - 30 - 4 + 1, YearTextLeft(kLayout, 30));
}

}  // namespace
