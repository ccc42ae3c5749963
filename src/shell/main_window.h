#pragma once
// The main window "VexloPlanner": start-up, the message loop, command routing, the
// keyboard rules and the close procedure.
#include <windows.h>

#include "winbase/part_links.h"

constexpr UINT MWM_OPENFILE = WM_USER + 2;   // 1026: open the event file at lParam
constexpr UINT MWM_ANIMDONE = 6120;          // the start-up animation has ended
constexpr UINT VWM_QUERYFOCUS = 5120;        // asks the Theme view whether it takes the focus

LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The start-up sequence; 1 when the program runs, 0 when it ended (after its message).
// commandLine is the program's command line without the program name.
int StartProgram(HINSTANCE instance, const char* commandLine, int showCommand);
// GetMessage / TranslateAccelerator / DispatchMessage until WM_QUIT; its wParam.
int RunMessageLoop();
// The close procedure for WM_CLOSE (16), WM_QUERYENDSESSION (17), WM_ENDSESSION (22)
// and 1 after a failed start. Returns its result (nonzero: closing may go on).
LRESULT RunCloseProcedure(UINT message, WPARAM value);
