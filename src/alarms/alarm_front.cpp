/*
 * Brings an alarm dialog to the front, and flashes a taskbar button when the system won't allow
 * that. One window at a time is remembered in flashing: FlashAlarmUntilSeen sets it, and
 * StopAlarmFlash clears it for a dialog with the same root owner. The system calls go through a
 * replaceable table.
 */
#include "alarms/alarm_front.h"

namespace {

constexpr AlarmFrontCalls kSystemCalls = {SetForegroundWindow, GetForegroundWindow, FlashWindowEx};
AlarmFrontCalls calls = kSystemCalls;
HWND flashing = nullptr;  // the window whose taskbar button flashes for an alarm

// The window with the taskbar button: the dialog's owner chain ends at the main window.
HWND ButtonWindow(HWND dialog) {
  HWND root = GetAncestor(dialog, GA_ROOTOWNER);
  return root ? root : dialog;
}

void Flash(HWND window, DWORD flags) {
  FLASHWINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = window;
  info.dwFlags = flags;
  info.uCount = 0;
  info.dwTimeout = 0;
  calls.flash(&info);
}

}  // namespace

void SetAlarmFrontCalls(const AlarmFrontCalls* replacement) {
  calls = replacement ? *replacement : kSystemCalls;
  // A replacement may fill in only some of the calls; the gaps take the system's, so no pointer
  // here is null.
  if (!calls.setForeground) calls.setForeground = kSystemCalls.setForeground;
  if (!calls.getForeground) calls.getForeground = kSystemCalls.getForeground;
  if (!calls.flash) calls.flash = kSystemCalls.flash;
}

int BringAlarmToFront(HWND dialog) {
  ShowWindow(dialog, SW_SHOW);
  calls.setForeground(dialog);
  // The window actually in front decides, not what setForeground returned.
  if (calls.getForeground() == dialog) return 1;
  FlashAlarmUntilSeen(dialog);
  return 0;
}

void FlashAlarmUntilSeen(HWND dialog) {
  if (flashing) return;
  flashing = ButtonWindow(dialog);
  Flash(flashing, FLASHW_ALL | FLASHW_TIMERNOFG);
}

void StopAlarmFlash(HWND dialog) {
  if (!flashing || flashing != ButtonWindow(dialog)) return;
  Flash(flashing, FLASHW_STOP);
  flashing = nullptr;
}
