#pragma once
// The alarm timer on the main window: it scans today's alarms at start, when events
// change and at midnight, and each second rings the alarms that have come due.
#include <windows.h>

constexpr UINT_PTR ALARM_TIMER_ID = 1000;
constexpr UINT ALARM_TIMER_PERIOD = 1000;  // ms

// Starts the scheduler on the main window. 1 when the timer runs; 0 when it could not be
// set (the message has been shown). The clock is the one SetAlarmClock installed.
int StartAlarmScheduler(HWND mainWindow);
// Stops the timer and frees the table.
void StopAlarmScheduler();
// What the mode switch calls after events change: rescans today while the scheduler runs
// (from StartAlarmScheduler to StopAlarmScheduler, even when its timer could not be set)
// and does nothing otherwise.
void RescanAlarmsForChangedEvents();

// 1 when the timer runs, 0 when it could not be set (message 4293 has been shown).
int StartAlarms();
// Kills the timer and frees the table. 1.
int StopAlarms();
// Rebuilds the table from today's events and sets the timer again. 1; 0 when the day
// query failed or the timer could not be set.
int ScanAlarms();
// Runs the Alarm dialog for entry index. 1 when it was shown; 0 when another Alarm
// dialog is open or the dialog could not be created.
int RingAlarm(int index);

void CALLBACK CHECKALARMTIMERPROC(HWND window, UINT message, UINT_PTR timerId, DWORD systemTime);
