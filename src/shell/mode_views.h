#pragma once
// The five mode views as the book drives them, and the hooks through which the book
// reaches parts of the program that come with their own modules.
#include <windows.h>

#include <cstdint>

struct ModeViewOps {
  int (*create)(HWND mainWindow) = nullptr;  // 1 when built; creates the view hidden
  void (*show)(HWND mainWindow, int32_t day, int kind) = nullptr;
  void (*hide)(HWND mainWindow) = nullptr;
  void (*destroy)() = nullptr;  // hides first when current; gives back all it made
};

// The view of a mode 0-4; a view that is not part of the program has no create.
const ModeViewOps& ModeView(int mode);
// Puts a view into the book's table (before BuildBook); modes outside 0-4 are ignored.
void SetModeView(int mode, const ModeViewOps& view);

struct BookHooks {
  // The alarm scheduler looks at today's events again (after events changed).
  void (*rescanAlarms)() = nullptr;
  // The theme-pack host makes a pack current (-1: the one the settings name).
  void (*selectThemePack)(HWND mainWindow, int pack) = nullptr;
};
extern BookHooks bookHooks;
