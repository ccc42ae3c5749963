#pragma once
// Reading an iCalendar file into the open document. Reading and adding are two steps:
// PlanIcsImport reads the whole text into the records it would add and refuses a file
// that breaks the syntax before anything changes; ApplyIcsImport adds them through the
// editing operations, keeping each day's limits.
//
// An event whose days the book's rule selects exactly (its own X-VEXLO-RULE, or an
// RRULE of a form the book has) becomes one recurring event; any other recurring event
// becomes one-time events on its days within the import range. Times with TZID (from
// the file's VTIMEZONE) or in UTC are converted to the machine's local time; floating
// times and dates are taken as they are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_number.h"
#include "events/event_record.h"
#include "ical/ics_lines.h"

struct IcsImportOptions {
  // The days recurring events are written out for when the book has no rule for them.
  DayNumber from = FIRST_DAY_NUMBER;
  DayNumber to = LAST_DAY_NUMBER;
};

// One record to add, in the editor's buffer layout.
struct IcsPlannedEvent {
  int line = 0;          // BEGIN:VEVENT of the event it comes from
  std::string name;      // for the messages, UTF-8
  DayNumber day = 0;     // the day it is added on (a rule's first occurrence)
  bool expanded = false; // one of the days of a recurring event
  uint8_t record[kRecordBufferSize] = {};
};

struct IcsPlan {
  std::vector<IcsPlannedEvent> events;
  int takenOneTime = 0, takenRules = 0;         // that map as they are
  int expandedEvents = 0, expandedDays = 0;     // recurring events written out
  std::vector<std::string> refused;             // "line N: "name": why"
  std::vector<std::string> notes;               // expansions and what changed on the way
};

// Reads the text. 1, or 0 with the line and the reason when the file is malformed.
int PlanIcsImport(std::string_view text, const IcsImportOptions& options, IcsPlan& plan, IcsError& error);

struct IcsImportReport {
  int addedOneTime = 0, addedRules = 0;
  int addedFromExpansion = 0;
  std::vector<std::string> refused;  // the plan's and the day limits'
};
// Adds the plan's events to the document. 1, or 0 when memory ran out on the way
// (the report says what went in before).
int ApplyIcsImport(const IcsPlan& plan, IcsImportReport& report);
