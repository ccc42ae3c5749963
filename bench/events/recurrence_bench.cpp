// A year of occurrences of 1000 recurring events of six kinds (every few days, weekdays
// every few weeks, a day of every few months, the last day of the month, the n-th and
// the last weekday of chosen months). The program's compiled rules (one conversion of
// each day, each rule's numbers kept) against the rule test as first written and, when
// libical is found, against libical's recurrence iterator over the same rules written
// as RRULEs. Before timing, the occurrences of all three are checked to be the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench_dates.h"
#include "calendar/day_number.h"
#include "events/event_record.h"
#include "events/recurrence.h"

#if VEXLO_BENCH_LIBICAL
#include <libical/ical.h>
#endif

namespace {

constexpr int kRules = 1000;
constexpr const char* kWeekdayNames[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

struct BenchRule {
  std::vector<uint8_t> record;  // the program's recurring record
  std::string rrule;            // the same rule for libical
};

using Occurrences = std::vector<std::pair<DayNumber, int>>;

std::string Date8(DayNumber n) {
  CalendarDate d{};
  DayNumberToDate(n, &d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month + 1, d.day + 1);
  return text;
}

// Rule i; its first day is its first occurrence on or after a seed day late in 2023, so
// that both calendars start counting intervals from an occurrence.
BenchRule MakeRule(int i) {
  BenchRule r;
  r.record.assign(kRecordBufferSize, 0);
  uint8_t* b = r.record.data();
  SetRecordFlags(b, EVF_RECURRING);
  b[REC_HOUR] = static_cast<uint8_t>(6 + i % 14);
  const int n = i / 6;
  const int weekday = n % 7;
  char rule[96];
  switch (i % 6) {
    case 0:
      SetRuleBits(b, RB_EVERY_DAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS);
      SetRuleDayValue(b, static_cast<uint8_t>(n % 9));
      std::snprintf(rule, sizeof rule, "FREQ=DAILY;INTERVAL=%d", 1 + n % 9);
      break;
    case 1: {
      const int second = (weekday + 3) % 7;
      SetRuleBits(b, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS);
      SetRuleDayValue(b, static_cast<uint8_t>(1 << weekday | 1 << second));
      SetRuleWeekValue(b, static_cast<uint8_t>(n % 3));
      std::snprintf(rule, sizeof rule, "FREQ=WEEKLY;INTERVAL=%d;WKST=MO;BYDAY=%s,%s", 1 + n % 3,
                    kWeekdayNames[std::min(weekday, second)], kWeekdayNames[std::max(weekday, second)]);
      break;
    }
    case 2:
      SetRuleBits(b, RB_DAY_OF_MONTH | RB_EVERY_MONTHS);
      SetRuleDayValue(b, static_cast<uint8_t>(n % 28));
      SetRuleMonthValue(b, static_cast<uint16_t>(n % 4));
      std::snprintf(rule, sizeof rule, "FREQ=MONTHLY;INTERVAL=%d;BYMONTHDAY=%d", 1 + n % 4, 1 + n % 28);
      break;
    case 3:
      SetRuleBits(b, RB_DAY_OF_MONTH | RB_EVERY_MONTHS);
      SetRuleDayValue(b, RB_DAY_LAST);
      std::snprintf(rule, sizeof rule, "FREQ=MONTHLY;BYMONTHDAY=-1");
      break;
    default: {
      // The n-th weekday (days 1-7, 8-14, 15-21, 22-28) or the last one, in every month
      // or every other month.
      const bool last = i % 6 == 5;
      const int week = n % 4;
      const bool everyOther = n % 2 == 1;
      SetRuleBits(b, RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS);
      SetRuleDayValue(b, static_cast<uint8_t>(1 << weekday));
      SetRuleWeekValue(b, static_cast<uint8_t>(last ? 0x10 : 1 << week));
      SetRuleMonthValue(b, everyOther ? 0x0555 : 0x0FFF);
      std::snprintf(rule, sizeof rule, "FREQ=MONTHLY;BYDAY=%d%s%s", last ? -1 : week + 1,
                    kWeekdayNames[weekday], everyOther ? ";BYMONTH=1,3,5,7,9,11" : "");
      break;
    }
  }
  SetRuleToDay(b, kYearEnd + 45);
  DayNumber first = kYearStart - 60 + i % 50;
  SetRuleFromDay(b, first);
  while (!RecurrenceMatches(b, first)) ++first;
  SetRuleFromDay(b, first);
  r.rrule = std::string(rule) + ";UNTIL=" + Date8(kYearEnd + 45);
  return r;
}

const std::vector<BenchRule>& Rules() {
  static const std::vector<BenchRule> rules = [] {
    std::vector<BenchRule> all;
    for (int i = 0; i < kRules; ++i) all.push_back(MakeRule(i));
    return all;
  }();
  return rules;
}

// The program's way: each day converted once, every rule compiled once.
void CompiledYear(Occurrences& out) {
  const std::vector<BenchRule>& rules = Rules();
  static std::vector<CompiledRule> compiled(kRules);
  out.clear();
  for (int i = 0; i < kRules; ++i) CompileRule(rules[i].record.data(), &compiled[i]);
  RuleDay day{};
  for (DayNumber d = kYearStart; d <= kYearEnd; ++d) {
    PrepareRuleDay(d, &day);
    for (int i = 0; i < kRules; ++i)
      if (CompiledRuleMatches(compiled[i], day)) out.emplace_back(d, i);
  }
}

// The rule test as first written, for every rule and day.
void WrittenYear(Occurrences& out) {
  const std::vector<BenchRule>& rules = Rules();
  out.clear();
  for (DayNumber d = kYearStart; d <= kYearEnd; ++d)
    for (int i = 0; i < kRules; ++i)
      if (RecurrenceMatches(rules[i].record.data(), d)) out.emplace_back(d, i);
}

#if VEXLO_BENCH_LIBICAL
struct IcalRule {
  icalrecurrencetype recurrence;
  icaltimetype start;
};

const std::vector<IcalRule>& IcalRules() {
  static const std::vector<IcalRule> rules = [] {
    std::vector<IcalRule> all;
    for (const BenchRule& r : Rules()) {
      const icaltimetype start = icaltime_from_string(Date8(RuleFromDay(r.record.data())).c_str());
      all.push_back(IcalRule{icalrecurrencetype_from_string(r.rrule.c_str()), start});
    }
    return all;
  }();
  return rules;
}

// libical's way: an iterator per rule from its first day to the end of the year.
void IcalYear(Occurrences& out) {
  out.clear();
  const std::vector<IcalRule>& rules = IcalRules();
  for (int i = 0; i < kRules; ++i) {
    icalrecur_iterator* it = icalrecur_iterator_new(rules[i].recurrence, rules[i].start);
    if (it == nullptr) std::abort();
    // A rule has at most one occurrence a day over a range of about 15 months.
    int steps = 0;
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
         t = icalrecur_iterator_next(it)) {
      if (++steps > 500) {
        std::fprintf(stderr, "libical does not end rule %d: %s\n", i, Rules()[i].rrule.c_str());
        std::abort();
      }
      CalendarDate date{static_cast<int16_t>(t.day - 1), static_cast<int16_t>(t.month - 1),
                        static_cast<int16_t>(t.year), 0};
      const DayNumber n = DateToDayNumber(&date);
      if (n > kYearEnd) break;
      if (n >= kYearStart) out.emplace_back(n, i);
    }
    icalrecur_iterator_free(it);
  }
}
#endif

Occurrences Sorted(Occurrences o) {
  std::sort(o.begin(), o.end());
  return o;
}

// All ways must list the same occurrences; the program's two ways in the same order.
void CheckSameOccurrences() {
  Occurrences compiled, written;
  CompiledYear(compiled);
  WrittenYear(written);
  if (compiled != written) {
    std::fprintf(stderr, "compiled rules differ from the rule test\n");
    std::abort();
  }
#if VEXLO_BENCH_LIBICAL
  Occurrences ical;
  IcalYear(ical);
  if (Sorted(ical) != compiled) {
    std::fprintf(stderr, "libical lists %zu occurrences, the program %zu\n", ical.size(), compiled.size());
    std::abort();
  }
#endif
  std::fprintf(stderr, "%zu occurrences of %d rules in the year\n", compiled.size(), kRules);
}

void BM_YearOfOccurrences(benchmark::State& state) {
  Occurrences out;
  out.reserve(200000);
  for (auto _ : state) {
    CompiledYear(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["occurrences"] = static_cast<double>(out.size());
}
BENCHMARK(BM_YearOfOccurrences)->Unit(benchmark::kMillisecond);

void BM_YearOfOccurrencesWrittenTest(benchmark::State& state) {
  Occurrences out;
  out.reserve(200000);
  for (auto _ : state) {
    WrittenYear(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["occurrences"] = static_cast<double>(out.size());
}
BENCHMARK(BM_YearOfOccurrencesWrittenTest)->Unit(benchmark::kMillisecond);

#if VEXLO_BENCH_LIBICAL
void BM_YearOfOccurrencesLibical(benchmark::State& state) {
  Occurrences out;
  out.reserve(200000);
  for (auto _ : state) {
    IcalYear(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["occurrences"] = static_cast<double>(out.size());
}
BENCHMARK(BM_YearOfOccurrencesLibical)->Unit(benchmark::kMillisecond);
#endif

// Checked once, before the first benchmark of this file runs.
const bool checked = (CheckSameOccurrences(), true);

}  // namespace
