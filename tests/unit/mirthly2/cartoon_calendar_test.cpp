#include "mirthly2/cartoon_calendar.h"

#include <gtest/gtest.h>

namespace {

CalendarDate Date(int day, int month, int year) {
  // day is the day of the month from 1 here, as dates are written.
  return CalendarDate{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
}

TEST(ContentWindow, RunsFromAugustThroughJuly) {
  struct Case {
    CalendarDate date;
    const char* end;
    bool inside;
  } cases[] = {
      {Date(31, 7, 1992), "19930700", false}, {Date(1, 8, 1992), "19930700", true},
      {Date(4, 8, 1992), "19930700", true},   {Date(31, 12, 1992), "19930700", true},
      {Date(1, 1, 1993), "19930700", true},   {Date(31, 7, 1993), "19930700", true},
      {Date(1, 8, 1993), "19930700", false},  {Date(1, 8, 1991), "19930700", false},
      // A six-character end counts from the month's first day.
      {Date(1, 8, 1992), "199307", true},     {Date(1, 8, 1993), "199307", false},
      // A day in the end text moves the window to that day.
      {Date(15, 8, 1993), "19930715", true},  {Date(16, 8, 1993), "19930715", false},
      // An end that is not six or eight characters holds nothing.
      {Date(1, 8, 1992), "1993070", false},   {Date(1, 8, 1992), "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mirthly::InContentWindow(c.date, c.end), c.inside)
        << c.date.day + 1 << "." << c.date.month + 1 << "." << c.date.year << " end " << c.end;
  }
  EXPECT_FALSE(mirthly::InContentWindow(Date(1, 8, 1992), nullptr));
}

TEST(CartoonIndex, MondaysByWeekOtherDaysByPosition) {
  struct Case {
    CalendarDate date;
    int32_t index;
  } cases[] = {
      {Date(1, 8, 1992), 0},    // Saturday, before the month's first Monday
      {Date(2, 8, 1992), 1},    // Sunday
      {Date(3, 8, 1992), 30},   // Monday: day 215 of 1992 from 0
      {Date(4, 8, 1992), 2},    // Tuesday: one Monday before it
      {Date(5, 8, 1992), 3},    // Wednesday
      {Date(11, 8, 1992), 8},   // Tuesday after the second Monday
      {Date(31, 8, 1992), 34},  // Monday, last day of the month: 243 / 7
      {Date(30, 8, 1992), 25},  // Sunday: 29 from 0, four Mondays before it
      {Date(4, 1, 1993), 0},    // first Monday of 1993
      {Date(28, 12, 1992), 51}, // last Monday of 1992
      {Date(1, 3, 1993), 8},    // Monday 1 March 1993: day 59
      {Date(2, 3, 1993), 0},    // the day after a Monday on the 1st
      {Date(31, 7, 1993), 26},  // Saturday, last day of the content
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mirthly::CartoonIndex(c.date), c.index)
        << c.date.day + 1 << "." << c.date.month + 1 << "." << c.date.year;
  }
}

TEST(ChooseFile, OnlyWhenTheMonthChangesOrAMondayIsEnteredOrLeft) {
  const mirthly::ShownDate tuesday{3, 7, 1992};  // 4 August 1992
  const mirthly::ShownDate monday{2, 7, 1992};   // 3 August 1992
  struct Case {
    mirthly::ShownDate shown;
    CalendarDate next;
    bool open;
    bool choose;
  } cases[] = {
      {tuesday, Date(5, 8, 1992), true, false},   // Tuesday to Wednesday keeps the file
      {tuesday, Date(4, 8, 1992), true, false},   // the same day again
      {tuesday, Date(3, 8, 1992), true, true},    // into a Monday
      {monday, Date(4, 8, 1992), true, true},     // out of a Monday
      {tuesday, Date(4, 9, 1992), true, true},    // another month
      {tuesday, Date(4, 8, 1993), true, true},    // another year
      {tuesday, Date(5, 8, 1992), false, true},   // no file open
      {mirthly::ShownDate{}, Date(4, 8, 1992), true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mirthly::MustChooseFile(c.shown, c.next, c.open), c.choose)
        << c.shown.day << " -> " << c.next.day + 1 << "." << c.next.month + 1;
  }
}

TEST(DataFileKeys, WeeklyFirstOnMondaysAndClassThreeFallsBack) {
  struct Case {
    CalendarDate date;
    int displayClass;
    std::vector<std::string> keys;
  } cases[] = {
      {Date(4, 8, 1992), 2, {"Aug1992v"}},
      {Date(4, 8, 1992), 1, {"Aug1992e"}},
      {Date(4, 8, 1992), 3, {"Aug1992x", "Aug1992v"}},
      {Date(4, 8, 1992), 7, {"Aug1992v"}},
      {Date(3, 8, 1992), 2, {"ColorDatav", "Aug1992v"}},
      {Date(3, 8, 1992), 3, {"ColorDatax", "ColorDatav", "Aug1992x", "Aug1992v"}},
  };
  for (const Case& c : cases) {
    const mirthly::KeyList list = mirthly::DataFileKeys(c.date, c.displayClass, "ColorData", "Aug");
    ASSERT_EQ(list.count, static_cast<int>(c.keys.size())) << c.displayClass;
    for (int k = 0; k < list.count; ++k) EXPECT_EQ(list.keys[k], c.keys[k]);
  }
}

TEST(DataFilePath, RelativeValuesAreTakenAgainstTheProfileFolder) {
  struct Case {
    const char* value;
    const char* profile;
    const char* path;
  } cases[] = {
      {"mirthly\\Aug1992v.mtf", "C:\\Vexlo\\vexlo.ini", "C:\\Vexlo\\mirthly\\Aug1992v.mtf"},
      {"Aug1992v.mtf", "/home/a/vexlo.ini", "/home/a/Aug1992v.mtf"},
      {"D:\\art\\Aug1992v.mtf", "C:\\Vexlo\\vexlo.ini", "D:\\art\\Aug1992v.mtf"},
      {"\\\\server\\art\\a.mtf", "C:\\Vexlo\\vexlo.ini", "\\\\server\\art\\a.mtf"},
      {"/srv/a.mtf", "C:\\Vexlo\\vexlo.ini", "/srv/a.mtf"},
      {"a.mtf", "vexlo.ini", "a.mtf"},
      {"", "C:\\Vexlo\\vexlo.ini", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mirthly::ResolveDataPath(c.value, c.profile), c.path) << c.value;
}

}  // namespace
