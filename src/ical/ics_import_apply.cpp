// Adding a read calendar's events to the document, keeping each day's limits and
// leaving out what the book holds already.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "base/pending_message.h"
#include "events/event_editing.h"
#include "events/event_store.h"
#include "ical/ics_import.h"
#include "ical/ics_time.h"

namespace {

// What tells two events apart: kind, alarm, time, icon, sound, for a recurring event
// its rule, and the text.
std::string EventKey(const uint8_t* record, const char* text) {
  const uint16_t flags = RecordFlags(record) & (EVF_ALARM | EVF_RECURRING);
  std::string key(reinterpret_cast<const char*>(&flags), sizeof flags);
  key.append(reinterpret_cast<const char*>(record + REC_HOUR), 4);
  if (flags & EVF_RECURRING) key.append(reinterpret_cast<const char*>(record + REC_FROM_DAY), kRecurrenceRuleSize);
  return key + text;
}

std::string Label(const IcsPlannedEvent& e) {
  std::string shown = e.name.size() > 40 ? e.name.substr(0, 40) + "..." : e.name;
  return "line " + std::to_string(e.line) + " \"" + shown + "\"";
}

}  // namespace

int ApplyIcsImport(const IcsPlan& plan, IcsImportReport& report) {
  report = IcsImportReport{};
  report.refused = plan.refused;
  // Rules first in file order, then one-time events day by day (file order within a
  // day), so that each day's index entry is made once, at the end.
  std::vector<const IcsPlannedEvent*> order;
  for (const IcsPlannedEvent& e : plan.events)
    if (RecordIsRecurring(e.record)) order.push_back(&e);
  const size_t rules = order.size();
  for (const IcsPlannedEvent& e : plan.events)
    if (!RecordIsRecurring(e.record)) order.push_back(&e);
  std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(rules), order.end(),
                   [](const IcsPlannedEvent* a, const IcsPlannedEvent* b) { return a->day < b->day; });
  // An event the book holds already is not added again, so that a file read twice
  // adds its events once; one the file itself holds twice is added twice. One-time
  // events come day by day: each day is listed once, before its first addition.
  std::map<std::string, std::pair<int, int>> repeats;      // listed before, seen
  std::map<std::string, std::pair<int, int>> ruleRepeats;  // added, seen
  DayNumber listedDay = 0;
  bool listed = false;
  int oneTimeOnDay = 0;
  for (const IcsPlannedEvent* e : order) {
    const bool recurring = RecordIsRecurring(e->record);
    if (recurring || !listed || e->day != listedDay) {
      DayList* list = GetDayEvents(e->day);
      if (list == nullptr) return 0;
      repeats.clear();
      oneTimeOnDay = 0;
      for (uint16_t k = 0; k < list->count; ++k) {
        const uint8_t* r = list->entries[k].record;
        oneTimeOnDay += !RecordIsRecurring(r);
        ++repeats[EventKey(r, RecordText(r))].first;
      }
      if (recurring && !CheckDayLimits(list, CDL_RECURRING)) {
        ClearPendingMessage();
        report.refused.push_back(Label(*e) + ": " + IcsDayText(e->day) + " already holds " +
                                 std::to_string(kMaxRecurringPerDay) + " recurring events");
        continue;
      }
      listed = !recurring;
      listedDay = e->day;
    }
    const std::string key = EventKey(e->record, reinterpret_cast<const char*>(e->record + kRecurringHeadSize));
    auto& [before, seen] = repeats[key];
    // A rule's day is listed again for each rule, with the rules this import added.
    auto& [rulesAdded, rulesSeen] = ruleRepeats[key];
    if (recurring ? before - rulesAdded >= ++rulesSeen : before >= ++seen) {
      report.refused.push_back(Label(*e) + ": it is in the book already on " + IcsDayText(e->day));
      continue;
    }
    if (!recurring && oneTimeOnDay >= kMaxOneTimePerDay) {
      report.refused.push_back(Label(*e) + ": " + IcsDayText(e->day) + " already holds " +
                               std::to_string(kMaxOneTimePerDay) + " one-time events");
      continue;
    }
    if (AddEvent(e->day, e->record) < 0) return 0;
    if (recurring) {
      listed = false;
      ++rulesAdded;
      ++report.addedRules;
    } else {
      ++oneTimeOnDay;
      ++(e->expanded ? report.addedFromExpansion : report.addedOneTime);
    }
  }
  return 1;
}
