/*
 * Draws whole print sheets onto a canvas that records each text, line and rectangle, then checks
 * the records for content, fonts, positions and clipping. DrawSheet turns a short request into a
 * print job and geometry, runs DrawPrintSheet and keeps the returned flag, and small helpers
 * search the recorded texts. Tests with events use fixtures built on PrintStoreTest and add events
 * before drawing. Where one test needs several sets of events, it calls TearDown and then SetUp
 * between them. Most checks compare positions with each other, and a few use exact units on an
 * area 10000 wide.
 */
#include "printing/page_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "calendar/date_text.h"
#include "printing/print_area.h"
#include "recording_canvas.h"

namespace {

struct Sheet {
  // The scale enlarges the canvas fonts while the page stays the same, which makes cells overflow
  // with few events.
  explicit Sheet(int32_t scale = 1) : canvas(scale) {}
  RecordingCanvas canvas;
  // What DrawPrintSheet returned: 1 when the right half of a double page comes next, otherwise 0.
  int next = 0;
};

// The tests fill this by position, so the order of the fields matters and a new field belongs at
// the end.
struct SheetRequest {
  int style = PRINT_STYLE_MONTH;
  int format = PRINT_FORMAT_SINGLE;
  CalendarDate date{};
  int orientation = PRINT_PORTRAIT;
  int secondHalf = 0;
  const char* header = "";
  const char* footer = "";
};

// The area is 8.5 by 11 inches for both orientations; landscape enters only through the job and
// ComputeRuleWidths.
void DrawSheet(Sheet& sheet, const SheetRequest& r) {
  PrintJob job;
  job.style = static_cast<int16_t>(r.style);
  job.format = static_cast<int16_t>(r.format);
  job.orientation = static_cast<int16_t>(r.orientation);
  job.currentDate = r.date;
  job.secondHalfNext = static_cast<int16_t>(r.secondHalf);
  PrintGeometry g;
  std::strncpy(g.headerText.data(), r.header, g.headerText.size() - 1);
  // Measured on the copy, so the length stays right for a text that was cut to the buffer.
  g.headerLength = static_cast<int32_t>(std::strlen(g.headerText.data()));
  std::strncpy(g.footerText.data(), r.footer, g.footerText.size() - 1);
  g.footerLength = static_cast<int32_t>(std::strlen(g.footerText.data()));
  g.areaWidthInches = 8.5;
  g.areaHeightInches = 11;
  // Comes after the area's size is set, because apart from the orientation g is all it gets.
  ComputeRuleWidths(r.orientation, &g);
  sheet.next = DrawPrintSheet(sheet.canvas, job, g);
}

// Weekdays count from Monday as 0, so 5 is Saturday and 6 is Sunday.
std::string Weekday(int weekday, int form) {
  std::array<char, 64> name{};
  GetWeekdayName(weekday, form, name.data(), name.size());
  return name.data();
}

// Month and week cells print the number with a blank after it. Matching the whole text "1 "
// therefore finds neither 10 nor a title.
std::vector<DrawnText> DayNumbers(const RecordingCanvas& canvas, int day) {
  return canvas.TextsEqual(std::to_string(day) + " ");
}

// The numbers of days of the month itself, in the bold font.
std::vector<DrawnText> BoldDayNumbers(const RecordingCanvas& canvas, int day) {
  // Needed on double month pages, which also print days of the neighbouring months, in the regular
  // font.
  std::vector<DrawnText> found;
  for (const DrawnText& t : DayNumbers(canvas, day))
    if (t.font == FONT_250_BOLD) found.push_back(t);
  return found;
}

// Compares whole texts, so blanks count: "August" does not find " August ".
int CountText(const RecordingCanvas& canvas, const std::string& text) {
  return static_cast<int>(canvas.TextsEqual(text).size());
}

// The event descriptions drawn, " name " as the cells print them.
int CountDescriptions(const RecordingCanvas& canvas, const std::string& name) {
  int n = 0;
  // Searches inside the text, so " Busy" counts Busy0 to Busy23 together.
  for (const DrawnText& t : canvas.texts)
    if (t.text.find(name) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(MonthPage, RowsFollowTheMonthAndColumnRulesStayOutOfTheEmptyCellsBeforeThe1st) {
  struct Case {
    // firstColumn is the column of the 1st, with Sunday as 0. It settles the rows: August 1992
    // needs 6 + 31 = 37 cells and so six rows, March 1993 needs 1 + 31 = 32 and so five.
    int year, month, rows, days, firstColumn;
  };
  const Case cases[] = {
      {1998, 2, 4, 28, 0},  // 28 days from a Sunday
      {1992, 8, 6, 31, 6},  // 31 days from a Saturday
      {1993, 3, 5, 31, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    Sheet sheet;
    DrawSheet(sheet, {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, Date(c.year, c.month, 1)});
    std::vector<DrawnLine> rows, columns;
    for (const DrawnLine& l : sheet.canvas.lines)
      if (l.pen == PEN_FRAME) (l.Horizontal() ? rows : columns).push_back(l);
    // One horizontal rule belongs to each week. The counts are asserted because the lines below
    // index both lists.
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    ASSERT_EQ(columns.size(), 6u);
    const int32_t rowPitch = rows[1].y0 - rows[0].y0;
    // Sorted from left to right so that entry rule - 1 is the rule on the left side of column
    // rule, whatever the drawing order.
    std::sort(columns.begin(), columns.end(), [](auto& a, auto& b) { return a.x0 < b.x0; });
    // In August 1992 the 1st is in column 6, so rules 1 to 5 start one row lower and rule 6 starts
    // at the top. With the 1st in column 0 or 1 no rule is shortened.
    for (int rule = 1; rule <= 6; ++rule) {
      const DrawnLine& l = columns[rule - 1];
      // A rule left of the 1st's column starts one row lower.
      EXPECT_EQ(l.y0, rows[0].y0 + (rule < c.firstColumn ? rowPitch : 0)) << "rule " << rule;
      EXPECT_LE(l.y1, sheet.canvas.rects[0].bottom);
    }
    for (int d = 1; d <= c.days; ++d) {
      const auto numbers = DayNumbers(sheet.canvas, d);
      // Exactly one match also shows that the days of neighbouring months are not printed on a
      // single month page.
      ASSERT_EQ(numbers.size(), 1u) << d;
      EXPECT_EQ(numbers[0].font, FONT_250_BOLD);
    }
    EXPECT_TRUE(DayNumbers(sheet.canvas, c.days + 1).empty());
  }
}

TEST(MonthPage, SingleMonthHeadsAreShortInPortraitAndFullInLandscape) {
  for (int orientation : {PRINT_PORTRAIT, PRINT_LANDSCAPE}) {
    Sheet sheet;
    DrawSheet(sheet, {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, Date(1993, 3, 1), orientation});
    const int form = orientation == PRINT_LANDSCAPE ? NAME_FORM_FULL : NAME_FORM_SHORT;
    std::vector<DrawnText> heads;
    for (int weekday = 0; weekday < 7; ++weekday) {
      const auto found = sheet.canvas.TextsEqual(Weekday(weekday, form));
      ASSERT_EQ(found.size(), 1u) << Weekday(weekday, form);
      // Kept in weekday order from Monday, so entry 6 is Sunday although it is drawn first on the
      // page.
      heads.push_back(found[0]);
    }
    // Sunday stands first.
    EXPECT_LT(heads[6].x, heads[0].x);
    EXPECT_EQ(CountText(sheet.canvas, "March  1993"), 1);
  }
}

class MonthCells : public PrintStoreTest {};

TEST_F(MonthCells, EventsStayInTheirCellAndTooManyAreMarkedInTheSmallFont) {
  const DayNumber busy = Day(1993, 3, 10);
  // Twenty-four events a minute apart, from 8:00 to 8:23, are more than one month cell can hold.
  for (int i = 0; i < 24; ++i) Add(busy, 8, i, "Busy" + std::to_string(i));
  Add(Day(1993, 3, 11), 9, 0, "Quiet");
  Add(Day(1993, 2, 28), 9, 0, "Outside");  // in the grid's first row, not of the month
  Sheet sheet;
  DrawSheet(sheet, {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, Date(1993, 3, 1)});
  const RecordingCanvas& c = sheet.canvas;
  EXPECT_EQ(CountDescriptions(c, " Quiet "), 1);
  EXPECT_EQ(CountDescriptions(c, "Outside"), 0);
  const int drawn = CountDescriptions(c, " Busy");
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 24);
  // Only a text that is nothing but the mark is matched. A description cut short still has its
  // name in front and is not counted.
  const auto marks = c.TextsEqual("...");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].font, FONT_150);
  EXPECT_EQ(marks[0].align, PTA_BASELINE | PTA_CENTER);
  // Every line of the busy day is clipped to one box inside the day's cell, and the
  // mark lies inside it.
  const DrawnText number = DayNumbers(c, 10)[0];
  // A box that is still all zero means that no line of the busy day has been seen. The first one
  // sets the box and the others must have the same.
  ClipBox clip{};
  for (const DrawnText& t : c.texts) {
    if (t.text.find(" Busy") == std::string::npos) continue;
    if (clip.left == -1000000 || clip == ClipBox{}) clip = t.clip;
    EXPECT_EQ(t.clip, clip);
    EXPECT_GE(t.y, clip.top);
    EXPECT_LT(t.y, clip.bottom);
  }
  // The box starts at the left edge of the day number and below its position, which ties it to the
  // cell of the 10th.
  EXPECT_EQ(clip.left, number.x);
  EXPECT_GT(clip.top, number.y);
  EXPECT_EQ(marks[0].clip, clip);
  EXPECT_LT(marks[0].y, clip.bottom);
  EXPECT_GT(marks[0].x, clip.left);
  EXPECT_LT(marks[0].x, clip.right);
  EXPECT_EQ(c.depth, 0);
}

TEST_F(MonthCells, DoubleMonthSplitsTheSixthWeekIntoTheFifthRow) {
  struct Case {
    // These months touch six weeks when weeks start on Monday. August 1992 has only Monday the
    // 31st in its sixth week, so the 31st goes below the 24th in the same cell.
    int year, month;
    std::vector<std::pair<int, int>> split;  // day above, day below
    // The first day of the fifth row with no day of the month a week later: the 25th in August,
    // because the 32nd does not exist.
    std::vector<int> alone;
  };
  const Case cases[] = {
      {1992, 8, {{24, 31}}, {25}},            // 31 days from a Saturday
      {1992, 3, {{23, 30}, {24, 31}}, {25}},  // 31 days from a Sunday
      {1992, 11, {{23, 30}}, {24}},           // 30 days from a Sunday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    Sheet sheet;
    DrawSheet(sheet, {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, Date(c.year, c.month, 1)});
    // The request leaves secondHalf at 0, which draws the left sheet, Monday to Wednesday, and
    // asks for the right one next.
    EXPECT_EQ(sheet.next, 1);
    for (auto [above, below] : c.split) {
      const auto top = BoldDayNumbers(sheet.canvas, above);
      const auto bottom = BoldDayNumbers(sheet.canvas, below);
      ASSERT_EQ(top.size(), 1u);
      ASSERT_EQ(bottom.size(), 1u);
      // Equal x and a larger y mean the same cell, lower down, since y grows towards the bottom of
      // the page.
      EXPECT_EQ(top[0].x, bottom[0].x);
      EXPECT_GT(bottom[0].y, top[0].y);
      EXPECT_EQ(bottom[0].font, FONT_250_BOLD);
    }
    for (int day : c.alone) {
      // The Wednesday of the last row is a cell of its own: nothing below it.
      const auto numbers = BoldDayNumbers(sheet.canvas, day);
      ASSERT_EQ(numbers.size(), 1u);
      // Looks only at bold texts in the same column, so events or regular numbers further down do
      // not count as a split.
      for (const DrawnText& t : sheet.canvas.texts)
        if (t.x == numbers[0].x && t.y > numbers[0].y && t.font == FONT_250_BOLD) ADD_FAILURE() << t.text;
    }
  }
}

TEST_F(MonthCells, DoubleMonthPrintsTheNeighbouringMonthsDaysInRegularWeightWithEvents) {
  Add(Day(1992, 7, 27), 10, 0, "July");  // Monday of the grid's first row of August 1992
  Add(Day(1992, 8, 5), 10, 0, "August");
  Sheet sheet;
  DrawSheet(sheet, {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, Date(1992, 8, 1)});
  const auto july = DayNumbers(sheet.canvas, 27);
  ASSERT_FALSE(july.empty());
  EXPECT_EQ(july[0].font, FONT_250);
  EXPECT_EQ(CountDescriptions(sheet.canvas, " July "), 1);
  EXPECT_EQ(CountDescriptions(sheet.canvas, " August "), 1);
  // The title has no blanks around it, so the event " August " is not counted here.
  EXPECT_EQ(CountText(sheet.canvas, "August"), 1);  // the left sheet's title
  // Events stand on the ruling, aligned on their baseline.
  for (const DrawnText& t : sheet.canvas.texts)
    if (t.text == " July ") {
      // Masked because the value may also carry a horizontal alignment.
      EXPECT_EQ(t.align & PTA_BASELINE, PTA_BASELINE);
    }
}

TEST(MonthPage, DoubleMonthRightSheetPutsSaturdayAboveSundayInEveryRow) {
  Sheet sheet;
  // The last argument asks for the second half, which holds Thursday, Friday and a shared column
  // for the weekend.
  DrawSheet(sheet, {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, Date(1993, 5, 1), PRINT_PORTRAIT, 1});
  EXPECT_EQ(sheet.next, 0);
  EXPECT_EQ(CountText(sheet.canvas, "1993"), 1);
  EXPECT_EQ(CountText(sheet.canvas, Weekday(5, NAME_FORM_SHORT) + "/" + Weekday(6, NAME_FORM_SHORT)), 1);
  // May 1993 starts on a Saturday: the grid's rows hold Sat/Sun 1/2, 8/9, ... 29/30.
  for (int saturday = 1; saturday <= 29; saturday += 7) {
    const auto sat = BoldDayNumbers(sheet.canvas, saturday);
    const auto sun = BoldDayNumbers(sheet.canvas, saturday + 1);
    ASSERT_EQ(sat.size(), 1u) << saturday;
    ASSERT_EQ(sun.size(), 1u) << saturday;
    EXPECT_EQ(sat[0].x, sun[0].x);
    EXPECT_GT(sun[0].y, sat[0].y);
  }
  // Thursday 6 May and Friday 7 May in the first two columns.
  EXPECT_LT(BoldDayNumbers(sheet.canvas, 6)[0].x, BoldDayNumbers(sheet.canvas, 7)[0].x);
  EXPECT_LT(BoldDayNumbers(sheet.canvas, 7)[0].x, BoldDayNumbers(sheet.canvas, 8)[0].x);
}

TEST(PrintSheet, DoublePagesAlternateHalvesAndOtherLayoutsLeaveTheFlag) {
  struct Case {
    // before is the half asked for and after the flag returned. A double week or month flips it,
    // the other rows give 0.
    int style, format, before, after;
  };
  const Case cases[] = {
      {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, 0, 1}, {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, 1, 0},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, 0, 1}, {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, 1, 0},
      {PRINT_STYLE_WEEK, PRINT_FORMAT_SINGLE, 0, 0}, {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, 0, 0},
      {PRINT_STYLE_DAY, PRINT_FORMAT_SINGLE, 0, 0},  {PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, 0, 0},
      // Combinations the Print dialog does not offer draw no layout at all.
      {PRINT_STYLE_DAY, PRINT_FORMAT_DOUBLE, 0, 0},  {PRINT_STYLE_YEAR, PRINT_FORMAT_DOUBLE, 0, 0},
      {1299, PRINT_FORMAT_SINGLE, 0, 0},
  };
  for (const Case& c : cases) {
    Sheet sheet;
    DrawSheet(sheet, {c.style, c.format, Date(1993, 3, 1), PRINT_PORTRAIT, c.before});
    EXPECT_EQ(sheet.next, c.after) << c.style << " " << c.format << " " << c.before;
    EXPECT_EQ(sheet.canvas.depth, 0);
    // Single format exists for the four styles, double only for week and month. A layout that is
    // drawn leaves at least one rectangle, so an empty list stands for no layout.
    const bool listed = c.style >= PRINT_STYLE_DAY && c.style <= PRINT_STYLE_YEAR &&
                        (c.format == PRINT_FORMAT_SINGLE || c.style == PRINT_STYLE_WEEK || c.style == PRINT_STYLE_MONTH);
    EXPECT_EQ(sheet.canvas.rects.empty(), !listed);
  }
}

TEST(PrintSheet, HeaderAndFooterPrintAsTypedAndCentred) {
  Sheet sheet;
  // The codes with an ampersand must come out letter for letter, with nothing put in their place.
  DrawSheet(sheet, {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, Date(1993, 3, 1), PRINT_PORTRAIT, 0, "&f", "Page &p"});
  const auto header = sheet.canvas.TextsEqual("&f");
  const auto footer = sheet.canvas.TextsEqual("Page &p");
  ASSERT_EQ(header.size(), 1u);
  ASSERT_EQ(footer.size(), 1u);
  // Font250 is 250 high with both bands: the texts are centred on -300 and 10300.
  EXPECT_EQ(header[0].y, -425);
  EXPECT_EQ(footer[0].y, 10175);
  // Each character is 125 wide, so two take 250 and the text starts at 4875.
  EXPECT_EQ(header[0].x, (10000 - 2 * 125) / 2);
  EXPECT_EQ(header[0].font, FONT_250);
  // Cut at the area's sides, not at the sheet's.
  EXPECT_EQ(header[0].clip, (ClipBox{0, -600, 10000, 10600}));
  EXPECT_EQ(footer[0].clip, header[0].clip);
  // The title starts at the top of the body.
  EXPECT_EQ(sheet.canvas.TextsEqual("March  1993")[0].y, 0);

  Sheet bare;
  DrawSheet(bare, {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, Date(1993, 3, 1)});
  // Without a header the title moves down by two thirds of the 250 high font instead of starting
  // at 0.
  EXPECT_EQ(bare.canvas.TextsEqual("March  1993")[0].y, PrintMulDiv(250, 2, 3));
  for (const DrawnText& t : bare.canvas.texts) EXPECT_GE(t.y, 0) << t.text;

  // A header wider than the area is still centred, running past both edges.
  const std::string wide(100, 'W');
  // The hundred characters have to fit the header buffer, or the whole text would not be found
  // below.
  Sheet cut;
  DrawSheet(cut, {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, Date(1993, 3, 1), PRINT_PORTRAIT, 0, wide.c_str()});
  // The text is 12500 wide, so it starts at (10000 - 12500) / 2 = -1250, left of the area.
  EXPECT_EQ(cut.canvas.TextsEqual(wide)[0].x, (10000 - 100 * 125) / 2);
}

TEST(WeekPage, SinglePageHasSevenDaysAndANotesColumn) {
  for (int orientation : {PRINT_PORTRAIT, PRINT_LANDSCAPE}) {
    Sheet sheet;
    // 28 February 1993 is a Sunday, and the single week runs from Sunday to Saturday.
    DrawSheet(sheet, {PRINT_STYLE_WEEK, PRINT_FORMAT_SINGLE, Date(1993, 2, 28), orientation});
    const RecordingCanvas& c = sheet.canvas;
    EXPECT_EQ(CountText(c, "February 28 - March 6, 1993"), 1);
    EXPECT_EQ(CountText(c, "Notes"), 1);
    const int form = orientation == PRINT_LANDSCAPE ? NAME_FORM_FULL : NAME_FORM_SHORT;
    for (int weekday = 0; weekday < 7; ++weekday) EXPECT_EQ(CountText(c, Weekday(weekday, form)), 1);
    for (int day : {28, 1, 2, 3, 4, 5, 6}) EXPECT_EQ(DayNumbers(c, day).size(), 1u) << day;
    EXPECT_TRUE(DayNumbers(c, 7).empty());
    // The Notes column gets no day number: every bold number sits left of it.
    const DrawnText notes = c.TextsEqual("Notes")[0];
    // Only bold texts below the heading are looked at. The distance of 500 keeps a number from
    // counting as left of the column when it stands just beside it.
    for (const DrawnText& t : c.texts)
      if (t.font == FONT_250_BOLD && t.y > notes.y) {
        EXPECT_LT(t.x, notes.x - 500) << t.text;
      }
    // Two boxes, each with its band and three column rules.
    EXPECT_EQ(c.rects.size(), 4u);
    // Three rules cut each of the two boxes into four columns. That makes eight cells, seven days
    // and the notes.
    EXPECT_EQ(c.CountLines(PEN_FRAME), 6);
  }
}

class WeekCells : public PrintStoreTest {};

TEST_F(WeekCells, OverflowOnWeekPagesIsInTheBoldFont) {
  const DayNumber monday = Day(1993, 3, 1);
  for (int i = 0; i < 24; ++i) Add(monday, 8, i, "Meeting" + std::to_string(i));
  for (int format : {PRINT_FORMAT_SINGLE, PRINT_FORMAT_DOUBLE}) {
    Sheet sheet;
    // Each format gets the first day of its own week, Sunday 28 February or Monday 1 March. The
    // busy Monday lies in both, and on the double page it is on the left sheet.
    DrawSheet(sheet, {PRINT_STYLE_WEEK, format, format == PRINT_FORMAT_SINGLE ? Date(1993, 2, 28) : Date(1993, 3, 1)});
    const auto marks = sheet.canvas.TextsEqual("...");
    ASSERT_EQ(marks.size(), 1u) << format;
    EXPECT_EQ(marks[0].font, FONT_200_BOLD);
    EXPECT_LT(CountDescriptions(sheet.canvas, " Meeting"), 24);
  }
}

// The week runs from 28 December 1992 to 3 January 1993. The left title takes month, day and year
// from the first day and the right title from the last, so the two years differ.
TEST(WeekPage, DoublePageTitlesFollowTheirSheetsDays) {
  Sheet left, right;
  DrawSheet(left, {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, Date(1992, 12, 28)});
  DrawSheet(right, {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, Date(1992, 12, 28), PRINT_PORTRAIT, 1});
  EXPECT_EQ(CountText(left.canvas, "December  28"), 1);
  EXPECT_EQ(CountText(left.canvas, "1992"), 1);
  EXPECT_EQ(CountText(right.canvas, "January  3"), 1);
  EXPECT_EQ(CountText(right.canvas, "1993"), 1);
  for (int weekday : {0, 1, 2}) EXPECT_EQ(CountText(left.canvas, Weekday(weekday, NAME_FORM_FULL)), 1);
  for (int weekday : {3, 4}) EXPECT_EQ(CountText(right.canvas, Weekday(weekday, NAME_FORM_FULL)), 1);
  EXPECT_EQ(CountText(right.canvas, Weekday(5, NAME_FORM_SHORT) + "/" + Weekday(6, NAME_FORM_SHORT)), 1);
  for (int day : {28, 29, 30}) EXPECT_EQ(DayNumbers(left.canvas, day).size(), 1u);
  for (int day : {31, 1, 2, 3}) EXPECT_EQ(DayNumbers(right.canvas, day).size(), 1u);
  // Sunday shares the last box, half way down.
  EXPECT_EQ(DayNumbers(right.canvas, 2)[0].x, DayNumbers(right.canvas, 3)[0].x);
  EXPECT_GT(DayNumbers(right.canvas, 3)[0].y, DayNumbers(right.canvas, 2)[0].y);
  // The binding side has the wider margin.
  EXPECT_GT(right.canvas.rects[0].left, left.canvas.rects[0].left);
  EXPECT_GT(left.canvas.CountLines(PEN_HAIRLINE), 0);
}

class DayCells : public PrintStoreTest {
 protected:
  // Draws the Day page of 5 March 1993 with count events; returns the lines drawn.
  int DrawDay(int count, Sheet& sheet, const char* notes = nullptr) {
    const DayNumber day = Day(1993, 3, 5);
    // The hour goes up after sixty events, so each event gets its own time. Notes follow the
    // description after a tab.
    for (int i = 0; i < count; ++i)
      Add(day, 8 + i / 60, i % 60, "Item" + std::to_string(i) + (notes ? std::string("\t") + notes : ""));
    DrawSheet(sheet, {PRINT_STYLE_DAY, PRINT_FORMAT_SINGLE, Date(1993, 3, 5)});
    return CountDescriptions(sheet.canvas, "Item");
  }
};

TEST_F(DayCells, TheLastLineSlotHoldsTheMarkWhenEventsAreLeftOut) {
  // Fonts twice the nominal height leave room for fewer lines than a day may hold.
  Sheet full(2);
  // The number of lines that fit is measured here rather than written down, and the two later
  // sheets are built around it.
  const int k = DrawDay(24, full);  // more than a page holds
  ASSERT_GT(k, 0);
  ASSERT_LT(k, 24);
  EXPECT_EQ(full.canvas.TextsEqual("...").size(), 1u);
  EXPECT_EQ(full.canvas.TextsEqual("...")[0].font, FONT_200_BOLD);
  // Empties the store. Without this the events of the next call would be added to the 24 already
  // on that day.
  TearDown();
  SetUp();
  Sheet exact(2);
  EXPECT_EQ(DrawDay(k, exact), k);
  EXPECT_TRUE(exact.canvas.TextsEqual("...").empty());
  EXPECT_EQ(exact.canvas.CountLines(PEN_THIN), k);  // a rule under each printed event
  TearDown();
  SetUp();
  Sheet oneMore(2);
  // One event too many still prints k lines, so the mark has a place of its own and does not push
  // out an event that fits.
  EXPECT_EQ(DrawDay(k + 1, oneMore), k);
  EXPECT_EQ(oneMore.canvas.TextsEqual("...").size(), 1u);
  EXPECT_EQ(CountText(exact.canvas, "March  5,  1993"), 1);
  EXPECT_EQ(CountText(exact.canvas, Weekday(4, NAME_FORM_FULL)), 1);
}

TEST_F(DayCells, NotesThatDoNotFitAreLeftOutWholeAndTheNextEventFollowsTheRule) {
  Sheet fits;
  // The height the canvas gives for a block of notes. At 150 both events have room for theirs.
  fits.canvas.notesHeight = 150;
  DrawDay(2, fits, "Bring the papers");
  EXPECT_EQ(CountText(fits.canvas, "[notes]Bring the papers"), 2);
  TearDown();
  SetUp();
  Sheet tooTall;
  // Ten times the width of the area, so the notes cannot fit under either event.
  tooTall.canvas.notesHeight = 100000;
  DrawDay(2, tooTall, "Bring the papers");
  EXPECT_EQ(CountText(tooTall.canvas, "[notes]Bring the papers"), 0);
  // Without notes the second event stands one pitch below the first, as with none.
  TearDown();
  SetUp();
  Sheet plain;
  DrawDay(2, plain);
  // Finds the first text that starts with the name and returns its y, or -1 when there is none.
  auto y = [](const RecordingCanvas& c, const char* name) {
    for (const DrawnText& t : c.texts)
      if (t.text.rfind(name, 0) == 0) return t.y;
    return -1;
  };
  EXPECT_EQ(y(tooTall.canvas, "Item1"), y(plain.canvas, "Item1"));
  // Notes that are printed push the next event down, which shows that the equal positions above
  // come from leaving them out.
  EXPECT_GT(y(fits.canvas, "Item1"), y(plain.canvas, "Item1"));
}

TEST(YearPage, TwelveMonthsInRowsAsTallAsTheirLongestMonth) {
  Sheet sheet;
  DrawSheet(sheet, {PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, Date(1993, 1, 1)});
  const RecordingCanvas& c = sheet.canvas;
  const auto title = c.TextsEqual("1993");
  ASSERT_EQ(title.size(), 1u);
  // Four digits of 200 each take 800, so the year starts at 4600.
  EXPECT_EQ(title[0].x, (10000 - 4 * 200) / 2);
  std::array<char, 64> name{};
  for (int month = 0; month < 12; ++month) {
    GetMonthName(month, NAME_FORM_FULL, name.data(), name.size());
    EXPECT_EQ(CountText(c, name.data()), 1) << name.data();
  }
  // Every day once: "1" to "28" twelve times, and so on.
  int numbers = 0;
  for (const DrawnText& t : c.texts)
    if (t.font == FONT_200) ++numbers;
  // The day numbers are the texts in this font, so the count is the length of the year; 1993 is
  // not a leap year.
  EXPECT_EQ(numbers, 365);
  // Seven months have a 31st.
  EXPECT_EQ(CountText(c, "31"), 7);
  // Initials read Sunday to Saturday in each month.
  EXPECT_EQ(CountText(c, "S"), 24);
  // 1993: January (from a Friday) and May (from a Saturday) span six weeks, so the
  // first two rows of months are equally tall.
  ASSERT_EQ(c.rects.size(), 4u);
  const auto height = [&](int r) { return c.rects[r].bottom - c.rects[r].top; };
  EXPECT_EQ(height(0), height(1));
  for (const DrawnRect& r : c.rects) EXPECT_EQ(r.pen, PEN_RULE);
  for (const DrawnText& t : c.texts) EXPECT_TRUE(t.opaque) << t.text;
}

TEST(YearPage, RowHeightFollowsTheWeeksOfItsLongestMonth) {
  // 1994: January to March span 6, 5 and 5 weeks; April to June 5, 5, 5.
  Sheet sheet;
  DrawSheet(sheet, {PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, Date(1994, 1, 1)});
  const auto& rects = sheet.canvas.rects;
  ASSERT_EQ(rects.size(), 4u);
  // Both heights include the same month name and initials. Subtracting them leaves just the one
  // extra week of January.
  const int32_t six = rects[0].bottom - rects[0].top;
  const int32_t five = rects[1].bottom - rects[1].top;
  // One week of day numbers: 2·il200 + h200 = 280 units.
  EXPECT_EQ(six - five, 280);
}

class TinySheet : public PrintStoreTest {};

TEST_F(TinySheet, FontsTooLargeForTheCellsLeaveDayNumbersWithoutEvents) {
  // Three events on each day from 1 to 7 March give the day, week and month layouts below
  // something to leave out.
  for (int day = 1; day <= 7; ++day)
    for (int i = 0; i < 3; ++i) Add(Day(1993, 3, day), 9, i, "Event" + std::to_string(i));
  struct Layout {
    int style, format, secondHalf;
    CalendarDate date;
  };
  const Layout layouts[] = {
      {PRINT_STYLE_DAY, PRINT_FORMAT_SINGLE, 0, Date(1993, 3, 5)},
      {PRINT_STYLE_WEEK, PRINT_FORMAT_SINGLE, 0, Date(1993, 2, 28)},
      {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, 0, Date(1993, 3, 1)},
      {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, 1, Date(1993, 3, 1)},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, 0, Date(1993, 3, 1)},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, 0, Date(1993, 3, 1)},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, 1, Date(1993, 3, 1)},
      {PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, 0, Date(1993, 1, 1)},
  };
  // At scale 20 a font of nominal height 250 is 5000 high, taller than a cell, and scale 60 goes
  // far beyond the page.
  for (int32_t scale : {20, 60}) {
    for (const Layout& l : layouts) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " style " << l.style << " format " << l.format);
      Sheet sheet(scale);
      DrawSheet(sheet, {l.style, l.format, l.date, PRINT_PORTRAIT, l.secondHalf});
      EXPECT_EQ(sheet.canvas.depth, 0);
      EXPECT_EQ(CountDescriptions(sheet.canvas, "Event"), 0);
      // The sheet must not be blank: titles or numbers are still drawn when there is no room for
      // events.
      EXPECT_FALSE(sheet.canvas.texts.empty());
    }
  }
}
