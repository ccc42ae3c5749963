#pragma once
// The table of today's pending alarms. A scan copies today's alarmed events whose minute
// has not passed; each tick of the alarm timer rings the entries that have come due, one
// dialog at a time. The clock can be replaced so that tests choose the time.
#include <array>
#include <cstdint>
#include <memory>

#include "calendar/day_number.h"
#include "events/event_store.h"

// What the scheduler reads of the clock: today's day number and the local time.
struct AlarmClockReading {
  DayNumber today = 0;
  int hour = 0;      // 0-23
  int minute = 0;    // 0-59
  int monthDay = 1;  // 1-31
};
using AlarmClockFn = AlarmClockReading (*)();

// Installs the clock the scheduler reads; nullptr restores the local system time.
void SetAlarmClock(AlarmClockFn clock);
AlarmClockReading ReadAlarmClock();

// A pending alarm's copy of its event's text, in a store block the scheduler owns.
struct AlarmTextFree {
  void operator()(char* text) const;
};
using AlarmText = std::unique_ptr<char, AlarmTextFree>;

struct PendingAlarm {
  uint16_t rung = 0;  // 1 once its dialog has been opened; never compared again
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t icon = 0;
  uint8_t sound = 0;
  AlarmText text;     // name, optionally TAB and notes; none when the copy failed
};

constexpr int kMaxPendingAlarms = 20;

extern std::array<PendingAlarm, kMaxPendingAlarms> pendingAlarms;
extern int16_t pendingAlarmCount;
extern DayNumber pendingAlarmDay;  // the day the table was last scanned for
extern int alarmDialogUp;  // 1 while an Alarm dialog is open
extern int dayKnown;       // 0 until the first tick has remembered the day of the month
extern int knownMonthDay;  // day of the month of the last date-change scan or first tick

// Frees every entry's text; the count becomes 0.
void ClearPendingAlarms();
// Empties the table and refills it from a day list in list order: alarmed events at or
// after hour:minute, at most kMaxPendingAlarms of them. Returns the count.
int FillPendingAlarms(const DayList* list, int hour, int minute);
// Empties the table and fills it from the store's events of the reading's day. Events
// that have rung today at their present time (rung alarm memory) come back rung, so a
// rescan keeps what has rung. 1, or 0 when the day query failed (the table then stays
// empty).
int ScanPendingAlarms(const AlarmClockReading& now);
// 1 when the entry's minute has come at hour:minute.
int AlarmIsDue(const PendingAlarm& alarm, int hour, int minute);
// The entry at index, or nullptr outside the table.
PendingAlarm* PendingAlarmAt(int index);

// What ringing needs from the windowing side: run the dialog modally for an entry (the
// dialog box result, -1 when it could not be created) and flash the main window.
struct AlarmRinger {
  int (*runDialog)(int index) = nullptr;
  void (*flash)() = nullptr;
};
// Rings entry index: 0 when an Alarm dialog is already open (the main window is flashed
// instead), when the index is outside the table, or when the dialog could not be made.
// The entry counts as rung before its dialog opens, and is remembered as rung on the
// table's day.
int RingPendingAlarm(int index, const AlarmRinger& ringer);

// One tick of the alarm timer at the reading's time: rings the due entries in table order
// through ring (stopping at the first 0), then rescans through rescan when the day of the
// month has changed and a scan may replace the table now (the main window is enabled and
// no Alarm dialog is open).
void TickPendingAlarms(const AlarmClockReading& now, int mainWindowEnabled, int (*ring)(int index),
                       int (*rescan)());
// Forgets the day of the month, as at start-up.
void ResetAlarmDay();
