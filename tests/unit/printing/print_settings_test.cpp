/*
 * Checks how stored or typed texts and the printer's page become the choices for a print run.
 * Texts turn into ids and a copy count, two dates and a style turn into a first date with a count
 * and a direction, and the page with its margins decides which sizes can be offered. The four
 * flags from SizesThatFit have the form SizeToCheck takes to pick the size to select.
 */
#include "printing/print_settings.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Day and month are given from 1 but stored from 0. DayNumberToDate then writes the date afresh
// from its day number, so callers need not supply the fourth field.
CalendarDate Date(int day, int month, int year) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  DayNumberToDate(DateToDayNumber(&date), &date);
  return date;
}

// Dates are compared as day numbers, which makes one integer of each.
int32_t DayOf(CalendarDate date) { return DateToDayNumber(&date); }

}  // namespace

TEST(PrintSettingsFromTexts, OutOfRangeAndNonNumbersReadAsDefaults) {
  struct Case {
    const char* style;
    const char* format;
    const char* border;
    const char* size;
    const char* copies;
    PrintSettings expected;
  };
  // Each setting falls back by itself: in the last row the size 1312 is kept although style,
  // format and copies all revert. Blanks round a number are accepted, but anything else after it,
  // as in "1309.0", makes the whole text invalid.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, nullptr, {1304, 1308, 1, 1311, 1}},
      {"1302", "1309", "0", "1313", "3", {1302, 1309, 0, 1313, 3}},
      {"1299", "1307", "2", "1314", "0", {1304, 1308, 1, 1311, 1}},
      {"Week", "x", "-1", "", "-4", {1304, 1308, 1, 1311, 1}},
      {" 1305 ", "1308", "1", "1310", "32767", {1305, 1308, 1, 1310, 32767}},
      {"1303abc", "1309.0", "1", "1312", "40000", {1304, 1308, 1, 1312, 1}},
  };
  for (const Case& c : cases) {
    const PrintSettings s = PrintSettingsFromTexts(c.style, c.format, c.border, c.size, c.copies);
    EXPECT_EQ(c.expected.style, s.style) << (c.style ? c.style : "-");
    EXPECT_EQ(c.expected.format, s.format) << (c.format ? c.format : "-");
    EXPECT_EQ(c.expected.showBorder, s.showBorder) << (c.border ? c.border : "-");
    EXPECT_EQ(c.expected.size, s.size) << (c.size ? c.size : "-");
    EXPECT_EQ(c.expected.copies, s.copies) << (c.copies ? c.copies : "-");
  }
}

TEST(CopiesFromTyped, NotANumberZeroOrBeyond32767PrintsOneCopy) {
  struct Case {
    const char* text;
    int copies;
  };
  // 32768, 65535 and 65536 would turn into -32768, -1 and 0 in a signed 16-bit count. The twenty
  // nines exceed even 64 bits, so the reading has to survive overflow as well.
  const Case cases[] = {{"1", 1},     {"2", 2},    {"32767", 32767}, {"32768", 1}, {"65535", 1},
                        {"65536", 1}, {"0", 1},    {"", 1},          {"x", 1},     {"-3", 1},
                        {" 7 ", 7},   {"7a", 1},   {"99999999999999999999", 1}};
  for (const Case& c : cases) EXPECT_EQ(c.copies, CopiesFromTyped(c.text)) << c.text;
  // Null stands apart from the table because the loop prints each text on failure.
  EXPECT_EQ(1, CopiesFromTyped(nullptr));
}

TEST(PrintRangeFor, PeriodsFromFromToToInEitherDirection) {
  struct Case {
    const char* what;
    int style, format;
    CalendarDate from, to;
    CalendarDate first;
    int32_t count;
    int step;
  };
  // The first date is moved to the start of its period: 3 March 1993 is a Wednesday, so its week
  // starts on Sunday 28 February with format 1308 and on Monday 1 March with 1309. Periods are
  // counted whole and with both ends, so 15 January to 10 March makes three months. A range within
  // one period counts 1 with step 1, and a later from date gives step -1.
  const Case cases[] = {
      {"days backwards", 1302, 1308, Date(5, 3, 1993), Date(2, 3, 1993), Date(5, 3, 1993), 4, -1},
      {"one week from Sunday", 1303, 1308, Date(3, 3, 1993), Date(3, 3, 1993), Date(28, 2, 1993), 1, 1},
      {"one week from Monday", 1303, 1309, Date(3, 3, 1993), Date(3, 3, 1993), Date(1, 3, 1993), 1, 1},
      {"three months", 1304, 1308, Date(15, 1, 1993), Date(10, 3, 1993), Date(1, 1, 1993), 3, 1},
      {"three months backwards", 1304, 1309, Date(10, 3, 1993), Date(15, 1, 1993), Date(1, 3, 1993), 3, -1},
      {"one year", 1305, 1308, Date(4, 7, 1992), Date(31, 12, 1992), Date(1, 1, 1992), 1, 1},
      {"three days", 1302, 1308, Date(30, 12, 1992), Date(1, 1, 1993), Date(30, 12, 1992), 3, 1},
  };
  for (const Case& c : cases) {
    const PrintRange range = PrintRangeFor(c.from, c.to, c.style, c.format);
    EXPECT_EQ(DayOf(c.first), DayOf(range.firstDate)) << c.what;
    EXPECT_EQ(c.count, range.periodCount) << c.what;
    EXPECT_EQ(c.step, range.periodStep) << c.what;
  }
}

TEST(SizesThatFit, SizesLargerThanThePageAndMarginsWithoutRoomAreOff) {
  const PageShape letter300{2550, 3300, 300, 300};  // 8.5 x 11 inches
  const PageShape letterLandscape{3300, 2550, 300, 300};
  const PageShape card{1050, 1950, 300, 300};       // 3.5 x 6.5: smaller than Small
  struct Case {
    const char* what;
    PageShape page;
    int orientation;
    PageSetupMargins margins;
    // In the order Small, Medium, Large, full page.
    std::array<bool, 4> enabled;
  };
  // The first three sizes are compared with the whole page and ignore the margins; an exact fit
  // counts, as 8.5 inches on an 8.5 inch page. Full page depends on what the margins leave, and 3
  // inches are enough: 8.5 - 2 * 2.75 = 3 is on, 8.5 - 2 * 2.8 = 2.9 is off. The card with default
  // margins keeps only 3.5 - 1.5 = 2 inches. Without a resolution no size can be worked out, so
  // all are off.
  const Case cases[] = {
      {"letter", letter300, 1, {}, {true, true, true, true}},
      {"letter landscape", letterLandscape, 2, {}, {true, true, true, true}},
      {"landscape sizes on a portrait page", letter300, 2, {}, {true, true, false, true}},
      {"card", card, 1, {0.25, 0.25, 0.25, 0.25}, {false, false, false, true}},
      {"card with default margins", card, 1, {}, {false, false, false, false}},
      {"margins of 2.75 leave exactly 3 inches", letter300, 1, {2.75, 2.75, 4, 4}, {true, true, true, true}},
      {"margins leave 2.9 inches", letter300, 1, {2.8, 2.8, 1, 1}, {true, true, true, false}},
      {"margins wider than the page", letter300, 1, {5, 5, 1, 1}, {true, true, true, false}},
      {"negative margins widen the area", card, 1, {-1, -1, -1, -1}, {false, false, false, true}},
      {"a margin beyond any page", letter300, 1, {1e300, 0.75, 1, 1}, {true, true, true, false}},
      {"no resolution", PageShape{2550, 3300, 0, 0}, 1, {}, {false, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.enabled, SizesThatFit(c.page, c.orientation, c.margins)) << c.what;
}

TEST(SizeToCheck, TheStoredSizeOrTheFirstEnabledBelowIt) {
  EXPECT_EQ(1311, SizeToCheck(1311, {true, true, true, true}));
  // The search only goes down: 1312 and 1311 are off, so 1310 is taken. A larger size is not
  // chosen in its place, and 0 means that none is checked.
  EXPECT_EQ(1310, SizeToCheck(1312, {true, false, false, true}));
  EXPECT_EQ(1313, SizeToCheck(1313, {false, false, false, true}));
  EXPECT_EQ(0, SizeToCheck(1312, {false, false, false, true}));  // nothing at or below Large
  EXPECT_EQ(0, SizeToCheck(1313, {false, false, false, false}));
}

TEST(OrientationFromPage, LandscapeWhenTheWholeInchesAreWider) {
  EXPECT_EQ(1, OrientationFromPage({2550, 3300, 300, 300}));
  EXPECT_EQ(2, OrientationFromPage({3300, 2550, 300, 300}));
  EXPECT_EQ(1, OrientationFromPage({2550, 2700, 300, 300}));  // 8 x 9
  EXPECT_EQ(1, OrientationFromPage({2600, 2550, 300, 300}));  // 8.67 x 8.5: both 8 inches
  // Without a resolution there are no inches to compare, and the answer is upright.
  EXPECT_EQ(1, OrientationFromPage({0, 0, 0, 0}));
}
