// Matching a recurring rule to a day. Interval counts are taken from the rule's first
// day with weeks starting on Monday, as absolute values.
#include "events/recurrence.h"

#include <cstdlib>
#include <cstring>

#include "events/event_record.h"
#include "base/pending_message.h"

namespace {

constexpr int kMondayFirst = 0;

// The stored value is the interval minus one: value 1 accepts counts 0, 2 and 4, value 2 accepts
// 0, 3 and 6.
bool IsMultiple(int32_t count, int value) { return std::abs(count) % (value + 1) == 0; }

// The month value is an interval minus one in one mode and a mask of 0-based months in the other;
// the interval wins if both bits are set, and with neither no month matches.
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
  // Days are 0-based, so day 16 gives 16 / 7 = 2 and tests bit 2; days 28 to 30 reach bit 4.
  if ((value >> (date.day / 7)) & 1) return 1;
  // Bit 4 also selects the last seven days: 0-based 23 to 29 in a 30-day month.
  return (value & 0x10) && date.day >= DaysInMonth(date.month, date.year) - 7;
}

}  // namespace

int RecurrenceMatches(const uint8_t* r, DayNumber day) {
  if (r == nullptr) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  // Both bounds are inclusive, and a range whose end precedes its start matches nothing.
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
  // The day modes are tried in a fixed order, and the first two return without consulting the week
  // rule.
  if (bits & RB_EVERY_DAYS) {
    return value == 0 ||
           IsMultiple(DateDifference(start, date, DATE_UNIT_DAY, kMondayFirst), value);
  }
  if (bits & RB_DAY_OF_MONTH) {
    bool last = date.day == DaysInMonth(date.month, date.year) - 1;
    // 31 can't collide with a real day, since 0-based days end at 30.
    return (value == RB_DAY_LAST && last) || value == date.day;
  }
  // Here the day value is a weekday mask; the range test must precede the shift, because a
  // negative shift count is undefined.
  if (date.weekday < 0 || date.weekday > 6 || !((value >> date.weekday) & 1)) return 0;
  return WeekCondition(r, start, date);
}

namespace {

// The Monday that starts the week of a day inside the calendar; the first week of the
// calendar starts on its first day.
int32_t WeekStart(int32_t clamped) {
  // Day 10 gives 15 % 7 = 1, so its week starts on day 9.
  const int32_t back = (clamped + 5) % 7;  // 0 on a Monday
  return clamped - back < FIRST_DAY_NUMBER ? FIRST_DAY_NUMBER : clamped - back;
}

int32_t Clamp(DayNumber day) {
  return day < FIRST_DAY_NUMBER ? FIRST_DAY_NUMBER : (day > LAST_DAY_NUMBER ? LAST_DAY_NUMBER : day);
}

// |count| is a multiple of value + 1.
bool EveryNth(int32_t count, uint32_t value) {
  return static_cast<uint32_t>(count < 0 ? -count : count) % (value + 1) == 0;
}

}  // namespace

void PrepareRuleDay(DayNumber day, RuleDay* out) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  const int length = DaysInMonth(date.month, date.year);
  out->day = static_cast<uint32_t>(day);
  out->clamped = Clamp(day);
  // Subtracting two such numbers counts months across years: December to the next February is 2.
  out->monthNumber = date.year * 12 + date.month;
  out->weekStart = WeekStart(out->clamped);
  out->weekOfMonthBit = static_cast<uint16_t>(1u << (date.day / 7));
  out->dayOfMonth = static_cast<uint8_t>(date.day);
  out->month = static_cast<uint8_t>(date.month);
  out->weekday = static_cast<uint8_t>(date.weekday);
  out->lastDay = date.day == length - 1 ? 1 : 0;
  out->lastSeven = date.day >= length - 7 ? 1 : 0;
}

void CompileRule(const uint8_t* record, CompiledRule* out) {
  // Keeps the raw rule bytes so that RuleIsCurrent notices a later edit; changes to time or text
  // leave the compiled rule valid.
  std::memcpy(out->source, record + REC_FROM_DAY, sizeof out->source);
  const DayNumber from = RuleFromDay(record);
  CalendarDate start{};
  DayNumberToDate(from, &start);
  out->fromDay = static_cast<uint32_t>(from);
  out->toDay = static_cast<uint32_t>(RuleToDay(record));
  out->fromClamped = Clamp(from);
  out->fromMonthNumber = start.year * 12 + start.month;
  out->fromWeekStart = WeekStart(out->fromClamped);
  out->monthValue = RuleMonthValue(record);
  out->bits = RuleBits(record);
  out->dayValue = RuleDayValue(record);
  out->weekValue = RuleWeekValue(record);
  out->compiled = 1;
}

bool RuleIsCurrent(const CompiledRule& rule, const uint8_t* record) {
  // The compiled flag is tested first, since a zero-filled entry would otherwise equal a rule of
  // all zero bytes.
  return rule.compiled && std::memcmp(rule.source, record + REC_FROM_DAY, sizeof rule.source) == 0;
}

// Applies the tests in the same order as RecurrenceMatches, so a change to either function must be
// made in both.
int CompiledRuleMatches(const CompiledRule& r, const RuleDay& d) {
  if (d.day < r.fromDay || d.day > r.toDay) return 0;
  if (r.bits & RB_EVERY_MONTHS) {
    if (r.monthValue != 0 && !EveryNth(d.monthNumber - r.fromMonthNumber, r.monthValue)) return 0;
  } else if (!(r.bits & RB_MONTHS) || !((r.monthValue >> d.month) & 1)) {
    return 0;
  }
  if (r.bits & RB_EVERY_DAYS) return r.dayValue == 0 || EveryNth(d.clamped - r.fromClamped, r.dayValue);
  if (r.bits & RB_DAY_OF_MONTH) return (r.dayValue == RB_DAY_LAST && d.lastDay) || r.dayValue == d.dayOfMonth;
  if (!((r.dayValue >> d.weekday) & 1)) return 0;
  // From day 4 (week start 2) to day 18 (week start 16) is 14 / 7 = 2 weeks, which week value 1
  // accepts; day 11 gives 1 and fails.
  if (r.bits & RB_EVERY_WEEKS)
    return r.weekValue == 0 || EveryNth((d.weekStart - r.fromWeekStart) / 7, r.weekValue);
  return (r.weekValue & d.weekOfMonthBit) || ((r.weekValue & 0x10) && d.lastSeven);
}
