#include "book/book.h"

#include "book/book_buttons.h"
#include "views/book_shell.h"
#include "book/book_state.h"
#include "book/mode_views.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"

BookState bookState;

namespace {

// The order in which the views are made when more than one is made at once.
constexpr int kCreationOrder[] = {MODE_THEME, MODE_WEEK, MODE_DAY, MODE_MONTH, MODE_YEAR};
// The order in which they are given back.
constexpr int kDestructionOrder[] = {MODE_DAY, MODE_WEEK, MODE_MONTH, MODE_YEAR, MODE_THEME};

HWND ViewWindow(int mode) {
  if (mode < MODE_THEME || mode > MODE_YEAR || !shellWindows.mainWindow) return nullptr;
  return GetDlgItem(shellWindows.mainWindow, VIEW_ID_BASE + mode);
}

// The book starts with two views, in the order of making: the Theme view, into which
// the theme pack draws its picture from the start, and the view of the first mode. The
// others are made when they are first shown (BuildModeView from SelectMode): a view
// costs a few milliseconds of the start and a few dozen windows that most starts never
// look at.
bool BuildViews(HWND mainWindow, int firstMode) {
  if (!PrepareBookShell(shellWindows.instance)) return false;
  for (int mode : kCreationOrder) {
    if ((mode == MODE_THEME || mode == firstMode) && !BuildModeView(mainWindow, mode)) return false;
  }
  return true;
}

}  // namespace

int BuildBook() {
  HWND mainWindow = shellWindows.mainWindow;
  bookState.modeSelected = false;
  if (!mainWindow || !BuildBookButtons(mainWindow, shellWindows.instance)) {
    shell.currentMode = -1;
    return 0;
  }

  const LONG base = GetDialogBaseUnits();
  bookGeometry = BookGeometryFromBaseUnits(LOWORD(base), HIWORD(base));
  ComputeMainWindowSize();

  const int initialMode = (shell.currentMode >= MODE_THEME && shell.currentMode <= MODE_YEAR) ? shell.currentMode : MODE_DAY;
  if (!BuildViews(mainWindow, initialMode)) {
    shell.currentMode = -1;
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    ReportPendingMessage();
    return 0;
  }

  if (bookHooks.selectThemePack) bookHooks.selectThemePack(mainWindow, -1);
  SelectMode(mainWindow, shell.currentDay, initialMode, SMK_SWITCH);

  // Placing and showing are one step for each button; without a tab image to place
  // them by, they are shown where they were made.
  if (!PlaceBookButtons(mainWindow, true)) {
    for (const BookButton& button : bookState.buttons) {
      if (button.window) ShowWindow(button.window, SW_SHOW);
    }
  }
  ReportPendingMessage();
  return 1;
}

int BuildModeView(HWND mainWindow, int mode) {
  if (mode < MODE_THEME || mode > MODE_YEAR) return 0;
  if (bookState.viewBuilt[mode]) return 1;
  const ModeViewOps& view = ModeView(mode);
  if (!view.create) return 1;
  if (!view.create(mainWindow)) return 0;
  bookState.viewBuilt[mode] = true;
  return 1;
}

int DestroyBook() {
  for (int mode : kDestructionOrder) {
    const ModeViewOps& view = ModeView(mode);
    if (bookState.viewBuilt[mode] && view.destroy) view.destroy();
    bookState.viewBuilt[mode] = false;
  }
  ReleaseBookShell(shellWindows.instance);
  DestroyBookButtons();
  bookState.modeSelected = false;
  return 1;
}

int ComputeMainWindowSize() {
  const ClientSize client = BookClientSize(bookGeometry, bookState.tabRowHeight);
  RECT outer{0, 0, client.width, client.height};
  HWND mainWindow = shellWindows.mainWindow;
  if (mainWindow) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(mainWindow, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(mainWindow, GWL_EXSTYLE));
    AdjustWindowRectEx(&outer, style, GetMenu(mainWindow) != nullptr, exStyle);
  } else {
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, TRUE);
  }
  bookState.outerSize = {outer.right - outer.left, outer.bottom - outer.top};
  return 1;
}

SIZE MainWindowOuterSize() { return bookState.outerSize; }

void EnableModeView(int mode, int enable) {
  HWND view = ViewWindow(mode);
  if (view) EnableWindow(view, enable ? TRUE : FALSE);
}

void EnableBookButtons(int enable) {
  for (const BookButton& button : bookState.buttons) {
    if (button.window) EnableWindow(button.window, enable ? TRUE : FALSE);
  }
}

void SetBookRedraw(int redraw) {
  HWND view = ViewWindow(shell.currentMode);
  if (view) SendMessageA(view, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
  for (const BookButton& button : bookState.buttons) {
    if (button.window) SendMessageA(button.window, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
  }
}
