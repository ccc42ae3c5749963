// Matching a recurring rule to a day. Interval counts are taken from the rule's first
// day with weeks starting on Monday, as absolute values.
#include "events/recurrence.h"

#include <cstdlib>

#include "events/event_record.h"
#include "shell/pending_message.h"

namespace {

constexpr int kMondayFirst = 0;

bool IsMultiple(int32_t count, int value) { return std::abs(count) % (value + 1) == 0; }

int MonthCondition(const uint8_t* r, const CalendarDate& start, const CalendarDate& date) {
  uint8_t bits = RuleBits(r);
  uint16_t value = RuleMonthValue(r);
  if (bits & RB_EVERY_MONTHS) {
    return value == 0 ||
           IsMultiple(DateDifference(start, date, DATE_UNIT_MONTH, kMondayFirst), value);
  }
  if (bits & RB_MONTHS) return (value >> date.month) & 1;
  return 0;
}

int WeekCondition(const uint8_t* r, const CalendarDate& start, const CalendarDate& date) {
  uint8_t value = RuleWeekValue(r);
  if (RuleBits(r) & RB_EVERY_WEEKS) {
    return value == 0 ||
           IsMultiple(DateDifference(start, date, DATE_UNIT_WEEK, kMondayFirst), value);
  }
  if ((value >> (date.day / 7)) & 1) return 1;
  return (value & 0x10) && date.day >= DaysInMonth(date.month, date.year) - 7;
}

}  // namespace

int RecurrenceMatches(const uint8_t* r, DayNumber day) {
  if (r == nullptr) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  auto d = static_cast<uint32_t>(day);
  if (d < static_cast<uint32_t>(RuleFromDay(r)) || d > static_cast<uint32_t>(RuleToDay(r)))
    return 0;
  CalendarDate date{};
  CalendarDate start{};
  DayNumberToDate(day, &date);
  DayNumberToDate(RuleFromDay(r), &start);

  if (!MonthCondition(r, start, date)) return 0;

  uint8_t bits = RuleBits(r);
  uint8_t value = RuleDayValue(r);
  if (bits & RB_EVERY_DAYS) {
    return value == 0 ||
           IsMultiple(DateDifference(start, date, DATE_UNIT_DAY, kMondayFirst), value);
  }
  if (bits & RB_DAY_OF_MONTH) {
    bool last = date.day == DaysInMonth(date.month, date.year) - 1;
    return (value == RB_DAY_LAST && last) || value == date.day;
  }
  if (date.weekday < 0 || date.weekday > 6 || !((value >> date.weekday) & 1)) return 0;
  return WeekCondition(r, start, date);
}
