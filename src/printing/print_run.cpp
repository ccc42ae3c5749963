/*
 * Runs a print job from device context to a finished or aborted document. RunPrintJob obtains the
 * printer, RunPrintJobOn puts up the modeless dialog and cleans up, and RunDocument opens the
 * document and lets RunSheets call the step functions here. printJob.abortDialog doubles as the
 * cancel flag: it is set while the dialog starts up and becomes null on Cancel, so the dialog must
 * exist before the document starts.
 */
#include "printing/print_run.h"

#include <array>

#include "base/pending_message.h"
#include "base/string_source.h"
#include "files/wide_path.h"
#include "printing/print_job.h"
#include "printing/print_sheets.h"
#include "printing/printer_access.h"
#include "resources/caldesk_ids.h"
#include "vexlo/vexlo.h"
#include "winbase/shell_windows.h"

PrintDeviceCalls printDeviceCalls;

namespace {

// A failed step of the system's printing calls as the printing system's error code,
// not yet reported to the user.
int16_t ErrorCode(int result) {
  // A negative result no lower than kSpOutOfMemory already is such a code and passes through.
  // Anything else, such as 0, is judged by the last error, so the last error is cleared before the
  // device calls to keep an older one from being reported.
  if (result < 0 && result >= kSpOutOfMemory) return static_cast<int16_t>(result);
  switch (GetLastError()) {
    case ERROR_CANCELLED:
    case ERROR_PRINT_CANCELLED: return kSpAppAbort;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kSpOutOfDisk;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return kSpOutOfMemory;
    default: return kSpError;
  }
}

// The document name: the program's title as it was loaded at start-up, 31 characters.
std::wstring DocumentName() {
  std::array<char, 32> title{};
  const char* name = LookupString(IDS_PROGRAM_NAME);
  if (name) {
    // Stopping one short of the array keeps its last zero byte as the terminator.
    for (size_t i = 0; i + 1 < title.size() && name[i]; ++i) title[i] = name[i];
  }
  return WidePath(title.data());
}

int StartPageStep(void* context) {
  SetLastError(0);
  return printDeviceCalls.startPage(static_cast<HDC>(context));
}

int EndPageStep(void* context) {
  SetLastError(0);
  const int ended = printDeviceCalls.endPage(static_cast<HDC>(context));
  // Between sheets the "Printing..." dialog takes its clicks, whether or not the
  // driver calls the abort procedure itself.
  if (ended > 0) ABORTPRINTPROC(static_cast<HDC>(context), 0);
  return ended;
}

int DrawSheetStep(void*, CalendarDate date) {
  // RenderPrintPage takes the period from printJob, so the date must be stored before the call.
  printJob.currentDate = date;
  return RenderPrintPage(RPP_SHEET);
}

bool CancelledStep(void*) { return printJob.abortDialog == nullptr; }

void CloseAbortDialog() {
  // SendMessageW returns only after OnAbortCommand has destroyed the dialog. After the user's own
  // Cancel the handle is already null, so no message goes to a destroyed window.
  if (printJob.abortDialog) SendMessageW(printJob.abortDialog, WM_COMMAND, IDCANCEL, 0);
  printJob.abortDialog = nullptr;
  // The main window takes input again even if the dialog never came up.
  if (shellWindows.mainWindow) EnableWindow(shellWindows.mainWindow, TRUE);
}

PrintJobEnd Printed(HDC dc) {
  SetLastError(0);
  const int ended = printDeviceCalls.endDoc(dc);
  if (ended <= 0) {
    CheckPrintEscape(ErrorCode(ended));
    return PrintJobEnd::kFailed;
  }
  return PrintJobEnd::kPrinted;
}

PrintJobEnd RunDocument(HDC dc) {
  // Windows wants the abort procedure set before the document is started.
  SetAbortProc(dc, ABORTPRINTPROC);
  // info keeps only a pointer into this string, so it has to live through the startDoc call.
  const std::wstring name = DocumentName();
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = name.c_str();
  SetLastError(0);
  const int started = printDeviceCalls.startDoc(dc, &info);
  if (started <= 0) {
    CheckPrintEscape(ErrorCode(started));
    return PrintJobEnd::kFailed;
  }
  RenderPrintPage(RPP_PREPARE);
  const SheetSteps steps{dc, StartPageStep, EndPageStep, DrawSheetStep, CancelledStep};
  const PrintRange range{printJob.firstDate, printJob.periodCount, printJob.periodStep};
  const SheetsResult sheets = RunSheets(range, printJob.style, printJob.copies, steps);
  switch (sheets.outcome) {
    case SheetsOutcome::kDone: return Printed(dc);
    case SheetsOutcome::kCancelled:
      // The user's Cancel throws the document away; nothing of it prints.
      printDeviceCalls.abortDoc(dc);
      return PrintJobEnd::kCancelled;
    case SheetsOutcome::kFailed:
    default:
      printDeviceCalls.abortDoc(dc);
      CheckPrintEscape(ErrorCode(sheets.error));
      return PrintJobEnd::kFailed;
  }
}

INT_PTR OnAbortInit(HWND dialog) {
  // RunPrintJobOn reads this handle, not the result of the create call, to learn whether the
  // dialog came up.
  printJob.abortDialog = dialog;
  // ABORTPRINTPROC dispatches messages during the job; with the main window disabled, the user
  // cannot work in it meanwhile.
  EnableWindow(shellWindows.mainWindow, FALSE);
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  const char* caption = LookupString(IDS_PRINT_SECTION);
  SetWindowTextW(dialog, WidePath(caption ? caption : "").c_str());
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  ShowHourglass(0);
  // FALSE keeps the focus set on Cancel above; TRUE would let Windows choose the control.
  return FALSE;
}

INT_PTR OnAbortCommand(HWND dialog) {
  ShowHourglass(1);
  // The owner is enabled before the dialog goes; otherwise Windows could activate another
  // program's window.
  EnableWindow(shellWindows.mainWindow, TRUE);
  DestroyWindow(dialog);
  printJob.abortDialog = nullptr;
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK ABORTPRINTDLG(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return OnAbortInit(dialog);
    // The command id is not looked at: whatever command arrives ends the dialog and so cancels the
    // job.
    case WM_COMMAND: return OnAbortCommand(dialog);
    default: return FALSE;
  }
}

BOOL CALLBACK ABORTPRINTPROC(HDC, int) {
  MSG message;
  // Takes the waiting messages without blocking. If one of them is Cancel, the handle turns null,
  // the remaining ones are dispatched normally, and the FALSE returned stops the printing.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!printJob.abortDialog || !IsDialogMessageW(printJob.abortDialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return printJob.abortDialog != nullptr;
}

PrintJobEnd RunPrintJobOn(HDC dc) {
  if (!dc) return PrintJobEnd::kNotStarted;
  printJob.printerDC = dc;
  // Cleared first, so that a handle found after the create call can only come from this dialog.
  printJob.abortDialog = nullptr;
  // Set before the attempt and cleared only on success, so it stays pending when the dialog does
  // not come up.
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  CreateDialogParamW(ProgramInstance(), MAKEINTRESOURCEW(IDD_PRINTING), shellWindows.mainWindow, ABORTPRINTDLG, 0);
  PrintJobEnd end = PrintJobEnd::kNotStarted;
  if (printJob.abortDialog) {
    ClearPendingMessage();
    end = RunDocument(dc);
  }
  CloseAbortDialog();
  // A pen still selected into a live context cannot be deleted, so the context goes before the
  // cleanup mode runs.
  DeleteDC(dc);
  printJob.printerDC = nullptr;
  RenderPrintPage(RPP_CLEANUP);
  ShowHourglass(0);
  return end;
}

void RunPrintJob() {
  ShowHourglass(1);
  if (!PrinterUsable()) {
    ShowHourglass(0);
    return;
  }
  HDC dc = CreatePrinterDC();
  if (!dc) {
    ShowHourglass(0);
    return;
  }
  // Ownership of dc passes here, so this function neither deletes it nor resets the hourglass
  // afterwards.
  RunPrintJobOn(dc);
}
