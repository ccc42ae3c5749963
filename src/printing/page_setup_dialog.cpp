/*
 * Runs the modal Page Setup dialog over six texts kept in the profile. OpenPageSetupDialog passes
 * the address of a PageSetupRequest, which initialisation parks in the dialog's user data; the
 * edit fields are then filled from the profile, and OK writes them all back and sets written.
 * Loading and storing walk the same table, kFields, so a control, its key and its default cannot
 * drift apart. The profile helpers work with narrow text and the controls with wide text, so each
 * text is converted on the way in and out.
 */
#include "printing/page_setup_dialog.h"

#include <array>

#include "base/number_parse.h"
#include "base/pending_message.h"
#include "files/wide_path.h"
#include "printing/page_setup_profile.h"
#include "printing/print_profile.h"
#include "resources/caldesk_ids.h"
#include "vexlo/vexlo.h"
#include "winbase/help.h"
#include "winbase/modal_dialog.h"
#include "winbase/shell_windows.h"

namespace {

constexpr size_t kTextCapacity = 128;  // 127 characters

// The six fields in the order they are stored, with what a margin that is not one
// number shows instead (nullptr: header and footer, shown as stored).
struct Field {
  int control;
  uint16_t key;
  const char* marginDefault;
};
constexpr std::array<Field, 6> kFields = {{
    {IDC_PAGE_HEADER, IDS_HEADER_KEY, nullptr},
    {IDC_PAGE_FOOTER, IDS_FOOTER_KEY, nullptr},
    {IDC_PAGE_LEFT, IDS_LEFT_KEY, ".75"},
    {IDC_PAGE_RIGHT, IDS_RIGHT_KEY, ".75"},
    {IDC_PAGE_TOP, IDS_TOP_KEY, "1"},
    {IDC_PAGE_BOTTOM, IDS_BOTTOM_KEY, "1"},
}};

// Gives nullptr until WM_INITDIALOG has stored the pointer.
PageSetupRequest* Request(HWND dialog) {
  return reinterpret_cast<PageSetupRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  ClearPendingMessage();
  SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  for (const Field& field : kFields) {
    std::array<char, kTextCapacity> text{};
    ReadPageSetupText(field.key, field.marginDefault ? field.marginDefault : "", text.data(), text.size());
    if (field.marginDefault) {
      double ignored = 0;
      // The parsed number is dropped. The call is made for its effect on text, which becomes
      // marginDefault when it is not one number.
      ParseBoundedReal(text.data(), text.size(), field.marginDefault, &ignored, 0, BOUND_NONE, 0, 0, 0);
    }
    // One less than the buffer, so that OnOk can read a full field and its terminator into the
    // same capacity.
    SendDlgItemMessageW(dialog, field.control, EM_LIMITTEXT, kTextCapacity - 1, 0);
    SetDlgItemTextW(dialog, field.control, WidePath(text.data()).c_str());
  }
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SendDlgItemMessageW(dialog, IDC_PAGE_HEADER, EM_SETSEL, 0, 32767);
  SetFocus(GetDlgItem(dialog, IDC_PAGE_HEADER));
  ShowHourglass(0);
  // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
  return FALSE;
}

INT_PTR OnOk(HWND dialog) {
  for (const Field& field : kFields) {
    std::array<wchar_t, kTextCapacity> wide{};
    GetDlgItemTextW(dialog, field.control, wide.data(), static_cast<int>(wide.size()));
    // Margins are stored as typed, without a check. A text that is not a number gives way to its
    // default only when it is next read.
    WritePageSetupText(field.key, NarrowPath(wide.data()).c_str());
  }
  if (PageSetupRequest* request = Request(dialog)) request->written = true;
  return AcceptModalDialog(dialog);
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK: return OnOk(dialog);
    case IDCANCEL: return CancelModalDialog(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_PAGE_SETUP); return TRUE;
    case IDC_PAGE_HEADER:
    case IDC_PAGE_FOOTER:
    case IDC_PAGE_LEFT:
    case IDC_PAGE_RIGHT:
    case IDC_PAGE_TOP:
    case IDC_PAGE_BOTTOM: return TRUE;  // edit notifications
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK FILEPAGESETUPDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return FALSE;
  }
}

int OpenPageSetupDialog() {
  // May live on the stack because the modal loop ends before this function returns.
  PageSetupRequest request;
  ModalDialogOptions options;
  options.unicode = true;
  return static_cast<int>(RunModalDialog(IDD_PAGE_SETUP, FILEPAGESETUPDLG, &request, options));
}
