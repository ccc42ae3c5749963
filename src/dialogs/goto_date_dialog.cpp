#include "dialogs/goto_date_dialog.h"

#include "calendar/day_number.h"
#include "controls/xspinbtn.h"
#include "resources/small_dialog_ids.h"
#include "shell/book.h"
#include "shell/help.h"
#include "shell/pending_message.h"
#include "shell/shell_state.h"
#include "shell/shell_windows.h"
#include "vexlo/vexlo.h"

int32_t goToDateChosenDay = 0;

namespace {

HINSTANCE Instance() { return shellWindows.instance ? shellWindows.instance : GetModuleHandleA(nullptr); }

void ShowDay(HWND dialog, int32_t day) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  SendDlgItemMessageA(dialog, IDC_GOTO_DATE, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&date));
}

INT_PTR OnInitDialog(HWND dialog) {
  ClearPendingMessage();
  ShowDay(dialog, currentDay);
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDC_GOTO_DATE));
  ShowHourglass(0);
  return FALSE;
}

INT_PTR OnOk(HWND dialog) {
  CalendarDate date{};
  SendDlgItemMessageA(dialog, IDC_GOTO_DATE, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
  goToDateChosenDay = DateToDayNumber(&date);
  ClearPendingMessage();
  EndDialog(dialog, IDOK);
  return TRUE;
}

INT_PTR OnCancel(HWND dialog) {
  SetPendingMessage(MSG_CANCELLED);
  EndDialog(dialog, IDCANCEL);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK: return OnOk(dialog);
    case IDCANCEL: return OnCancel(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_GOTO_DATE); return FALSE;
    case IDC_GOTO_TODAY: ShowDay(dialog, TodayDayNumber()); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK GOTODATEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return FALSE;
  }
}

int GoToDateCommand() {
  goToDateChosenDay = currentDay;
  const int32_t oldDay = currentDay;
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  ShowHourglass(1);
  const INT_PTR result = DialogBoxParamA(Instance(), MAKEINTRESOURCEA(IDD_GOTO_DATE),
                                         shellWindows.mainWindow, GOTODATEDLGPROC, 0);
  ShowHourglass(0);
  ReportPendingMessage();
  currentDay = goToDateChosenDay;
  if (currentDay != oldDay) SelectMode(shellWindows.mainWindow, currentDay, currentMode, SMK_NEWDAY);
  return static_cast<int>(result);
}
