/*
 * Asks for a date and moves the book to it. GoToDateCommand passes a request on its stack through
 * the dialog's window data, the date control holds the choice while the dialog is open, and OnOk
 * writes it back as a day number. The book is told only when the day differs from the one before.
 */
#include "dialogs/goto_date_dialog.h"

#include "calendar/day_number.h"
#include "controls/xspinbtn.h"
#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "winbase/help.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"
#include "winbase/modal_dialog.h"

namespace {

// Null when the dialog was opened without a request, so callers test it.
GoToDateRequest* Request(HWND dialog) {
  return reinterpret_cast<GoToDateRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The control gets a pointer to a local date; this works because SendDlgItemMessageA returns only
// after the message is handled.
void ShowDay(HWND dialog, int32_t day) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  SendDlgItemMessageA(dialog, IDC_GOTO_DATE, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&date));
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  ClearPendingMessage();
  SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  const GoToDateRequest* request = Request(dialog);
  ShowDay(dialog, request ? request->day : shell.currentDay);
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDC_GOTO_DATE));
  ShowHourglass(0);
  // FALSE keeps the dialog manager from moving the focus set above.
  return FALSE;
}

INT_PTR OnOk(HWND dialog) {
  CalendarDate date{};
  SendDlgItemMessageA(dialog, IDC_GOTO_DATE, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
  // The only place that changes the request's day, so Cancel leaves the day the dialog opened on.
  if (GoToDateRequest* request = Request(dialog)) request->day = DateToDayNumber(&date);
  return AcceptModalDialog(dialog);
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK: return OnOk(dialog);
    case IDCANCEL: return CancelModalDialog(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_GOTO_DATE); return FALSE;
    // Changes the control only; the day is not taken until OK.
    case IDC_GOTO_TODAY: ShowDay(dialog, TodayDayNumber()); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK GOTODATEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return FALSE;
  }
}

int GoToDateCommand() {
  GoToDateRequest request;
  request.day = shell.currentDay;
  const int32_t oldDay = shell.currentDay;
  const INT_PTR result = RunModalDialog(IDD_GOTO_DATE, GOTODATEDLGPROC, &request);
  // After Cancel or a failed start request.day still equals oldDay, so this assignment changes
  // nothing and selectMode is not called.
  shell.currentDay = request.day;
  if (shell.currentDay != oldDay) bookRequests.selectMode(shellWindows.mainWindow, shell.currentDay, shell.currentMode, SMK_NEWDAY);
  return static_cast<int>(result);
}
