/*
 * Converts between calendar text, civil dates and seconds counted from 1 January 1600, and moves
 * such seconds between UTC and local time. The parsers check digits and ranges first, then turn
 * the date into a day number and add the second of the day; formatting runs the same path
 * backwards. The local conversions go through one replaceable function pointer, shared by the
 * whole process, so installing another function changes the results of later calls. Parsers report
 * failure by returning 0.
 */
#include "ical/ics_time.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

int32_t SystemOffset(IcsSeconds utc);
LocalOffsetFunction offsetFunction = SystemOffset;

// Days from 1600-01-01 to 1970-01-01, where time_t counts from.
const DayNumber kUnixEpochDay = IcsCivilDay(1970, 1, 1);

int32_t SystemOffset(IcsSeconds utc) {
  // The C library's time zone knows 1970 to 3000 everywhere; outside that the offset
  // of the nearest year it knows is taken.
  int64_t t = utc - static_cast<int64_t>(kUnixEpochDay) * kSecondsPerDay;
  if (t < 0) t = 0;
  // This is the last second of the year 2999 in UTC.
  if (t > 32503679999LL) t = 32503679999LL;
  std::time_t value = static_cast<std::time_t>(t);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &value) != 0) return 0;
#else
  if (localtime_r(&value, &local) == nullptr) return 0;
#endif
  // The local fields are read back as if they were UTC, so the difference from the moment asked
  // about is the offset. With a zone one hour east, 00:00 UTC reads as 01:00 and gives 3600. The
  // subtraction uses the clamped t, not utc, or the clamping distance would end up in the offset.
  const IcsSeconds wall = IcsAt(IcsCivilDay(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                                local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return static_cast<int32_t>(wall - (t + static_cast<int64_t>(kUnixEpochDay) * kSecondsPerDay));
}

// Empty text passes, so callers check the length themselves.
bool Digits(std::string_view text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Expects digits only; the callers pass at most four, so the int cannot overflow.
int Number(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

int MonthLength(int year, int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLengths[month - 1];
}

}  // namespace

DayNumber IcsCivilDay(int year, int month, int day) {
  // Days from 0000-03-01 (years start in March so the leap day ends them).
  const int y = month <= 2 ? year - 1 : year;
  // Division truncates towards zero, so a negative y is shifted by 399 first to round down; yoe
  // then stays within 0 to 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  // The fraction gives the days before a month counted from March: April has mp 1, and 155 / 5 is
  // 31, the length of March.
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t fromMarch0 = static_cast<int64_t>(era) * 146097 + doe;
  // 1600-01-01 is day 584328 of that count.
  return static_cast<DayNumber>(fromMarch0 - 584328);
}

void IcsCivilDate(DayNumber n, int& year, int& month, int& day) {
  const int64_t z = static_cast<int64_t>(n) + 584328;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Taking out the leap days first makes a plain division by 365 land on the right year. On the
  // last day of a 400-year cycle, doe 146096 becomes 146096 - 100 + 4 - 1 = 145999, which gives
  // year 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, so they get one year back.
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::string IcsDayText(DayNumber day) {
  int y, m, d;
  IcsCivilDate(day, y, m, d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

int ParseIcsTime(std::string_view text, IcsTime& out) {
  if (text.size() < 8 || !Digits(text.substr(0, 8))) return 0;
  const int year = Number(text.substr(0, 4)), month = Number(text.substr(4, 2)), day = Number(text.substr(6, 2));
  // The month is tested before MonthLength runs, because that function indexes its table with
  // month - 1.
  if (month < 1 || month > 12 || day < 1 || day > MonthLength(year, month)) return 0;
  // From here on out has been overwritten, even if the time part is refused below, so it means
  // something only when 1 is returned.
  out = IcsTime{};
  const DayNumber n = IcsCivilDay(year, month, day);
  if (text.size() == 8) {
    out.wall = IcsAt(n, 0);
    out.dateOnly = true;
    return 1;
  }
  if (text[8] != 'T' || (text.size() != 15 && text.size() != 16) || !Digits(text.substr(9, 6))) return 0;
  if (text.size() == 16) {
    if (text[15] != 'Z' && text[15] != 'z') return 0;
    out.utc = true;
  }
  const int hour = Number(text.substr(9, 2)), minute = Number(text.substr(11, 2));
  int second = Number(text.substr(13, 2));
  if (hour > 23 || minute > 59 || second > 60) return 0;
  // Folding a leap second into 59 keeps the value inside its own minute and day.
  if (second == 60) second = 59;
  out.wall = IcsAt(n, hour * 3600 + minute * 60 + second);
  return 1;
}

int ParseUtcOffset(std::string_view text, int32_t& seconds) {
  if ((text.size() != 5 && text.size() != 7) || (text[0] != '+' && text[0] != '-') || !Digits(text.substr(1)))
    return 0;
  const int hours = Number(text.substr(1, 2)), minutes = Number(text.substr(3, 2));
  const int secs = text.size() == 7 ? Number(text.substr(5, 2)) : 0;
  if (hours > 23 || minutes > 59 || secs > 59) return 0;
  // "-0530" gives -(5 * 3600 + 30 * 60) = -19800.
  seconds = (hours * 3600 + minutes * 60 + secs) * (text[0] == '-' ? -1 : 1);
  return 1;
}

std::string FormatIcsTime(IcsSeconds wall, bool dateOnly, bool utc) {
  char out[40];
  int year, month, day;
  IcsCivilDate(IcsDayOf(wall), year, month, day);
  const int s = IcsSecondOfDay(wall);
  if (dateOnly) {
    std::snprintf(out, sizeof out, "%04d%02d%02d", year, month, day);
  } else {
    std::snprintf(out, sizeof out, "%04d%02d%02dT%02d%02d%02d%s", year, month, day, s / 3600, s / 60 % 60, s % 60,
                  utc ? "Z" : "");
  }
  return out;
}

void SetLocalOffsetFunction(LocalOffsetFunction function) {
  offsetFunction = function ? function : SystemOffset;
}

int32_t LocalOffsetAt(IcsSeconds utc) { return offsetFunction(utc); }

IcsSeconds UtcToLocal(IcsSeconds utc) { return utc + offsetFunction(utc); }

IcsSeconds LocalToUtc(IcsSeconds local) {
  // Try the offsets in force a day before and a day after; the first that gives back
  // the same wall clock wins (the earlier moment in an overlap). In a gap neither does:
  // the time is read with the offset before the change, which lands after it.
  const int32_t before = offsetFunction(local - kSecondsPerDay);
  const int32_t after = offsetFunction(local + kSecondsPerDay);
  if (UtcToLocal(local - before) == local) return local - before;
  if (UtcToLocal(local - after) == local) return local - after;
  // If the offset goes from 3600 to 7200 at 01:00 UTC, local 02:30 does not exist. Read with 3600
  // it becomes 01:30 UTC, which the local clock shows as 03:30.
  return local - before;
}

IcsSeconds IcsNowUtc() {
  return static_cast<int64_t>(std::time(nullptr)) + static_cast<int64_t>(kUnixEpochDay) * kSecondsPerDay;
}
