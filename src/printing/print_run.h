#pragma once
// The print job: the sheets of printJob on the default printer, with the "Printing..."
// dialog (1003) whose Cancel stops the job.
#include <windows.h>

// The device calls of a job. The job goes through this table so that a test can stand
// in a printer that fails at a chosen step; the program keeps the system's calls.
struct PrintDeviceCalls {
  int(WINAPI* startDoc)(HDC dc, const DOCINFOW* info) = StartDocW;
  int(WINAPI* startPage)(HDC dc) = StartPage;
  int(WINAPI* endPage)(HDC dc) = EndPage;
  int(WINAPI* endDoc)(HDC dc) = EndDoc;
  int(WINAPI* abortDoc)(HDC dc) = AbortDoc;
};
extern PrintDeviceCalls printDeviceCalls;

// How the last job ended, for the tests and the log.
enum class PrintJobEnd { kNotStarted, kPrinted, kCancelled, kFailed };

// Prints printJob on the default printer. Every failure is reported as a message; the
// printer's device context is deleted and the main window enabled again however the job
// ends.
void RunPrintJob();

// The job on a device context the caller made; the job owns it from here on and deletes
// it at the end.
PrintJobEnd RunPrintJobOn(HDC dc);

INT_PTR CALLBACK ABORTPRINTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK ABORTPRINTPROC(HDC dc, int error);
