#pragma once
// Julian days of calendar dates and clock times, for writing the tables of cases.
#include "almanac/astro_time.h"
#include "calendar/day_number.h"

inline DayNumber DayOf(int year, int month, int day) {
  CalendarDate d{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1),
                 static_cast<int16_t>(year), 0};
  return DateToDayNumber(&d);
}

inline double JulianDayOf(int year, int month, int day, int hour, int minute, int second = 0) {
  return JulianDayOfDay(DayOf(year, month, day)) + (hour * 3600 + minute * 60 + second) / 86400.0;
}
