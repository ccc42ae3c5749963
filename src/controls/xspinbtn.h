#pragma once
// The window class "xspinbtn": a date (day, month, year) or a time of day (hour,
// minute, AM/PM) as three small edits in the user's order, followed by a vertical scroll
// bar whose arrows step the field focused last. Style bits are in controls/spin_fields.h.
#include <windows.h>

#include "base/window_messages.h"

#include "controls/spin_fields.h"

// A time as exchanged with the control: hour 0-23 in the high word, minute in the low.
constexpr LPARAM SpinTime(int hour, int minute) {
  return static_cast<LPARAM>(MAKELONG(minute, hour));
}

// Window extra bytes of a control, in this order.
constexpr int XSW_SCROLL_PROC = 0;  // the scroll bar's own procedure
constexpr int XSW_EDIT_PROC = XSW_SCROLL_PROC + static_cast<int>(sizeof(LONG_PTR));
constexpr int XSW_CURRENT_FIELD = XSW_EDIT_PROC + static_cast<int>(sizeof(LONG_PTR));
constexpr int XSW_LAST_VALUE_10 = XSW_CURRENT_FIELD + static_cast<int>(sizeof(LONG_PTR));
constexpr int XSW_LAST_VALUE_11 = XSW_LAST_VALUE_10 + 2;
constexpr int XSW_LAST_VALUE_12 = XSW_LAST_VALUE_11 + 2;
constexpr int kSpinWindowExtra = XSW_LAST_VALUE_12 + 2;

// 0 only while XSM_SETVALUE runs: changes it makes are not reported.
extern int spinNotify;

LRESULT CALLBACK SPINBTNWNDPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EFSUBCLASSPROC(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SBSUBCLASSPROC(HWND scrollBar, UINT message, WPARAM wParam, LPARAM lParam);

// Registers "xspinbtn" (class name string 4103). 1 on success (or when the class is
// registered already), 0 when the name has no text or registration fails.
int RegisterSpinButtonClass(HINSTANCE instance);
void UnregisterSpinButtonClass(HINSTANCE instance);
