#pragma once
// The main window "VexloPlanner": start-up, the message loop, command routing, the
// keyboard rules and the close procedure.
#include <windows.h>

#include "base/window_messages.h"

#include "winbase/part_links.h"


LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The start-up sequence; 1 when the program runs, 0 when it ended (after its message).
// commandLine is the program's command line without the program name.
int StartProgram(HINSTANCE instance, const char* commandLine, int showCommand);
// GetMessage / TranslateAccelerator / DispatchMessage until WM_QUIT; its wParam.
int RunMessageLoop();
// The reason of the close procedure after a failed start, besides WM_CLOSE (16),
// WM_QUERYENDSESSION (17) and WM_ENDSESSION (22).
constexpr UINT CLOSE_FAILED_START = 1;

// The close procedure for WM_CLOSE, WM_QUERYENDSESSION, WM_ENDSESSION and
// CLOSE_FAILED_START. Returns its result (nonzero: closing may go on).
LRESULT RunCloseProcedure(UINT message, WPARAM value);
