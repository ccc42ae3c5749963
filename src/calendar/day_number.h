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
inline DayNumber DateToDayNumber(const CalendarDate* date);

// Fills all four fields from the day number clamped into 0..3068036; the weekday is that
// of the unclamped number. Returns 0.
inline int DayNumberToDate(DayNumber day, CalendarDate* date);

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

// ---- the two conversions, inline: every view, rule and file day goes through them ----
//
// Both count on a calendar whose years start on 1 March, so that the leap day ends its
// year; months are then 3 (March) .. 14 (February of the next year). The divisions by
// 4, 100, 365.25 and 30.6 are done as multiplications and shifts that are exact over
// this calendar's whole range (Euclidean affine functions).
namespace day_number_detail {

// Days from 1 March of year 0 to 1 January 1600 (day 0).
constexpr uint32_t kMarchEpochToDayZero = 584328;

constexpr bool IsLeap(uint32_t year) {
  // Divisible by 4, and by 16 when divisible by 100 (that is, by 400).
  return (year & ((year % 100 != 0) ? 3u : 15u)) == 0;
}

// 0 = Monday; day 2 is a Monday. Numbers below 0 keep their true weekday.
constexpr int16_t WeekdayOf(int32_t day) {
  if (day >= 0) return static_cast<int16_t>((static_cast<uint32_t>(day) + 5u) % 7u);
  return static_cast<int16_t>(((static_cast<int64_t>(day) - 2) % 7 + 7) % 7);
}

// One bit per year of the calendar, set for the leap years.
constexpr std::array<uint8_t, (LAST_YEAR - FIRST_YEAR) / 8 + 1> kLeapYears = [] {
  std::array<uint8_t, (LAST_YEAR - FIRST_YEAR) / 8 + 1> bits{};
  for (uint32_t y = FIRST_YEAR; y <= LAST_YEAR; ++y)
    if (IsLeap(y)) bits[(y - FIRST_YEAR) / 8] |= static_cast<uint8_t>(1u << ((y - FIRST_YEAR) % 8));
  return bits;
}();

constexpr uint32_t LeapBit(uint32_t yearOffset) {
  return (kLeapYears[yearOffset / 8] >> (yearOffset % 8)) & 1u;
}

// The count for fields already inside the calendar.
constexpr DayNumber DaysOfValidDate(uint32_t day, uint32_t month, uint32_t year) {
  // January and February are months 13 and 14 of the year before.
  const uint32_t janFeb = month < 2 ? 1u : 0u;
  const uint32_t yearM = year - janFeb;
  const uint32_t monthM = month + 1u + 12u * janFeb;
  const uint32_t century = yearM / 100;
  const uint32_t yearDays = 1461 * yearM / 4 - century + century / 4;
  const uint32_t monthDays = (979 * monthM - 2919) / 32;
  return static_cast<DayNumber>(yearDays + monthDays + day - kMarchEpochToDayZero);
}

}  // namespace day_number_detail

inline DayNumber DateToDayNumber(const CalendarDate* date) {
  using namespace day_number_detail;
  if (!date) return FIRST_DAY_NUMBER;
  const auto day = static_cast<uint16_t>(date->day);
  const auto month = static_cast<uint16_t>(date->month);
  const auto yearOffset = static_cast<uint16_t>(date->year - FIRST_YEAR);
  // Every month has 28 days: fields inside those bounds need no clamping.
  if ((day < 28) & (month < 12) & (yearOffset <= LAST_YEAR - FIRST_YEAR))
    return DaysOfValidDate(day, month, static_cast<uint32_t>(date->year));
  // Month and year first: the last valid day depends on both.
  const int32_t m = date->month < 0 ? 0 : (date->month > 11 ? 11 : date->month);
  const int32_t y = date->year < FIRST_YEAR ? FIRST_YEAR : (date->year > LAST_YEAR ? LAST_YEAR : date->year);
  const uint32_t last = MonthLengthTable[2 * m + LeapBit(static_cast<uint32_t>(y - FIRST_YEAR))] - 1u;
  const uint32_t d = date->day < 0 ? 0u : static_cast<uint32_t>(date->day);
  return DaysOfValidDate(d > last ? last : d, static_cast<uint32_t>(m), static_cast<uint32_t>(y));
}

inline int DayNumberToDate(DayNumber day, CalendarDate* date) {
  using namespace day_number_detail;
  if (!date) return 0;
  const DayNumber clamped = day < FIRST_DAY_NUMBER ? FIRST_DAY_NUMBER : (day > LAST_DAY_NUMBER ? LAST_DAY_NUMBER : day);
  const uint32_t n = static_cast<uint32_t>(clamped) + kMarchEpochToDayZero;
  // Century, and the day within it.
  const uint32_t n1 = 4 * n + 3;
  const uint32_t century = n1 / 146097;
  const uint32_t dayOfCentury = n1 % 146097 / 4;
  // Year of the century, and the day of the year counted from 1 March.
  const uint32_t n2 = 4 * dayOfCentury + 3;
  const uint64_t p2 = uint64_t{2939745} * n2;
  const uint32_t yearOfCentury = static_cast<uint32_t>(p2 >> 32);
  const uint32_t dayOfYear = static_cast<uint32_t>(p2) / 2939745 / 4;
  // Month (3 = March .. 14 = February) and day of the month.
  const uint32_t n3 = 2141 * dayOfYear + 197913;
  const uint32_t monthM = n3 >> 16;
  const uint32_t dayOfMonth = (n3 & 0xFFFF) / 2141;
  const uint32_t janFeb = dayOfYear >= 306 ? 1u : 0u;
  date->day = static_cast<int16_t>(dayOfMonth);
  date->month = static_cast<int16_t>(monthM - 1 - 12 * janFeb);
  date->year = static_cast<int16_t>(100 * century + yearOfCentury + janFeb);
  date->weekday = WeekdayOf(day);
  return 0;
}
