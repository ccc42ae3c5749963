/*
 * Reads an RRULE value into an IcsRule, tells whether its days can be listed, and lists them by
 * walking the rule one period at a time. ParseIcsRule fails only on broken syntax; a well-formed
 * part that cannot be followed is noted in the rule's unsupported field, so IcsRuleLimits has to
 * be asked before ExpandIcsRule is run. ExpandIcsRule starts at the period FirstPeriod gives,
 * turns each period number into a range of days with Period and keeps the days Selected accepts.
 * BYSETPOS, the start, UNTIL and COUNT are applied after that, in this order. The functions share
 * no state beyond their arguments.
 */
#include "ical/ics_rule.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "events/event_record.h"

namespace {

constexpr const char* kDayNames[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// Index into kDayNames, Monday being 0, in either letter case. Text that is not exactly two
// letters long gives -1, which the callers detect by its sign.
int DayName(std::string_view text) {
  for (int i = 0; i < 7; ++i)
    if (text.size() == 2 && std::toupper(static_cast<unsigned char>(text[0])) == kDayNames[i][0] &&
        std::toupper(static_cast<unsigned char>(text[1])) == kDayNames[i][1])
      return i;
  return -1;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // std::toupper is defined only for unsigned char values and EOF, so a byte above 0x7F must not
  // reach it as a negative char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A signed decimal within [low, high] (0 excluded when nonZero).
bool ParseInt(std::string_view text, int low, int high, bool nonZero, int& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Nine digits at most, leading zeros included, keep v below 1000000000, which fits even a 32-bit
  // long, so the loop needs no overflow test.
  if (text.empty() || text.size() > 9) return false;
  long v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  // value is written only on success; a caller's default survives a refused number.
  if (v < low || v > high || (nonZero && v == 0)) return false;
  value = static_cast<int>(v);
  return true;
}

// Gives at least one part: empty text yields one empty view, and a trailing separator yields an
// empty last one. The views point into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t at = 0;
  while (true) {
    size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return parts;
}

// Appends to out without clearing it, so a part given twice in a rule adds to its list. An empty
// item, as in "1,,2", fails in ParseInt.
bool ParseList(std::string_view text, int low, int high, bool nonZero, std::vector<int>& out) {
  for (std::string_view item : Split(text, ',')) {
    int v;
    if (!ParseInt(item, low, high, nonZero, v)) return false;
    out.push_back(v);
  }
  return true;
}

// The calendar fields of a day number of any sign.
struct DayFields {
  int year, month, day;  // month 1-12, day 1-31
  int weekday;           // 0 = Monday
  int monthLength;
  DayNumber monthFirst, monthLast, yearFirst, yearLast;
};

int MonthLengthOf(int year, int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLengths[month - 1];
}

DayFields FieldsOf(DayNumber n) {
  DayFields f{};
  IcsCivilDate(n, f.year, f.month, f.day);
  f.weekday = IcsWeekdayOf(n);
  f.monthLength = MonthLengthOf(f.year, f.month);
  // Everything about the month follows from n and its day: the 15th of a 30-day month has
  // monthFirst = n - 14 and monthLast = monthFirst + 29.
  f.monthFirst = n - (f.day - 1);
  f.monthLast = f.monthFirst + f.monthLength - 1;
  f.yearFirst = IcsCivilDay(f.year, 1, 1);
  f.yearLast = IcsCivilDay(f.year, 12, 31);
  return f;
}

// Negative values count back from the month's end: day 30 of a 31-day month gives 30 - 31 - 1 =
// -2. A value the month is too short for matches no day.
bool MonthDayMatches(const std::vector<int>& values, const DayFields& f) {
  for (int v : values)
    if ((v > 0 && f.day == v) || (v < 0 && f.day - f.monthLength - 1 == v)) return true;
  return false;
}

// BYDAY within the period [first, last] (a month or a year).
bool WeekdayMatches(const std::vector<IcsWeekday>& values, DayNumber n, int weekday, DayNumber first,
                    DayNumber last) {
  for (const IcsWeekday& w : values) {
    if (w.weekday != weekday) continue;
    if (w.ordinal == 0) return true;
    // The nth such weekday lies in the nth block of seven days from the period's start: for
    // ordinal 2 the distance is 7 to 13, so the quotient is 1. Negative ordinals measure the same
    // way from the last day, -1 covering distances 0 to 6.
    if (w.ordinal > 0 && (n - first) / 7 == w.ordinal - 1) return true;
    if (w.ordinal < 0 && (last - n) / 7 == -w.ordinal - 1) return true;
  }
  return false;
}

// Tests a single day against the BYxxx filters and, where they leave the day open, against the
// start's own weekday, day or month. Interval, BYSETPOS, COUNT and UNTIL are left to
// ExpandIcsRule.
bool Selected(const IcsRule& r, const DayFields& start, DayNumber n) {
  const DayFields f = FieldsOf(n);
  if (r.byMonth && !((r.byMonth >> (f.month - 1)) & 1)) return false;
  switch (r.frequency) {
    case IcsFrequency::kDaily:
      if (!r.byMonthDay.empty() && !MonthDayMatches(r.byMonthDay, f)) return false;
      if (!r.byDay.empty() && !WeekdayMatches(r.byDay, n, f.weekday, f.monthFirst, f.monthLast)) return false;
      return true;
    case IcsFrequency::kWeekly:
      if (!r.byMonthDay.empty() && !MonthDayMatches(r.byMonthDay, f)) return false;
      return r.byDay.empty() ? f.weekday == start.weekday
                             : WeekdayMatches(r.byDay, n, f.weekday, f.monthFirst, f.monthLast);
    case IcsFrequency::kMonthly:
      if (!r.byMonthDay.empty() && !MonthDayMatches(r.byMonthDay, f)) return false;
      if (!r.byDay.empty() && !WeekdayMatches(r.byDay, n, f.weekday, f.monthFirst, f.monthLast)) return false;
      // Without any day list the start's day of the month decides. A start on the 31st selects
      // nothing in a shorter month; it does not move to the month's last day.
      return !r.byMonthDay.empty() || !r.byDay.empty() || f.day == start.day;
    case IcsFrequency::kYearly: {
      // Without BYMONTH the start's month is the one, unless BYDAY spreads over the
      // whole year (as libical reads it).
      const bool expandsDays = !r.byMonthDay.empty() || !r.byDay.empty();
      if (!r.byMonth && r.byDay.empty() && f.month != start.month) return false;
      if (!r.byMonthDay.empty() && !MonthDayMatches(r.byMonthDay, f)) return false;
      if (!r.byDay.empty()) {
        // The period for numbered weekdays depends on BYMONTH: 20MO without it is the Monday among
        // days 134 to 140 of the year, while with it the ordinals count inside each named month.
        const bool inMonth = r.byMonth != 0;
        if (!WeekdayMatches(r.byDay, n, f.weekday, inMonth ? f.monthFirst : f.yearFirst,
                            inMonth ? f.monthLast : f.yearLast))
          return false;
      }
      // For a start on 29 February this holds in leap years only, so the years between have no
      // occurrence.
      return expandsDays || f.day == start.day;
    }
    case IcsFrequency::kOther:
      return false;
  }
  return false;
}

// The first and last day of period k of the rule (k periods of `interval` after the
// start's own).
void Period(const IcsRule& r, const DayFields& start, DayNumber startDay, int64_t k, int64_t& first,
            int64_t& last) {
  const int64_t step = k * r.interval;
  switch (r.frequency) {
    case IcsFrequency::kDaily:
      first = last = startDay + step;
      return;
    case IcsFrequency::kWeekly: {
      // Goes back to the first day of the start's week: a Wednesday (2) with weeks starting on
      // Sunday (6) gives (2 - 6 + 7) % 7 = 3 days. Period 0 can therefore begin before the start,
      // and ExpandIcsRule drops those early days.
      const int64_t weekFirst = startDay - (start.weekday - r.weekStart + 7) % 7;
      first = weekFirst + 7 * step;
      last = first + 6;
      return;
    }
    case IcsFrequency::kMonthly: {
      // Months are counted from year 0 with January as 0, so that the step carries over years:
      // November 2024 plus 3 is 24301, which is year 2025, remainder 1, February.
      const int64_t months = static_cast<int64_t>(start.year) * 12 + (start.month - 1) + step;
      // Beyond year 10000 the period is placed at INT32_MAX instead of being computed, which lets
      // the test of first against end finish the loop.
      if (months / 12 > 10000) {
        first = last = INT32_MAX;
        return;
      }
      const int year = static_cast<int>(months / 12), month = static_cast<int>(months % 12) + 1;
      first = IcsCivilDay(year, month, 1);
      last = first + MonthLengthOf(year, month) - 1;
      return;
    }
    case IcsFrequency::kYearly: {
      const int64_t year = start.year + step;
      if (year > 10000) {
        first = last = INT32_MAX;
        return;
      }
      first = IcsCivilDay(static_cast<int>(year), 1, 1);
      last = IcsCivilDay(static_cast<int>(year), 12, 31);
      return;
    }
    case IcsFrequency::kOther:
      first = last = INT32_MAX;
      return;
  }
}

// The first period worth looking at for a window that starts at lo (no COUNT: the
// periods before it select nothing that is listed).
int64_t FirstPeriod(const IcsRule& r, const DayFields& start, DayNumber startDay, DayNumber lo) {
  // With COUNT the walk must begin at period 0, since occurrences before lo use up the count too.
  if (r.count > 0 || lo <= startDay) return 0;
  int64_t units = 0;
  switch (r.frequency) {
    case IcsFrequency::kDaily: units = lo - startDay; break;
    case IcsFrequency::kWeekly: units = (lo - startDay) / 7; break;
    // Dividing by the longest month, and below by the longest year, can only underestimate how
    // many periods have passed, so no period reaching into the window is skipped.
    case IcsFrequency::kMonthly: units = (lo - startDay) / 31; break;
    case IcsFrequency::kYearly: units = (lo - startDay) / 366; break;
    case IcsFrequency::kOther: break;
  }
  // One period is taken off because the start may lie anywhere inside its own. A monthly rule with
  // lo 100 days after the start begins at 100 / 31 - 1 = 2.
  const int64_t k = units / r.interval - 1;
  return k > 0 ? k : 0;
}

}  // namespace

int ParseIcsRule(std::string_view value, IcsRule& rule, std::string& error) {
  // Clears what an earlier parse left, since the lists below are only appended to.
  rule = IcsRule{};
  bool haveFrequency = false;
  for (std::string_view part : Split(value, ';')) {
    if (part.empty()) continue;
    const size_t equals = part.find('=');
    // The comma operator stores the message and then yields 0 as the result; the other failures
    // here use the same form.
    if (equals == std::string_view::npos) return error = "a rule part without \"=\"", 0;
    const std::string name = Upper(part.substr(0, equals));
    const std::string_view text = part.substr(equals + 1);
    if (name == "FREQ") {
      const std::string f = Upper(text);
      haveFrequency = true;
      // The frequencies below a day are valid syntax, so parsing goes on and only the reason is
      // recorded.
      if (f == "DAILY") rule.frequency = IcsFrequency::kDaily;
      else if (f == "WEEKLY") rule.frequency = IcsFrequency::kWeekly;
      else if (f == "MONTHLY") rule.frequency = IcsFrequency::kMonthly;
      else if (f == "YEARLY") rule.frequency = IcsFrequency::kYearly;
      else if (f == "HOURLY" || f == "MINUTELY" || f == "SECONDLY") rule.unsupported = "FREQ=" + f;
      else return error = "an unknown FREQ", 0;
    } else if (name == "INTERVAL") {
      // The lower bound of 1 matters: FirstPeriod divides by the interval, and a step of 0 would
      // keep ExpandIcsRule on the same period forever.
      if (!ParseInt(text, 1, 1000000, false, rule.interval)) return error = "a bad INTERVAL", 0;
    } else if (name == "COUNT") {
      // 0 is refused because the field uses it for "no COUNT".
      if (!ParseInt(text, 1, 100000000, false, rule.count)) return error = "a bad COUNT", 0;
    } else if (name == "UNTIL") {
      IcsTime until;
      if (!ParseIcsTime(text, until)) return error = "a bad UNTIL", 0;
      rule.until = until;
    } else if (name == "BYDAY") {
      for (std::string_view item : Split(text, ',')) {
        // The last two characters are the weekday and whatever precedes them is the ordinal:
        // "-1FR" splits into -1 and FR, while plain "MO" keeps ordinal 0.
        IcsWeekday w;
        if (item.size() < 2 || (w.weekday = DayName(item.substr(item.size() - 2))) < 0)
          return error = "a bad BYDAY", 0;
        if (item.size() > 2 && !ParseInt(item.substr(0, item.size() - 2), -53, 53, true, w.ordinal))
          return error = "a bad BYDAY", 0;
        rule.byDay.push_back(w);
      }
    } else if (name == "BYMONTHDAY") {
      if (!ParseList(text, -31, 31, true, rule.byMonthDay)) return error = "a bad BYMONTHDAY", 0;
    } else if (name == "BYMONTH") {
      std::vector<int> months;
      if (!ParseList(text, 1, 12, true, months)) return error = "a bad BYMONTH", 0;
      // Repeated months collapse in the mask; 3 and 6 give bits 2 and 5, that is 0x24.
      for (int m : months) rule.byMonth = static_cast<uint16_t>(rule.byMonth | 1u << (m - 1));
    } else if (name == "BYSETPOS") {
      if (!ParseList(text, -366, 366, true, rule.bySetPos)) return error = "a bad BYSETPOS", 0;
    } else if (name == "BYHOUR") {
      if (!ParseList(text, 0, 23, false, rule.byHour)) return error = "a bad BYHOUR", 0;
    } else if (name == "BYMINUTE") {
      if (!ParseList(text, 0, 59, false, rule.byMinute)) return error = "a bad BYMINUTE", 0;
    } else if (name == "BYSECOND") {
      if (!ParseList(text, 0, 60, false, rule.bySecond)) return error = "a bad BYSECOND", 0;
    } else if (name == "WKST") {
      if ((rule.weekStart = DayName(text)) < 0) return error = "a bad WKST", 0;
    } else if (name == "BYWEEKNO" || name == "BYYEARDAY" || name == "RSCALE" || name == "SKIP" ||
               name.rfind("X-", 0) == 0) {
      // The values of these parts are not examined, and a reason already recorded is kept.
      if (rule.unsupported.empty()) rule.unsupported = name;
    } else {
      return error = "an unknown rule part " + name, 0;
    }
  }
  // Parts may come in any order, so checks that involve more than one of them wait until all are
  // read.
  if (!haveFrequency) return error = "a rule without FREQ", 0;
  if (rule.count > 0 && rule.until) return error = "a rule with both COUNT and UNTIL", 0;
  if (rule.unsupported.empty()) {
    for (const IcsWeekday& w : rule.byDay)
      if (w.ordinal != 0 && (rule.frequency == IcsFrequency::kDaily || rule.frequency == IcsFrequency::kWeekly))
        rule.unsupported = "BYDAY with a number in a daily or weekly rule";
    if (rule.frequency == IcsFrequency::kWeekly && !rule.byMonthDay.empty())
      rule.unsupported = "BYMONTHDAY in a weekly rule";
  }
  return 1;
}

std::string IcsRuleLimits(const IcsRule& rule, int startSecondOfDay) {
  if (!rule.unsupported.empty()) return rule.unsupported;
  // An empty list passes, and so does one that repeats the start's own value.
  const auto only = [](const std::vector<int>& values, int own) {
    for (int v : values)
      if (v != own) return false;
    return true;
  };
  // The start is taken apart into hour, minute and second: 34215 is 9, 34215 / 60 % 60 = 30 and
  // 15.
  if (!only(rule.byHour, startSecondOfDay / 3600) || !only(rule.byMinute, startSecondOfDay / 60 % 60) ||
      !only(rule.bySecond, startSecondOfDay % 60))
    return "more than one time of the day";
  return "";
}

void ExpandIcsRule(const IcsRule& rule, IcsSeconds start, std::optional<IcsSeconds> untilWall, DayNumber lo,
                   DayNumber hi, std::vector<DayNumber>& days) {
  days.clear();
  const DayNumber startDay = IcsDayOf(start);
  const int secondOfDay = IcsSecondOfDay(start);
  const DayFields startFields = FieldsOf(startDay);
  // The start is listed even when the rule itself would not select it, provided it lies in the
  // window.
  if (startDay >= lo && startDay <= hi) days.push_back(startDay);
  if (rule.frequency == IcsFrequency::kOther) return;
  // The start is the first occurrence for COUNT, inside the window or not: COUNT=3 means the start
  // and two later days.
  int64_t counted = 1;
  // The end of the calendar bounds every rule, whatever it says.
  const int64_t end = std::min<int64_t>(hi, LAST_DAY_NUMBER);
  std::vector<DayNumber> candidates;
  for (int64_t k = FirstPeriod(rule, startFields, startDay, lo);; ++k) {
    int64_t first = 0, last = 0;
    Period(rule, startFields, startDay, k, first, last);
    if (first > end) return;
    // Compares the earliest occurrence this period could hold. Without this test a rule whose
    // periods select nothing would run on to the end of the calendar after its UNTIL.
    if (untilWall && IcsAt(static_cast<DayNumber>(std::max<int64_t>(first, startDay)), secondOfDay) > *untilWall)
      return;
    candidates.clear();
    for (int64_t n = first; n <= last; ++n)
      if (Selected(rule, startFields, static_cast<DayNumber>(n))) candidates.push_back(static_cast<DayNumber>(n));
    // Positions count within the whole period, so candidates still include days before the start
    // or after the end here; cutting them earlier would shift every position.
    if (!rule.bySetPos.empty()) {
      std::vector<DayNumber> chosen;
      const int size = static_cast<int>(candidates.size());
      for (int p : rule.bySetPos) {
        // With 22 candidates -1 becomes index 21, and -23 becomes -1, which is out of range and
        // skipped.
        const int index = p > 0 ? p - 1 : size + p;
        if (index >= 0 && index < size) chosen.push_back(candidates[index]);
      }
      // Positions may be given in any order and may meet, as 1 and -1 do on a single candidate.
      // The loop below needs ascending days without duplicates.
      std::sort(chosen.begin(), chosen.end());
      chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
      candidates.swap(chosen);
    }
    for (DayNumber n : candidates) {
      // Already listed and counted above, or earlier than the event itself.
      if (n <= startDay) continue;
      // The candidates ascend and so do the periods, so the first day past a limit ends the whole
      // expansion.
      if (n > end) return;
      if (untilWall && IcsAt(n, secondOfDay) > *untilWall) return;
      if (rule.count > 0 && counted >= rule.count) return;
      ++counted;
      // A day before lo has been counted but is not listed.
      if (n >= lo) days.push_back(n);
    }
  }
}
