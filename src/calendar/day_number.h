#pragma once
// Day numbers and calendar arithmetic on the proleptic Gregorian calendar. Day 0 is
// Saturday 1 January 1600 and day 3068036 is Friday 31 December 9999, the last day
// the program represents.
#include <array>
#include <cstdint>
#include <ctime>

using DayNumber = int32_t;

struct CalendarDate {
  int16_t day;      // day of the month, 0 = the 1st
  int16_t month;    // 0 = January .. 11 = December
  int16_t year;     // 1600 .. 9999
  int16_t weekday;  // 0 = Monday .. 6 = Sunday; written only by DayNumberToDate
};

// Units of AddToDate, AlignDate and DateDifference. Callers derive them from control
// identifiers, so the numbers are fixed.
using DateUnit = int;
constexpr DateUnit DATE_UNIT_DAY = 0;
constexpr DateUnit DATE_UNIT_WEEK = 1;
constexpr DateUnit DATE_UNIT_MONTH = 2;
constexpr DateUnit DATE_UNIT_YEAR = 3;

constexpr DayNumber FIRST_DAY_NUMBER = 0;
constexpr DayNumber LAST_DAY_NUMBER = 3068036;
constexpr int16_t FIRST_YEAR = 1600;
// Whether the day lies within the calendar, day 0 to day 3068036.
constexpr bool IsCalendarDay(int64_t day) { return day >= FIRST_DAY_NUMBER && day <= LAST_DAY_NUMBER; }
constexpr int16_t LAST_YEAR = 9999;

// Month lengths, January first, as pairs (common year, leap year): the length of
// month m is element 2m in a common year and 2m + 1 in a leap year.
constexpr std::array<uint8_t, 24> MonthLengthTable = {
    31, 31, 28, 29, 31, 31, 30, 30, 31, 31, 30, 30,
    31, 31, 31, 31, 30, 30, 31, 31, 30, 30, 31, 31};

// 1 for a leap year of the Gregorian calendar, else 0.
int IsLeapYear(int16_t year);

// Length of month 0..11 in the year; 0 for a month outside 0..11.
int DaysInMonth(int month, int year);

// The day number of the date after clamping day, month and year into range (31 February
// is the last day of February, years are held to 1600..9999). The weekday is ignored.
DayNumber DateToDayNumber(const CalendarDate* date);

// Fills all four fields from the day number clamped into 0..3068036; the weekday is that
// of the unclamped number. Returns 0.
int DayNumberToDate(DayNumber day, CalendarDate* date);

// Clamps the fields and recomputes the weekday. Returns 0.
int NormalizeDate(CalendarDate* date);

// Moves the date back to the start of its week (the latest day on or before it whose
// weekday is firstWeekday), month or year. Returns 0, or 1 for an unknown unit with the
// date untouched.
int AlignDate(CalendarDate* date, DateUnit unit, int firstWeekday);

// Moves the date by amount days, weeks, months or years, staying inside the calendar.
// Returns 0, or 1 for an unknown unit with the date untouched.
int AddToDate(CalendarDate* date, DateUnit unit, int16_t amount);

// Number of whole units from `from` to `to` after aligning both; negative when `to` lies
// before `from`; 0 for an unknown unit.
int32_t DateDifference(CalendarDate from, CalendarDate to, DateUnit unit, int firstWeekday);

// The day number of the current local date.
// Reads the local date and time of the system clock once; 1, or 0 when it cannot be read.
int ReadLocalTime(std::tm* local);
// The day number of a local date as ReadLocalTime gives it.
DayNumber LocalTimeDayNumber(const std::tm& local);
DayNumber TodayDayNumber();
