/*
 * Lets the user describe a print job and then starts it. OpenPrintDialog hands the shared printJob
 * to the dialog through a PrintRequest; initialisation measures the default printer, settles the
 * orientation and the sizes that fit, and shows the stored settings. OK copies the controls into
 * the job and the profile, and the job runs only after the dialog has closed with IDOK. The radio
 * buttons' ids are themselves the style, format and size values, so they go between controls, job
 * and profile without translation.
 */
#include "printing/print_dialog.h"

#include <array>
#include <cstdio>

#include "base/pending_message.h"
#include "base/shell_state.h"
#include "calendar/day_number.h"
#include "controls/spin_fields.h"
#include "controls/xspinbtn.h"
#include "files/wide_path.h"
#include "printing/page_setup_profile.h"
#include "printing/print_profile.h"
#include "printing/print_run.h"
#include "printing/printer_access.h"
#include "resources/caldesk_ids.h"
#include "vexlo/vexlo.h"
#include "winbase/help.h"
#include "winbase/modal_dialog.h"
#include "winbase/shell_windows.h"

namespace {

// In the order of the flags from SizesThatFit, since ShowSizes pairs the two by index.
constexpr std::array<int, 4> kSizeButtons = {IDC_PRINT_SMALL, IDC_PRINT_MEDIUM, IDC_PRINT_LARGE,
                                             IDC_PRINT_FULL_PAGE};

PrintRequest* Request(HWND dialog) {
  return reinterpret_cast<PrintRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

uint32_t DateFieldFor(int style) {
  switch (style) {
    case PRINT_STYLE_MONTH: return XSBF_MONTH;
    case PRINT_STYLE_YEAR: return XSBF_YEAR;
    // Day and also Week, whose dates are stepped by the day.
    default: return XSBF_DAY;
  }
}

// The style's consequences: Day and Year print single pages only; the date fields take
// the keyboard at the style's unit.
void ApplyStyle(HWND dialog, int style) {
  const bool doubleAllowed = StyleAllowsDoublePage(style);
  // Moves the check to Single before Double is disabled, so that a disabled button is not left as
  // the choice.
  if (!doubleAllowed) CheckRadioButton(dialog, IDC_PRINT_SINGLE, IDC_PRINT_DOUBLE, IDC_PRINT_SINGLE);
  EnableWindow(GetDlgItem(dialog, IDC_PRINT_DOUBLE), doubleAllowed);
  for (int field : {IDC_PRINT_FROM, IDC_PRINT_TO})
    SendDlgItemMessageW(dialog, field, XSM_SETFIELD, DateFieldFor(style), 0);
}

// Needs the group's ids to be consecutive. 0 means that no button is checked, which OnOk handles
// separately for each group.
int FirstChecked(HWND dialog, int first, int last) {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id;
  return 0;
}

// Measures the default printer's page; 0 with the printer's message pending when there
// is no printer to measure.
int MeasurePage(PageShape* page) {
  HDC dc = CreatePrinterDC();
  if (!dc) return 0;
  page->physWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  page->physHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  page->dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  page->dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  DeleteDC(dc);
  return 1;
}

void ShowPrinterName(HWND dialog) {
  PrinterFields printer;
  // Without a default printer the label keeps the text it has.
  if (!GetDefaultPrinter(&printer)) return;
  const std::string text = PrinterItemText(printer.device, printer.port);
  SetDlgItemTextW(dialog, IDC_PRINT_PRINTER, WidePath(text.c_str()).c_str());
}

void ShowSizes(HWND dialog, const PageShape& page, int orientation, int storedSize) {
  // The margins are read afresh each time the dialog opens, so the latest Page Setup values decide
  // what fits.
  const std::array<bool, 4> enabled = SizesThatFit(page, orientation, ReadPageSetupMargins());
  for (size_t i = 0; i < kSizeButtons.size(); ++i) EnableWindow(GetDlgItem(dialog, kSizeButtons[i]), enabled[i]);
  const int size = SizeToCheck(storedSize, enabled);
  // When no size can be checked the group stays empty, and OnOk refuses to print.
  if (size) CheckRadioButton(dialog, IDC_PRINT_SMALL, IDC_PRINT_FULL_PAGE, size);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  // Drops the memory message that OpenPrintDialog set in case the dialog could not be made; from
  // here on a pending message comes from a later step.
  ClearPendingMessage();
  SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  PrintRequest* request = Request(dialog);
  if (!request || !request->job || !MeasurePage(&request->page)) {
    // Closes with -1 and leaves the printer's message pending for OpenPrintDialog to report.
    EndDialog(dialog, -1);
    return FALSE;
  }
  PrintJob& job = *request->job;
  const int driverOrientation = DefaultPrinterOrientation();
  // When the driver reports 0, the orientation is taken from the measured page. It must be settled
  // before the size table and ShowSizes, which both depend on it.
  job.orientation = static_cast<int16_t>(driverOrientation ? driverOrientation : OrientationFromPage(request->page));
  job.sizeTable = PrintSizeTableFor(job.orientation);
  ShowPrinterName(dialog);

  const PrintSettings stored = ReadPrintSettings();
  CheckRadioButton(dialog, IDC_PRINT_DAY, IDC_PRINT_YEAR, stored.style);
  CheckRadioButton(dialog, IDC_PRINT_SINGLE, IDC_PRINT_DOUBLE,
                   StyleAllowsDoublePage(stored.style) ? stored.format : PRINT_FORMAT_SINGLE);
  ApplyStyle(dialog, stored.style);
  CheckDlgButton(dialog, IDC_PRINT_BORDER, stored.showBorder ? BST_CHECKED : BST_UNCHECKED);
  ShowSizes(dialog, request->page, job.orientation, stored.size);
  SetDlgItemInt(dialog, IDC_PRINT_COPIES, static_cast<UINT>(stored.copies), FALSE);

  CalendarDate today{};
  DayNumberToDate(shell.currentDay, &today);
  // Both fields start on the shell's current day.
  for (int field : {IDC_PRINT_FROM, IDC_PRINT_TO})
    SendDlgItemMessageW(dialog, field, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&today));

  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  // The style value is also its button's id, so the focus lands on the checked style.
  SetFocus(GetDlgItem(dialog, stored.style));
  ShowHourglass(0);
  return FALSE;
}

INT_PTR OnOk(HWND dialog) {
  PrintRequest* request = Request(dialog);
  // TRUE without ending the dialog leaves it open.
  if (!request || !request->job) return TRUE;
  // Tested before anything is stored, so a refused OK leaves both job and profile as they were.
  const int size = FirstChecked(dialog, IDC_PRINT_SMALL, IDC_PRINT_FULL_PAGE);
  if (!size) {
    // Neither a standard size nor the margins leave room for a calendar on this page.
    SetPendingMessage(MSG_PRINTER_NOT_CAPABLE);
    ReportPendingMessage();
    return TRUE;
  }
  PrintJob& job = *request->job;
  job.style = static_cast<int16_t>(FirstChecked(dialog, IDC_PRINT_DAY, IDC_PRINT_YEAR));
  job.format = static_cast<int16_t>(FirstChecked(dialog, IDC_PRINT_SINGLE, IDC_PRINT_DOUBLE));
  // Falls back to Month when no style is checked. This comes before the format test, which depends
  // on the style.
  if (!job.style) job.style = PRINT_STYLE_MONTH;
  if (!job.format || !StyleAllowsDoublePage(job.style)) job.format = PRINT_FORMAT_SINGLE;
  job.showBorder = IsDlgButtonChecked(dialog, IDC_PRINT_BORDER) == BST_CHECKED ? 1 : 0;
  job.size = static_cast<int16_t>(size);
  // Saved after the corrections above, so the profile holds what the job will use. The dates are
  // not saved.
  WritePrintSetting(IDS_STYLE_KEY, job.style);
  WritePrintSetting(IDS_FORMAT_KEY, job.format);
  WritePrintSetting(IDS_BORDER_KEY, job.showBorder);
  WritePrintSetting(IDS_SIZE_KEY, job.size);

  std::array<char, 16> copies{};
  GetDlgItemTextA(dialog, IDC_PRINT_COPIES, copies.data(), static_cast<int>(copies.size()));
  // The number made from the typed text is what gets stored, not the text itself.
  job.copies = static_cast<int16_t>(CopiesFromTyped(copies.data()));
  WritePrintSetting(IDS_COPIES_KEY, job.copies);

  CalendarDate from{}, to{};
  SendDlgItemMessageW(dialog, IDC_PRINT_FROM, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&from));
  SendDlgItemMessageW(dialog, IDC_PRINT_TO, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&to));
  // Takes the corrected style and format, because the number of periods and the step between them
  // depend on both.
  const PrintRange range = PrintRangeFor(from, to, job.style, job.format);
  job.firstDate = range.firstDate;
  // Printing starts at the first period; currentDate is the sheet that DrawPrintSheet draws.
  job.currentDate = range.firstDate;
  job.periodCount = range.periodCount;
  job.periodStep = range.periodStep;
  return AcceptModalDialog(dialog);
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_PRINT_DAY:
    case IDC_PRINT_WEEK:
    case IDC_PRINT_MONTH:
    // The button's id is passed on directly as the style.
    case IDC_PRINT_YEAR: ApplyStyle(dialog, id); return TRUE;
    case IDC_HELP_BUTTON: ShowHelp(HELP_PRINT); return TRUE;
    case IDCANCEL: return CancelModalDialog(dialog);
    case IDOK: return OnOk(dialog);
    default: return FALSE;
  }
}

// The printer's name spans its "Printer" box from frame to frame; painted on the
// dialog's own background instead of filling its rectangle, it leaves the box's right
// frame line whole.
INT_PTR OnCtlColorStatic(HDC dc, HWND control) {
  // FALSE leaves the other static controls to the default painting.
  if (GetDlgCtrlID(control) != IDC_PRINT_PRINTER) return FALSE;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
}

}  // namespace

INT_PTR CALLBACK FILEPRINTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORSTATIC: return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default: return FALSE;
  }
}

INT_PTR RunPrintDialog(PrintRequest* request) {
  ModalDialogOptions options;
  // The pending message, hourglass and report are switched off here because OpenPrintDialog
  // handles all three around the call.
  options.pendingMessage = false;
  options.hourglass = false;
  options.report = false;
  options.unicode = true;
  return RunModalDialog(IDD_PRINT, FILEPRINTDLG, request, options);
}

int OpenPrintDialog() {
  PrintRequest request;
  request.job = &printJob;
  // Set in advance: if the dialog cannot be created, its initialisation never clears this message
  // and it is reported below.
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  ShowHourglass(1);
  const INT_PTR result = RunPrintDialog(&request);
  // Runs before the report, so a message the job leaves pending is shown too, once the hourglass
  // is off.
  if (result == IDOK) RunPrintJob();
  ShowHourglass(0);
  ReportPendingMessage();
  return static_cast<int>(result);
}
