#include "ical/ics_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <vector>

#include "events/event_record.h"
#include "events/event_store.h"
#include "events/recurrence.h"
#include "ical/ics_rule.h"
#include "ical/ics_text.h"

namespace {

// Dates of one RDATE line; the line is folded anyway, this keeps each one short.
constexpr size_t kDatesPerLine = 16;

uint64_t Hash(const void* data, size_t size, uint64_t h = 1469598103934665603ULL) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

// The same event exported twice gets the same UID, so that a calendar that imports
// the file again updates the event instead of doubling it.
std::string Uid(const uint8_t* record, DayNumber day, int repeat) {
  uint64_t h = Hash(record, RecordSize(record));
  h = Hash(&day, sizeof day, h);
  h = Hash(&repeat, sizeof repeat, h);
  char text[64];
  std::snprintf(text, sizeof text, "%016llx@vexlo-datebook", static_cast<unsigned long long>(h));
  return text;
}

struct Writer {
  std::string& out;
  IcsExportSummary& summary;
  std::string stamp;

  void Line(const std::string& line) { AppendFoldedLine(out, line); }
  void Text(const char* name, std::string_view codePageText) {
    Line(std::string(name) + ":" + EscapeIcsText(CodePageToUtf8(codePageText, &summary.droppedCharacters)));
  }

  // The lines every event has: UID, DTSTAMP, DTSTART, the texts, the X- fields.
  void Begin(const uint8_t* r, DayNumber day, int repeat, DayNumber first) {
    Line("BEGIN:VEVENT");
    Line("UID:" + Uid(r, day, repeat));
    Line("DTSTAMP:" + stamp);
    Line("DTSTART:" + FormatIcsTime(IcsAt(first, r[REC_HOUR] * 3600 + r[REC_MINUTE] * 60), false, false));
    const char* text = RecordText(r);
    const char* tab = std::strchr(text, '\t');
    const std::string_view name(text, tab ? static_cast<size_t>(tab - text) : std::strlen(text));
    Text("SUMMARY", name);
    if (tab && tab[1]) Text("DESCRIPTION", tab + 1);
    if (r[REC_ICON]) Line(std::string(kIcsIconProperty) + ":" + std::to_string(r[REC_ICON]));
    // An alarm without a sound stays one: a reader takes a plain beep otherwise.
    if (r[REC_SOUND] || (RecordFlags(r) & EVF_ALARM)) Line(std::string(kIcsSoundProperty) + ":" + std::to_string(r[REC_SOUND]));
  }

  void End(const uint8_t* r) {
    if (RecordFlags(r) & EVF_ALARM) {
      const char* text = RecordText(r);
      const char* tab = std::strchr(text, '\t');
      std::string name(text, tab ? static_cast<size_t>(tab - text) : std::strlen(text));
      Line("BEGIN:VALARM");
      Line("ACTION:DISPLAY");
      Text("DESCRIPTION", name.empty() ? std::string_view("Vexlo Datebook") : std::string_view(name));
      Line("TRIGGER;RELATED=START:PT0S");
      Line("END:VALARM");
    }
    Line("END:VEVENT");
  }
};

// Days after which a rule selects the same days again: the calendar repeats every 400
// years (146097 days, whole weeks, 4800 months), and each interval of the rule must
// come round too. A rule that selects nothing in one such span never does.
int64_t RulePeriod(const CompiledRule& rule) {
  constexpr int64_t kCycleDays = 146097, kCycleWeeks = kCycleDays / 7, kCycleMonths = 4800;
  int64_t cycles = 1;
  const auto need = [&](int64_t interval, int64_t perCycle) {
    const int64_t n = interval / std::gcd(interval, perCycle);
    cycles = std::lcm(cycles, n);
  };
  if (rule.bits & RB_EVERY_DAYS) need(rule.dayValue + 1, kCycleDays);
  else if (!(rule.bits & RB_DAY_OF_MONTH) && (rule.bits & RB_EVERY_WEEKS)) need(rule.weekValue + 1, kCycleWeeks);
  if (rule.bits & RB_EVERY_MONTHS) need(rule.monthValue + 1, kCycleMonths);
  return kCycleDays * cycles;
}

// The first day from `from` to `to` on which the rule occurs, or -1.
DayNumber FirstOccurrence(const CompiledRule& rule, DayNumber from, DayNumber to) {
  // The span of one period starts where the rule can occur.
  if (rule.fromDay > static_cast<uint32_t>(LAST_DAY_NUMBER)) return -1;
  from = std::max({from, FIRST_DAY_NUMBER, static_cast<DayNumber>(rule.fromDay)});
  to = static_cast<DayNumber>(std::min<int64_t>({to, LAST_DAY_NUMBER, from + RulePeriod(rule) - 1}));
  RuleDay day{};
  for (DayNumber d = from; d <= to; ++d) {
    PrepareRuleDay(d, &day);
    if (CompiledRuleMatches(rule, day)) return d;
  }
  return -1;
}

// A rule's days, clamped to the calendar (its range is compared unsigned).
void RuleRange(const uint8_t* r, DayNumber& from, DayNumber& to) {
  const auto f = static_cast<uint32_t>(RuleFromDay(r)), t = static_cast<uint32_t>(RuleToDay(r));
  from = f > static_cast<uint32_t>(LAST_DAY_NUMBER) ? LAST_DAY_NUMBER + 1 : static_cast<DayNumber>(f);
  to = t > static_cast<uint32_t>(LAST_DAY_NUMBER) ? LAST_DAY_NUMBER : static_cast<DayNumber>(t);
}

std::string Hex(const uint8_t* bytes, size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

int WriteOneTimeEvents(Writer& w, const IcsExportOptions& options) {
  // The days of the file and of the change log, each once, in order.
  std::vector<DayNumber> days;
  for (const DayIndex* index : {store.FileDayIndex, store.ChangeLog})
    for (uint16_t i = 0; index && i < index->count; ++i) {
      const DayNumber d = index->entries[i].day;
      if (d >= options.from && d <= options.to) days.push_back(d);
    }
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  std::vector<uint8_t> copy;
  for (DayNumber day : days) {
    DayList* list = GetDayFileEvents(day);
    if (list == nullptr) return 0;
    std::map<uint64_t, int> seen;  // the same event twice on a day gets two UIDs
    for (uint16_t k = 0; k < list->count; ++k) {
      const uint8_t* r = list->entries[k].record;
      copy.assign(r, r + RecordSize(r));
      SetRecordChangeCode(copy.data(), 0);
      const int repeat = seen[Hash(copy.data(), copy.size())]++;
      w.Begin(copy.data(), day, repeat, day);
      w.End(copy.data());
      ++w.summary.oneTime;
    }
  }
  return 1;
}

void WriteRule(Writer& w, const IcsExportOptions& options, const uint8_t* r, int repeat) {
  CompiledRule rule{};
  CompileRule(r, &rule);
  DayNumber from, to;
  RuleRange(r, from, to);
  const DayNumber first = FirstOccurrence(rule, from, to);
  const DayNumber firstShown =
      first < 0 ? -1 : first >= options.from ? (first <= options.to ? first : -1)
                                             : FirstOccurrence(rule, options.from, std::min(to, options.to));
  if (first < 0 || firstShown < 0) {
    ++w.summary.skippedRules;
    return;
  }
  const int second = r[REC_HOUR] * 3600 + r[REC_MINUTE] * 60;
  const std::string rrule = BookRuleToIcs(r, second);
  if (!rrule.empty()) {
    w.Begin(r, RuleFromDay(r), repeat, first);
    w.Line("RRULE:" + rrule);
    ++w.summary.rules;
  } else {
    // Written as its days within the ranges asked for.
    const DayNumber lo = std::max({from, options.from, options.datesFrom});
    const DayNumber hi = std::min({to, options.to, options.datesTo});
    const DayNumber start = FirstOccurrence(rule, lo, hi);
    if (start < 0) {
      ++w.summary.skippedRules;
      return;
    }
    w.Begin(r, RuleFromDay(r), repeat, start);
    std::string line;
    size_t onLine = 0;
    RuleDay day{};
    for (DayNumber d = start + 1; d <= hi; ++d) {
      PrepareRuleDay(d, &day);
      if (!CompiledRuleMatches(rule, day)) continue;
      line += (onLine ? "," : "RDATE:") + FormatIcsTime(IcsAt(d, second), false, false);
      ++w.summary.dates;
      if (++onLine == kDatesPerLine) {
        w.Line(line);
        line.clear();
        onLine = 0;
      }
    }
    if (onLine) w.Line(line);
    ++w.summary.dates;  // the start
    ++w.summary.ruleDates;
  }
  w.Line(std::string(kIcsRuleProperty) + ":" + Hex(r + REC_FROM_DAY, kRecurrenceRuleSize));
  w.End(r);
}

}  // namespace

int ExportIcs(const IcsExportOptions& options, std::string& out, IcsExportSummary& summary) {
  out.clear();
  summary = IcsExportSummary{};
  Writer w{out, summary, FormatIcsTime(options.stampUtc, false, true)};
  w.Line("BEGIN:VCALENDAR");
  w.Line("VERSION:2.0");
  w.Line("PRODID:-//Vexlo//Vexlo Datebook//EN");
  w.Line("CALSCALE:GREGORIAN");
  if (!WriteOneTimeEvents(w, options)) return 0;
  std::map<uint64_t, int> seen;
  for (uint16_t i = 0; store.RecurringList && i < store.RecurringList->count; ++i) {
    const uint8_t* r = store.RecurringList->entries[i].record;
    WriteRule(w, options, r, seen[Hash(r, RecordSize(r))]++);
  }
  w.Line("END:VCALENDAR");
  return 1;
}
