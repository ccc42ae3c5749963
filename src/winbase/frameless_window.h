#pragma once
// A window without a border, caption, menu or scroll bars is all client area and has
// nothing outside it to paint. DefWindowProc would still take a display context of the
// whole window for WM_NCPAINT; under Wine that is a context of its own for each window,
// and making it asks the display driver three times whether the screen has changed. Such
// a window answers WM_NCPAINT with 0 itself when HasNoFrame says so.
#include <windows.h>

inline bool HasNoFrame(HWND window) {
  RECT outer, client;
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return false;
  return outer.right - outer.left == client.right && outer.bottom - outer.top == client.bottom;
}
