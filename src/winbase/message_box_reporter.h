#pragma once
// Shows the pending message in a message box captioned "Error", owned through the
// utility library by the main window.
#include <windows.h>

// Installs the message box as the pending message's reporter.
void InstallMessageBoxReporter();
// The main window that owns the message boxes; nullptr until it exists.
void SetMessageOwnerWindow(HWND mainWindow);
HWND MessageOwnerWindow();
// The reporter itself: an OK box without icon, task-modal. 1 when it was shown.
int ShowErrorBox(const char* text);
