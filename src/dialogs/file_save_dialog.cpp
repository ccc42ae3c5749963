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

namespace {

// The request the dialog was opened with; nullptr without one.
FileDialogRequest* Request(HWND dialog) {
  return reinterpret_cast<FileDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

constexpr int kSaveNameLimit = 139;

// What the field held last: a typed name, or a directory with "*.*" during a walk.
std::array<char, 1024> saveBuffer{};

void ShowSelectedName(HWND dialog, const char* text) { ShowNameField(dialog, text); }

void EnableOk(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, IDC_FD_NAME)) != 0);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM request) {
  SetWindowLongPtrA(dialog, DWLP_USER, request);
  if (!Request(dialog) || !Request(dialog)->name) {  // not run by RunFileSaveAsDialog: nothing to edit
    EndDialog(dialog, -1);
    return FALSE;
  }
  ClearPendingMessage();
  std::array<char, 1024> directory{};
  std::array<wchar_t, MAX_PATH + 1> wide{};
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(wide.size()), wide.data());
  if (length == 0 || length >= wide.size() || !NarrowPath(wide.data(), directory.data(), directory.size()))
    directory[0] = '\0';
  std::array<char, 1024> shown{};
  SaveAsShownName(Request(dialog)->name, directory.data(), shown.data(), shown.size());
  SendDlgItemMessageA(dialog, IDC_FD_NAME, EM_LIMITTEXT, kSaveNameLimit, 0);
  ShowSelectedName(dialog, shown.data());
  EnableOk(dialog);
  std::array<char, 4> spec{'*', '.', '*', '\0'};
  if (!ListDialogDirectory(dialog, spec.data(), spec.size(), IDC_FD_DIRECTORIES, IDC_FD_DIRECTORY,
                           kListDirectories)) {
    SetPendingMessage(IDS_NO_DIRECTORY_LISTING);
    EndDialog(dialog, -1);
  }
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
  ShowHourglass(0);
  return FALSE;
}

// A click on a directory keeps the typed name for later and shows the directory.
INT_PTR OnSelectionChange(HWND dialog) {
  if (ReadNameField(dialog, saveBuffer.data(), saveBuffer.size())) {
    KeepSaveFileName(saveBuffer.data(), Request(dialog)->name, Request(dialog)->capacity);
  }
  if (SelectDialogEntry(dialog, IDC_FD_DIRECTORIES, saveBuffer.data(), saveBuffer.size()) < 0) return TRUE;
  AppendListingPattern(saveBuffer.data(), saveBuffer.size(), "*.*");
  SetDlgItemTextW(dialog, IDC_FD_NAME, WidePath(saveBuffer.data()).c_str());
  return TRUE;
}

INT_PTR OnAccept(HWND dialog) {
  std::array<char, 4> pattern{'*', '.', '*', '\0'};
  char* target = Request(dialog)->name;
  const size_t capacity = Request(dialog)->capacity;
  const DialogListing listing = FileDialogListing(dialog, 0);
  const bool stay = ParseDialogFileName(listing, saveBuffer.data(), saveBuffer.size(), pattern.data(),
                                        pattern.size()) ||
                    strnlen(saveBuffer.data(), capacity) >= capacity;
  if (stay) {
    // After a listing the field shows the kept name again; an unusable entry stays.
    const char* shown = PendingMessageId() == MSG_NONE ? KeepSaveFileName(target, target, capacity)
                                                       : saveBuffer.data();
    ShowSelectedName(dialog, shown);
    SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
    return TRUE;
  }
  std::memcpy(target, saveBuffer.data(), std::strlen(saveBuffer.data()) + 1);
  ClearPendingMessage();
  EndDialog(dialog, 1);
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
    case IDC_HELP_BUTTON: ShowHelp(HELP_FILE_SAVE_AS); return TRUE;
    case IDC_FD_NAME:
      if (code != EN_CHANGE) return FALSE;
      EnableOk(dialog);
      return TRUE;
    case IDC_FD_DIRECTORIES:
      if (code == LBN_DBLCLK) return OnAccept(dialog);
      if (code == LBN_SELCHANGE) return OnSelectionChange(dialog);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK FILESAVEASDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    default: return FALSE;
  }
}

int RunFileSaveAsDialog(char* target, size_t capacity) {
  if (!target || capacity < 2) return 0;
  target[capacity - 1] = '\0';
  FileDialogRequest request;
  request.name = target;
  request.capacity = capacity;
  saveBuffer[0] = '\0';
  const int result = RunFileDialog(IDD_FILE_SAVE_AS, FILESAVEASDLG, &request);
  return result;
}
