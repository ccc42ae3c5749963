/*
 * Defines the shared handle record, whose handles stay null until the start-up fills them.
 */
#include "winbase/shell_windows.h"

ShellWindows shellWindows;

void ShowHourglass(int busy) {
  SetCursor(busy ? shellWindows.hourglassCursor : shellWindows.arrowCursor);
}

HINSTANCE ProgramInstance() {
  return shellWindows.instance ? shellWindows.instance : GetModuleHandleA(nullptr);
}
