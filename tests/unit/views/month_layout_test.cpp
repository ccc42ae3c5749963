/*
 * Checks the month view's geometry against literal pixel values. One layout, computed at compile
 * time from a fixed book and font metrics, serves the tests of slots, grid lines and hit testing,
 * so changing those inputs invalidates their numbers. Days are zero-based and column 0 is Sunday;
 * a month is given by its first column and its length.
 */
#include <gtest/gtest.h>

#include "views/month_layout.h"

namespace {

// A book of 530 x 341 at (4, 4), grid lines 2 pixels thick, title ascent 22 with leading 4,
// day font ascent 8, descent 2, leading 1, "30" 12 wide.
constexpr MonthFontMetrics kFonts{22, 4, 8, 2, 1, 12};
constexpr MonthLayout kLayout = ComputeMonthLayout(530, 341, 4, 4, 2, kFonts);

TEST(MonthLayout, SheetGeometry) {
  struct Field {
    const char* name;
    int got, expected;
  };
  // The figures fit together: 7 * (73 + 2) + 2 gives the width 527 and 45 + 6 * (47 + 2) the
  // height 339. Half the unused 3 and 2 pixels, truncated, shifts the origin from 4 to 5.
  const Field fields[] = {
      {"half", kLayout.half, 1},          {"width", kLayout.width, 527},   {"cellW", kLayout.cellW, 73},
      {"y1", kLayout.y1, 28},             {"m", kLayout.m, 3},             {"weekday baseline", kLayout.weekdayBaseline, 40},
      {"header", kLayout.header, 43},     {"height", kLayout.height, 339}, {"cellH", kLayout.cellH, 47},
      {"gridTop", kLayout.gridTop, 45},   {"left", kLayout.left, 5},       {"top", kLayout.top, 5},
      {"k1", kLayout.k1, 2},              {"tick start", kLayout.tickStart, 14},
      {"tick end", kLayout.tickEnd, 68},  {"slots", kLayout.slots, 21},
  };
  for (const Field& f : fields) EXPECT_EQ(f.expected, f.got) << f.name;
}

TEST(MonthLayout, SlotsStayWithinTheDayFlags) {
  // The slot count is capped at kMaxMonthSlots for a very tall book, and is 0 when nothing fits.
  const MonthLayout tall = ComputeMonthLayout(530, 3000, 0, 0, 2, kFonts);
  EXPECT_EQ(kMaxMonthSlots, tall.slots);
  const MonthLayout tiny = ComputeMonthLayout(60, 60, 0, 0, 2, {22, 4, 8, 2, 6, 12});
  EXPECT_EQ(0, tiny.slots);
}

TEST(MonthLayout, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  // -3 * 1 / 2 is -1.5 and becomes -2; a zero divisor yields -1 instead of dividing.
  const Case cases[] = {{1, 3, 2, 2}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {21, 300, 600, 11},
                        {21, 240, 600, 8}, {341, 80, 1000, 27}, {7, 1, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(c.expected, MulDivRounded(c.a, c.b, c.c)) << c.a << "*" << c.b << "/" << c.c;
}

TEST(MonthLayout, EventTimesToSlots) {
  struct Case {
    int hour, minute, expected;
  };
  // 7:00 and 8:00 share slot 0; 13:00 is slot MulDiv(21, 300, 600).
  const Case cases[] = {{0, 0, 0}, {7, 0, 0}, {8, 0, 0}, {12, 0, 8}, {13, 0, 11}, {18, 0, 21}, {23, 59, 21}};
  // Minutes count from 8:00 over a span of 600, so 12:00 gives 21 * 240 / 600 = 8.4, rounded to 8.
  // Times outside the span are held at 0 and 21.
  for (const Case& c : cases) EXPECT_EQ(c.expected, SlotOfTime(kLayout.slots, c.hour, c.minute)) << c.hour;
}

TEST(MonthLayout, GridLinesOfFebruary1987And1992) {
  // February 1987: the 1st is a Sunday (column 0), 28 days fill rows 0-3 exactly.
  EXPECT_EQ(0, RowFiveLineColumns(0, 28));
  for (int i = 1; i <= 6; ++i) {
    const ColumnLine line = ColumnLineSpan(kLayout, 0, 28, i);
    EXPECT_EQ(kLayout.gridTop - kLayout.g, line.top) << i;
    EXPECT_EQ(4, line.rows) << i;
  }
  // February 1992: the 1st is a Saturday (column 6), 29 days end with a full row 4.
  EXPECT_EQ(6, FirstColumn(5));
  EXPECT_EQ(7, RowFiveLineColumns(6, 29));
  const ColumnLine first = ColumnLineSpan(kLayout, 6, 29, 1);
  EXPECT_EQ(kLayout.gridTop + kLayout.cellH, first.top);
  EXPECT_EQ(4, first.rows);
  const ColumnLine last = ColumnLineSpan(kLayout, 6, 29, 6);
  EXPECT_EQ(kLayout.gridTop - kLayout.g, last.top);
  EXPECT_EQ(5, last.rows);
  // A month ending inside row 4: the line above row 5 covers the days of row 4 only.
  EXPECT_EQ(5, RowFiveLineColumns(3, 30));
}

TEST(MonthLayout, ArrowKeysStayInTheMonth) {
  struct Case {
    const char* what;
    int day, days;
    MonthKey key;
    int expected;
  };
  // Up and down keep the weekday when they wrap. From day 5 of 30, 5 + 28 = 33 is past the end, so
  // up lands on 26; down from 24 of 31 gives 24 % 7 = 3.
  const Case cases[] = {
      {"left from the 1st", 0, 31, MonthKey::Left, 30},
      {"left", 10, 31, MonthKey::Left, 9},
      {"right from the last", 30, 31, MonthKey::Right, 0},
      {"right", 10, 30, MonthKey::Right, 11},
      {"up", 10, 31, MonthKey::Up, 3},
      {"up from the 3rd of 31", 2, 31, MonthKey::Up, 30},
      {"up from the 6th of 30", 5, 30, MonthKey::Up, 26},
      {"up from the 1st of 28", 0, 28, MonthKey::Up, 21},
      {"down", 3, 31, MonthKey::Down, 10},
      {"down from the 25th of 31", 24, 31, MonthKey::Down, 3},
      {"down from the 26th of 28", 25, 28, MonthKey::Down, 4},
      {"down from the 29th of 29", 28, 29, MonthKey::Down, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, MoveInMonth(c.day, c.days, c.key)) << c.what;
}

TEST(MonthLayout, PointsSelectTheDaysTheirCellsShow) {
  const int s = 3, n = 31;
  for (int d = 0; d < n; ++d) {
    const CellRect r = SelectionRect(kLayout, s, d);
    EXPECT_EQ(d, DayAtPoint(kLayout, s, n, (r.left + r.right) / 2, (r.top + r.bottom) / 2)) << d;
    EXPECT_EQ(d, DayAtPoint(kLayout, s, n, r.left, r.top)) << d;
    // Right and bottom are exclusive: day 0 ends at 301, where day 1 begins, so neighbouring cells
    // share no pixel.
    EXPECT_EQ(d, DayAtPoint(kLayout, s, n, r.right - 1, r.bottom - 1)) << d;
  }
  EXPECT_EQ((CellRect{226, 44, 301, 93}), SelectionRect(kLayout, s, 0));
  struct Miss {
    const char* what;
    int x, y;
  };
  // The grid's exclusive edges are 7 * 75 + 1 = 526 and 44 + 6 * 49 = 338, which the last two
  // cases use.
  const Miss misses[] = {
      {"empty cell before the 1st", ColumnLeft(kLayout, 0) + 5, RowTop(kLayout, 0) + 5},
      {"empty cell after the last", ColumnLeft(kLayout, 6) + 5, RowTop(kLayout, 5) + 5},
      {"title band", 200, 10},
      {"left of the grid", 0, 100},
      {"right of the grid", kLayout.width - kLayout.half, 100},
      {"below the grid", 100, kLayout.height - kLayout.half},
  };
  for (const Miss& m : misses) EXPECT_EQ(-1, DayAtPoint(kLayout, s, n, m.x, m.y)) << m.what;
}

}  // namespace
