/*
 * Turns a date into a day number and back by stepping through 400-year blocks, centuries, years
 * and months. Day and month count from 0, so day number 0 is 1 January 1600 and a stored day of 30
 * is the 31st. Normalize goes both ways to clamp a date and fill in its weekday; AlignDate and
 * AddToDate shift a date first and rely on the same clamping afterwards.
 */
#pragma once
// The calendar conversions written as plain loops over centuries, years and months: the
// slow, obviously right version that the fast arithmetic is checked and timed against.
#include <cstdint>

#include "calendar/day_number.h"

namespace reference {

inline int MonthLength(int month, int year) {
  return MonthLengthTable[2 * month + IsLeapYear(static_cast<int16_t>(year))];
}

inline int32_t CenturyLength(int32_t start) { return start % 400 == 0 ? 36525 : 36524; }

inline int32_t DateToDayNumber(const CalendarDate& input) {
  CalendarDate d = input;
  if (d.day < 0) d.day = 0;
  if (d.month < 0) d.month = 0;
  if (d.month > 11) d.month = 11;
  if (d.year < 1600) d.year = 1600;
  if (d.year > 9999) d.year = 9999;
  const int last = MonthLength(d.month, d.year);
  if (d.day >= last - 1) d.day = static_cast<int16_t>(last - 1);

  int32_t n = d.day;
  for (int m = 0; m < d.month; ++m) n += MonthLength(m, d.year);
  const int32_t q = (d.year - 1600) / 400;
  n += q * 146097;
  int32_t c = 1600 + 400 * q;
  while (c + 100 <= d.year) {
    n += CenturyLength(c);
    c += 100;
  }
  for (int32_t y = c; y < d.year; ++y) n += IsLeapYear(static_cast<int16_t>(y)) ? 366 : 365;
  return n;
}

// The weekday rule as first written: (N - 2) mod 7 from day 2 on, N + 5 below.
inline CalendarDate DayNumberToDate(int32_t input) {
  int32_t n = input;
  if (n < 0) n = 0;
  // 3068036 is 31 December 9999: 21 blocks of 146097 days, less one because counting starts at 0.
  if (n > 3068036) n = 3068036;
  const int32_t q = n / 146097;
  int32_t year = 1600 + 400 * q;
  n -= 146097 * q;
  while (n >= CenturyLength(year)) {
    n -= CenturyLength(year);
    year += 100;
  }
  while (n >= (IsLeapYear(static_cast<int16_t>(year)) ? 366 : 365)) {
    n -= IsLeapYear(static_cast<int16_t>(year)) ? 366 : 365;
    ++year;
  }
  int month = 0;
  while (n >= MonthLength(month, year)) {
    n -= MonthLength(month, year);
    ++month;
  }
  CalendarDate d{};
  d.day = static_cast<int16_t>(n);
  d.month = static_cast<int16_t>(month);
  d.year = static_cast<int16_t>(year);
  // Taken from input because n holds just the day of the month by now; days 0 and 1 give 5 and 6,
  // day 2 gives 0.
  d.weekday = static_cast<int16_t>(input >= 2 ? (input - 2) % 7 : input + 5);
  return d;
}

inline CalendarDate Normalize(const CalendarDate& d) { return DayNumberToDate(DateToDayNumber(d)); }

inline CalendarDate AlignDate(CalendarDate d, int unit, int first) {
  switch (unit) {
    case 0: return Normalize(d);
    case 1: {
      const int32_t n = DateToDayNumber(d);
      const int w = DayNumberToDate(n).weekday;
      // Days since the latest weekday numbered first: with first 6 and w 2, (1 + 2) % 7 = 3 days
      // back.
      const int back = ((7 - first) % 7 + w) % 7;
      return DayNumberToDate(n - back);
    }
    case 2: d.day = 0; return Normalize(d);
    case 3: d.day = 0; d.month = 0; return Normalize(d);
    default: return d;
  }
}

// The week step forms 7 x amount in 16 bits, as first written.
inline CalendarDate AddToDate(CalendarDate d, int unit, int16_t amount) {
  switch (unit) {
    case 0: return DayNumberToDate(DateToDayNumber(d) + amount);
    case 1: return DayNumberToDate(DateToDayNumber(d) + static_cast<int16_t>(7 * amount));
    case 2: {
      // One running month count lets the year carry. Normalize then cuts a day the new month
      // lacks: 31 January 2024 plus 1 gives 29 February.
      const int32_t t = d.year * 12 + d.month + amount;
      d.year = static_cast<int16_t>(t / 12);
      d.month = static_cast<int16_t>(t % 12);
      return Normalize(d);
    }
    case 3: d.year = static_cast<int16_t>(d.year + amount); return Normalize(d);
    default: return d;
  }
}

}  // namespace reference
