#pragma once
// The system's arrow cursor for the program's window classes, loaded once. Under Wine each
// LoadCursor asks the display driver whether the screen has changed; the system's cursors
// are shared and never freed, so one handle serves every class and every call.
#include <windows.h>

inline HCURSOR SharedArrowCursor() {
  static const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  return arrow;
}
