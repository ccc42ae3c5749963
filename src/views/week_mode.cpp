/*
 * Lays out the week as seven event lists on an open book, Monday to Sunday. CreateWeekView builds
 * the book window and its lists, and ShowWeekView hands each list its day number and points the
 * keyboard focus at the list of the current day. Only the book window's handle is kept; the lists
 * are found by their consecutive control ids.
 */
#include "views/week_mode.h"

#include <array>

#include "calendar/day_number.h"
#include "controls/xlistbox.h"
#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "views/book_shell.h"
#include "winbase/book_geometry.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {

constexpr int kViewId = VIEW_ID_BASE + MODE_WEEK;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER;

struct ListPlace {
  int x, y, width, height;
};

// Monday to Wednesday down the left page in thirds; Thursday and Friday in thirds of the
// right page, Saturday and Sunday sharing its last third.
std::array<ListPlace, kWeekListCount> WeekListPlaces(const BookGeometry& g) {
  // The last box on each page takes the rounding rest. With pageTop 10 and pageHeight 305, third
  // is 101 and y2 is 213, so Wednesday gets 315 - 213 = 102; Saturday gets 50 and Sunday 52.
  const int third = g.pageHeight / 3;
  const int sixth = g.pageHeight / 6;
  const int top = g.pageTop + 1;
  const int y2 = top + 2 * third;
  const int bottom = g.pageTop + g.pageHeight;
  const int width = g.pageWidth - 1;
  const int left = g.leftPageX + 1, right = g.rightPageX + 1;
  return {{
      {left, top, width, third},
      {left, top + third, width, third},
      {left, y2, width, bottom - y2},
      {right, top, width, third},
      {right, top + third, width, third},
      {right, y2, width, sixth},
      {right, y2 + sixth, width, bottom - (y2 + sixth)},
  }};
}

HWND weekShell = nullptr;

// The window can be destroyed along with its parent, so the stored handle is checked before each
// use.
HWND ViewShell() { return weekShell && IsWindow(weekShell) ? weekShell : nullptr; }

const char* ListClassName() {
  const char* name = UTILGETSTRING(IDS_CLASS_XLISTBOX);
  return name && *name ? name : "xlistbox";
}

}  // namespace

int CreateWeekView(HWND mainWindow) {
  HWND shell = CreateBookShell(mainWindow, kViewId);
  if (!shell) return 0;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
  const auto places = WeekListPlaces(BookMetrics());
  for (int k = 0; k < kWeekListCount; ++k) {
    const ListPlace& p = places[k];
    if (!CreateWindowA(ListClassName(), "", kListStyle, p.x, p.y, p.width, p.height, shell,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kWeekFirstListId + k)), instance, nullptr)) {
      // Destroying the book window also destroys the lists made so far; weekShell is not set yet,
      // so the view still counts as not created.
      DestroyWindow(shell);
      return 0;
    }
  }
  weekShell = shell;
  return 1;
}

void ShowWeekView(HWND mainWindow, int32_t day, int kind) {
  HWND shell = ViewShell();
  if (!shell || kind == SMK_COLORS || kind == SMK_OPTIONS) return;
  ShowHourglass(1);
  CalendarDate date{};
  DayNumberToDate(day, &date);
  // Weekday 0 is Monday: day 1000 with weekday 3 gives a week from 997 to 1003.
  const int32_t monday = day - date.weekday;
  HWND oldTarget = BookShellFocusTarget(shell);
  HWND newTarget = oldTarget;
  for (int k = 0; k < kWeekListCount; ++k) {
    HWND list = GetDlgItem(shell, kWeekFirstListId + k);
    if (!list) continue;
    if (monday + k == day) {
      newTarget = GetDlgItem(list, kXListInnerListId);
      SetBookShellFocusTarget(shell, newTarget);
    }
    SendMessageA(list, XLM_SETDAY, 0, static_cast<LPARAM>(monday + k));
  }
  if (!IsWindowVisible(shell)) ShowWindow(shell, SW_SHOW);
  // The same weekday in another week has the same inner list, so the focus is left alone then.
  if (kind == SMK_NEWDAY && newTarget != oldTarget) SetFocus(shell);
  ShowHourglass(0);
}

void HideWeekView(HWND mainWindow) {
  if (HWND shell = ViewShell()) ShowWindow(shell, SW_HIDE);
}

void DestroyWeekView() {
  if (HWND shell = ViewShell()) {
    // The local window handle hides the global shell state, hence the leading colons.
    if (::shell.currentMode == MODE_WEEK) HideWeekView(GetParent(shell));
    DestroyWindow(shell);
  }
  weekShell = nullptr;
}

