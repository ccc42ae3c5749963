#include "calendar/day_number.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int32_t kFirstMonthIndex = FIRST_YEAR * 12;
constexpr int32_t kLastMonthIndex = LAST_YEAR * 12 + 11;

int16_t ClampYear(int32_t year) {
  return static_cast<int16_t>(std::clamp<int32_t>(year, FIRST_YEAR, LAST_YEAR));
}

DayNumber ClampDay(int64_t day) {
  return static_cast<DayNumber>(std::clamp<int64_t>(day, FIRST_DAY_NUMBER, LAST_DAY_NUMBER));
}

// 0 = Monday; day 2 is a Monday. Numbers below 0 are taken in 64 bits so that every
// input, however far outside the calendar, has its true weekday.
int16_t WeekdayOf(int64_t day) {
  if (day >= 0) return static_cast<int16_t>(static_cast<uint64_t>(day + 5) % 7);
  return static_cast<int16_t>(((day - 2) % 7 + 7) % 7);
}

}  // namespace

int IsLeapYear(int16_t year) {
  if (year % 400 == 0) return 1;
  if (year % 100 == 0) return 0;
  return year % 4 == 0 ? 1 : 0;
}

int DaysInMonth(int month, int year) {
  if (month < 0 || month > 11) return 0;
  return MonthLengthTable[2 * month + IsLeapYear(static_cast<int16_t>(year))];
}

int NormalizeDate(CalendarDate* date) {
  if (!date) return 0;
  return DayNumberToDate(DateToDayNumber(date), date);
}

int AlignDate(CalendarDate* date, DateUnit unit, int firstWeekday) {
  if (!date) return 1;
  switch (unit) {
    case DATE_UNIT_DAY:
      return NormalizeDate(date);
    case DATE_UNIT_WEEK: {
      const DayNumber n = DateToDayNumber(date);
      const int first = (firstWeekday % 7 + 7) % 7;
      const int back = (WeekdayOf(n) - first + 7) % 7;
      // The week of 1 January 1600 starts before the calendar does: stop at its first day.
      return DayNumberToDate(ClampDay(static_cast<int64_t>(n) - back), date);
    }
    case DATE_UNIT_MONTH:
      date->day = 0;
      return NormalizeDate(date);
    case DATE_UNIT_YEAR:
      date->day = 0;
      date->month = 0;
      return NormalizeDate(date);
    default:
      return 1;
  }
}

int AddToDate(CalendarDate* date, DateUnit unit, int16_t amount) {
  if (!date) return 1;
  switch (unit) {
    case DATE_UNIT_DAY:
      // Steps end on the first or last day, so the weekday stays that of the date shown.
      return DayNumberToDate(ClampDay(static_cast<int64_t>(DateToDayNumber(date)) + amount), date);
    case DATE_UNIT_WEEK:
      // The product is formed in 32 bits: a 16-bit product would turn long steps around.
      return DayNumberToDate(
          ClampDay(static_cast<int64_t>(DateToDayNumber(date)) + 7 * static_cast<int64_t>(amount)),
          date);
    case DATE_UNIT_MONTH: {
      // Months counted from year 0, held to January 1600 .. December 9999 so that a step
      // past either end stays on the end month instead of landing in a clamped year.
      const int32_t month = std::clamp<int32_t>(date->month, 0, 11);
      const int32_t index = std::clamp<int32_t>(ClampYear(date->year) * 12 + month + amount,
                                                kFirstMonthIndex, kLastMonthIndex);
      date->year = static_cast<int16_t>(index / 12);
      date->month = static_cast<int16_t>(index % 12);
      return NormalizeDate(date);
    }
    case DATE_UNIT_YEAR:
      date->year = ClampYear(ClampYear(date->year) + static_cast<int32_t>(amount));
      return NormalizeDate(date);
    default:
      return 1;
  }
}

int32_t DateDifference(CalendarDate from, CalendarDate to, DateUnit unit, int firstWeekday) {
  if (unit < DATE_UNIT_DAY || unit > DATE_UNIT_YEAR) return 0;
  AlignDate(&from, unit, firstWeekday);
  AlignDate(&to, unit, firstWeekday);
  const DayNumber a = DateToDayNumber(&from);
  const DayNumber b = DateToDayNumber(&to);
  switch (unit) {
    case DATE_UNIT_DAY: return b - a;
    case DATE_UNIT_WEEK: return (b - a) / 7;
    case DATE_UNIT_MONTH: return (to.year - from.year) * 12 + to.month - from.month;
    default: return to.year - from.year;
  }
}

int ReadLocalTime(std::tm* local) {
  if (!local) return 0;
  const std::time_t now = std::time(nullptr);
#if defined(_WIN32)
  return localtime_s(local, &now) == 0;
#else
  return localtime_r(&now, local) != nullptr;
#endif
}

DayNumber LocalTimeDayNumber(const std::tm& local) {
  CalendarDate date{};
  date.day = static_cast<int16_t>(local.tm_mday - 1);
  date.month = static_cast<int16_t>(local.tm_mon);
  date.year = ClampYear(local.tm_year + 1900);
  return DateToDayNumber(&date);
}

DayNumber TodayDayNumber() {
  std::tm local{};
  if (!ReadLocalTime(&local)) return FIRST_DAY_NUMBER;
  return LocalTimeDayNumber(local);
}
