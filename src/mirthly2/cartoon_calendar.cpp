/*
 * Works out which picture belongs to a date, and under which profile keys its data file may be
 * listed. Mondays follow a weekly series counted through the year, other days a monthly series
 * that skips Mondays, so a step onto or off a Monday can change the file. Months and days count
 * from 0 throughout. The functions keep no state; the caller passes in the date shown last.
 */
#include "mirthly2/cartoon_calendar.h"

#include <cstdio>
#include <cstring>

namespace mirthly {

namespace {

// YYYYMMDD with month and day from 0, as the content end is written.
std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

// Going to a day number and back fills in the weekday, so callers may leave that field at 0.
CalendarDate WithWeekday(CalendarDate date) {
  DayNumberToDate(DateToDayNumber(&date), &date);
  return date;
}

}  // namespace

char ClassLetter(int displayClass) {
  switch (displayClass) {
    case 1: return 'e';
    case 3: return 'x';
    default: return 'v';
  }
}

bool InContentWindow(const CalendarDate& date, const char* end) {
  if (!end) return false;
  std::string limit = end;
  if (limit.size() == 6) limit += "00";
  if (limit.size() != 8) return false;
  const std::string text = DateText(date.year, date.month, date.day);
  const std::string nextYear = DateText(date.year + 1, date.month, date.day);
  // The texts have fixed width, so comparing them compares dates. With the end 19930700, 31 July
  // 1993 is 19930630 and lies below it, while 1 August gives 19930700 and is out.
  return text < limit && nextYear >= limit;
}

bool IsMonday(const CalendarDate& date) { return WithWeekday(date).weekday == 0; }

int32_t CartoonIndex(const CalendarDate& date) {
  const CalendarDate full = WithWeekday(date);
  if (full.weekday == 0) {
    const CalendarDate newYear{0, 0, date.year, 0};
    return (DateToDayNumber(&full) - DateToDayNumber(&newYear)) / 7;
  }
  // The 1st's weekday tells how many Mondays lie on or before the day.
  const CalendarDate first = WithWeekday(CalendarDate{0, date.month, date.year, 0});
  // If the 1st is a Wednesday (weekday 2), this gives 5, the 6th of the month.
  const int firstMonday = (7 - first.weekday) % 7;  // day of the month from 0
  const int mondays = full.day < firstMonday ? 0 : (full.day - firstMonday) / 7 + 1;
  // In that month the 8th has day 7, one Monday lies before it, and the index is 6.
  return full.day - mondays;
}

bool MustChooseFile(const ShownDate& shown, const CalendarDate& next, bool fileOpen) {
  if (!fileOpen || shown.month != next.month || shown.year != next.year) return true;
  if (shown.day == next.day) return false;
  // With nothing shown yet the month is -1, so a real date has already returned above and day -1
  // is never converted.
  const CalendarDate before{shown.day, shown.month, shown.year, 0};
  return IsMonday(before) || IsMonday(next);
}

KeyList DataFileKeys(const CalendarDate& date, int displayClass, const char* weeklyStem,
                     const char* monthName) {
  KeyList list;
  const char letter = ClassLetter(displayClass);
  const auto add = [&list](std::string key) { list.keys[list.count++] = std::move(key); };
  if (IsMonday(date) && weeklyStem) {
    add(std::string(weeklyStem) + letter);
    // Class 3 also tries the "v" key, after its own; two stems with two letters each fill at most
    // the four slots.
    if (displayClass == 3) add(std::string(weeklyStem) + 'v');
  }
  if (monthName) {
    const std::string stem = monthName + std::to_string(date.year);
    add(stem + letter);
    if (displayClass == 3) add(stem + 'v');
  }
  return list;
}

std::string ResolveDataPath(const std::string& value, const std::string& profilePath) {
  const bool absolute = (value.size() >= 2 && value[1] == ':') ||
                        (!value.empty() && (value[0] == '\\' || value[0] == '/'));
  if (absolute || value.empty()) return value;
  const size_t slash = profilePath.find_last_of("\\/");
  if (slash == std::string::npos) return value;
  return profilePath.substr(0, slash + 1) + value;
}

}  // namespace mirthly
