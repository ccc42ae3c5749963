#pragma once
// Recurrence rules of iCalendar files (RRULE) at the grain of days: reading one,
// listing the days it selects, and the two translations between it and the book's
// 13-byte rule where one says exactly what the other does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_number.h"
#include "ical/ics_time.h"

enum class IcsFrequency { kDaily, kWeekly, kMonthly, kYearly, kOther };

struct IcsWeekday {
  int ordinal = 0;  // 0: every such weekday of the period; 1..53 or -1..-53 otherwise
  int weekday = 0;  // 0 = Monday .. 6 = Sunday
};

struct IcsRule {
  IcsFrequency frequency = IcsFrequency::kOther;
  int interval = 1;
  int count = 0;  // 0: no COUNT
  std::optional<IcsTime> until;
  std::vector<IcsWeekday> byDay;
  std::vector<int> byMonthDay;
  uint16_t byMonth = 0;  // bit m for month m + 1
  std::vector<int> bySetPos;
  std::vector<int> byHour, byMinute, bySecond;
  int weekStart = 0;
  // Why the days of the rule cannot be listed ("" when they can): a frequency below a
  // day, BYWEEKNO, BYYEARDAY, an unknown part.
  std::string unsupported;
};

// Reads an RRULE value. 1, or 0 with the problem in error when it breaks the syntax
// (no FREQ, a bad number, a bad date, COUNT with UNTIL).
int ParseIcsRule(std::string_view value, IcsRule& rule, std::string& error);
// "" when the days of the rule can be listed for an event starting at that second of
// the day; else the reason (BYHOUR and its kind may only repeat the start's own time).
std::string IcsRuleLimits(const IcsRule& rule, int startSecondOfDay);

// The days the rule selects for an event starting at start (a wall-clock time), in
// ascending order, from lo to hi: the start itself always first, then the days the
// rule selects after it, up to untilWall (on the same clock as start) and the rule's
// COUNT (counted from the start). The rule must be followable (IcsRuleLimits "").
void ExpandIcsRule(const IcsRule& rule, IcsSeconds start, std::optional<IcsSeconds> untilWall,
                   DayNumber lo, DayNumber hi, std::vector<DayNumber>& days);

// The RRULE value (without "RRULE:") that selects exactly the days of the book's rule
// of the recurring record, for an event at secondOfDay whose DTSTART is the rule's
// first occurrence; "" when no single RRULE does.
std::string BookRuleToIcs(const uint8_t* record, int secondOfDay);
// Writes into the rule fields of record the book's rule that selects what the rule
// selects for an event starting on startDay, running to toDay. 1, or 0 when the rule
// has no such form (record unchanged then).
int IcsRuleToBook(const IcsRule& rule, DayNumber startDay, DayNumber toDay, uint8_t* record);

// Weekday of a day number of any sign, 0 = Monday.
constexpr int IcsWeekdayOf(DayNumber n) { return static_cast<int>(((n % 7) + 7 + 5) % 7); }
