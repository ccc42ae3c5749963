#pragma once
// The Print dialog (1002): style, range of dates, single or double pages, size, border
// and copies; after OK the job runs at once.
#include <windows.h>

#include "printing/print_job.h"
#include "printing/print_settings.h"

// What the dialog is asked and answers: it fills job (the orientation and size table
// when it opens, the choices and the range on OK) and notes the page it measured.
struct PrintRequest {
  PrintJob* job = nullptr;
  PageShape page{};
};

INT_PTR CALLBACK FILEPRINTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog alone, owned by the main window, on request; its result (1 OK, 2 Cancel, -1
// when it could not be made or found no printer). Nothing is reported.
INT_PTR RunPrintDialog(PrintRequest* request);

// The dialog owned by the main window, then the job when it ended with OK; every failure
// is reported as a message. The dialog's result: 1 OK, 2 Cancel, -1 when it could not be
// made or no printer could be reached.
int OpenPrintDialog();
