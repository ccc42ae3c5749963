#pragma once
// Handles the program keeps for its whole life: the instance, the main window, the
// shared memory display context, cursors, menu and accelerators.
#include <windows.h>

struct ShellWindows {
  HINSTANCE instance = nullptr;
  HWND mainWindow = nullptr;
  HDC memoryDC = nullptr;        // compatible with the main window; shared by all blits
  HCURSOR arrowCursor = nullptr;
  HCURSOR hourglassCursor = nullptr;
  HMENU menu = nullptr;
  HACCEL accelerators = nullptr;
  int shellStarted = 0;          // 1 once the start-up sequence has completed
  int printersTested = 0;         // 1 once the printer tests below have run
  int defaultPrinterReady = 0;
  int printerInstalled = 0;
  int packLibraryStarted = 0;    // 1 while the pack support library has this program registered
};

extern ShellWindows shellWindows;

// Shows the hourglass (1) or the arrow (0).
void ShowHourglass(int busy);

// The program's module: shellWindows.instance once the start-up has set it, else the
// module of the running executable (the Wine test runner).
HINSTANCE ProgramInstance();
