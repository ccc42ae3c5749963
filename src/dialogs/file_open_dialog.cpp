#include <array>
#include <cstring>

#include "dialogs/file_dialogs.h"
#include "dialogs/file_dialogs_listing.h"
#include "files/file_patterns.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "winbase/help.h"
#include "base/pending_message.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

FileDialogState fileDialogs;

namespace {

// The request the dialog was opened with; nullptr without one.
FileDialogRequest* Request(HWND dialog) {
  return reinterpret_cast<FileDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

constexpr int kOpenNameLimit = 144;

void CopyCut(char* to, size_t capacity, const char* text) {
  if (!to || capacity == 0) return;
  const size_t length = text ? strnlen(text, capacity - 1) : 0;
  std::memmove(to, text ? text : "", length);
  to[length] = '\0';
}

void ShowSelectedName(HWND dialog, const char* text) {
  ShowNameField(dialog, text);
}

// The files of the pattern, then the directories and drives of the same place.
int ListPattern(HWND dialog) {
  std::array<char, 160> spec{};
  CopyCut(spec.data(), spec.size(), fileDialogs.openPattern.data());
  return ListDialogDirectory(dialog, spec.data(), spec.size(), IDC_FD_FILES, IDC_FD_DIRECTORY, kListFiles) &&
         ListDialogDirectory(dialog, spec.data(), spec.size(), IDC_FD_DIRECTORIES, IDC_FD_DIRECTORY,
                             kListDirectories);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM request) {
  SetWindowLongPtrA(dialog, DWLP_USER, request);
  if (!Request(dialog) || !Request(dialog)->name) {  // not run by RunFileOpenDialog: nothing to edit
    EndDialog(dialog, -1);
    return FALSE;
  }
  ClearPendingMessage();
  auto& pattern = fileDialogs.openPattern;
  if (!pattern[0]) {
    const char* text = UTILGETSTRING(IDS_OPEN_PATTERN);
    CopyCut(pattern.data(), pattern.size(), text ? text : "*.*");
  }
  char* name = Request(dialog)->name;
  if (!name[0]) CopyCut(name, Request(dialog)->capacity, pattern.data());
  SendDlgItemMessageA(dialog, IDC_FD_NAME, EM_LIMITTEXT, kOpenNameLimit, 0);
  ShowSelectedName(dialog, name);
  if (!ListPattern(dialog)) {
    SetPendingMessage(IDS_NO_DIRECTORY_LISTING);
    EndDialog(dialog, -1);
  }
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
  ShowHourglass(0);
  return FALSE;
}

INT_PTR OnAccept(HWND dialog) {
  auto& pattern = fileDialogs.openPattern;
  const DialogListing listing = FileDialogListing(dialog, 1);
  if (ParseDialogFileName(listing, Request(dialog)->name, Request(dialog)->capacity, pattern.data(),
                          pattern.size())) {
    ShowSelectedName(dialog, Request(dialog)->name);
    SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
    return TRUE;
  }
  ClearPendingMessage();
  EndDialog(dialog, 1);
  return TRUE;
}

// A click in a list puts the entry into the field: a directory or drive with the
// pattern, so that OK lists it. Only one list keeps a selection.
INT_PTR OnSelectionChange(HWND dialog, int listId) {
  char* name = Request(dialog)->name;
  const size_t capacity = Request(dialog)->capacity;
  const int entry = SelectDialogEntry(dialog, listId, name, capacity);
  if (entry < 0) return TRUE;
  if (entry == 1) AppendListingPattern(name, capacity, fileDialogs.openPattern.data());
  SetDlgItemTextW(dialog, IDC_FD_NAME, WidePath(name).c_str());
  const int otherList = listId == IDC_FD_FILES ? IDC_FD_DIRECTORIES : IDC_FD_FILES;
  SendDlgItemMessageA(dialog, otherList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  return TRUE;
}

INT_PTR OnCancel(HWND dialog) {
  SetPendingMessage(MSG_CANCELLED);
  EndDialog(dialog, 2);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK: return OnAccept(dialog);
    case IDCANCEL: return OnCancel(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_FILE_OPEN); return TRUE;
    case IDC_FD_FILES:
    case IDC_FD_DIRECTORIES:
      if (code == LBN_DBLCLK) return OnAccept(dialog);
      if (code == LBN_SELCHANGE) return OnSelectionChange(dialog, id);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK FILEOPENDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    default: return FALSE;
  }
}

int RunFileOpenDialog(char* name, size_t capacity) {
  if (!name || capacity < 2) return 0;
  name[capacity - 1] = '\0';
  FileDialogRequest request;
  request.name = name;
  request.capacity = capacity;
  const int result = RunFileDialog(IDD_FILE_OPEN, FILEOPENDLG, &request);
  return result;
}
