#include <array>

#include "vexlo/vexlo.h"

namespace {

// Point at percent of a span that starts at origin.
int PercentOf(int origin, int span, int percent) { return origin + MulDiv(span, percent, 100); }

// Moves a top-level rectangle back inside the work area of the monitor it is on;
// a rectangle larger than the work area keeps its left or top edge visible.
void KeepOnWorkArea(RECT& placed) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromRect(&placed, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const int width = placed.right - placed.left;
  const int height = placed.bottom - placed.top;
  if (placed.right > work.right) placed.left = work.right - width;
  if (placed.left < work.left) placed.left = work.left;
  if (placed.bottom > work.bottom) placed.top = work.bottom - height;
  if (placed.top < work.top) placed.top = work.top;
  placed.right = placed.left + width;
  placed.bottom = placed.top + height;
}

}  // namespace

VEXLOAPI HWND WINAPI UTILMSGOWNER(HWND mainWindow) {
  if (!mainWindow || !IsWindow(mainWindow)) return nullptr;
  if (IsWindowVisible(mainWindow) && IsWindowEnabled(mainWindow)) return mainWindow;
  // A disabled main window means a modal dialog is up: that dialog owns the box.
  HWND popup = GetLastActivePopup(mainWindow);
  if (popup && popup != mainWindow && IsWindowVisible(popup) && IsWindowEnabled(popup))
    return popup;
  return nullptr;
}

VEXLOAPI int WINAPI UTILITEMMNEMONIC(HWND parent, int childId) {
  HWND child = parent ? GetDlgItem(parent, childId) : nullptr;
  if (!child) return 0;
  std::array<char, 256> text{};
  GetWindowTextA(child, text.data(), static_cast<int>(text.size()));
  for (size_t i = 0; i + 1 < text.size() && text[i]; ++i) {
    if (text[i] != '&') continue;
    const char next = text[i + 1];
    if (next == '\0') return 0;
    // "&&" shows a plain ampersand.
    if (next == '&') {
      ++i;
      continue;
    }
    return static_cast<unsigned char>(next);
  }
  return 0;
}

VEXLOAPI HWND WINAPI UTILFOCUSCHILD(HWND parent, HWND focus) {
  if (!parent || !focus || !IsChild(parent, focus)) return nullptr;
  HWND window = focus;
  for (HWND up = GetAncestor(window, GA_PARENT); up && up != parent;
       up = GetAncestor(window, GA_PARENT))
    window = up;
  return window;
}

VEXLOAPI BOOL WINAPI UTILPLACEWINDOW(HWND window, int xPercent, int yPercent, HWND reference,
                                     int refXPercent, int refYPercent, UINT flags) {
  RECT own{};
  if (!window || !GetWindowRect(window, &own)) return FALSE;
  RECT area{};
  if (reference) {
    if (!GetWindowRect(reference, &area)) return FALSE;
  } else if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
    return FALSE;
  }
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  RECT placed{};
  placed.left = PercentOf(area.left, area.right - area.left, refXPercent) -
                MulDiv(width, xPercent, 100);
  placed.top = PercentOf(area.top, area.bottom - area.top, refYPercent) -
               MulDiv(height, yPercent, 100);
  placed.right = placed.left + width;
  placed.bottom = placed.top + height;

  POINT corner{placed.left, placed.top};
  if (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) {
    // A child moves in its parent's client coordinates and may lie partly hidden.
    HWND parent = GetParent(window);
    if (parent) ScreenToClient(parent, &corner);
  } else {
    KeepOnWorkArea(placed);
    corner = {placed.left, placed.top};
  }
  return SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
