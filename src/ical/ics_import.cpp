#include "ical/ics_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "base/pending_message.h"
#include "events/event_store.h"
#include "events/recurrence.h"
#include "ical/ics_export.h"
#include "ical/ics_rule.h"
#include "ical/ics_text.h"
#include "ical/ics_time.h"
#include "ical/ics_zone.h"

namespace {

// Recurring events with COUNT beyond this are not followed to their last day to find
// the book's end of the rule; they are written out over the import range instead.
constexpr int kLongestCountFollowed = 100000;
constexpr DayNumber kDaysCountFollowed = 400 * 366;

// The clock an event's times are on.
struct Clock {
  enum Kind { kFloating, kUtc, kZone } kind = kFloating;
  IcsZone* zone = nullptr;
  bool operator==(const Clock& o) const { return kind == o.kind && zone == o.zone; }
};

IcsSeconds ToUtc(const Clock& c, IcsSeconds wall) {
  switch (c.kind) {
    case Clock::kUtc: return wall;
    case Clock::kZone: return ZoneToUtc(*c.zone, wall);
    case Clock::kFloating: break;
  }
  return LocalToUtc(wall);
}

IcsSeconds FromUtc(const Clock& c, IcsSeconds utc) {
  switch (c.kind) {
    case Clock::kUtc: return utc;
    case Clock::kZone: return UtcToZone(*c.zone, utc);
    case Clock::kFloating: break;
  }
  return UtcToLocal(utc);
}

// The machine's wall clock for a time of the clock (floating times and dates are
// already local).
IcsSeconds ToLocal(const Clock& c, IcsSeconds wall) {
  return c.kind == Clock::kFloating ? wall : UtcToLocal(ToUtc(c, wall));
}

// An occurrence that a VEVENT with RECURRENCE-ID replaces, on its own clock.
struct Changed {
  IcsTime time;
  Clock clock;
};

struct Reader {
  const IcsImportOptions& options;
  IcsPlan& plan;
  IcsError& error;
  std::map<std::string, IcsZone> zones;
  std::set<std::string> unknownZones;
  int movedAlarms = 0, replacedCharacters = 0, cutTexts = 0;

  int Fail(int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return 0;
  }

  // The clock of a time value: UTC, the zone its TZID names, or floating.
  Clock ClockOf(const IcsProperty& p, const IcsTime& t) {
    if (t.utc) return {Clock::kUtc, nullptr};
    const std::string* id = p.Parameter("TZID");
    if (t.dateOnly || id == nullptr) return {};
    auto found = zones.find(*id);
    if (found != zones.end()) return {Clock::kZone, &found->second};
    std::string upper(*id);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "UTC" || upper == "GMT" || upper == "ETC/UTC" || upper == "ETC/GMT" || upper == "Z")
      return {Clock::kUtc, nullptr};
    if (unknownZones.insert(*id).second)
      plan.notes.push_back("line " + std::to_string(p.line) + ": the time zone \"" + *id +
                           "\" is not defined in the file; its times are taken as local times");
    return {};
  }

  // A time value and its clock; 0 with the error when it is not a date or date-time.
  int Time(const IcsProperty& p, std::string_view text, IcsTime& t, Clock& clock) {
    if (!ParseIcsTime(text, t)) return Fail(p.line, p.name + ": a bad date or time \"" + std::string(text) + "\"");
    clock = ClockOf(p, t);
    return 1;
  }

  // Every value of a list property (EXDATE, RDATE) on the event's clock; a period
  // gives its start.
  int TimeList(const IcsProperty& p, const Clock& eventClock, std::vector<IcsTime>& out) {
    size_t at = 0;
    while (at <= p.value.size()) {
      size_t end = p.value.find(',', at);
      if (end == std::string::npos) end = p.value.size();
      std::string_view item = std::string_view(p.value).substr(at, end - at);
      if (size_t slash = item.find('/'); slash != std::string_view::npos) item = item.substr(0, slash);
      IcsTime t;
      Clock own;
      if (!Time(p, item, t, own)) return 0;
      if (!t.dateOnly && !(own == eventClock)) t.wall = FromUtc(eventClock, ToUtc(own, t.wall));
      out.push_back(t);
      at = end + 1;
    }
    return 1;
  }

  std::string Label(int line, const std::string& name) const {
    std::string shown = name.size() > 40 ? name.substr(0, 40) + "..." : name;
    return "line " + std::to_string(line) + " \"" + shown + "\"";
  }

  void Refuse(int line, const std::string& name, const std::string& why) {
    plan.refused.push_back(Label(line, name) + ": " + why);
  }

  // The event's texts, alarm, icon and sound in a record buffer (one-time flags).
  void Fields(const IcsComponent& event, uint8_t* record, std::string& label) {
    const IcsProperty* summary = event.Find("SUMMARY");
    const IcsProperty* description = event.Find("DESCRIPTION");
    label = summary ? UnescapeIcsText(summary->value) : "";
    std::string name = Utf8ToCodePage(label, &replacedCharacters);
    for (char& c : name)
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    std::string notes = description ? Utf8ToCodePage(UnescapeIcsText(description->value), &replacedCharacters) : "";
    // Control characters other than TAB and line breaks have no place in the book's texts.
    for (std::string* t : {&name, &notes})
      t->erase(std::remove_if(t->begin(), t->end(),
                              [](char c) {
                                const auto b = static_cast<unsigned char>(c);
                                return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
                              }),
               t->end());
    if (name.size() > kMaxNameLength || notes.size() > kMaxNotesLength) ++cutTexts;
    name.resize(std::min(name.size(), kMaxNameLength));
    notes.resize(std::min(notes.size(), kMaxNotesLength));
    std::string text = notes.empty() ? name : name + "\t" + notes;
    std::memset(record, 0, kRecordBufferSize);
    std::memcpy(record + kRecurringHeadSize, text.data(), text.size());

    bool alarm = false;
    for (const IcsComponent& child : event.children) {
      if (child.name != "VALARM") continue;
      // Only an alarm that shows or sounds rings here; an e-mail or one switched off
      // (ACTION:NONE, as Apple's calendars write) does not.
      const IcsProperty* action = child.Find("ACTION");
      std::string kind = action ? action->value : "";
      for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (kind != "DISPLAY" && kind != "AUDIO") continue;
      alarm = true;
      const IcsProperty* trigger = child.Find("TRIGGER");
      bool atStart = trigger != nullptr && trigger->Parameter("VALUE") == nullptr;
      if (atStart)
        for (char c : trigger->value) atStart = atStart && !(c >= '1' && c <= '9');
      const std::string* related = trigger ? trigger->Parameter("RELATED") : nullptr;
      if (!atStart || (related && *related == "END")) ++movedAlarms;
    }
    long sound = alarm ? 2 : 0;  // an alarm from elsewhere beeps
    if (const IcsProperty* p = event.Find(kIcsSoundProperty)) sound = SmallNumber(p->value, 7, sound);
    long icon = 0;
    if (const IcsProperty* p = event.Find(kIcsIconProperty)) icon = SmallNumber(p->value, 12, 0);
    SetRecordFlags(record, alarm ? EVF_ALARM : 0);
    record[REC_ICON] = static_cast<uint8_t>(icon);
    record[REC_SOUND] = static_cast<uint8_t>(sound);
  }

  static long SmallNumber(const std::string& text, long high, long otherwise) {
    if (text.empty() || text.size() > 3) return otherwise;
    long v = 0;
    for (char c : text) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return otherwise;
      v = v * 10 + (c - '0');
    }
    return v <= high ? v : otherwise;
  }

  void AddOneTime(int line, const std::string& label, const uint8_t* fields, IcsSeconds local, bool expanded) {
    IcsPlannedEvent e;
    e.line = line;
    e.name = label;
    e.day = IcsDayOf(local);
    e.expanded = expanded;
    std::memcpy(e.record, fields, kRecordBufferSize);
    const int second = IcsSecondOfDay(local);
    e.record[REC_HOUR] = static_cast<uint8_t>(second / 3600);
    e.record[REC_MINUTE] = static_cast<uint8_t>(second / 60 % 60);
    plan.events.push_back(e);
  }

  // An event without a rule: one time, or a run of whole days.
  int PlanSingle(const IcsComponent& event, const IcsTime& start, const Clock& clock, const uint8_t* fields,
                 const std::string& label) {
    const IcsSeconds local = start.dateOnly ? start.wall : ToLocal(clock, start.wall);
    const DayNumber first = IcsDayOf(local);
    DayNumber last = first;
    if (start.dateOnly) {
      if (const IcsProperty* end = event.Find("DTEND")) {
        IcsTime t;
        Clock own;
        if (!Time(*end, end->value, t, own)) return 0;
        if (t.dateOnly && IcsDayOf(t.wall) > first + 1) last = IcsDayOf(t.wall) - 1;
      }
    }
    if (first < FIRST_DAY_NUMBER || last > LAST_DAY_NUMBER) {
      Refuse(event.line, label, "it lies outside the calendar (1600 to 9999)");
      return 1;
    }
    if (last == first) {
      AddOneTime(event.line, label, fields, local, false);
      ++plan.takenOneTime;
      return 1;
    }
    // Each day of an event of several days, within the import range.
    const DayNumber lo = std::max(first, options.from), hi = std::min(last, options.to);
    int days = 0;
    for (DayNumber d = lo; d <= hi; ++d, ++days) AddOneTime(event.line, label, fields, IcsAt(d, 0), true);
    ++plan.expandedEvents;
    plan.expandedDays += days;
    plan.notes.push_back(Label(event.line, label) + ": its " + std::to_string(last - first + 1) +
                         " days become " + std::to_string(days) + " one-time events");
    return 1;
  }

  // Whether the recurring record selects exactly the local days and all fall at one time.
  // Over the import range, or from `from` to `to` within it.
  bool Matches(const uint8_t* record, const std::vector<IcsSeconds>& local, DayNumber from = FIRST_DAY_NUMBER,
               DayNumber to = LAST_DAY_NUMBER) {
    CompiledRule rule{};
    CompileRule(record, &rule);
    RuleDay day{};
    size_t next = 0;
    const DayNumber lo = std::max({options.from, from, FIRST_DAY_NUMBER});
    const DayNumber hi = std::min({options.to, to, LAST_DAY_NUMBER});
    for (DayNumber d = lo; d <= hi; ++d) {
      PrepareRuleDay(d, &day);
      if (!CompiledRuleMatches(rule, day)) continue;
      if (next >= local.size() || IcsDayOf(local[next]) != d) return false;
      ++next;
    }
    return next == local.size();
  }

  // Whether the book's rule in the record selects the day.
  static bool Selects(const uint8_t* record, DayNumber d) {
    CompiledRule rule{};
    CompileRule(record, &rule);
    RuleDay day{};
    PrepareRuleDay(d, &day);
    return CompiledRuleMatches(rule, day);
  }

  int PlanRecurring(const IcsComponent& event, const IcsTime& start, const Clock& clock, const uint8_t* fields,
                    const std::string& label, const std::vector<Changed>& replaced) {
    std::vector<IcsRule> rules;
    std::vector<IcsTime> extra, excluded;
    for (const IcsProperty& p : event.properties) {
      if (p.name == "RRULE") {
        IcsRule rule;
        std::string problem;
        if (!ParseIcsRule(p.value, rule, problem)) return Fail(p.line, "RRULE: " + problem);
        rules.push_back(rule);
      } else if (p.name == "RDATE") {
        if (!TimeList(p, clock, extra)) return 0;
      } else if (p.name == "EXDATE") {
        if (!TimeList(p, clock, excluded)) return 0;
      }
    }
    const int second = IcsSecondOfDay(start.wall);
    for (const IcsRule& rule : rules) {
      std::string limits = IcsRuleLimits(rule, second);
      if (!limits.empty()) {
        Refuse(event.line, label, "its rule cannot be followed (" + limits + ")");
        return 1;
      }
    }
    const DayNumber startDay = IcsDayOf(start.wall);
    // The occurrences on the event's clock, a little beyond the range because the
    // conversion to local time may move them by a day.
    // The days other VEVENTs of the same UID take the place of, on this clock.
    std::set<DayNumber> gone;
    for (const Changed& c : replaced)
      gone.insert(IcsDayOf(c.time.dateOnly || c.clock == clock ? c.time.wall : FromUtc(clock, ToUtc(c.clock, c.time.wall))));
    for (const IcsTime& t : excluded) gone.insert(IcsDayOf(t.wall));
    std::set<IcsSeconds> times;
    std::vector<DayNumber> days;
    const DayNumber lo = options.from - 2, hi = options.to + 2;
    for (const IcsRule& rule : rules) {
      std::optional<IcsSeconds> until;
      if (rule.until) {
        const IcsTime& u = *rule.until;
        until = u.dateOnly ? u.wall + kSecondsPerDay - 1 : u.utc ? FromUtc(clock, u.wall) : u.wall;
      }
      ExpandIcsRule(rule, start.wall, until, lo, hi, days);
      for (DayNumber d : days) times.insert(IcsAt(d, second));
    }
    if (rules.empty() && startDay >= lo && startDay <= hi) times.insert(start.wall);
    for (const IcsTime& t : extra) {
      const IcsSeconds wall = t.dateOnly ? IcsAt(IcsDayOf(t.wall), second) : t.wall;
      if (IcsDayOf(wall) >= lo && IcsDayOf(wall) <= hi) times.insert(wall);
    }
    std::vector<IcsSeconds> local;
    for (IcsSeconds t : times) {
      if (gone.count(IcsDayOf(t))) continue;
      const IcsSeconds l = start.dateOnly ? t : ToLocal(clock, t);
      if (IcsDayOf(l) >= options.from && IcsDayOf(l) <= options.to) local.push_back(l);
    }
    std::sort(local.begin(), local.end());

    // One recurring event when the book's rule selects the same days at one time.
    std::string why;
    bool oneTime = true;
    for (IcsSeconds l : local) oneTime = oneTime && IcsSecondOfDay(l) == IcsSecondOfDay(local.front());
    for (size_t i = 1; i < local.size(); ++i) oneTime = oneTime && IcsDayOf(local[i]) != IcsDayOf(local[i - 1]);
    const IcsSeconds firstLocal = start.dateOnly ? start.wall : ToLocal(clock, start.wall);
    const int localSecond = local.empty() ? IcsSecondOfDay(firstLocal) : IcsSecondOfDay(local.front());
    uint8_t record[kRecordBufferSize];
    std::memcpy(record, fields, kRecordBufferSize);
    SetRecordFlags(record, static_cast<uint16_t>(RecordFlags(record) | EVF_RECURRING));
    record[REC_HOUR] = static_cast<uint8_t>(localSecond / 3600);
    record[REC_MINUTE] = static_cast<uint8_t>(localSecond / 60 % 60);
    // The rule that the RRULE itself maps to, where it has one.
    uint8_t fromRule[kRecordBufferSize];
    std::memcpy(fromRule, record, kRecordBufferSize);
    bool haveRule = false;
    std::string whyNot;
    if (rules.size() != 1) {
      whyNot = rules.empty() ? "it is a list of dates" : "it has more than one RRULE";
    } else if (!extra.empty()) {
      whyNot = "it has added dates (RDATE)";
    } else if (!gone.empty()) {
      whyNot = replaced.empty() ? "it has excluded dates (EXDATE)" : "some of its days were changed";
    } else {
      const IcsRule& rule = rules.front();
      DayNumber toDay = LAST_DAY_NUMBER;
      bool ends = true;
      if (rule.until) {
        const IcsTime& u = *rule.until;
        const IcsSeconds until = u.dateOnly ? u.wall + kSecondsPerDay - 1 : u.utc ? FromUtc(clock, u.wall) : u.wall;
        toDay = IcsDayOf(until) - (IcsSecondOfDay(until) < second ? 1 : 0);
      } else if (rule.count > 0) {
        // Followed for at most a few centuries: a rule whose last day lies further
        // out is written out over the range instead.
        const DayNumber horizon = std::min<DayNumber>(LAST_DAY_NUMBER, startDay + kDaysCountFollowed);
        if (rule.count > kLongestCountFollowed) {
          ends = false;
        } else {
          ExpandIcsRule(rule, start.wall, std::nullopt, startDay, horizon, days);
          ends = static_cast<int>(days.size()) == rule.count;
          toDay = ends ? days.back() : startDay;
        }
      }
      if (!ends || startDay < FIRST_DAY_NUMBER || toDay < startDay ||
          !IcsRuleToBook(rule, startDay, std::min(toDay, LAST_DAY_NUMBER), fromRule)) {
        whyNot = "the book has no rule for it";
      } else if (!Matches(fromRule, local)) {
        // RFC 5545 counts DTSTART as the first occurrence even when the rule does not
        // select its day; the book's rule cannot hold that extra day.
        whyNot = local.empty()                  ? "the book's rule would differ"
                 : !Selects(fromRule, startDay) ? "its first day (DTSTART) is not one of its rule's days"
                                                : "the time zone moves its days";
      } else if (local.empty() && !start.dateOnly && IcsDayOf(firstLocal) != startDay) {
        whyNot = "the time zone moves its days";
      } else {
        haveRule = true;
      }
    }
    // The book's own rule comes back as it was written, unless another program has
    // since moved the end of the RRULE.
    const auto end = [](const uint8_t* r) {
      return std::min(static_cast<uint32_t>(RuleToDay(r)), static_cast<uint32_t>(LAST_DAY_NUMBER));
    };
    bool mapped = false;
    const IcsProperty* own = event.Find(kIcsRuleProperty);
    if (!oneTime) {
      why = "its local times differ from day to day";
    } else if (own && HexRule(own->value, record) &&
               // A list of dates covers only the days it was written for: between
               // them it must agree with the book's rule, which holds beyond them.
               (rules.empty() && !local.empty() ? Matches(record, local, IcsDayOf(local.front()), IcsDayOf(local.back()))
                                                : Matches(record, local)) &&
               (!haveRule || end(record) == end(fromRule))) {
      mapped = true;
    } else if (haveRule) {
      std::memcpy(record, fromRule, kRecordBufferSize);
      mapped = true;
    } else {
      why = whyNot;
    }
    if (mapped) {
      IcsPlannedEvent e;
      e.line = event.line;
      e.name = label;
      e.day = local.empty() ? std::max(RuleFromDay(record), FIRST_DAY_NUMBER) : IcsDayOf(local.front());
      std::memcpy(e.record, record, kRecordBufferSize);
      plan.events.push_back(e);
      ++plan.takenRules;
      return 1;
    }
    for (IcsSeconds l : local) AddOneTime(event.line, label, fields, l, true);
    ++plan.expandedEvents;
    plan.expandedDays += static_cast<int>(local.size());
    plan.notes.push_back(Label(event.line, label) + ": " + why + "; written as " + std::to_string(local.size()) +
                         " one-time events from " + IcsDayText(options.from) + " to " + IcsDayText(options.to));
    return 1;
  }

  static bool HexRule(const std::string& text, uint8_t* record) {
    if (text.size() != 2 * kRecurrenceRuleSize) return false;
    uint8_t bytes[kRecurrenceRuleSize];
    for (size_t i = 0; i < kRecurrenceRuleSize; ++i) {
      int v = 0;
      for (int k = 0; k < 2; ++k) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[2 * i + k])));
        if (c >= '0' && c <= '9') v = v * 16 + (c - '0');
        else if (c >= 'A' && c <= 'F') v = v * 16 + (c - 'A' + 10);
        else return false;
      }
      bytes[i] = static_cast<uint8_t>(v);
    }
    std::memcpy(record + REC_FROM_DAY, bytes, kRecurrenceRuleSize);
    return true;
  }

  static bool Cancelled(const IcsComponent& event) {
    const IcsProperty* status = event.Find("STATUS");
    if (status == nullptr) return false;
    std::string s = status->value;
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s == "CANCELLED";
  }

  // One VEVENT; replaced lists the occurrences that other VEVENTs of the same
  // UID replace.
  int PlanEvent(const IcsComponent& event, const std::vector<Changed>& replaced) {
    uint8_t fields[kRecordBufferSize];
    std::string label;
    Fields(event, fields, label);
    const IcsProperty* dtstart = event.Find("DTSTART");
    if (dtstart == nullptr) {
      Refuse(event.line, label, "it has no DTSTART");
      return 1;
    }
    IcsTime start;
    Clock clock;
    if (!Time(*dtstart, dtstart->value, start, clock)) return 0;
    if (Cancelled(event)) {
      Refuse(event.line, label, "it is cancelled");
      return 1;
    }
    if (event.Find("RRULE") || event.Find("RDATE")) return PlanRecurring(event, start, clock, fields, label, replaced);
    return PlanSingle(event, start, clock, fields, label);
  }

  int PlanCalendar(const IcsComponent& calendar) {
    for (const IcsComponent& child : calendar.children) {
      if (child.name != "VTIMEZONE") continue;
      IcsZone zone;
      if (!ReadIcsZone(child, zone, error)) return 0;
      std::string id = zone.id;
      zones[id] = std::move(zone);
    }
    // Changed occurrences (RECURRENCE-ID) are events of their own that take the place
    // of a day of the event with the same UID.
    std::map<std::string, std::vector<Changed>> changedDays;
    for (const IcsComponent& child : calendar.children) {
      if (child.name != "VEVENT") continue;
      const IcsProperty* id = child.Find("RECURRENCE-ID");
      const IcsProperty* uid = child.Find("UID");
      if (id == nullptr || uid == nullptr) continue;
      IcsTime t;
      Clock own;
      if (!Time(*id, id->value, t, own)) return 0;
      changedDays[uid->value].push_back({t, own});
    }
    int others = 0;
    for (const IcsComponent& child : calendar.children) {
      if (child.name == "VTODO" || child.name == "VJOURNAL") ++others;
      if (child.name != "VEVENT") continue;
      const IcsProperty* uid = child.Find("UID");
      static const std::vector<Changed> kNone;
      const std::vector<Changed>& replaced =
          uid && !child.Find("RECURRENCE-ID") && changedDays.count(uid->value) ? changedDays[uid->value] : kNone;
      if (!PlanEvent(child, replaced)) return 0;
    }
    if (others)
      plan.notes.push_back(std::to_string(others) + " to-dos and journal entries are not events and were left out");
    return 1;
  }
};

}  // namespace

int PlanIcsImport(std::string_view text, const IcsImportOptions& options, IcsPlan& plan, IcsError& error) {
  plan = IcsPlan{};
  std::vector<IcsComponent> calendars;
  plan.events.reserve(text.size() / 256);
  if (!ParseIcsStructure(text, calendars, error)) return 0;
  Reader reader{options, plan, error, {}, {}};
  for (const IcsComponent& calendar : calendars) {
    reader.zones.clear();
    if (!reader.PlanCalendar(calendar)) {
      plan = IcsPlan{};
      return 0;
    }
  }
  if (reader.movedAlarms)
    plan.notes.push_back(std::to_string(reader.movedAlarms) +
                         " alarms set before or after the start ring at the start");
  if (reader.replacedCharacters)
    plan.notes.push_back(std::to_string(reader.replacedCharacters) +
                         " characters the event texts cannot hold became \"?\"");
  if (reader.cutTexts)
    plan.notes.push_back(std::to_string(reader.cutTexts) +
                         " texts were cut to 64 characters of name and 256 of notes");
  return 1;
}
