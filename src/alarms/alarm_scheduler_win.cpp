#include "alarms/alarm_scheduler_win.h"

#include "alarms/alarm_dialog.h"
#include "alarms/alarm_scheduler.h"
#include "alarms/rung_alarms.h"
#include "resources/caldesk_ids.h"
#include "winbase/part_links.h"
#include "base/pending_message.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"
#include "winbase/modal_dialog.h"

namespace {

HWND alarmMainWindow = nullptr;
// None until StartAlarms has made it: the first scan's timer carries no procedure.
TIMERPROC alarmTimerProc = nullptr;
int scanTimerFailed = 0;  // the last scan could not set the timer and has said so

int SetAlarmTimer() {
  if (!alarmMainWindow) return 0;
  return SetTimer(alarmMainWindow, ALARM_TIMER_ID, ALARM_TIMER_PERIOD, alarmTimerProc) != 0;
}

void ReportAlarmsUnavailable() {
  SetPendingMessage(IDS_ALARMS_UNAVAILABLE);
  ReportPendingMessage();
}

int RunAlarmDialog(int index) {
  // A dialog that came up cleared the message; one that could not be made shows it.
  ModalDialogOptions options;
  options.owner = UTILMSGOWNER(alarmMainWindow);
  AlarmDialogRequest request;
  request.index = index;
  return static_cast<int>(RunModalDialog(IDD_ALARM, ALARMDLGPROC, &request, options));
}

void FlashMainWindow() {
  if (alarmMainWindow) FlashWindow(alarmMainWindow, TRUE);
}

}  // namespace

int ScanAlarms() {
  int result = 1;
  if (alarmMainWindow) KillTimer(alarmMainWindow, ALARM_TIMER_ID);
  // A failed day query leaves the store's memory message pending and shows nothing.
  if (!ScanPendingAlarms(ReadAlarmClock())) result = 0;
  scanTimerFailed = !SetAlarmTimer();
  if (scanTimerFailed) {
    result = 0;
    ReportAlarmsUnavailable();
  }
  return result;
}

int StartAlarms() {
  ResetAlarmDay();
  ForgetRungAlarms();
  alarmTimerProc = nullptr;
  ScanAlarms();
  alarmTimerProc = CHECKALARMTIMERPROC;
  if (!SetAlarmTimer()) {
    // One message for the start, not a second one right after the scan's.
    if (!scanTimerFailed) ReportAlarmsUnavailable();
    return 0;
  }
  return 1;
}

int StopAlarms() {
  if (alarmMainWindow) KillTimer(alarmMainWindow, ALARM_TIMER_ID);
  alarmTimerProc = nullptr;
  ClearPendingAlarms();
  return 1;
}

int RingAlarm(int index) {
  return RingPendingAlarm(index, AlarmRinger{RunAlarmDialog, FlashMainWindow});
}

void CALLBACK CHECKALARMTIMERPROC(HWND, UINT, UINT_PTR, DWORD) {
  const int enabled = alarmMainWindow && IsWindowEnabled(alarmMainWindow);
  TickPendingAlarms(ReadAlarmClock(), enabled, RingAlarm, ScanAlarms);
}

int StartAlarmScheduler(HWND mainWindow) {
  // Kept even when the timer fails: the next change of events tries again.
  alarmMainWindow = mainWindow;
  return StartAlarms();
}

void RescanAlarmsForChangedEvents() {
  if (alarmMainWindow) ScanAlarms();
}

void StopAlarmScheduler() {
  StopAlarms();
  alarmMainWindow = nullptr;
}
