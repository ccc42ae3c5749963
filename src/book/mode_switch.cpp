#include <cstdint>

#include "calendar/day_number.h"
#include "book/book.h"
#include "book/book_state.h"
#include "book/mode_views.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "base/window_messages.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {


bool IsMode(int mode) { return mode >= MODE_THEME && mode <= MODE_YEAR; }

void ShowView(int mode, HWND mainWindow, int32_t day, int kind) {
  const ModeViewOps& view = ModeView(mode);
  if (bookState.viewBuilt[mode] && view.show) view.show(mainWindow, day, kind);
}

void HideView(int mode, HWND mainWindow) {
  if (!IsMode(mode)) return;
  const ModeViewOps& view = ModeView(mode);
  if (bookState.viewBuilt[mode] && view.hide) view.hide(mainWindow);
}

// A day moved by whole days stays inside the calendar.
int32_t MoveByDays(int32_t day, int32_t delta) {
  const int64_t moved = static_cast<int64_t>(day) + delta;
  if (moved < 0) return 0;
  if (moved > LAST_DAY_NUMBER) return LAST_DAY_NUMBER;
  return static_cast<int32_t>(moved);
}

int32_t MoveByUnit(int32_t day, DateUnit unit, int amount) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  AddToDate(&date, unit, static_cast<int16_t>(amount));
  return DateToDayNumber(&date);
}

// The day of Day mode's left page; the day itself when Day mode is not built.
int32_t LeftPageDay(HWND mainWindow, int32_t day) {
  HWND page = GetDlgItem(GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_DAY), kDayLeftPageId);
  if (!page) return day;
  return static_cast<int32_t>(SendMessageA(page, FDM_GETDAY, 0, 0));
}

}  // namespace

int SelectMode(HWND mainWindow, int32_t day, int mode, int kind) {
  if (!bookState.modeSelected) {
    bookState.modeSelected = true;
    shell.currentMode = -1;
  }
  if (!IsMode(mode)) return shell.currentMode;
  if (kind == SMK_SWITCH && mode == shell.currentMode) return shell.currentMode;
  if (kind == SMK_EVENTS) {
    if (bookHooks.rescanAlarms) bookHooks.rescanAlarms();
    if (shell.currentMode == MODE_THEME || shell.currentMode == MODE_YEAR) return shell.currentMode;
  }
  if (kind == SMK_INTL &&
      (shell.currentMode == MODE_THEME || shell.currentMode == MODE_MONTH || shell.currentMode == MODE_YEAR)) {
    return shell.currentMode;
  }
  // A view is made when it is first shown; one that cannot be made leaves the book in
  // the mode it was in.
  if (kind == SMK_SWITCH && !BuildModeView(mainWindow, mode)) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    ReportPendingMessage();
    return shell.currentMode;
  }
  if (kind == SMK_SWITCH) HideView(shell.currentMode, mainWindow);
  if (kind == SMK_SWITCH || kind == SMK_NEWDAY || kind == SMK_EVENTS) shell.currentMode = mode;
  ShowView(mode, mainWindow, day, kind);
  return mode;
}

int StepDate(HWND mainWindow, int mode, int32_t* day, int direction) {
  if (!day || !IsMode(mode)) return 1;
  const int sign = direction == STEP_PREVIOUS ? -1 : 1;
  switch (mode) {
    case MODE_THEME: *day = MoveByDays(*day, sign); break;
    case MODE_DAY:
      if (LeftPageDay(mainWindow, *day) == *day) {
        *day = MoveByDays(*day, sign);
      } else if (direction == STEP_PREVIOUS) {
        // The right page is current: the pages move back one day with the new left current.
        *day = MoveByDays(*day, -2);
      }
      break;
    case MODE_WEEK: *day = MoveByUnit(*day, DATE_UNIT_WEEK, sign); break;
    case MODE_MONTH: *day = MoveByUnit(*day, DATE_UNIT_MONTH, sign); break;
    case MODE_YEAR: *day = MoveByUnit(*day, DATE_UNIT_YEAR, sign); break;
    default: break;
  }
  SelectMode(mainWindow, *day, mode, SMK_NEWDAY);
  return 1;
}

int ModeFromMnemonic(int character) {
  HWND mainWindow = shellWindows.mainWindow;
  if (!mainWindow) return 0;
  for (int mode = MODE_THEME; mode <= MODE_YEAR; ++mode) {
    const int mnemonic = UTILITEMMNEMONIC(mainWindow, mode);
    // A tab without a mnemonic matches nothing (0 | 0x20 would match a blank).
    if (!mnemonic || (character | 0x20) != (mnemonic | 0x20)) continue;
    SelectMode(mainWindow, shell.currentDay, mode, SMK_SWITCH);
    HWND tab = GetDlgItem(mainWindow, mode);
    if (tab) SetFocus(tab);
    return 1;
  }
  return 0;
}
