#pragma once
// The book inside the main window: five stacked view windows (child 1000 + mode), the
// five mode tabs and the two arrows below them, the mode switch and date stepping.
#include <windows.h>
#include <cstdint>

#include "base/book_modes.h"

constexpr int BOOK_BUTTON_FIRST = 0, BOOK_BUTTON_LEFT = 5, BOOK_BUTTON_RIGHT = 6;

int BuildBook();
// Makes the view of mode (hidden) unless it is made already or is not part of the
// program: 1 then, 0 when it cannot be made.
int BuildModeView(HWND mainWindow, int mode);
int DestroyBook();
// Returns the mode acted on, or currentMode when nothing was done.
int SelectMode(HWND mainWindow, int32_t day, int mode, int kind);
// day is updated; then SelectMode(..., SMK_NEWDAY). Returns 1.
int StepDate(HWND mainWindow, int mode, int32_t* day, int direction);
// Recomputes the fixed outer size of the main window (after WM_WININICHANGE too).
int ComputeMainWindowSize();
// The outer size computed last; both 0 before the first computation.
SIZE MainWindowOuterSize();
void EnableModeView(int mode, int enable);
void EnableBookButtons(int enable);
void SetBookRedraw(int redraw);
void RedrawButtonFrames();
// Tab mnemonic typed with Alt (WM_MENUCHAR): switches mode and focuses the tab; 1 if matched.
int ModeFromMnemonic(int character);
// WM_DRAWITEM of the main window for the seven book buttons.
void DrawBookButton(const DRAWITEMSTRUCT* item);
