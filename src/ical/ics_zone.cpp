#include "ical/ics_zone.h"

#include <algorithm>

namespace {

int Fail(IcsError& error, int line, std::string message) {
  error.line = line;
  error.message = std::move(message);
  return 0;
}

int YearOf(IcsSeconds wall) {
  int year, month, day;
  IcsCivilDate(IcsDayOf(wall), year, month, day);
  return year;
}

// The changes of the three years around year, in time order.
const std::vector<IcsZone::Change>& ChangesAround(IcsZone& zone, int year) {
  auto found = zone.changes.find(year);
  if (found != zone.changes.end()) return found->second;
  std::vector<IcsZone::Change>& out = zone.changes[year];
  const DayNumber lo = IcsCivilDay(year - 1, 1, 1), hi = IcsCivilDay(year + 1, 12, 31);
  std::vector<DayNumber> days;
  for (const IcsObservance& o : zone.observances) {
    const auto add = [&](IcsSeconds onset) {
      out.push_back({onset - o.offsetFrom, o.offsetFrom, o.offsetTo});
    };
    if (IcsDayOf(o.onset) >= lo && IcsDayOf(o.onset) <= hi) add(o.onset);
    for (IcsSeconds d : o.dates)
      if (IcsDayOf(d) >= lo && IcsDayOf(d) <= hi) add(d);
    if (o.rule && IcsRuleLimits(*o.rule, IcsSecondOfDay(o.onset)).empty()) {
      std::optional<IcsSeconds> until;
      if (o.rule->until) until = o.rule->until->wall + (o.rule->until->utc ? o.offsetFrom : 0);
      ExpandIcsRule(*o.rule, o.onset, until, lo, hi, days);
      for (DayNumber d : days)
        if (d != IcsDayOf(o.onset)) add(IcsAt(d, IcsSecondOfDay(o.onset)));
    }
  }
  std::sort(out.begin(), out.end(), [](const IcsZone::Change& a, const IcsZone::Change& b) { return a.utc < b.utc; });
  return out;
}

// The offset in force before any change the zone lists: that of its earliest onset.
int32_t FirstOffset(const IcsZone& zone) {
  const IcsObservance* first = nullptr;
  for (const IcsObservance& o : zone.observances)
    if (first == nullptr || o.onset < first->onset) first = &o;
  return first ? first->offsetFrom : 0;
}

// The offset of the latest change at or before the moment: from this year's changes
// or, before the first of them, the last one of the years before.
int32_t OffsetAtUtc(IcsZone& zone, IcsSeconds utc) {
  const int year = YearOf(utc);
  const std::vector<IcsZone::Change>& changes = ChangesAround(zone, year);
  const IcsZone::Change* latest = nullptr;
  for (const IcsZone::Change& c : changes)
    if (c.utc <= utc) latest = &c;
  if (latest) return latest->offsetTo;
  if (!changes.empty()) return changes.front().offsetFrom;
  // No change in three years: look back a little further, then take the zone's first.
  for (int back = 3; back <= 60; back += 3) {
    const std::vector<IcsZone::Change>& earlier = ChangesAround(zone, year - back);
    if (!earlier.empty()) return earlier.back().offsetTo;
  }
  return FirstOffset(zone);
}

}  // namespace

int ReadIcsZone(const IcsComponent& component, IcsZone& zone, IcsError& error) {
  zone = IcsZone{};
  const IcsProperty* id = component.Find("TZID");
  if (id == nullptr || id->value.empty()) return Fail(error, component.line, "a VTIMEZONE without TZID");
  zone.id = id->value;
  for (const IcsComponent& child : component.children) {
    if (child.name != "STANDARD" && child.name != "DAYLIGHT") continue;
    IcsObservance o;
    const IcsProperty* start = child.Find("DTSTART");
    const IcsProperty* from = child.Find("TZOFFSETFROM");
    const IcsProperty* to = child.Find("TZOFFSETTO");
    if (start == nullptr || from == nullptr || to == nullptr)
      return Fail(error, child.line, child.name + " needs DTSTART, TZOFFSETFROM and TZOFFSETTO");
    IcsTime onset;
    if (!ParseIcsTime(start->value, onset) || onset.utc)
      return Fail(error, start->line, "a bad DTSTART in " + child.name);
    // Onsets before the calendar's first year (Outlook writes 1601) change nothing
    // the book can hold; they are moved to its first year.
    o.onset = std::max<IcsSeconds>(onset.wall, IcsAt(0, IcsSecondOfDay(onset.wall)));
    if (!ParseUtcOffset(from->value, o.offsetFrom)) return Fail(error, from->line, "a bad TZOFFSETFROM");
    if (!ParseUtcOffset(to->value, o.offsetTo)) return Fail(error, to->line, "a bad TZOFFSETTO");
    for (const IcsProperty& p : child.properties) {
      if (p.name == "RRULE") {
        IcsRule rule;
        std::string problem;
        if (!ParseIcsRule(p.value, rule, problem)) return Fail(error, p.line, "RRULE: " + problem);
        o.rule = rule;
      } else if (p.name == "RDATE") {
        size_t at = 0;
        while (at <= p.value.size()) {
          size_t end = p.value.find(',', at);
          if (end == std::string::npos) end = p.value.size();
          IcsTime date;
          if (!ParseIcsTime(std::string_view(p.value).substr(at, end - at), date))
            return Fail(error, p.line, "a bad RDATE in " + child.name);
          o.dates.push_back(date.utc ? date.wall + o.offsetFrom : date.wall);
          at = end + 1;
        }
      }
    }
    zone.observances.push_back(std::move(o));
  }
  if (zone.observances.empty())
    return Fail(error, component.line, "VTIMEZONE " + zone.id + " has no STANDARD or DAYLIGHT");
  return 1;
}

IcsSeconds ZoneToUtc(IcsZone& zone, IcsSeconds wall) {
  // A wall-clock time lies after a change when it reads later than the change under
  // both offsets; the latest such change decides. A time in the gap of a change forward
  // is read with the old offset and lands after the change; a time that a change back
  // makes occur twice is its first occurrence, still on the old offset.
  const std::vector<IcsZone::Change>& changes = ChangesAround(zone, YearOf(wall));
  const IcsZone::Change* latest = nullptr;
  for (const IcsZone::Change& c : changes) {
    if (wall >= c.utc + std::max(c.offsetFrom, c.offsetTo)) {
      latest = &c;
    } else {
      if (wall >= c.utc + c.offsetFrom) return wall - c.offsetFrom;
      break;
    }
  }
  if (latest) return wall - latest->offsetTo;
  if (!changes.empty()) return wall - changes.front().offsetFrom;
  return wall - OffsetAtUtc(zone, wall - FirstOffset(zone));
}

IcsSeconds UtcToZone(IcsZone& zone, IcsSeconds utc) { return utc + OffsetAtUtc(zone, utc); }
