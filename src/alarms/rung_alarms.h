#pragma once
// What the scheduler remembers of today's alarms that have rung: the minute and the
// name of each. A scan rebuilds the pending table from the store, so without this a
// rescan within an alarm's minute (after a change of preferences, a save, any edit)
// would take the dismissed alarm again and ring it a second time. An event whose time
// the user changes no longer matches and rings at its new time.
#include <array>
#include <cstdint>

#include "calendar/day_number.h"
#include "events/event_record.h"

struct RungAlarm {
  uint8_t hour = 0;
  uint8_t minute = 0;
  std::array<char, kMaxNameLength + 1> name{};  // the text before its first TAB
};

// Enough for every alarm a day can hold; when more ring, the earliest are forgotten
// first, being the ones a rescan can no longer take.
constexpr int kMaxRungAlarms = 64;

struct RungAlarmMemory {
  DayNumber day = 0;  // the day the remembered alarms rang on
  int count = 0;
  std::array<RungAlarm, kMaxRungAlarms> alarms{};
};

extern RungAlarmMemory rungAlarms;

// Remembers an alarm of the day rung at hour:minute with the event's text (name,
// optionally TAB and notes). A text of null is not remembered. Another day's memory
// is forgotten first.
void RememberRungAlarm(DayNumber day, int hour, int minute, const char* text);
// 1 when an alarm of the day at hour:minute with the text's name has rung and its
// flag in used is still 0; the flag is then set, so that two events of the same minute
// and name need two remembered rings. used starts all 0 at each scan.
int TakeRungAlarm(DayNumber day, int hour, int minute, const char* text,
                  std::array<uint8_t, kMaxRungAlarms>& used);
// Forgets every rung alarm.
void ForgetRungAlarms();
