#pragma once
// Bringing the Alarm dialog in front of whatever program the user is working in. The
// system may refuse a program in the background the foreground; the program's taskbar
// button then flashes until the user comes to it.
#include <windows.h>

// The system calls this uses; tests put their own in to see what was asked.
struct AlarmFrontCalls {
  BOOL(WINAPI* setForeground)(HWND window) = nullptr;
  HWND(WINAPI* getForeground)() = nullptr;
  BOOL(WINAPI* flash)(PFLASHWINFO info) = nullptr;
};
// nullptr restores the system's own.
void SetAlarmFrontCalls(const AlarmFrontCalls* calls);

// Shows the dialog and asks for the foreground. 1 when the dialog is the foreground
// window; 0 when the system refused, and the taskbar button of the dialog's root owner
// flashes (FLASHW_ALL | FLASHW_TIMERNOFG) until that window comes to the front.
int BringAlarmToFront(HWND dialog);
// Flashes the taskbar button of the dialog's root owner until that window comes to the
// front: for a dialog that another program's window has pushed back. Nothing more when
// it flashes already.
void FlashAlarmUntilSeen(HWND dialog);
// Stops the flash for this dialog, once it has been seen or closed. Nothing when none
// is running.
void StopAlarmFlash(HWND dialog);
