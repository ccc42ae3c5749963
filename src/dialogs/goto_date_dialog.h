#pragma once
// Go To Date (dialog 1008): the user types or spins a date, or picks today, and the
// book shows it in the current mode.
#include <windows.h>

#include <cstdint>

// What Go To Date is asked and answers: it opens on day and, on OK, leaves the chosen
// day there.
struct GoToDateRequest {
  int32_t day = 0;
};

INT_PTR CALLBACK GOTODATEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by the main window and moves the book to the chosen day when it
// differs from currentDay. The dialog's result: 1 OK, 2 Cancel, -1 when it could not be
// made ("Insufficient memory." is then reported).
int GoToDateCommand();
