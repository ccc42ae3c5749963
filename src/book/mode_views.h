#pragma once
// The five mode views as the book drives them (the view table).
#include <windows.h>

#include <cstdint>

#include "winbase/part_links.h"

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
