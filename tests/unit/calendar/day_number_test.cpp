/*
 * Checks the conversion between calendar dates and day numbers, and the date arithmetic built on
 * it, from 1 January 1600 to 31 December 9999. Two kinds of test back each other up: broad sweeps
 * compare results with the slower loops in reference_calendar.h, and tables of worked values pin
 * the edges, where dates are clamped and steps stop at the ends of the calendar. In a CalendarDate
 * the day, month and weekday count from 0, with Monday as weekday 0, and the year is the full
 * number. The tables are mostly written through Civil, which takes days and months from 1.
 */
#include "calendar/day_number.h"

#include <gtest/gtest.h>

#include <ctime>
#include <initializer_list>

#include "reference_calendar.h"

namespace {

// Day number of 1 January 1992. Adding the 31 days of January and the 29 of February gives 143235,
// the number of 1 March in the table of worked values.
constexpr DayNumber kFirstOf1992 = 143175;

// Stores the fields as given, counted from 0 and unclamped, so tests can build impossible dates
// such as 31 February. The weekday stays 0 until a test or NormalizeDate sets it.
CalendarDate Date(int day, int month, int year) {
  CalendarDate d{};
  d.day = static_cast<int16_t>(day);
  d.month = static_cast<int16_t>(month);
  d.year = static_cast<int16_t>(year);
  return d;
}

// 1-based day of the month, 1-based month, for readable tables.
CalendarDate Civil(int dayOfMonth, int month, int year) { return Date(dayOfMonth - 1, month - 1, year); }

CalendarDate FromDay(DayNumber n) {
  CalendarDate d{};
  DayNumberToDate(n, &d);
  return d;
}

::testing::AssertionResult SameDate(const CalendarDate& expected, const CalendarDate& actual) {
  if (expected.day == actual.day && expected.month == actual.month &&
      expected.year == actual.year && expected.weekday == actual.weekday) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "expected (" << expected.day << ", " << expected.month << ", " << expected.year
         << ", wd " << expected.weekday << ") got (" << actual.day << ", " << actual.month
         << ", " << actual.year << ", wd " << actual.weekday << ")";
}

// Works on a copy. Dates in the tables carry weekday 0, and SameDate compares the weekday too, so
// the expected one has to be added before comparing.
CalendarDate WithWeekday(CalendarDate d, int weekday) {
  d.weekday = static_cast<int16_t>(weekday);
  return d;
}

// ---- conversions against the loop version -------------------------------------------

TEST(DayNumberExhaustive, EveryDayConvertsLikeTheLoopsAndBack) {
  // Stops after about ten mismatches; a broken conversion would otherwise report millions of days.
  int mismatches = 0;
  for (DayNumber n = FIRST_DAY_NUMBER; n <= LAST_DAY_NUMBER && mismatches < 10; ++n) {
    const CalendarDate fast = FromDay(n);
    const CalendarDate slow = reference::DayNumberToDate(n);
    if (!SameDate(slow, fast)) {
      ADD_FAILURE() << "day " << n << ": " << SameDate(slow, fast).message();
      ++mismatches;
    }
    // Both inverses must return the starting number. Checking the loop version as well shows
    // whether a mismatch lies in the reference itself.
    if (DateToDayNumber(&fast) != n || reference::DateToDayNumber(fast) != n) {
      ADD_FAILURE() << "day " << n << " does not come back";
      ++mismatches;
    }
  }
}

TEST(DayNumberExhaustive, EveryYearMonthAndDayClampsLikeTheLoops) {
  int mismatches = 0;
  // The limit is tested only between years, so one bad year can still report up to 14 x 33 = 462
  // dates.
  for (int year = FIRST_YEAR; year <= LAST_YEAR && mismatches < 10; ++year) {
    for (int month = -1; month <= 12; ++month) {
      // Months and days run one step past both ends of their ranges, so each clamp is met in each
      // year, leap or not.
      for (int day = -1; day <= 31; ++day) {
        const CalendarDate d = Date(day, month, year);
        if (DateToDayNumber(&d) != reference::DateToDayNumber(d)) {
          ADD_FAILURE() << "date " << day << "/" << month << "/" << year;
          ++mismatches;
        }
      }
    }
  }
}

TEST(DayNumberExhaustive, ExtremeFieldsClampLikeTheLoops) {
  // The same 20 values go into all three fields, giving 8000 combinations. They lie on and around
  // the limits of the day, the month and the year, and at the ends of 16 bits.
  const auto values = {-32768, -3, -1, 0, 1, 11, 12, 14, 27, 28, 29, 30, 31, 1500, 1599,
                       1600, 9999, 10000, 12000, 32767};
  for (int day : values) {
    for (int month : values) {
      for (int year : values) {
        const CalendarDate d = Date(day, month, year);
        EXPECT_EQ(reference::DateToDayNumber(d), DateToDayNumber(&d))
            << day << "/" << month << "/" << year;
      }
    }
  }
}

// ---- worked values and clamping ----------------------------------------------------------

TEST(DayNumber, WorkedValues) {
  struct Case {
    CalendarDate date;
    DayNumber day;
    int weekday;
  };
  // Day 0 is a Saturday, weekday 5, so the weekday is (number + 5) modulo 7: day 60 gives 65
  // modulo 7 = 2, a Wednesday. The years 1600 to 1699 hold 25 leap years, hence 36500 + 25 = 36525
  // for 1 January 1700.
  const Case cases[] = {
      {Civil(1, 1, 1600), 0, 5},          {Civil(2, 1, 1600), 1, 6},
      {Civil(3, 1, 1600), 2, 0},          {Civil(1, 3, 1600), 60, 2},
      {Civil(1, 1, 1700), 36525, 4},      {Civil(1, 3, 1992), 143235, 6},
      {Civil(3, 3, 1992), 143237, 1},     {Civil(1, 1, 2000), 146097, 5},
      {Civil(29, 2, 2000), 146156, 1},    {Civil(31, 12, 9999), 3068036, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.day, DateToDayNumber(&c.date));
    EXPECT_TRUE(SameDate(WithWeekday(c.date, c.weekday), FromDay(c.day))) << c.day;
  }
}

TEST(DayNumber, OutOfRangeFieldsAreClamped) {
  struct Case {
    CalendarDate input;
    CalendarDate readAs;
  };
  // Month and year must be clamped before the day, because the length of the month depends on
  // both. With 1500 read as 1600, a leap year, 29 February survives; in 1700 it becomes the 28th.
  const Case cases[] = {
      {Date(30, 1, 1993), Civil(28, 2, 1993)},  // 31 February is the last day of February
      {Date(30, 1, 1992), Civil(29, 2, 1992)},
      {Date(31, 0, 1993), Civil(31, 1, 1993)},
      {Date(-5, 4, 1993), Civil(1, 5, 1993)},
      {Date(-32768, 4, 1993), Civil(1, 5, 1993)},
      {Date(32767, 4, 1993), Civil(31, 5, 1993)},
      {Date(9, -3, 1993), Civil(10, 1, 1993)},
      {Date(9, 14, 1993), Civil(10, 12, 1993)},
      {Date(9, 5, 1500), Civil(10, 6, 1600)},
      {Date(9, 5, -32768), Civil(10, 6, 1600)},
      {Date(9, 5, 12000), Civil(10, 6, 9999)},
      {Date(28, 1, 1500), Civil(29, 2, 1600)},  // the day is cut for the clamped year
      {Date(28, 1, 1700), Civil(28, 2, 1700)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateToDayNumber(&c.readAs), DateToDayNumber(&c.input))
        << c.input.day << "/" << c.input.month << "/" << c.input.year;
  }
}

TEST(DayNumber, NumbersOutsideTheCalendarKeepTheTrueWeekday) {
  struct Case {
    DayNumber day;
    CalendarDate date;
    int weekday;
  };
  // The date stops at the first or last day, but the weekday comes from the number before
  // clamping. The remainder must be taken downwards for negatives: -6 + 5 is -1, which counts as
  // 6. Near INT32_MAX, adding 5 first would overflow 32 bits.
  const Case cases[] = {
      {-1, Civil(1, 1, 1600), 4},          {-5, Civil(1, 1, 1600), 0},
      {-6, Civil(1, 1, 1600), 6},          {-7, Civil(1, 1, 1600), 5},
      {-1000, Civil(1, 1, 1600), 6},       {INT32_MIN, Civil(1, 1, 1600), 3},
      {3068037, Civil(31, 12, 9999), 5},   {5000000, Civil(31, 12, 9999), 3},
      {INT32_MAX, Civil(31, 12, 9999), 6},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameDate(WithWeekday(c.date, c.weekday), FromDay(c.day))) << c.day;
  }
  // Where the first rule gives a weekday at all, both agree.
  for (DayNumber n = -5; n < 2; ++n) {
    EXPECT_EQ(reference::DayNumberToDate(n).weekday, FromDay(n).weekday) << n;
  }
}

TEST(DayNumber, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    int leap;
  };
  // Century years are leap years only when 400 divides them, so 1700 and 2100 are not and 2000 and
  // 2400 are.
  const Case cases[] = {{1600, 1}, {1700, 0}, {1800, 0}, {1900, 0}, {1992, 1}, {1993, 0},
                        {2000, 1}, {2004, 1}, {2100, 0}, {2400, 1}, {9996, 1}, {9999, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.leap, IsLeapYear(static_cast<int16_t>(c.year))) << c.year;
    // Month 1 is February. The sum needs IsLeapYear to return exactly 1 for a leap year, not just
    // any nonzero value.
    EXPECT_EQ(28 + c.leap, DaysInMonth(1, c.year)) << c.year;
  }
  EXPECT_EQ(31, DaysInMonth(0, 1993));
  EXPECT_EQ(30, DaysInMonth(10, 1993));
  EXPECT_EQ(31, DaysInMonth(11, 1993));
  // A month outside the table has no days rather than reading past it.
  for (int month : {-1, 12, 32767, -32768}) EXPECT_EQ(0, DaysInMonth(month, 1993)) << month;
}

TEST(DayNumber, NormalizeClampsAndSetsTheWeekday) {
  CalendarDate d = Date(30, 1, 1993);
  // 99 is no weekday. NormalizeDate must replace it from the clamped date, 28 February 1993, a
  // Sunday, and not read it.
  d.weekday = 99;
  EXPECT_EQ(0, NormalizeDate(&d));
  EXPECT_TRUE(SameDate(WithWeekday(Civil(28, 2, 1993), 6), d));
}

// ---- AlignDate ------------------------------------------------------------------------

TEST(AlignDate, MovesToTheStartOfItsUnit) {
  struct Case {
    CalendarDate input;
    int unit;
    int first;
    CalendarDate expected;
    int weekday;
  };
  // A week goes back (weekday - first) modulo 7 days. 1 March 1992 is a Sunday, so with Monday
  // first it moves 6 days back to 24 February, and with Sunday first it stays. Where day 0 stops
  // the move, the weekday is that of day 0, not the requested first weekday.
  const Case cases[] = {
      {Civil(1, 3, 1992), DATE_UNIT_WEEK, 0, Civil(24, 2, 1992), 0},
      {Civil(1, 3, 1992), DATE_UNIT_WEEK, 6, Civil(1, 3, 1992), 6},
      {Civil(2, 3, 1992), DATE_UNIT_WEEK, 0, Civil(2, 3, 1992), 0},
      {Civil(2, 3, 1992), DATE_UNIT_WEEK, 6, Civil(1, 3, 1992), 6},
      {Civil(7, 3, 1992), DATE_UNIT_WEEK, 6, Civil(1, 3, 1992), 6},
      {Civil(17, 3, 1992), DATE_UNIT_MONTH, 0, Civil(1, 3, 1992), 6},
      {Civil(17, 3, 1992), DATE_UNIT_YEAR, 0, Civil(1, 1, 1992), 2},
      {Date(30, 1, 1993), DATE_UNIT_DAY, 0, Civil(28, 2, 1993), 6},
      {Date(5, 14, 12000), DATE_UNIT_MONTH, 0, Civil(1, 12, 9999), 2},
      // The week of 1 January 1600 began before the calendar: it stops at day 0.
      {Civil(1, 1, 1600), DATE_UNIT_WEEK, 0, Civil(1, 1, 1600), 5},
      {Civil(2, 1, 1600), DATE_UNIT_WEEK, 0, Civil(1, 1, 1600), 5},
      {Civil(3, 1, 1600), DATE_UNIT_WEEK, 0, Civil(3, 1, 1600), 0},
      {Civil(31, 12, 9999), DATE_UNIT_WEEK, 0, Civil(27, 12, 9999), 0},
      // A first weekday outside 0..6 is taken modulo 7, never moving the date forward.
      {Civil(1, 3, 1992), DATE_UNIT_WEEK, 7, Civil(24, 2, 1992), 0},
      {Civil(1, 3, 1992), DATE_UNIT_WEEK, -1, Civil(1, 3, 1992), 6},
      {Civil(1, 3, 1992), DATE_UNIT_WEEK, 13, Civil(1, 3, 1992), 6},
  };
  for (const Case& c : cases) {
    // AlignDate changes its argument in place, so each row works on a copy.
    CalendarDate d = c.input;
    EXPECT_EQ(0, AlignDate(&d, c.unit, c.first));
    EXPECT_TRUE(SameDate(WithWeekday(c.expected, c.weekday), d))
        << "unit " << c.unit << " first " << c.first;
  }
}

TEST(AlignDate, AgreesWithTheLoopsInsideTheCalendar) {
  // A week alignment goes back at most 6 days, so from day 6 on it cannot reach below day 0, where
  // clamping would come in. Each day is tried up to 159999, early in 2038, and then each 997th;
  // 997 leaves 3 modulo 7, so the samples still pass through all weekdays.
  for (DayNumber n = 6; n <= LAST_DAY_NUMBER; n += (n < 160000 ? 1 : 997)) {
    const CalendarDate date = FromDay(n);
    for (int unit = DATE_UNIT_DAY; unit <= DATE_UNIT_YEAR; ++unit) {
      for (int first = 0; first < 7; ++first) {
        CalendarDate d = date;
        AlignDate(&d, unit, first);
        // ASSERT ends the test at the first difference, as one fault would usually repeat over
        // many days.
        ASSERT_TRUE(SameDate(reference::AlignDate(date, unit, first), d))
            << "day " << n << " unit " << unit << " first " << first;
      }
    }
  }
}

// ---- AddToDate ------------------------------------------------------------------------

TEST(AddToDate, MovesByEachUnitAndStaysInsideTheCalendar) {
  struct Case {
    CalendarDate input;
    int unit;
    int amount;
    CalendarDate expected;
  };
  // Month and year steps keep the day and cut it to the new month: 31 March 1992 less 13 months is
  // 28 February 1991. Past the ends, day and week steps stop at the first or last day, month steps
  // at January 1600 or December 9999 with the day kept, and year steps at the first or last year
  // with month and day kept. In 16 bits, 7 x 5000 = 35000 would wrap to -30536 and move the date
  // backwards.
  const Case cases[] = {
      {Civil(31, 1, 1992), DATE_UNIT_MONTH, 1, Civil(29, 2, 1992)},
      {Civil(31, 1, 1993), DATE_UNIT_MONTH, 1, Civil(28, 2, 1993)},
      {Civil(31, 3, 1992), DATE_UNIT_MONTH, -13, Civil(28, 2, 1991)},
      {Civil(15, 12, 1992), DATE_UNIT_MONTH, 1, Civil(15, 1, 1993)},
      {Civil(15, 1, 1992), DATE_UNIT_MONTH, -1, Civil(15, 12, 1991)},
      {Civil(15, 1, 1992), DATE_UNIT_MONTH, -24, Civil(15, 1, 1990)},
      {Civil(29, 2, 1992), DATE_UNIT_YEAR, 1, Civil(28, 2, 1993)},
      {Civil(29, 2, 1992), DATE_UNIT_YEAR, 4, Civil(29, 2, 1996)},
      {Civil(28, 2, 1992), DATE_UNIT_DAY, 1, Civil(29, 2, 1992)},
      {Civil(1, 3, 1992), DATE_UNIT_DAY, -1, Civil(29, 2, 1992)},
      {Civil(1, 3, 1992), DATE_UNIT_WEEK, -1, Civil(23, 2, 1992)},
      {Civil(1, 3, 1992), DATE_UNIT_WEEK, 52, Civil(28, 2, 1993)},
      {Civil(1, 1, 1600), DATE_UNIT_DAY, -1, Civil(1, 1, 1600)},
      {Civil(31, 12, 9999), DATE_UNIT_DAY, 1, Civil(31, 12, 9999)},
      {Civil(3, 1, 1600), DATE_UNIT_WEEK, -1, Civil(1, 1, 1600)},
      {Civil(30, 12, 9999), DATE_UNIT_WEEK, 1, Civil(31, 12, 9999)},
      {Civil(15, 1, 1600), DATE_UNIT_MONTH, -1, Civil(15, 1, 1600)},
      {Civil(15, 12, 9999), DATE_UNIT_MONTH, 1, Civil(15, 12, 9999)},
      {Civil(15, 6, 1600), DATE_UNIT_MONTH, -32768, Civil(15, 1, 1600)},
      {Civil(15, 6, 9999), DATE_UNIT_MONTH, 32767, Civil(15, 12, 9999)},
      {Civil(15, 6, 1600), DATE_UNIT_YEAR, -1, Civil(15, 6, 1600)},
      {Civil(15, 6, 9999), DATE_UNIT_YEAR, 30000, Civil(15, 6, 9999)},
      {Civil(15, 6, 1600), DATE_UNIT_YEAR, 8399, Civil(15, 6, 9999)},
      // 7 x 5000 days does not fit 16 bits; the step still goes forward.
      {Civil(1, 1, 1992), DATE_UNIT_WEEK, 5000, FromDay(kFirstOf1992 + 35000)},
      {Civil(1, 1, 1992), DATE_UNIT_WEEK, -5000, FromDay(kFirstOf1992 - 35000)},
      {Civil(1, 1, 1992), DATE_UNIT_WEEK, 32767, Civil(29, 12, 2619)},
      {Civil(1, 1, 9500), DATE_UNIT_WEEK, 32767, Civil(31, 12, 9999)},
      {Civil(1, 1, 1992), DATE_UNIT_WEEK, -32768, Civil(1, 1, 1600)},
      // Fields outside their ranges are read as DateToDayNumber reads them.
      {Date(9, -3, 1992), DATE_UNIT_MONTH, 1, Civil(10, 2, 1992)},
      {Date(9, 5, 12000), DATE_UNIT_YEAR, -1, Civil(10, 6, 9998)},
  };
  for (const Case& c : cases) {
    CalendarDate d = c.input;
    EXPECT_EQ(0, AddToDate(&d, c.unit, static_cast<int16_t>(c.amount)));
    CalendarDate expected = c.expected;
    // AddToDate also sets the weekday, so the expected date needs its own before the two are
    // compared.
    NormalizeDate(&expected);
    EXPECT_TRUE(SameDate(expected, d)) << "unit " << c.unit << " amount " << c.amount;
  }
}

TEST(AddToDate, AgreesWithTheLoopsForStepsInsideTheCalendar) {
  // 4681 weeks are 32767 days, the most that fits 16 bits.
  const int amounts[] = {-4681, -400, -13, -12, -1, 0, 1, 2, 11, 12, 13, 100, 4681};
  // The margin of 40000 days at both ends is larger than any step below, so no result is clamped.
  // The stride of 4999 leaves 1 modulo 7, so successive samples fall on successive weekdays.
  for (DayNumber n = 40000; n <= LAST_DAY_NUMBER - 40000; n += 4999) {
    const CalendarDate date = FromDay(n);
    for (int unit = DATE_UNIT_DAY; unit <= DATE_UNIT_WEEK; ++unit) {
      for (int amount : amounts) {
        CalendarDate d = date;
        AddToDate(&d, unit, static_cast<int16_t>(amount));
        ASSERT_TRUE(SameDate(reference::AddToDate(date, unit, static_cast<int16_t>(amount)), d))
            << "day " << n << " unit " << unit << " amount " << amount;
      }
    }
    for (int unit = DATE_UNIT_MONTH; unit <= DATE_UNIT_YEAR; ++unit) {
      // Amounts stay within 100 because 100 years are at most 36525 days, still inside the margin.
      for (int amount : {-100, -13, -1, 0, 1, 12, 25, 100}) {
        CalendarDate d = date;
        AddToDate(&d, unit, static_cast<int16_t>(amount));
        ASSERT_TRUE(SameDate(reference::AddToDate(date, unit, static_cast<int16_t>(amount)), d))
            << "day " << n << " unit " << unit << " amount " << amount;
      }
    }
  }
}

TEST(DateArithmetic, UnknownUnitsChangeNothing) {
  for (int unit : {-1, 4, 100}) {
    // All four fields are out of range on purpose: a rejected unit must leave even these as they
    // are, without clamping them first.
    CalendarDate d = WithWeekday(Date(40, 13, 12000), 9);
    EXPECT_NE(0, AddToDate(&d, unit, 1)) << unit;
    EXPECT_NE(0, AlignDate(&d, unit, 0)) << unit;
    EXPECT_TRUE(SameDate(WithWeekday(Date(40, 13, 12000), 9), d));
    // DateDifference has no separate error result. An unknown unit gives 0, the same as two dates
    // in one unit, although these are a year apart.
    EXPECT_EQ(0, DateDifference(Civil(1, 1, 1992), Civil(1, 1, 1993), unit, 0)) << unit;
  }
  EXPECT_NE(0, AddToDate(nullptr, DATE_UNIT_DAY, 1));
  EXPECT_NE(0, AlignDate(nullptr, DATE_UNIT_DAY, 0));
}

// ---- DateDifference -------------------------------------------------------------------

TEST(DateDifference, CountsWholeUnitsBetweenAlignedDates) {
  struct Case {
    CalendarDate from;
    CalendarDate to;
    int unit;
    int first;
    int32_t expected;
  };
  // Both dates are first moved to the start of their unit, so what counts is the boundaries
  // crossed, not the time elapsed: 31 December 1991 to 1 January 1992 is one year. November 1991
  // to February 1993 is 2 x 12 - 9 = 15 months. The sign follows the direction, and out-of-range
  // years are clamped, so 12000 to 1500 counts as 9999 to 1600.
  const Case cases[] = {
      {Civil(1, 3, 1992), Civil(2, 3, 1992), DATE_UNIT_WEEK, 0, 1},  // Sunday to Monday
      {Civil(1, 3, 1992), Civil(2, 3, 1992), DATE_UNIT_WEEK, 6, 0},
      {Civil(2, 3, 1992), Civil(1, 3, 1992), DATE_UNIT_WEEK, 0, -1},
      {Civil(1, 3, 1992), Civil(31, 3, 1992), DATE_UNIT_WEEK, 6, 4},
      {Civil(31, 1, 1992), Civil(1, 2, 1992), DATE_UNIT_MONTH, 0, 1},
      {Civil(1, 2, 1992), Civil(31, 1, 1992), DATE_UNIT_MONTH, 0, -1},
      {Civil(15, 11, 1991), Civil(2, 2, 1993), DATE_UNIT_MONTH, 0, 15},
      {Civil(31, 12, 1991), Civil(1, 1, 1992), DATE_UNIT_YEAR, 0, 1},
      {Civil(1, 1, 1992), Civil(31, 12, 1992), DATE_UNIT_YEAR, 0, 0},
      {Civil(1, 1, 1992), Civil(1, 1, 1993), DATE_UNIT_DAY, 0, 366},
      {Civil(1, 1, 1993), Civil(1, 1, 1992), DATE_UNIT_DAY, 0, -366},
      {Civil(1, 1, 1600), Civil(31, 12, 9999), DATE_UNIT_DAY, 0, 3068036},
      {Civil(1, 1, 1600), Civil(31, 12, 9999), DATE_UNIT_MONTH, 0, 8400 * 12 - 1},
      {Date(5, 14, 12000), Date(0, 0, 1500), DATE_UNIT_YEAR, 0, -8399},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, DateDifference(c.from, c.to, c.unit, c.first))
        << "unit " << c.unit << " first " << c.first;
  }
}

TEST(TodayDayNumber, IsTheLocalDate) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The clock is read before and after the call. If both readings give the same day of the
    // month, TodayDayNumber worked on that day as well; otherwise the attempt is repeated.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(nullptr, localtime_r(&now, &local));
    const DayNumber today = TodayDayNumber();
    std::tm again{};
    const std::time_t later = std::time(nullptr);
    localtime_r(&later, &again);
    if (again.tm_mday != local.tm_mday) continue;  // midnight passed in between
    // std::tm counts months from 0 and years from 1900, while Civil wants months from 1 and the
    // full year.
    const CalendarDate expected = Civil(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    EXPECT_EQ(DateToDayNumber(&expected), today);
    return;
  }
}

}  // namespace
