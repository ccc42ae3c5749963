#pragma once
// The "bookshell" window class: the open book of Day and Week mode, with its cover,
// page frames and page edges; it routes the pages' and lists' notifications.
#include <windows.h>

// The shell class's brushes and registration.
struct BookShellState {
  HBRUSH coverBrush = nullptr;
  HBRUSH pageBrush = nullptr;
  bool shellClassRegistered = false;
};
extern BookShellState bookShellState;

LRESULT CALLBACK BOOKSHELLWNDPROC(HWND shell, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the cover and page brushes from the settings' colours and registers the class
// (name string 4101). 1 on success.
int PrepareBookShell(HINSTANCE instance);
// Deletes the brushes and unregisters the class.
void ReleaseBookShell(HINSTANCE instance);

// A hidden shell, child childId of the main window at the book margins, shellWidth x
// shellHeight; nullptr on failure.
HWND CreateBookShell(HWND mainWindow, int childId);

// The window that gets the focus when the shell gets it (nullptr: the first page's list).
HWND BookShellFocusTarget(HWND shell);
void SetBookShellFocusTarget(HWND shell, HWND target);

// Fills area of window with the application-workspace brush, its pattern aligned to the
// main window's client origin so the background matches the main window's.
void FillAlignedWorkspace(HWND window, HDC dc, const RECT& area);

// Day mode's icon animation timer on a shell.
constexpr UINT_PTR BOOKSHELL_ICON_TIMER = 50;
