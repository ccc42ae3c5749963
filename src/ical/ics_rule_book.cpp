// The translations between the book's 13-byte rule and an RRULE, in the forms where
// both select the same days.
#include <string>

#include "events/event_record.h"
#include "ical/ics_rule.h"

namespace {

constexpr const char* kDayNames[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// Bit m stands for month m + 1, so 0x801 becomes "1,12".
std::string MonthList(uint16_t mask) {
  std::string out;
  for (int m = 0; m < 12; ++m)
    if ((mask >> m) & 1) out += (out.empty() ? "" : ",") + std::to_string(m + 1);
  return out;
}

// An interval of 1 is left out, being what an RRULE means without the part.
std::string Interval(uint32_t n) { return n > 1 ? ";INTERVAL=" + std::to_string(n) : ""; }

// The ordinal is put before each weekday: mask 0x05 with "2" gives "2MO,2WE", and with "" it gives
// "MO,WE".
std::string Weekdays(uint8_t mask, const char* ordinal) {
  std::string out;
  for (int w = 0; w < 7; ++w)
    if ((mask >> w) & 1) out += (out.empty() ? "" : ",") + std::string(ordinal) + kDayNames[w];
  return out;
}

}  // namespace

std::string BookRuleToIcs(const uint8_t* r, int secondOfDay) {
  const uint8_t bits = RuleBits(r);
  const uint8_t dayValue = RuleDayValue(r), weekValue = RuleWeekValue(r);
  const uint16_t monthValue = RuleMonthValue(r);
  // The month condition: every k months, or a set of months.
  const bool everyMonths = (bits & RB_EVERY_MONTHS) != 0;
  // Steps are stored less one, here and for days and weeks below, so a stored 0 means every month.
  const uint32_t months = everyMonths ? monthValue + 1u : 1;
  const std::string byMonth = everyMonths ? "" : ";BYMONTH=" + MonthList(monthValue & 0xFFF);
  if (!everyMonths && !(bits & RB_MONTHS)) return "";
  std::string out;
  if (bits & RB_EVERY_DAYS) {
    const uint32_t days = dayValue + 1u;
    // An RRULE has a single INTERVAL, so a step of days and a step of months cannot both exceed 1.
    // Every day of every kth month is written as a monthly rule naming all seven weekdays.
    if (months == 1) out = "FREQ=DAILY" + Interval(days) + byMonth;
    else if (days == 1) out = "FREQ=MONTHLY" + Interval(months) + ";BYDAY=" + Weekdays(0x7F, "");
    else return "";
  } else if (bits & RB_DAY_OF_MONTH) {
    if (dayValue > RB_DAY_LAST) return "";
    // Stored days count from 0. The last day of the month becomes -1, which fits months of any
    // length.
    const int monthDay = dayValue == RB_DAY_LAST ? -1 : dayValue + 1;
    out = "FREQ=MONTHLY" + Interval(months) + ";BYMONTHDAY=" + std::to_string(monthDay) + byMonth;
  } else {
    const uint8_t weekdays = dayValue & 0x7F;
    if (weekdays == 0) return "";
    if (bits & RB_EVERY_WEEKS) {
      const uint32_t weeks = weekValue + 1u;
      // WKST is written out because the start of the week decides which weekdays fall together
      // once the interval skips weeks.
      if (months == 1) out = "FREQ=WEEKLY" + Interval(weeks) + ";WKST=MO;BYDAY=" + Weekdays(weekdays, "") + byMonth;
      else if (weeks == 1) out = "FREQ=MONTHLY" + Interval(months) + ";BYDAY=" + Weekdays(weekdays, "");
      else return "";
    } else {
      static constexpr const char* kOrdinals[5] = {"1", "2", "3", "4", "-1"};
      std::string list;
      // Bits 0 to 3 are the first to fourth week and bit 4 is the last: weekValue 0x12 with
      // Tuesday gives "2TU,-1TU".
      for (int b = 0; b < 5; ++b)
        if ((weekValue >> b) & 1) list += (list.empty() ? "" : ",") + Weekdays(weekdays, kOrdinals[b]);
      if (list.empty()) return "";
      out = "FREQ=MONTHLY" + Interval(months) + ";BYDAY=" + list + byMonth;
    }
  }
  // Seen as unsigned, a negative last day is a huge number and, like LAST_DAY_NUMBER itself,
  // yields no UNTIL.
  const auto toDay = static_cast<uint32_t>(RuleToDay(r));
  if (toDay < static_cast<uint32_t>(LAST_DAY_NUMBER)) {
    // UNTIL is inclusive, so it carries the event's own time of day; midnight would cut off the
    // last day's occurrence.
    out += ";UNTIL=" + FormatIcsTime(IcsAt(static_cast<DayNumber>(toDay), secondOfDay), false, false);
  }
  return out;
}

int IcsRuleToBook(const IcsRule& rule, DayNumber startDay, DayNumber toDay, uint8_t* r) {
  // COUNT and UNTIL are not consulted here: toDay alone says where the stored rule ends, so it
  // must already reflect them.
  if (!rule.bySetPos.empty() || !rule.unsupported.empty()) return 0;
  struct {
    int year, month, day, weekday;
  } s{};
  IcsCivilDate(startDay, s.year, s.month, s.day);
  s.weekday = IcsWeekdayOf(startDay);
  const uint32_t interval = static_cast<uint32_t>(rule.interval);
  uint8_t bits = 0, dayValue = 0, weekValue = 0;
  uint16_t monthValue = 0;
  uint8_t weekdays = 0;
  bool ordinals = false, plain = false;
  for (const IcsWeekday& w : rule.byDay) {
    weekdays = static_cast<uint8_t>(weekdays | 1u << w.weekday);
    (w.ordinal ? ordinals : plain) = true;
  }
  // The week value holds either a step of weeks or a set of weeks of the month, so "MO,1FR" has no
  // form.
  if (ordinals && plain) return 0;
  // The month condition of a rule that has no other use for its interval.
  const auto months = [&](uint32_t every) {
    // The month value is either a set of months or a step, which leaves no room for an interval
    // above 1 beside BYMONTH.
    if (rule.byMonth) {
      if (every != 1) return false;
      bits |= RB_MONTHS;
      monthValue = rule.byMonth;
    } else {
      if (every - 1 > 0xFFFF) return false;
      bits |= RB_EVERY_MONTHS;
      monthValue = static_cast<uint16_t>(every - 1);
    }
    return true;
  };
  // BYDAY of a month: every such weekday, or the weeks of the month its ordinals name
  // (the same ordinals for every weekday).
  const auto monthWeekdays = [&]() {
    bits |= RB_WEEKDAYS;
    dayValue = weekdays;
    // weekValue stays 0 here, which means every week.
    if (plain) {
      bits |= RB_EVERY_WEEKS;
      return true;
    }
    bits |= RB_WEEKS_OF_MONTH;
    uint8_t perDay[7] = {};
    for (const IcsWeekday& w : rule.byDay) {
      // Only the first to fourth and the last week have a bit; 5 or -2 makes the translation fail.
      int bit = w.ordinal >= 1 && w.ordinal <= 4 ? w.ordinal - 1 : w.ordinal == -1 ? 4 : -1;
      if (bit < 0) return false;
      perDay[w.weekday] = static_cast<uint8_t>(perDay[w.weekday] | 1u << bit);
    }
    for (int d = 0; d < 7; ++d) {
      if (!((weekdays >> d) & 1)) continue;
      // Each weekday named has at least one bit by now, so 0 can serve as "not yet set".
      // 1MO,3MO,1FR,3FR gives 0x05 for both days and passes; 1MO,3FR does not.
      if (weekValue == 0) weekValue = perDay[d];
      if (perDay[d] != weekValue) return false;
    }
    return true;
  };
  const auto monthDay = [&]() {
    // One day can be stored, either counted from the month's start or its last; other negative
    // days are refused.
    if (rule.byMonthDay.size() != 1) return false;
    const int v = rule.byMonthDay[0];
    if (v != -1 && v < 1) return false;
    bits |= RB_DAY_OF_MONTH;
    dayValue = static_cast<uint8_t>(v == -1 ? RB_DAY_LAST : v - 1);
    return true;
  };
  // The days of a monthly or yearly rule: the day of the month it names, its weekdays,
  // or else the start's day of the month.
  const auto daysOfMonth = [&]() {
    if (!rule.byMonthDay.empty()) return monthDay();
    if (!rule.byDay.empty()) return monthWeekdays();
    bits |= RB_DAY_OF_MONTH;
    dayValue = static_cast<uint8_t>(s.day - 1);
    return true;
  };
  switch (rule.frequency) {
    case IcsFrequency::kDaily:
      if (!rule.byMonthDay.empty()) return 0;
      if (rule.byDay.empty()) {
        // The step less one has to fit a byte, so 256 is the largest.
        if (interval > 256) return 0;
        bits |= RB_EVERY_DAYS;
        dayValue = static_cast<uint8_t>(interval - 1);
      } else {
        // Every day limited to some weekdays equals those weekdays every week, but only when no
        // days are skipped.
        if (interval != 1) return 0;
        bits |= RB_WEEKDAYS | RB_EVERY_WEEKS;
        dayValue = weekdays;
      }
      // The interval is spent on days or weeks here, so the month condition is BYMONTH or every
      // month.
      if (!months(1)) return 0;
      break;
    case IcsFrequency::kWeekly: {
      if (!rule.byMonthDay.empty() || ordinals || interval > 256) return 0;
      if (rule.byDay.empty()) weekdays = static_cast<uint8_t>(1u << s.weekday);
      // Weeks that start on another day group two weekdays differently once the
      // interval skips weeks.
      if (interval > 1 && rule.weekStart != 0 && (weekdays & (weekdays - 1))) return 0;
      bits |= RB_WEEKDAYS | RB_EVERY_WEEKS;
      dayValue = weekdays;
      weekValue = static_cast<uint8_t>(interval - 1);
      if (!months(1)) return 0;
      break;
    }
    case IcsFrequency::kMonthly:
      // Together the two lists select only days meeting both, while the record can hold one of
      // them.
      if (!rule.byMonthDay.empty() && !rule.byDay.empty()) return 0;
      if (!months(interval)) return 0;
      if (!daysOfMonth()) return 0;
      break;
    case IcsFrequency::kYearly:
      if (!rule.byMonthDay.empty() && !rule.byDay.empty()) return 0;
      if (rule.byMonth) {
        if (!months(interval)) return 0;
      } else if (rule.byDay.empty()) {
        if (interval == 1) {
          // Every year in the start's month is a set of one month: March gives 1 << 2.
          bits |= RB_MONTHS;
          monthValue = static_cast<uint16_t>(1u << (s.month - 1));
        } else {
          // A step of years becomes one of months: 2 years are stored as 23. The product is taken
          // in 64 bits, and 5461 years is the most that fits.
          if (static_cast<uint64_t>(interval) * 12 - 1 > 0xFFFF) return 0;
          bits |= RB_EVERY_MONTHS;
          monthValue = static_cast<uint16_t>(interval * 12 - 1);
        }
      } else {
        // Weekdays of every month of the year; counted in the year they are not a
        // month's.
        if (interval != 1 || ordinals) return 0;
        // monthValue is still 0, which means every month.
        bits |= RB_EVERY_MONTHS;
      }
      if (!daysOfMonth()) return 0;
      break;
    case IcsFrequency::kOther:
      return 0;
  }
  // The record is first touched here, after every refusal, so a return of 0 leaves it as it was.
  SetRuleFromDay(r, startDay);
  SetRuleToDay(r, toDay);
  SetRuleBits(r, bits);
  SetRuleDayValue(r, dayValue);
  SetRuleWeekValue(r, weekValue);
  SetRuleMonthValue(r, monthValue);
  return 1;
}
