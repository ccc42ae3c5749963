/*
 * Runs the Printer Setup dialog, which lists each connected port of each installed printer as one
 * item. The list's text is the only record of a choice: SelectedPrinter splits it back into device
 * and port and looks the driver up again. OK writes the choice as the default printer and
 * announces it, while the driver setup button opens the settings of the selected printer without
 * changing the default.
 */
#include "printing/printer_setup_dialog.h"

#include <strings.h>

#include <vector>

#include "base/pending_message.h"
#include "files/wide_path.h"
#include "printing/printer_access.h"
#include "resources/caldesk_ids.h"
#include "vexlo/vexlo.h"
#include "winbase/help.h"
#include "winbase/modal_dialog.h"
#include "winbase/shell_windows.h"

namespace {

// Null until OnInitDialog has stored the pointer, so callers test it before use.
PrinterSetupRequest* Request(HWND dialog) {
  return reinterpret_cast<PrinterSetupRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

void FillList(HWND list) {
  const std::string current = ReadDeviceEntry();
  int selected = -1;
  for (const InstalledPrinter& printer : InstalledPrinters()) {
    const std::string driver = DriverOfDevicesValue(printer.value.c_str());
    for (const std::string& port : ConnectedPorts(printer.value.c_str())) {
      const std::wstring item = WidePath(PrinterItemText(printer.device, port).c_str());
      const LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      // The entry is rebuilt in the form in which WIN.INI stores it, so device, driver and port
      // must all match. The first match counts.
      if (index >= 0 && selected < 0 && SameIgnoringCase(DeviceEntry(printer.device, driver, port), current))
        selected = static_cast<int>(index);
    }
  }
  // Without a match selected is still -1, which leaves the list with no selection.
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The selected printer: 1 and its device, driver and port; 0 without a selection.
int SelectedPrinter(HWND dialog, PrinterFields* printer) {
  HWND list = GetDlgItem(dialog, IDC_PRINTER_LIST);
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (index < 0) return 0;
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return 0;
  // The length reported by the list leaves out the terminating null, so one more character is
  // reserved for it.
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  if (!SplitPrinterItem(NarrowPath(text.data()), &printer->device, &printer->port)) return 0;
  printer->driver.clear();
  // The item shows only device and port, so the driver comes from the printer's "devices" value.
  // It stays empty if the device is no longer listed.
  for (const InstalledPrinter& installed : InstalledPrinters()) {
    if (installed.device == printer->device) {
      printer->driver = DriverOfDevicesValue(installed.value.c_str());
      break;
    }
  }
  return 1;
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  ClearPendingMessage();
  SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  HWND list = GetDlgItem(dialog, IDC_PRINTER_LIST);
  FillList(list);
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(list);
  ShowHourglass(0);
  return TRUE;
}

// The focus passes over OK and ends on the list, so the arrow keys work there at once.
INT_PTR OnShowWindow(HWND dialog) {
  SetFocus(GetDlgItem(dialog, IDOK));
  SetFocus(GetDlgItem(dialog, IDC_PRINTER_LIST));
  return TRUE;
}

INT_PTR OnOk(HWND dialog) {
  PrinterFields printer;
  // With nothing selected no entry is written, yet the dialog still closes as accepted.
  if (SelectedPrinter(dialog, &printer)) {
    const std::string entry = DeviceEntry(printer.device, printer.driver, printer.port);
    // Only an entry that was really written is recorded and broadcast. A window that does not
    // answer is given up after 2000 milliseconds at most, so it cannot block the dialog for good.
    if (WriteDeviceEntry(entry)) {
      if (PrinterSetupRequest* request = Request(dialog)) request->writtenEntry = entry;
      // Every program reads the new default again, this one included.
      SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"windows"),
                          SMTO_ABORTIFHUNG, 2000, nullptr);
    }
  }
  return AcceptModalDialog(dialog);
}

INT_PTR OnDriverSetup(HWND dialog) {
  PrinterFields printer;
  if (!SelectedPrinter(dialog, &printer)) return TRUE;
  // A result of 0 leaves a message pending, which is shown here while the dialog stays open.
  // Cancelling the driver's own settings is not a failure.
  if (!CallDeviceMode(dialog, printer.device, printer.driver, printer.port)) ReportPendingMessage();
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id, int notification) {
  switch (id) {
    case IDOK: return OnOk(dialog);
    // A double click acts as OK; the list's other notifications are left unhandled.
    case IDC_PRINTER_LIST: return notification == LBN_DBLCLK ? OnOk(dialog) : FALSE;
    case IDC_PRINTER_DRIVER_SETUP: return OnDriverSetup(dialog);
    case IDCANCEL: return CancelModalDialog(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_PRINTER_SETUP); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK FILEPRINTERSETUPDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_SHOWWINDOW: return wParam ? OnShowWindow(dialog) : FALSE;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    default: return FALSE;
  }
}

int OpenPrinterSetupDialog() {
  // The dialog keeps a pointer to this local request, so it must have closed before this function
  // returns.
  PrinterSetupRequest request;
  ModalDialogOptions options;
  options.unicode = true;
  return static_cast<int>(RunModalDialog(IDD_PRINTER_SETUP, FILEPRINTERSETUPDLG, &request, options));
}
