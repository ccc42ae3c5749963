/*
 * Keeps the table of today's alarms and decides when each one rings. A scan copies the day's
 * alarmed events into a fixed array and marks those that have already rung; each tick then passes
 * the due, unrung entries to a ring callback. Entries own their texts, so a scan frees what an
 * open dialog may be reading; alarmDialogUp tells the tick to hold its rescan back until the
 * dialog has closed.
 */
#include "alarms/alarm_scheduler.h"

#include <cstring>
#include <ctime>

#include "alarms/rung_alarms.h"
#include "events/event_record.h"
#include "events/store_memory.h"

std::array<PendingAlarm, kMaxPendingAlarms> pendingAlarms;
int16_t pendingAlarmCount = 0;
DayNumber pendingAlarmDay = 0;
int alarmDialogUp = 0;
int dayKnown = 0;
int knownMonthDay = 0;

namespace {

AlarmClockFn installedClock = nullptr;

// One reading of the clock gives both the day and the time, so midnight cannot fall
// between them.
AlarmClockReading SystemClock() {
  AlarmClockReading reading;
  std::tm local{};
  if (!ReadLocalTime(&local)) {
    // Without a local time the reading stays at 0:00, so a scan takes every alarm of the day as
    // still to come.
    reading.today = TodayDayNumber();
    return reading;
  }
  reading.today = LocalTimeDayNumber(local);
  reading.hour = local.tm_hour;
  reading.minute = local.tm_min;
  reading.monthDay = local.tm_mday;
  return reading;
}

// A zero-filled block of the text's length + 1 holding a copy; none when memory is short.
AlarmText CopyText(const char* text) {
  const size_t length = RecordTextLength(text);
  AlarmText copy(static_cast<char*>(StoreAllocZeroed(length + 1)));
  if (copy) std::memcpy(copy.get(), text, length);
  return copy;
}

void TakeEvent(const uint8_t* record) {
  // The caller makes sure there is a free slot; nothing here checks the count against the array.
  PendingAlarm& alarm = pendingAlarms[pendingAlarmCount];
  alarm.rung = 0;
  alarm.hour = record[REC_HOUR];
  alarm.minute = record[REC_MINUTE];
  alarm.icon = record[REC_ICON];
  alarm.sound = record[REC_SOUND];
  alarm.text = CopyText(RecordText(record));
  ++pendingAlarmCount;
}

int NotYetPast(const uint8_t* record, int hour, int minute) {
  const int eventHour = record[REC_HOUR];
  // The current minute still counts: at 9:30 an event at 9:30 is taken and one at 9:29 is not.
  return eventHour > hour || (eventHour == hour && record[REC_MINUTE] >= minute);
}

}  // namespace

void AlarmTextFree::operator()(char* text) const { StoreFree(text); }

void SetAlarmClock(AlarmClockFn clock) { installedClock = clock; }

AlarmClockReading ReadAlarmClock() { return installedClock ? installedClock() : SystemClock(); }

void ClearPendingAlarms() {
  // Assigning an empty entry frees the old text through AlarmTextFree.
  for (PendingAlarm& alarm : pendingAlarms) alarm = PendingAlarm{};
  pendingAlarmCount = 0;
}

int FillPendingAlarms(const DayList* list, int hour, int minute) {
  ClearPendingAlarms();
  if (!list) return 0;
  for (int i = 0; i < list->count && pendingAlarmCount < kMaxPendingAlarms; ++i) {
    const uint8_t* record = list->entries[i].record;
    if (!record) continue;
    if ((RecordFlags(record) & EVF_ALARM) && NotYetPast(record, hour, minute)) TakeEvent(record);
  }
  return pendingAlarmCount;
}

int ScanPendingAlarms(const AlarmClockReading& now) {
  ClearPendingAlarms();
  pendingAlarmDay = now.today;
  const DayList* list = GetDayEvents(now.today);
  if (!list) return 0;
  FillPendingAlarms(list, now.hour, now.minute);
  std::array<uint8_t, kMaxRungAlarms> used{};
  for (int i = 0; i < pendingAlarmCount; ++i) {
    PendingAlarm& alarm = pendingAlarms[i];
    // A rung entry stays in the table, but the tick passes over it.
    if (TakeRungAlarm(now.today, alarm.hour, alarm.minute, alarm.text.get(), used)) alarm.rung = 1;
  }
  return 1;
}

int AlarmIsDue(const PendingAlarm& alarm, int hour, int minute) {
  // An entry stays due once its minute has passed: 9:30 is due at 9:30 and also at 10:05, so a
  // late tick still rings it.
  return alarm.hour < hour || (alarm.hour == hour && alarm.minute <= minute);
}

PendingAlarm* PendingAlarmAt(int index) {
  if (index < 0 || index >= pendingAlarmCount) return nullptr;
  return &pendingAlarms[index];
}

int RingPendingAlarm(int index, const AlarmRinger& ringer) {
  if (alarmDialogUp) {
    // This tick came from inside an open Alarm dialog's message loop.
    if (ringer.flash) {
      ringer.flash();
      ringer.flash();
    }
    return 0;
  }
  PendingAlarm* alarm = PendingAlarmAt(index);
  if (!alarm || !ringer.runDialog) return 0;
  alarmDialogUp = 1;
  // Marked before the dialog runs, because its modal loop lets further ticks in. An entry whose
  // dialog could not be made therefore stays rung and is not tried again.
  alarm->rung = 1;
  RememberRungAlarm(pendingAlarmDay, alarm->hour, alarm->minute, alarm->text.get());
  const int result = ringer.runDialog(index);
  alarmDialogUp = 0;
  return result != -1;
}

void TickPendingAlarms(const AlarmClockReading& now, int mainWindowEnabled, int (*ring)(int index),
                       int (*rescan)()) {
  // The count is read afresh each step: a dialog's modal loop may have rescanned.
  for (int i = 0; i < pendingAlarmCount; ++i) {
    const PendingAlarm& alarm = pendingAlarms[i];
    if (alarm.rung || !AlarmIsDue(alarm, now.hour, now.minute)) continue;
    // After a 0 the remaining due entries keep rung at 0 and wait for the next tick.
    if (!ring || !ring(i)) break;
  }
  if (!dayKnown) {
    // The first tick only notes the day, so it causes no rescan.
    dayKnown = 1;
    knownMonthDay = now.monthDay;
  }
  // A scan frees the table, so it waits until no dialog can be using it.
  if (now.monthDay != knownMonthDay && mainWindowEnabled && !alarmDialogUp) {
    if (rescan) rescan();
    // Noted only when the rescan was allowed. If the day goes from 14 to 15 while a dialog is
    // open, 14 stays here and later ticks ask again.
    knownMonthDay = now.monthDay;
  }
}

void ResetAlarmDay() {
  dayKnown = 0;
  knownMonthDay = 0;
}
