#pragma once
// Times of iCalendar values as seconds on a wall clock counted from 1 January 1600,
// 00:00 (the book's day 0), and the machine's own clock: its offset from UTC at a
// moment comes through a function that tests replace.
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/day_number.h"

using IcsSeconds = int64_t;
constexpr int64_t kSecondsPerDay = 86400;

// The day of a wall-clock time, also before day 0 (rounding down).
constexpr DayNumber IcsDayOf(IcsSeconds s) {
  return static_cast<DayNumber>(s >= 0 ? s / kSecondsPerDay : -((-s + kSecondsPerDay - 1) / kSecondsPerDay));
}
constexpr int IcsSecondOfDay(IcsSeconds s) {
  return static_cast<int>(s - static_cast<int64_t>(IcsDayOf(s)) * kSecondsPerDay);
}
constexpr IcsSeconds IcsAt(DayNumber day, int secondOfDay) {
  return static_cast<int64_t>(day) * kSecondsPerDay + secondOfDay;
}

// Day number of a proleptic Gregorian date (month 1-12, day 1-31) counted from
// 1 January 1600, for any year from 0 to 9999 (negative before 1600).
DayNumber IcsCivilDay(int year, int month, int day);
// The year, month (1-12) and day (1-31) of a day number of any sign.
void IcsCivilDate(DayNumber n, int& year, int& month, int& day);
// "YYYY-MM-DD": a day as the import's messages name it.
std::string IcsDayText(DayNumber day);

// A DATE or DATE-TIME value.
struct IcsTime {
  IcsSeconds wall = 0;    // on the clock the value names (UTC when utc is set)
  bool dateOnly = false;  // a DATE: no time of day
  bool utc = false;       // ends in "Z"
};
// "YYYYMMDD" or "YYYYMMDDTHHMMSS" with an optional "Z"; a second of 60 is read as 59.
// 1, or 0 for anything else (also a date that does not exist).
int ParseIcsTime(std::string_view text, IcsTime& out);
// "+HHMM", "-HHMM" or with seconds "+HHMMSS": seconds east of UTC. 1 or 0.
int ParseUtcOffset(std::string_view text, int32_t& seconds);
// "20240131T093000" (floating) or with "Z" (utc), "20240131" for dateOnly.
std::string FormatIcsTime(IcsSeconds wall, bool dateOnly, bool utc);

// The machine's offset from UTC (seconds east) at a UTC moment.
using LocalOffsetFunction = int32_t (*)(IcsSeconds utc);
// Installs the function the conversions use; nullptr restores the system's clock.
void SetLocalOffsetFunction(LocalOffsetFunction function);
int32_t LocalOffsetAt(IcsSeconds utc);
IcsSeconds UtcToLocal(IcsSeconds utc);
// The UTC moment of a local wall-clock time (in a gap of a clock change the time
// after it; in an overlap the earlier moment).
IcsSeconds LocalToUtc(IcsSeconds local);
// The current UTC time.
IcsSeconds IcsNowUtc();
