#include "shell/main_window.h"

#include <cstring>

#include "calendar/intl_settings.h"
#include "alarms/alarm_scheduler_win.h"
#include "animation/animation_player.h"
#include "animation/startup_animation.h"
#include "controls/control_classes.h"
#include "events/event_store.h"
#include "files/document.h"
#include "resources/caldesk_ids.h"
#include "book/book.h"
#include "winbase/help.h"
#include "base/pending_message.h"
#include "shell/program_parts.h"
#include "shell/settings.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "shell/single_instance.h"
#include "themes/pack_manager.h"
#include "vexlo/display_class_cache.h"
#include "vexlo/vexlo.h"
#include "themes/pack_support.h"

CommandHooks commandHooks;

namespace {

constexpr int kModeCount = 5;

void OnOpenFileRequest(const char* path) {
  SetRequestedFileName(path ? path : "");
  OpenDocument(OD_NAMED | OD_SHOWERRORS);
}

// Tab and Shift+Tab walk the visible children of the main window; the Theme view takes
// the focus only when it says so.
void MoveFocusAmongBookControls(HWND window) {
  HWND start = UTILFOCUSCHILD(window, GetFocus());
  if (!start) return;
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  HWND candidate = start;
  for (;;) {
    HWND next = GetWindow(candidate, backwards ? GW_HWNDPREV : GW_HWNDNEXT);
    if (!next) next = GetWindow(start, backwards ? GW_HWNDLAST : GW_HWNDFIRST);
    candidate = next;
    if (!candidate || candidate == start) return;
    if (!IsWindowVisible(candidate)) continue;
    if (GetDlgCtrlID(candidate) == VIEW_ID_BASE + MODE_THEME &&
        !SendMessageA(candidate, VWM_QUERYFOCUS, 0, 0)) {
      continue;
    }
    SetFocus(candidate);
    return;
  }
}

// While an animation plays on the book, Tab does nothing and Esc stops it.
LRESULT OnChar(HWND window, WPARAM character) {
  const bool onBook = AnimationPlaying(ANIMATION_PLAY_DIRECT);
  if (character == '\t' && !onBook) MoveFocusAmongBookControls(window);
  if (character == 27 && onBook) StopAnimation();
  return 0;
}

void OnInitMenu(HMENU menu) {
  auto enable = [menu](UINT id, bool on) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  // The printers are first tested here, when the menu (or an accelerator) first needs
  // them; their messages are cleared, never shown. Between commands nothing is pending,
  // and a message that is would be kept by waiting for the next opening.
  if (!shellWindows.printersTested && PendingMessageId() == MSG_NONE) {
    TestPrinters();
    ClearPendingMessage();
  }
  enable(IDM_FILE_PRINT, shellWindows.defaultPrinterReady && commandHooks.openPrintDialog);
  enable(IDM_FILE_PAGE_SETUP, shellWindows.defaultPrinterReady && commandHooks.openPageSetup);
  enable(IDM_FILE_PRINTER_SETUP, shellWindows.printerInstalled && commandHooks.openPrinterSetup);
  enable(IDM_FILE_SAVE, store.documentModified != 0);
  enable(IDM_EDIT_EVENTS, commandHooks.openEventEditor != nullptr);
  enable(IDM_EDIT_GOTO_DATE, commandHooks.openGoToDate != nullptr);
  enable(IDM_EDIT_PREFERENCES, commandHooks.openPreferences != nullptr);
  enable(IDM_HELP_ABOUT, commandHooks.openAboutBox != nullptr);
}

LRESULT OnMenuChar(WPARAM wParam) {
  const int character = LOWORD(wParam);
  if (AnimationPlaying(ANIMATION_PLAY_ANY)) return 0;
  return ModeFromMnemonic(character) ? MAKELRESULT(0, MNC_CLOSE) : 0;
}

void RunHook(void (*hook)()) {
  if (hook) hook();
}

// Menu items, the accelerator and the views' requests (lParam 0). Returns false for
// ids that are not commands, which then go to the book buttons.
bool RunCommand(HWND window, int id) {
  switch (id) {
    case IDM_FILE_NEW: NewDocument(); return true;
    case IDM_FILE_OPEN: OpenDocument(OD_ASK); return true;
    case IDM_FILE_SAVE: SaveDocument(SD_SAVE); return true;
    case IDM_FILE_SAVE_AS: SaveDocument(SD_SAVE_AS); return true;
    case IDM_FILE_PRINT: RunHook(commandHooks.openPrintDialog); return true;
    case IDM_FILE_PAGE_SETUP: RunHook(commandHooks.openPageSetup); return true;
    case IDM_FILE_PRINTER_SETUP: RunHook(commandHooks.openPrinterSetup); return true;
    case IDM_FILE_EXIT: PostMessageA(window, WM_CLOSE, 0, 0); return true;
    case IDM_EDIT_EVENTS:
      if (commandHooks.openEventEditor) commandHooks.openEventEditor(-1);
      return true;
    case IDM_EDIT_GOTO_DATE: RunHook(commandHooks.openGoToDate); return true;
    case IDM_EDIT_PREFERENCES: RunHook(commandHooks.openPreferences); return true;
    case IDM_HELP_INDEX:
    case IDM_HELP_KEYBOARD:
    case IDM_HELP_COMMANDS:
    case IDM_HELP_PROCEDURES: ShowHelp(static_cast<uint16_t>(id)); return true;
    case IDM_HELP_USING_HELP: ShowHelp(4); return true;
    case IDM_HELP_ABOUT: RunHook(commandHooks.openAboutBox); return true;
    default:
      if (id >= IDM_ANIMATION_FIRST && id <= IDM_ANIMATION_LAST) {
        StartAnimation(id - IDM_ANIMATION_FIRST);
        return true;
      }
      if (id >= IDM_THEME_FIRST && id <= IDM_THEME_LAST) {
        if (bookHooks.selectThemePack) bookHooks.selectThemePack(window, id - IDM_THEME_FIRST);
        return true;
      }
      return false;
  }
}

void RunBookButton(HWND window, int id) {
  if (id >= MODE_THEME && id <= MODE_YEAR) {
    SelectMode(window, shell.currentDay, id, SMK_SWITCH);
  } else if (id == BOOK_BUTTON_LEFT) {
    StepDate(window, shell.currentMode, &shell.currentDay, STEP_PREVIOUS);
  } else if (id == BOOK_BUTTON_RIGHT) {
    StepDate(window, shell.currentMode, &shell.currentDay, STEP_NEXT);
  }
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (lParam == 0 && RunCommand(window, id)) return 0;
  RunBookButton(window, id);
  return 0;
}

void OnSetFocus(HWND window) {
  if (AnimationPlaying(ANIMATION_PLAY_DIRECT)) return;
  // The box holds the focus from its making, before its show has begun too.
  const bool boxShow = AnimationPlaying(ANIMATION_PLAY_BOX) || startupAnimation.animationActive;
  if (boxShow && IsWindow(startupAnimation.animationBox)) {
    SetFocus(startupAnimation.animationBox);
    return;
  }
  HWND view = GetDlgItem(window, VIEW_ID_BASE + shell.currentMode);
  if (view && IsWindowEnabled(window)) SetFocus(view);
}

void OnWinIniChange(HWND window) {
  if (!shellWindows.shellStarted) return;
  LoadIntlSettings();
  ComputeMainWindowSize();
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SelectMode(window, shell.currentDay, shell.currentMode, SMK_INTL);
  TestPrinters();
  ClearPendingMessage();
}

void OnSysColorChange(HWND window) {
  if (!shellWindows.shellStarted) return;
  RedrawButtonFrames();
  for (int mode = 0; mode < kModeCount; ++mode) SelectMode(window, shell.currentDay, mode, SMK_COLORS);
}

void OnGetMinMaxInfo(MINMAXINFO* info) {
  const SIZE size = MainWindowOuterSize();
  if (size.cx && size.cy) {
    info->ptMaxSize = {size.cx, size.cy};
    info->ptMinTrackSize = {size.cx, size.cy};
    info->ptMaxTrackSize = {size.cx, size.cy};
  }
}

LRESULT OnCopyData(const COPYDATASTRUCT* data) {
  char path[MAX_PATH * 2];
  if (!ReadOpenFileRequest(data, path, sizeof path)) return FALSE;
  OnOpenFileRequest(path);
  return TRUE;
}

// MWM_OPENFILE carries a pointer, so it is taken only from this thread; other
// programs use WM_COPYDATA, whose data the system copies across.
LRESULT OnOpenFileMessage(LPARAM lParam) {
  if (InSendMessageEx(nullptr) != ISMEX_NOSEND) return 0;
  OnOpenFileRequest(reinterpret_cast<const char*>(lParam));
  return 0;
}

void OnAnimationDone(HWND window) {
  AnimationDoneOnBook();
  if (GetActiveWindow() == window) {
    SetFocus(nullptr);
    SetFocus(window);
  }
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
}

void ShutDown(HWND window, bool startFailed) {
  ShowHourglass(1);
  // After a failed start the document was never chosen: keeping the profile as it was
  // keeps the user's event file for the next start.
  if (!startFailed) SaveShutdownSettings();
  ShowHelp(2);
  StopAlarmScheduler();
  CloseDocument();
  DestroyBook();
  UnloadThemePacks(window);
  FreeEventStore();
  if (shellWindows.packLibraryStarted) {
    VEXLOTPTERMINATE();
    shellWindows.packLibraryStarted = 0;
  }
  UTILTERMINATE();
  DeleteShellFonts();
  if (shellWindows.memoryDC) {
    DeleteDC(shellWindows.memoryDC);
    shellWindows.memoryDC = nullptr;
  }
  ShowHourglass(0);
  DestroyWindow(window);
  char className[32];
  if (LoadStringA(shellWindows.instance, IDS_MAIN_CLASS, className, sizeof className)) {
    UnregisterClassA(className, shellWindows.instance);
  }
  UnregisterControlClasses(shellWindows.instance);
  shellWindows.shellStarted = 0;
  ReleaseRunningCopyLock();
}

}  // namespace

LRESULT RunCloseProcedure(UINT message, WPARAM value) {
  HWND window = shellWindows.mainWindow;
  if (message == WM_ENDSESSION) {
    if (value) {
      ShowHourglass(1);
      SaveShutdownSettings();
      CloseDocument();
      ShowHourglass(0);
    }
    return static_cast<LRESULT>(value);
  }
  EndAnimationForClose();
  // The question and the save are the document's, so a Save As that the user cancels
  // keeps the program and the changes.
  const LRESULT result = QuerySaveChanges();
  if (message == WM_QUERYENDSESSION) return result;
  if (result && window && IsWindow(window)) ShutDown(window, message == CLOSE_FAILED_START);
  return result;
}

// The user went elsewhere: the frame or caption was clicked, a menu opened or the
// window lost activation.
static void OnLeavingBook(HWND window) {
  if (!IsIconic(window)) InterruptAnimation();
}

LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteMainWindowMessage(message);
  switch (message) {
    case WM_DESTROY:
      shellWindows.mainWindow = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_MOVE: return 0;
    case WM_SETFOCUS:
      OnSetFocus(window);
      break;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION: return RunCloseProcedure(message, wParam);
    case WM_SYSCOLORCHANGE:
      OnSysColorChange(window);
      break;
    case WM_DISPLAYCHANGE:
      ForgetProgramDisplayClass();
      break;
    case WM_WININICHANGE:
      OnWinIniChange(window);
      break;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_DRAWITEM:
      DrawBookButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NCACTIVATE:
      if (!wParam) OnLeavingBook(window);
      break;
    case WM_NCLBUTTONDOWN:
    case WM_INITMENUPOPUP:
      OnLeavingBook(window);
      break;
    case WM_CHAR: return OnChar(window, wParam);
    case WM_COMMAND: return OnCommand(window, wParam, lParam);
    case WM_INITMENU:
      OnInitMenu(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_MENUCHAR: return OnMenuChar(wParam);
    case WM_COPYDATA: return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case MWM_OPENFILE: return OnOpenFileMessage(lParam);
    case MWM_ANIMDONE:
      OnAnimationDone(window);
      break;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
