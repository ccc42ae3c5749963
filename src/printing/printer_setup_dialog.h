#pragma once
// Printer Setup (dialog 1005): the installed printers, one line per connected port;
// OK makes the chosen one the Windows default printer, "Setup..." opens its driver's
// settings.
#include <windows.h>

#include <string>

// What the dialog was asked and did: the "device" entry it wrote (empty: none).
struct PrinterSetupRequest {
  std::string writtenEntry;
};

INT_PTR CALLBACK FILEPRINTERSETUPDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by the main window; its result: 1 OK, 2 Cancel, -1 when it
// could not be made ("Insufficient memory." is then reported).
int OpenPrinterSetupDialog();
