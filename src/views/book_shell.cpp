/*
 * Paints the open book behind the Day and Week pages and passes messages between those child
 * windows, the main window and the event editor. PrepareBookShell must run before CreateBookShell,
 * since it registers the class and makes the brushes that painting takes from bookShellState.
 * Children report activation and opening with a day; the handlers check it, store it as the shared
 * current day, then repaint or call the editor hook. Shell windows must be gone before
 * ReleaseBookShell, because Windows will not unregister a class that still has windows.
 */
#include "views/book_shell.h"

#include <cstdint>

#include "calendar/day_number.h"
#include "resources/caldesk_ids.h"
#include "winbase/book_geometry.h"
#include "winbase/gdi_scoped.h"
#include "winbase/part_links.h"
#include "base/shell_state.h"
#include "base/window_messages.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"
#include "winbase/shared_cursor.h"

BookShellState bookShellState;

namespace {

constexpr int kFocusTargetOffset = 0;

const char* ShellClassName() {
  const char* name = UTILGETSTRING(IDS_CLASS_BOOKSHELL);
  return name ? name : "bookshell";
}

COLORREF NearestColor(HDC dc, int systemColor) { return GetNearestColor(dc, GetSysColor(systemColor)); }

// Draws from back to front: cover, page frames, filled page edges, then the edge lines. Later
// steps paint over earlier ones, so the order matters.
void PaintShell(HDC dc) {
  const BookGeometry& g = bookGeometry;
  const COLORREF frameColor = NearestColor(dc, COLOR_WINDOWFRAME);
  ScopedGdiObject<HPEN> framePen(CreatePen(PS_SOLID, 1, frameColor));
  {
    ScopedSelect brush(dc, bookShellState.coverBrush);
    ScopedSelect pen(dc, framePen.get());
    RoundRect(dc, 0, 0, g.shellWidth, g.shellHeight, 16, 16);
  }

  ScopedGdiObject<HBRUSH> frameBrush(CreateSolidBrush(frameColor));
  // If the brush cannot be created a stock brush stands in; stock objects need no deletion.
  HBRUSH frame = frameBrush.get() ? frameBrush.get() : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const int frameBottom = g.pageTop + g.pageHeight + 1;
  const int frameWidth = g.pageWidth + g.frameExtra + 1;
  const RECT leftFrame{g.edgeInset, g.pageTop, g.edgeInset + frameWidth, frameBottom};
  const RECT rightFrame{g.rightPageX, g.pageTop, g.rightPageX + frameWidth, frameBottom};
  FrameRect(dc, &leftFrame, frame);
  FrameRect(dc, &rightFrame, frame);

  HBRUSH pages = bookShellState.pageBrush ? bookShellState.pageBrush : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  // With edgeInset 10 and edgeStep 3 this fills x 11 to 18, and the loop below draws lines at 10,
  // 13, 16 and 19. The outer two border the fill and the inner two divide it.
  const RECT leftEdge{g.edgeInset + 1, g.pageTop + 1, g.edgeInset + 3 * g.edgeStep, g.pageTop + g.pageHeight};
  const RECT rightEdge{g.shellWidth - g.edgeInset - 3 * g.edgeStep + 1, g.pageTop + 1,
                       g.shellWidth - g.edgeInset, g.pageTop + g.pageHeight};
  FillRect(dc, &leftEdge, pages);
  FillRect(dc, &rightEdge, pages);

  // Declared after framePen, so it is destroyed first and the selection ends before the pen goes.
  ScopedSelect pen(dc, framePen.get());
  for (int i = 0; i < 4; ++i) {
    const int left = g.edgeInset + i * g.edgeStep;
    const int right = g.shellWidth - g.edgeInset - i * g.edgeStep;
    MoveToEx(dc, left, g.pageTop, nullptr);
    LineTo(dc, left, g.pageTop + g.pageHeight);
    MoveToEx(dc, right, g.pageTop, nullptr);
    LineTo(dc, right, g.pageTop + g.pageHeight);
  }
}

// A device context passed in wParam is painted on directly, without BeginPaint, so the shell's own
// update region stays as it was.
LRESULT OnPaint(HWND shell, HDC given) {
  if (given) {
    PaintShell(given);
    return 0;
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(shell, &paint);
  if (dc) PaintShell(dc);
  EndPaint(shell, &paint);
  return 0;
}

LRESULT OnEraseBackground(HWND shell, HDC dc) {
  RECT area;
  if (GetClipBox(dc, &area) == ERROR) GetClientRect(shell, &area);
  FillAlignedWorkspace(shell, dc, area);
  // A nonzero result tells Windows that the background is done and the class brush is not needed.
  return 1;
}

// A target that was destroyed or moved out of the shell is forgotten.
HWND ValidFocusTarget(HWND shell) {
  HWND target = BookShellFocusTarget(shell);
  if (target && IsWindow(target) && IsChild(shell, target)) return target;
  return nullptr;
}

// Without a valid target the first grandchild is taken, which is the list inside the first page,
// or else the first child. The choice is stored for the next time the shell gets the focus.
void OnSetFocus(HWND shell) {
  HWND target = ValidFocusTarget(shell);
  if (!target) {
    HWND first = GetWindow(shell, GW_CHILD);
    target = first ? GetWindow(first, GW_CHILD) : nullptr;
    if (!target) target = first;
    SetBookShellFocusTarget(shell, target);
  }
  if (target) SetFocus(target);
}

// Ctrl+Tab (the only key the children pass on) walks the pages or day lists.
void OnKeyDown(HWND shell, WPARAM key) {
  if (key != VK_TAB) return;
  HWND current = UTILFOCUSCHILD(shell, GetFocus());
  if (!current) return;
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  // Lists of days beyond the calendar's ends are disabled and passed over.
  HWND next = current;
  do {
    // At either end the search wraps to the other, and it stops on returning to current. With two
    // pages, Ctrl+Tab on the second therefore leads back to the first.
    HWND after = GetWindow(next, backwards ? GW_HWNDPREV : GW_HWNDNEXT);
    next = after ? after : GetWindow(next, backwards ? GW_HWNDLAST : GW_HWNDFIRST);
  } while (next && next != current && !IsWindowEnabled(next));
  if (next && next != current) SetFocus(next);
}

// Icon ids follow line numbers, so a line without an icon leaves a gap that is skipped. A failed
// count is negative and ends the loop at once.
void StepPageIcons(HWND shell) {
  for (int pageId : {kDayLeftPageId, kDayRightPageId}) {
    HWND list = GetDlgItem(GetDlgItem(shell, pageId), kDayPageListId);
    if (!list) continue;
    const LRESULT lines = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT n = 0; n < lines; ++n) {
      HWND icon = GetDlgItem(list, kDayFirstIconId + static_cast<int>(n));
      if (icon) SendMessageA(icon, AIM_STEP, 0, 0);
    }
  }
}

// Characters go on to the main window, which walks the book with Tab.
void OnChar(WPARAM character, LPARAM lParam) {
  if (shellWindows.mainWindow) SendMessageA(shellWindows.mainWindow, WM_CHAR, character, lParam);
}

void OnTimer(HWND shell, WPARAM timer) {
  if (timer == BOOKSHELL_ICON_TIMER) StepPageIcons(shell);
}

void OpenEditor(int line) {
  if (commandHooks.openEventEditor) commandHooks.openEventEditor(line);
}

// Line indexes travel as 16-bit values: 0xFFFF is -1, no line.
int LineIndex(WPARAM wParam) { return static_cast<int16_t>(LOWORD(wParam)); }

// The editor hook receives only a line, so the current day must be set before it is called.
void OnOpen(WPARAM line, LPARAM day) {
  if (!IsCalendarDay(static_cast<int32_t>(day))) return;
  ::shell.currentDay = static_cast<int32_t>(day);
  OpenEditor(LineIndex(line));
}

void OnWeekListActivate(HWND shell, WPARAM listId, LPARAM day) {
  if (!IsCalendarDay(static_cast<int32_t>(day))) return;
  const int32_t oldDay = ::shell.currentDay;
  ::shell.currentDay = static_cast<int32_t>(day);
  // Activating a list of the day that is already current repaints nothing and leaves the focus
  // target alone.
  if (oldDay == ::shell.currentDay) return;
  for (int k = 0; k < kWeekListCount; ++k) {
    HWND list = GetDlgItem(shell, kWeekFirstListId + k);
    // Lists are matched by the day they show, so the one that loses the current-day mark is
    // repainted along with the sender.
    if (list && static_cast<int32_t>(SendMessageA(list, XLM_GETDAY, 0, 0)) == oldDay) {
      InvalidateRect(list, nullptr, TRUE);
    }
  }
  HWND sender = GetDlgItem(shell, static_cast<int>(LOWORD(listId)));
  if (!sender) return;
  InvalidateRect(sender, nullptr, TRUE);
  HWND inner = GetDlgItem(sender, kXListInnerListId);
  if (inner) SetBookShellFocusTarget(shell, inner);
}

void OnDayPageActivate(HWND shell, LPARAM day) {
  if (!IsCalendarDay(static_cast<int32_t>(day))) return;
  ::shell.currentDay = static_cast<int32_t>(day);
  for (int pageId : {kDayLeftPageId, kDayRightPageId}) {
    HWND page = GetDlgItem(shell, pageId);
    if (page) InvalidateRect(page, nullptr, TRUE);
  }
  // The page sends this while its list is gaining the focus, so that list is remembered for the
  // shell's next WM_SETFOCUS.
  HWND focus = GetFocus();
  if (focus && IsChild(shell, focus)) SetBookShellFocusTarget(shell, focus);
}

}  // namespace

void FillAlignedWorkspace(HWND window, HDC dc, const RECT& area) {
  POINT origin{0, 0};
  if (shellWindows.mainWindow) MapWindowPoints(shellWindows.mainWindow, window, &origin, 1);
  // The remainder of a negative number is negative in C++, hence the added 8: an origin of -13
  // gives -5, then 3. The brush origin must be set before FillRect uses it.
  SetBrushOrgEx(dc, ((origin.x % 8) + 8) % 8, ((origin.y % 8) + 8) % 8, nullptr);
  FillRect(dc, &area, GetSysColorBrush(COLOR_APPWORKSPACE));
}

// The handle lives in the window's extra bytes, which start as zero, so a new shell has no target.
HWND BookShellFocusTarget(HWND shell) {
  return reinterpret_cast<HWND>(GetWindowLongPtrA(shell, kFocusTargetOffset));
}

void SetBookShellFocusTarget(HWND shell, HWND target) {
  SetWindowLongPtrA(shell, kFocusTargetOffset, reinterpret_cast<LONG_PTR>(target));
}

// Cases that return have dealt with the message; those that break also go through DefWindowProcA.
LRESULT CALLBACK BOOKSHELLWNDPROC(HWND shell, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return OnPaint(shell, reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND: return OnEraseBackground(shell, reinterpret_cast<HDC>(wParam));
    case WM_SETFOCUS: OnSetFocus(shell); return 0;
    case WM_KEYDOWN: OnKeyDown(shell, wParam); return 0;
    case WM_CHAR: OnChar(wParam, lParam); break;
    case WM_TIMER: OnTimer(shell, wParam); return 0;
    case XLN_CAPTIONDBLCLK:
    case FDN_CAPTIONDBLCLK: OpenEditor(-1); break;
    case XLN_ACTIVATE: OnWeekListActivate(shell, wParam, lParam); break;
    case FDN_ACTIVATE: OnDayPageActivate(shell, lParam); break;
    case XLN_OPEN:
    case FDN_OPEN: OnOpen(wParam, lParam); break;
    default: break;
  }
  return DefWindowProcA(shell, message, wParam, lParam);
}

int PrepareBookShell(HINSTANCE instance) {
  {
    ScopedWindowDC screen(nullptr);
    HDC dc = screen.get();
    // Solid colours the screen can show are chosen here once; without a screen DC the configured
    // colours are used unchanged.
    const COLORREF cover = dc ? GetNearestColor(dc, ::shell.bookCoverColor) : ::shell.bookCoverColor;
    const COLORREF pages = dc ? GetNearestColor(dc, ::shell.bookPagesColor) : ::shell.bookPagesColor;
    bookShellState.coverBrush = CreateSolidBrush(cover);
    bookShellState.pageBrush = CreateSolidBrush(pages);
  }
  WNDCLASSA shellClass{};
  shellClass.style = 0;
  shellClass.lpfnWndProc = BOOKSHELLWNDPROC;
  // Reserves the room that BookShellFocusTarget and SetBookShellFocusTarget use at offset 0.
  shellClass.cbWndExtra = sizeof(LONG_PTR);
  shellClass.hInstance = instance;
  shellClass.hCursor = SharedArrowCursor();
  shellClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  shellClass.lpszClassName = ShellClassName();
  // On failure the brushes remain in bookShellState until ReleaseBookShell deletes them.
  if (!RegisterClassA(&shellClass)) return 0;
  bookShellState.shellClassRegistered = true;
  return 1;
}

// Handles and flag are reset after use, so a second call does nothing.
void ReleaseBookShell(HINSTANCE instance) {
  if (bookShellState.coverBrush) DeleteObject(bookShellState.coverBrush);
  if (bookShellState.pageBrush) DeleteObject(bookShellState.pageBrush);
  bookShellState.coverBrush = nullptr;
  bookShellState.pageBrush = nullptr;
  if (bookShellState.shellClassRegistered) UnregisterClassA(ShellClassName(), instance);
  bookShellState.shellClassRegistered = false;
}

HWND CreateBookShell(HWND mainWindow, int childId) {
  const BookGeometry& g = bookGeometry;
  // WS_CLIPCHILDREN keeps the shell's painting off the pages. Position and size are read from
  // bookGeometry now and not followed later.
  return CreateWindowA(ShellClassName(), "", WS_CHILD | WS_CLIPCHILDREN, g.bookMarginX, g.bookMarginY,
                       g.shellWidth, g.shellHeight, mainWindow,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(childId)),
                       reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE)), nullptr);
}
