#pragma once
// Time zones as a calendar file defines them in VTIMEZONE: standard and daylight
// observances, each with its onset, its offsets and the rule or dates of its changes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ical/ics_lines.h"
#include "ical/ics_rule.h"
#include "ical/ics_time.h"

struct IcsObservance {
  IcsSeconds onset = 0;  // DTSTART, on the clock of offsetFrom
  int32_t offsetFrom = 0, offsetTo = 0;
  std::optional<IcsRule> rule;
  std::vector<IcsSeconds> dates;  // RDATE onsets, on the clock of offsetFrom
};

struct IcsZone {
  std::string id;
  std::vector<IcsObservance> observances;
  // The changes of the years around a year, by that year, made when first asked for.
  struct Change {
    IcsSeconds utc;
    int32_t offsetFrom, offsetTo;
  };
  std::map<int, std::vector<Change>> changes;
};

// Reads a VTIMEZONE component. 1, or 0 with the line and the problem.
int ReadIcsZone(const IcsComponent& component, IcsZone& zone, IcsError& error);
// The UTC moment of a wall-clock time of the zone, and the zone's wall clock at a UTC
// moment.
IcsSeconds ZoneToUtc(IcsZone& zone, IcsSeconds wall);
IcsSeconds UtcToZone(IcsZone& zone, IcsSeconds utc);
