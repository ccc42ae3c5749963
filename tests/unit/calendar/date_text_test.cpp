/*
 * Checks the text forms of times, dates, weekday names and month names, including how they are cut
 * to a buffer. The formatters take their clock, order, zeros and separators from the process-wide
 * intlSettings, so the tests change that object first and then compare the text. The fixture puts
 * the defaults back around each test. The small helpers hand the formatters a buffer filled with
 * '#', so bytes that were never written can be told from real output.
 */
#include "calendar/date_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "intl_fixture.h"
#include "base/string_source.h"

namespace {

struct Clock {
  int16_t clock24;
  int16_t hourLeadingZero;
  const char* am;
  const char* pm;
  char separator;
};

// Copies without a length check, so each mark must fit its field; the longest used here has 15
// characters. Only the first separator character is replaced, and the terminator after it comes
// from the defaults the fixture loaded.
void UseClock(const Clock& c) {
  intlSettings.clock24 = c.clock24;
  intlSettings.hourLeadingZero = c.hourLeadingZero;
  std::strcpy(intlSettings.amText, c.am);
  std::strcpy(intlSettings.pmText, c.pm);
  intlSettings.timeSeparator[0] = c.separator;
}

// FormatTime returns the buffer it was given, and the std::string copies the text before that
// local buffer goes away. The capacity must lie between 1 and 64.
std::string Time(int hour, int minute, size_t capacity = 32) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  return FormatTime(hour, minute, buffer, capacity);
}

// Takes day and month counted from 1 and stores them from 0. NormalizeDate then fills in the
// weekday, which FormatDate prints and would otherwise stay 0, Monday.
CalendarDate Civil(int dayOfMonth, int month, int year) {
  CalendarDate d{};
  d.day = static_cast<int16_t>(dayOfMonth - 1);
  d.month = static_cast<int16_t>(month - 1);
  d.year = static_cast<int16_t>(year);
  NormalizeDate(&d);
  return d;
}

std::string DateText(const CalendarDate& d, size_t capacity = 32) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  return FormatDate(&d, buffer, capacity);
}

using FormatTimeTest = IntlSettingsTest;
using FormatDateTest = IntlSettingsTest;
using NameTest = IntlSettingsTest;

TEST_F(FormatTimeTest, BothClocksAndTheLeadingZero) {
  const Clock twelve{0, 0, "AM", "PM", ':'};
  const Clock twelveZero{0, 1, "AM", "PM", ':'};
  const Clock day{1, 0, "AM", "PM", ':'};
  const Clock dayZero{1, 1, "", "", '.'};
  const Clock german{1, 0, "", "Uhr", '.'};
  const Clock longTexts{0, 0, "ante meridiem", "post meridiem", ':'};
  struct Case {
    const Clock* clock;
    int hour;
    int minute;
    const char* expected;
  };
  // On the 12-hour clock, hours 0 and 12 both show as 12, and the mark tells them apart. The zero
  // flag pads the hour after conversion, so 21:30 becomes 09:30 PM. Minutes have two digits under
  // either setting.
  const Case cases[] = {
      {&twelve, 0, 5, "12:05 AM"},      {&twelve, 9, 5, "9:05 AM"},
      {&twelve, 11, 59, "11:59 AM"},    {&twelve, 12, 0, "12:00 PM"},
      {&twelve, 13, 0, "1:00 PM"},      {&twelve, 23, 59, "11:59 PM"},
      {&twelveZero, 9, 5, "09:05 AM"},  {&twelveZero, 0, 0, "12:00 AM"},
      {&twelveZero, 21, 30, "09:30 PM"}, {&twelveZero, 10, 10, "10:10 AM"},
      // A 24-hour time has no mark, whatever s1159 and s2359 hold.
      {&day, 0, 5, "0:05"},             {&day, 14, 30, "14:30"},
      {&day, 12, 0, "12:00"},           {&day, 23, 9, "23:09"},
      {&dayZero, 0, 5, "00.05"},        {&dayZero, 9, 0, "09.00"},
      {&dayZero, 14, 30, "14.30"},      {&german, 14, 30, "14.30"},
      {&german, 9, 0, "9.00"},          {&longTexts, 15, 45, "3:45 post meridiem"},
  };
  for (const Case& c : cases) {
    UseClock(*c.clock);
    EXPECT_EQ(c.expected, Time(c.hour, c.minute)) << c.hour << ":" << c.minute;
  }
}

TEST_F(FormatTimeTest, CutsAtTheCapacityAndWritesNothingBeyond) {
  struct Case {
    size_t capacity;
    const char* expected;
  };
  // The full text has 8 characters and needs 9 bytes with its terminator. A capacity of 8
  // therefore loses the last letter, and a capacity of 1 leaves room for the terminator alone.
  const Case cases[] = {{1, ""}, {2, "1"}, {5, "12:0"}, {8, "12:05 A"}, {9, "12:05 AM"},
                        {16, "12:05 AM"}, {512, "12:05 AM"}};
  for (const Case& c : cases) {
    char buffer[600];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(buffer, FormatTime(0, 5, buffer, c.capacity));
    EXPECT_STREQ(c.expected, buffer) << c.capacity;
    // Looks at each byte from the capacity to the end of the array, so a formatter that clears or
    // pads the rest of the buffer fails too.
    for (size_t i = c.capacity; i < sizeof buffer; ++i) ASSERT_EQ('#', buffer[i]) << c.capacity;
  }
  char untouched[4] = {'#', '#', '#', '#'};
  // With no capacity there is no room even for a terminator, so the first byte must keep its '#'.
  FormatTime(0, 5, untouched, 0);
  EXPECT_EQ('#', untouched[0]);
  EXPECT_EQ(nullptr, FormatTime(0, 5, nullptr, 32));
}

TEST_F(FormatTimeTest, FullLengthTextsFitTheLargerBuffers) {
  // The hour, minute and space take 6 characters, so a 15-letter mark makes 21. A capacity of 20
  // keeps 19 of them, 13 from the mark; a capacity of 16 keeps 9 from it.
  UseClock({0, 1, "AAAAAAAAAAAAAAA", "PPPPPPPPPPPPPPP", ':'});
  EXPECT_EQ("11:22 PPPPPPPPPPPPPPP", Time(23, 22, 32));
  EXPECT_EQ("11:22 PPPPPPPPPPPPP", Time(23, 22, 20));
  EXPECT_EQ("11:22 PPPPPPPPP", Time(23, 22, 16));
}

TEST_F(FormatDateTest, TheThreeOrdersAndTheLeadingZeroFlags) {
  struct Case {
    int16_t order;
    int16_t monthZero;
    int16_t dayZero;
    char separator;
    CalendarDate date;
    const char* expected;
  };
  // Order 0 is month, day, year; 1 is day, month, year; 2 is year, month, day. The zero flags
  // belong to the month and the day wherever they stand. The year is its last two digits, so 2000
  // prints 00 and 1605 prints 05.
  const Case cases[] = {
      {0, 0, 1, '/', Civil(3, 3, 1992), "Tuesday  3/03/92"},
      {0, 0, 0, '/', Civil(3, 3, 1992), "Tuesday  3/3/92"},
      {0, 1, 1, '/', Civil(5, 3, 1992), "Thursday  03/05/92"},
      {1, 1, 1, '/', Civil(5, 3, 1992), "Thursday  05/03/92"},
      {2, 1, 1, '/', Civil(5, 3, 1992), "Thursday  92/03/05"},
      {1, 0, 0, '.', Civil(5, 3, 1992), "Thursday  5.3.92"},
      {2, 0, 0, '-', Civil(25, 12, 1992), "Friday  92-12-25"},
      {0, 1, 1, '/', Civil(31, 12, 2000), "Sunday  12/31/00"},
      {0, 0, 0, '/', Civil(1, 1, 1605), "Saturday  1/1/05"},
      {1, 0, 0, '/', Civil(31, 12, 9999), "Friday  31/12/99"},
      // An order outside 0..2 writes no numeric date.
      {3, 1, 1, '/', Civil(5, 3, 1992), "Thursday  "},
      {-1, 1, 1, '/', Civil(5, 3, 1992), "Thursday  "},
  };
  for (const Case& c : cases) {
    intlSettings.dateOrder = c.order;
    intlSettings.monthLeadingZero = c.monthZero;
    intlSettings.dayLeadingZero = c.dayZero;
    intlSettings.dateSeparator[0] = c.separator;
    EXPECT_EQ(c.expected, DateText(c.date));
  }
}

TEST_F(FormatDateTest, CutsAtTheCapacityAndSurvivesOddRecords) {
  const CalendarDate wednesday = Civil(30, 9, 1992);
  EXPECT_EQ("Wednesday  9/30/92", DateText(wednesday, 32));
  EXPECT_EQ("Wednesday  9/3", DateText(wednesday, 15));
  EXPECT_EQ("Wed", DateText(wednesday, 4));
  EXPECT_EQ("", DateText(wednesday, 1));

  CalendarDate odd = wednesday;
  // 7 is one past Sunday. The name becomes empty, but the two spaces and the date still follow.
  odd.weekday = 7;
  EXPECT_EQ("  9/30/92", DateText(odd));
  odd.weekday = -32768;
  odd.year = -32768;
  odd.month = 32767;
  // With extreme fields the exact text is left open; it must only end within the 32 bytes.
  EXPECT_LT(DateText(odd).size(), 32u);
  EXPECT_EQ(nullptr, FormatDate(&wednesday, nullptr, 32));
  char buffer[8] = "#######";
  EXPECT_STREQ("", FormatDate(nullptr, buffer, sizeof buffer));
}

TEST_F(NameTest, WeekdayAndMonthNamesInBothForms) {
  struct Case {
    bool month;
    int index;
    int form;
    const char* expected;
  };
  // Form 1 gives the full name and the other forms tried here give the short one. An index outside
  // the week or year gives an empty text and length 0.
  const Case cases[] = {
      {false, 0, 1, "Monday"},   {false, 6, 1, "Sunday"},  {false, 0, 0, "Mon"},
      {false, 5, 0, "Sat"},      {false, 6, 2, "Sun"},     {false, 2, -1, "Wed"},
      {false, 7, 1, ""},         {false, -1, 0, ""},       {false, 32767, 1, ""},
      {true, 0, 1, "January"},   {true, 8, 1, "September"}, {true, 11, 1, "December"},
      {true, 0, 0, "Jan"},       {true, 11, 0, "Dec"},     {true, 4, 7, "May"},
      {true, 12, 1, ""},         {true, -1, 1, ""},        {true, -32768, 0, ""},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    const int length = c.month ? GetMonthName(c.index, c.form, buffer, sizeof buffer)
                               : GetWeekdayName(c.index, c.form, buffer, sizeof buffer);
    EXPECT_STREQ(c.expected, buffer) << c.month << " " << c.index << " " << c.form;
    EXPECT_EQ(static_cast<int>(std::strlen(c.expected)), length);
  }
}

TEST_F(NameTest, NamesAreCutAtTheCapacity) {
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  // The result is the length after the cut, 4 for "Sept", not the length of the full name.
  EXPECT_EQ(4, GetMonthName(8, NAME_FORM_FULL, buffer, 5));
  EXPECT_STREQ("Sept", buffer);
  EXPECT_EQ('#', buffer[5]);
  EXPECT_EQ(0, GetWeekdayName(2, NAME_FORM_FULL, buffer, 1));
  EXPECT_STREQ("", buffer);
  EXPECT_EQ(0, GetWeekdayName(2, NAME_FORM_FULL, nullptr, 16));
  EXPECT_EQ(0, GetWeekdayName(2, NAME_FORM_FULL, buffer, 0));
}

TEST_F(NameTest, NamesComeFromTheInstalledLookup) {
  // Only two ids have a text here: 576 is asked for the full name of Monday and 555 for that of
  // December.
  InstallStringLookup([](uint16_t id) -> const char* {
    if (id == 576) return "Lundi";
    if (id == 555) return "decembre";
    return nullptr;
  });
  char buffer[32];
  EXPECT_EQ(5, GetWeekdayName(0, NAME_FORM_FULL, buffer, sizeof buffer));
  EXPECT_STREQ("Lundi", buffer);
  EXPECT_EQ(8, GetMonthName(11, NAME_FORM_FULL, buffer, sizeof buffer));
  EXPECT_STREQ("decembre", buffer);
  // A missing text is the empty name.
  EXPECT_EQ(0, GetWeekdayName(1, NAME_FORM_FULL, buffer, sizeof buffer));
  EXPECT_STREQ("", buffer);
  // The fixture restores intlSettings but not the lookup, so the test removes its own. Failed
  // EXPECT checks do not leave the test early, so this line is still reached.
  InstallStringLookup(nullptr);
}

}  // namespace
