#pragma once
// The dates the event benchmarks work over: a day from its year, month (1-12) and day
// of the month (from 1), and the year 2024 their files and rules are made for.
#include "calendar/day_number.h"

inline DayNumber Day(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

inline const DayNumber kYearStart = Day(2024, 1, 1);
inline const DayNumber kYearEnd = Day(2024, 12, 31);
