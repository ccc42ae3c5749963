#pragma once
// Whether a recurring event occurs on a day: the day lies in the rule's range and the
// rule's month, day and week conditions all hold.
#include <cstdint>

#include "calendar/day_number.h"

// 1 when the recurring record occurs on day, else 0 (also 0 with
// MSG_INSUFFICIENT_MEMORY for a missing record).
int RecurrenceMatches(const uint8_t* record, DayNumber day);

// ---- many rules against one day ----------------------------------------------------
//
// A day query tests every recurring rule against the same day. The day is converted
// once (RuleDay) and every rule keeps the numbers of its first day (CompiledRule), so
// that a test is a few comparisons and remainders, with no date conversion. The
// answers are those of RecurrenceMatches for every rule and every day.

// The queried day with everything a rule looks at.
struct RuleDay {
  uint32_t day;         // as asked, compared unsigned with a rule's range
  int32_t clamped;      // held to the calendar, as the conversions hold it
  int32_t monthNumber;  // year * 12 + month
  int32_t weekStart;    // the Monday that starts its week (never before day 0)
  uint16_t weekOfMonthBit;  // bit (day of the month / 7)
  uint8_t dayOfMonth;   // 0-based
  uint8_t month;        // 0..11
  uint8_t weekday;      // 0 = Monday, of the day as asked
  uint8_t lastDay;      // 1 on the last day of its month
  uint8_t lastSeven;    // 1 in the last seven days of its month
};

// A rule's fields and the numbers of its first day.
struct CompiledRule {
  uint8_t source[13];  // the rule bytes it was made from
  uint32_t fromDay;
  uint32_t toDay;
  int32_t fromClamped;
  int32_t fromMonthNumber;
  int32_t fromWeekStart;
  uint16_t monthValue;
  uint8_t bits;
  uint8_t dayValue;
  uint8_t weekValue;
  uint8_t compiled;  // 0 in a zero-filled entry: nothing compiled yet
};

void PrepareRuleDay(DayNumber day, RuleDay* out);
// Takes the rule of a recurring record (which must not be null).
void CompileRule(const uint8_t* record, CompiledRule* out);
// Whether the rule was compiled from the record's rule as it is now (same rule bytes).
bool RuleIsCurrent(const CompiledRule& rule, const uint8_t* record);
// 1 when the rule occurs on the day, else 0.
int CompiledRuleMatches(const CompiledRule& rule, const RuleDay& day);
