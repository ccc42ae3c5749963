#pragma once
// Writing the open document as an iCalendar file: each one-time event as a VEVENT at
// its floating local time, each recurring event with the one RRULE that selects the
// same days or, where no RRULE does, with its days over a range as RDATE. The book's
// own fields (icon, sound, the rule itself) travel in X-VEXLO- properties so that
// reading the file back gives the same events.
#include <string>

#include "calendar/day_number.h"
#include "ical/ics_time.h"

struct IcsExportOptions {
  // Events of these days are written: one-time events on them, recurring events with
  // an occurrence among them.
  DayNumber from = FIRST_DAY_NUMBER;
  DayNumber to = LAST_DAY_NUMBER;
  // The days a recurring event without an RRULE form is written for.
  DayNumber datesFrom = FIRST_DAY_NUMBER;
  DayNumber datesTo = LAST_DAY_NUMBER;
  IcsSeconds stampUtc = 0;  // DTSTAMP of every event
};

struct IcsExportSummary {
  int oneTime = 0;
  int rules = 0;         // written with an RRULE
  int ruleDates = 0;     // written as their days (RDATE)
  int dates = 0;         // days written for those
  int skippedRules = 0;  // no occurrence in the range
  int droppedCharacters = 0;  // control characters a calendar text cannot hold
};

// The whole calendar text (CR LF lines, folded). 1, or 0 with the pending message when
// the document cannot be read.
int ExportIcs(const IcsExportOptions& options, std::string& out, IcsExportSummary& summary);

// The names of the X- properties.
inline constexpr const char* kIcsIconProperty = "X-VEXLO-ICON";
inline constexpr const char* kIcsSoundProperty = "X-VEXLO-SOUND";
inline constexpr const char* kIcsRuleProperty = "X-VEXLO-RULE";
