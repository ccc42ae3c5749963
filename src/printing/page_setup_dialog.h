#pragma once
// Page Setup (dialog 1004): the header, the footer and the four margins in inches,
// kept in section "Page Setup" of the profile for the next print job.
#include <windows.h>

// What the dialog was asked and did: written is set when OK stored the six texts.
struct PageSetupRequest {
  bool written = false;
};

INT_PTR CALLBACK FILEPAGESETUPDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by the main window; its result: 1 OK, 2 Cancel, -1 when it
// could not be made ("Insufficient memory." is then reported).
int OpenPageSetupDialog();
