#pragma once
// The links between the parts of the program (views, dialogs, alarms, theme packs) and the
// layers above them, the book and the main window. Each is filled where the program is
// joined (shell/program_parts.cpp) or by the part that offers it; null means the part is
// not in the program.
#include <windows.h>

#include <cstdint>

// Hooks filled by the modules that come with their dialogs; null means the command is
// not available and its menu item stays greyed.
struct CommandHooks {
  void (*openEventEditor)(int line) = nullptr;
  void (*openGoToDate)() = nullptr;
  void (*openPreferences)() = nullptr;
  void (*openPrintDialog)() = nullptr;
  void (*openPageSetup)() = nullptr;
  void (*openPrinterSetup)() = nullptr;
  void (*openAboutBox)() = nullptr;
};
extern CommandHooks commandHooks;

// The book's side of the parts' calls into it: the views and dialogs reach the mode
// switch and the saving of the preferences through these.
struct BookRequests {
  // SelectMode of the book: the mode acted on, or currentMode when nothing was done.
  int (*selectMode)(HWND mainWindow, int32_t day, int mode, int kind) = nullptr;
  // Writes the Preferences dialog's settings to the profile; 1 when all were written.
  int (*savePreferenceSettings)() = nullptr;
  // Replaces both images of book button id (the theme pack's Theme tab); 1 when done.
  int (*setButtonImages)(int id, HBITMAP up, HBITMAP down) = nullptr;
  // The Theme tab's empty frame, raised (0) or pressed (1); owned by the book.
  HBITMAP (*themeTabFrame)(int pressed) = nullptr;
  // While an animation covers the book: the current view, the seven book buttons and
  // their redrawing are switched off (0) and on again (1).
  void (*enableModeView)(int mode, int enable) = nullptr;
  void (*enableBookButtons)(int enable) = nullptr;
  void (*setBookRedraw)(int redraw) = nullptr;
};
extern BookRequests bookRequests;

struct BookHooks {
  // The alarm scheduler looks at today's events again (after events changed).
  void (*rescanAlarms)() = nullptr;
  // The theme-pack host makes a pack current (-1: the one the settings name).
  void (*selectThemePack)(HWND mainWindow, int pack) = nullptr;
};
extern BookHooks bookHooks;
