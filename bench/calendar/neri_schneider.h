#pragma once
// The peer of the calendar conversions: the Gregorian algorithms of Neri and Schneider,
// "Euclidean affine functions and their application to calendar algorithms" (2021), in
// their 32-bit form for signed day counts from 1 January 1970 (rata die), with the shift
// of 82 400-year cycles that makes every count of the int32 range positive. The program's
// day numbers start on 1 January 1600, 135140 days earlier; the weekday is the plain
// remainder, so that the peer fills the same four fields.
#include <cstdint>

#include "calendar/day_number.h"

namespace neri_schneider {

constexpr uint32_t kShift = 82;
constexpr uint32_t kDayShift = 719468 + 146097 * kShift;
constexpr uint32_t kYearShift = 400 * kShift;
constexpr int32_t kDayZeroRataDie = -135140;

struct Ymd {
  int32_t year;
  uint32_t month;  // 1..12
  uint32_t day;    // 1..31
};

inline Ymd ToDate(int32_t rataDie) {
  const uint32_t n = static_cast<uint32_t>(rataDie) + kDayShift;
  const uint32_t n1 = 4 * n + 3;
  const uint32_t c = n1 / 146097;
  const uint32_t nc = n1 % 146097 / 4;
  const uint32_t n2 = 4 * nc + 3;
  const uint64_t p2 = uint64_t{2939745} * n2;
  const uint32_t z = static_cast<uint32_t>(p2 >> 32);
  const uint32_t ny = static_cast<uint32_t>(p2) / 2939745 / 4;
  const uint32_t y = 100 * c + z;
  const uint32_t n3 = 2141 * ny + 197913;
  const uint32_t m = n3 >> 16;
  const uint32_t d = (n3 & 65535) / 2141;
  const uint32_t j = ny >= 306;
  return Ymd{static_cast<int32_t>(y - kYearShift + j), j ? m - 12 : m, d + 1};
}

inline int32_t ToRataDie(int32_t year, uint32_t month, uint32_t day) {
  const uint32_t j = month <= 2;
  const uint32_t y = static_cast<uint32_t>(year) + kYearShift - j;
  const uint32_t m = j ? month + 12 : month;
  const uint32_t d = day - 1;
  const uint32_t c = y / 100;
  const uint32_t ys = 1461 * y / 4 - c + c / 4;
  const uint32_t ms = (979 * m - 2919) / 32;
  return static_cast<int32_t>(ys + ms + d - kDayShift);
}

// The same record the program fills, for a day number inside the calendar.
inline CalendarDate DayNumberToDate(DayNumber n) {
  const Ymd ymd = ToDate(n + kDayZeroRataDie);
  return CalendarDate{static_cast<int16_t>(ymd.day - 1), static_cast<int16_t>(ymd.month - 1),
                      static_cast<int16_t>(ymd.year),
                      static_cast<int16_t>((static_cast<uint32_t>(n) + 5) % 7)};
}

inline DayNumber DateToDayNumber(const CalendarDate& d) {
  return ToRataDie(d.year, static_cast<uint32_t>(d.month) + 1, static_cast<uint32_t>(d.day) + 1) -
         kDayZeroRataDie;
}

}  // namespace neri_schneider
