#pragma once
// Preferences (dialog 1009): the start-up mode, the three animation switches and the
// Month mode events, stored in the profile at once and applied to the views.
#include <windows.h>

INT_PTR CALLBACK PREFERENCESDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by the main window. The dialog's result: 1 OK, 2 Cancel, -1 when
// it could not be made ("Insufficient memory." is then reported).
int PreferencesCommand();
