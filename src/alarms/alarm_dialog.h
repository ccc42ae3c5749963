#pragma once
// The Alarm dialog: the time and name of a pending alarm, its notes, its animated icon
// and OK. It sizes itself to its texts, comes to the front, and plays the melody once it
// has been painted; the melody sounds while the dialog answers, and OK stops it.
#include <windows.h>

constexpr UINT_PTR ALARM_ICON_TIMER_ID = 1001;
constexpr UINT ALARM_ICON_TIMER_PERIOD = 200;  // ms
// While the melody sounds: lets the device go as soon as it has ended.
constexpr UINT_PTR ALARM_SOUND_TIMER_ID = 1002;
constexpr UINT ALARM_SOUND_TIMER_PERIOD = 250;  // ms
constexpr UINT ADM_PLAYSOUND = WM_USER + 1000;  // 2024, posted to itself after the first paint

extern int alarmIndex;   // the shown entry of the pending-alarm table
extern int soundPosted;  // the melody request has been posted for this dialog

// What the Alarm dialog is asked and answers: it shows entry index of the pending-alarm
// table and leaves there the button that closed it (IDOK, IDCANCEL; 0 when the entry had
// no text).
struct AlarmDialogRequest {
  int index = 0;
  int closedBy = 0;
};

// The dialog's creation parameter is an AlarmDialogRequest.
INT_PTR CALLBACK ALARMDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Sizes and fills the dialog for entry index before it is shown. 1, or 0 when the entry
// has no text.
int LayOutAlarmDialog(HWND dialog, int index);

// What plays an alarm's sound without blocking the dialog: start it, ask whether it
// still sounds, stop it. nullptr restores StartAlarmSound and its partners. Tests
// listen here.
struct AlarmSoundPlayer {
  int (*start)(int sound);
  int (*playing)();
  void (*stop)();
};
void SetAlarmSoundPlayer(const AlarmSoundPlayer* player);
