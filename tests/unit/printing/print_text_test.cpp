/*
 * Checks the texts that go on printed pages: the titles for a day, week, month and year, and the
 * lines for single events. An event line comes either straight from a time and a text or, by
 * index, from a day that has been locked in the store. The time is formatted by the global
 * intlSettings and then split at its separator, so the tests that change those settings restore
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calendar/intl_settings.h"
#include "printing/print_event_line.h"
#include "printing/print_titles.h"
#include "recording_canvas.h"

namespace {

std::string WeekTitle(int year, int month, int day) {
  std::array<char, 128> text{};
  FormatWeekTitle(Date(year, month, day), text.data(), text.size());
  return text.data();
}

// Keeps a copy of the global settings and puts it back when the test leaves its scope, also after
// a failure.
class IntlGuard {
 public:
  IntlGuard() : saved_(intlSettings) {}
  ~IntlGuard() { intlSettings = saved_; }

 private:
  IntlSettings saved_;
};

}  // namespace

TEST(PrintTitles, WeekTitleTakesItsFormatFromWhereTheWeekEnds) {
  // The date given is taken as the first day and the week ends six days later: 7 + 6 = 13 stays in
  // March, so the month is named once. 28 February reaches 6 March and names both months; 27
  // December reaches the next year and names both years.
  EXPECT_EQ(WeekTitle(1993, 3, 7), "March 7 - 13, 1993");
  EXPECT_EQ(WeekTitle(1993, 2, 28), "February 28 - March 6, 1993");
  EXPECT_EQ(WeekTitle(1992, 12, 27), "December 27, 1992 - January 2, 1993");
  // A week that ends on the month's last day stays in the first format.
  EXPECT_EQ(WeekTitle(1993, 1, 25), "January 25 - 31, 1993");
  // February of a leap year has 29 days.
  EXPECT_EQ(WeekTitle(1992, 2, 23), "February 23 - 29, 1992");
  // 24 + 6 = 30 is one day past the 29 of this February.
  EXPECT_EQ(WeekTitle(1992, 2, 24), "February 24 - March 1, 1992");
}

TEST(PrintTitles, DayMonthAndYearTitles) {
  std::array<char, 64> text{};
  FormatDayTitle(Date(1993, 3, 5), text.data(), text.size());
  EXPECT_STREQ(text.data(), "March  5,  1993");
  FormatMonthTitle(Date(1992, 8, 1), text.data(), text.size());
  EXPECT_STREQ(text.data(), "August  1992");
  FormatMonthDayTitle(Date(1992, 12, 28), text.data(), text.size());
  EXPECT_STREQ(text.data(), "December  28");
  FormatYearTitle(1993, text.data(), text.size());
  EXPECT_STREQ(text.data(), "1993");
  // A short buffer is cut and terminated.
  std::array<char, 6> small{};
  // Returns the length actually written: five characters, with the sixth place taken by the
  // terminator.
  EXPECT_EQ(FormatDayTitle(Date(1993, 3, 5), small.data(), small.size()), 5);
  EXPECT_STREQ(small.data(), "March");
}

TEST(PrintEventLine, TimeSplitsAtTheSeparatorAndTextAtTheFirstTab) {
  // Must stand before the first change to intlSettings.
  IntlGuard guard;
  struct Case {
    bool clock24;
    bool leadingZero;
    const char* separator;
    int hour, minute;
    const char* text;
    const char* hourText;
    const char* minuteText;
    const char* description;
    const char* notes;
  };
  // 13:00 on a 12-hour clock gives hour "1" and minute "00". Only the first tab divides the text,
  // so "A\tB\tC" leaves a tab within the notes, and a text that starts with a tab has an empty
  // description.
  const Case cases[] = {
      {false, false, ":", 9, 5, "Dentist", "9", "05", "Dentist", ""},
      {false, false, ":", 13, 0, "Call\tBring the papers", "1", "00", "Call", "Bring the papers"},
      {true, true, ":", 7, 30, "A\tB\tC", "07", "30", "A", "B\tC"},
      {true, false, ".", 23, 59, "\tonly notes", "23", "59", "", "only notes"},
      // Without a separator the time prints as nothing.
      {true, false, "", 10, 15, "x", "", "", "x", ""},
  };
  for (const Case& c : cases) {
    // Starting from the defaults keeps one row's settings out of the next.
    intlSettings = DEFAULT_INTL_SETTINGS;
    intlSettings.clock24 = c.clock24;
    intlSettings.hourLeadingZero = c.leadingZero;
    intlSettings.timeSeparator[0] = c.separator[0];
    intlSettings.timeSeparator[1] = '\0';
    PrintEventLine line;
    MakePrintEventLine(c.hour, c.minute, c.text, &line);
    EXPECT_STREQ(line.hourText.data(), c.hourText) << c.text;
    EXPECT_STREQ(line.minuteText.data(), c.minuteText) << c.text;
    EXPECT_STREQ(line.description.data(), c.description) << c.text;
    EXPECT_STREQ(line.notes.data(), c.notes) << c.text;
  }
}

TEST(PrintEventLine, LongTextsAreCutToTheirFields) {
  const std::string name(80, 'n');
  const std::string notes(300, 'o');
  PrintEventLine line;
  // The tab stands at position 80, past the 63 characters the description keeps, so the text has
  // to be split before it is cut.
  MakePrintEventLine(9, 0, (name + "\t" + notes).c_str(), &line);
  EXPECT_EQ(std::string(line.description.data()), std::string(63, 'n'));
  EXPECT_EQ(std::string(line.notes.data()), std::string(255, 'o'));
}

TEST_F(PrintStoreTest, LockedDayGivesItsEventsInDisplayOrder) {
  const DayNumber day = Day(1993, 3, 5);
  Add(day, 14, 0, "Later");
  Add(day, 9, 30, "Early\tnotes");
  ASSERT_EQ(LockDayEvents(day), 2);
  PrintEventLine first, second, outside;
  GetPrintEventLine(0, &first);
  GetPrintEventLine(1, &second);
  // A marker that shows whether an index outside the day, 2 or -1, leaves the line alone.
  std::strcpy(outside.description.data(), "untouched");
  GetPrintEventLine(2, &outside);
  GetPrintEventLine(-1, &outside);
  // The lines are compared after the unlock, so they must hold copies of the texts.
  UnlockDayEvents();
  EXPECT_STREQ(first.description.data(), "Early");
  EXPECT_STREQ(first.notes.data(), "notes");
  EXPECT_STREQ(second.description.data(), "Later");
  EXPECT_STREQ(outside.description.data(), "untouched");
  // A day without events answers 0 and is unlocked like any other.
  EXPECT_EQ(LockDayEvents(day + 1), 0);
  UnlockDayEvents();
  // Nothing is locked any more, and the extra call has to pass quietly.
  UnlockDayEvents();
}
