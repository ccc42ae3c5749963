#pragma once
// A child window without a border, caption or scroll bars is all client area and has
// nothing outside it to compute or paint, yet DefWindowProc does both the long way:
// - WM_NCPAINT takes a display context of the whole window; under Wine that is a
//   context of its own for each window, and making it asks the display driver three
//   times whether the screen has changed.
// - WM_NCCALCSIZE fetches the system's non-client metrics to add nothing to the
//   window's rectangle; under Wine that makes and measures three fonts each time.
// Such a window answers both itself, as DefWindowProc would: FramelessDefWindowProc.
#include <windows.h>

// The window's rectangles say it has no frame: the client area is the whole window.
inline bool HasNoFrame(HWND window) {
  RECT outer, client;
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return false;
  return outer.right - outer.left == client.right && outer.bottom - outer.top == client.bottom;
}

// WM_NCCALCSIZE needs no default handling: the window's styles say it has no frame, and
// its class asks for no redraw on resizing (CS_HREDRAW, CS_VREDRAW), whose flags
// DefWindowProc may hand back. The proposed rectangle is then the client area unchanged
// and the answer 0. Unlike HasNoFrame this holds before the client area is known, while
// the window is made or resized.
inline bool HasTrivialClientArea(HWND window) {
  constexpr LONG_PTR kFrameStyles = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL;
  constexpr LONG_PTR kEdgeStyles = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  const ULONG_PTR classStyle = GetClassLongPtrA(window, GCL_STYLE);
  return (style & WS_CHILD) && !(style & kFrameStyles) && !(exStyle & kEdgeStyles) &&
         !(classStyle & (CS_HREDRAW | CS_VREDRAW));
}

// DefWindowProcA, with the two frame messages answered for a window without a frame.
inline LRESULT FramelessDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCPAINT && HasNoFrame(window)) return 0;
  if (message == WM_NCCALCSIZE && HasTrivialClientArea(window)) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}
