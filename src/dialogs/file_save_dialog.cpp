/*
 * Asks for the name to save under while the user may walk through directories. Two buffers share
 * the work: saveBuffer takes what the field held or what was parsed from it, and the request's
 * name keeps the file name during the walk. Choosing a directory first keeps the typed name and
 * then shows the directory, and OK on that directory lists it and brings the kept name back. Only
 * a parsed name that fits the request is copied there and closes the dialog.
 */
#include <array>
#include <cstring>

#include "dialogs/file_dialogs.h"
#include "dialogs/file_dialogs_listing.h"
#include "files/file_patterns.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "winbase/help.h"
#include "base/pending_message.h"
#include "winbase/modal_dialog.h"

namespace {

constexpr int kSaveNameLimit = 139;

// What the field held last: a typed name, or a directory with "*.*" during a walk.
std::array<char, 1024> saveBuffer{};

// OK is available only while the name field has text. It runs once at the start and then on each
// EN_CHANGE of the field.
void EnableOk(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, IDC_FD_NAME)) != 0);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM request) {
  if (!BeginFileDialog(dialog, request)) return FALSE;
  std::array<char, 1024> directory{};
  std::array<wchar_t, MAX_PATH + 1> wide{};
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(wide.size()), wide.data());
  // GetCurrentDirectoryW answers 0 on failure and the needed size when the buffer is too small, so
  // both cases, like a failed conversion, leave the directory empty.
  if (length == 0 || length >= wide.size() || !NarrowPath(wide.data(), directory.data(), directory.size()))
    directory[0] = '\0';
  std::array<char, 1024> shown{};
  SaveAsShownName(FileRequest(dialog)->name, directory.data(), shown.data(), shown.size());
  SendDlgItemMessageA(dialog, IDC_FD_NAME, EM_LIMITTEXT, kSaveNameLimit, 0);
  ShowNameField(dialog, shown.data());
  EnableOk(dialog);
  // A writable array, since ListDialogDirectory may rewrite its spec; four bytes hold exactly
  // "*.*" and its end.
  std::array<char, 4> spec{'*', '.', '*', '\0'};
  return FinishFileDialogInit(dialog, ListDialogDirectory(dialog, spec.data(), spec.size(), IDC_FD_DIRECTORIES,
                                                          IDC_FD_DIRECTORY, kListDirectories));
}

// A click on a directory keeps the typed name for later and shows the directory.
INT_PTR OnSelectionChange(HWND dialog) {
  // This must come first: SelectDialogEntry below overwrites saveBuffer, and the typed name would
  // be lost. When the field does not fit the buffer, the name kept earlier stays.
  if (ReadNameField(dialog, saveBuffer.data(), saveBuffer.size())) {
    KeepSaveFileName(saveBuffer.data(), FileRequest(dialog)->name, FileRequest(dialog)->capacity);
  }
  if (SelectDialogEntry(dialog, IDC_FD_DIRECTORIES, saveBuffer.data(), saveBuffer.size()) < 0) return TRUE;
  AppendListingPattern(saveBuffer.data(), saveBuffer.size(), "*.*");
  SetDlgItemTextW(dialog, IDC_FD_NAME, WidePath(saveBuffer.data()).c_str());
  return TRUE;
}

INT_PTR OnAccept(HWND dialog) {
  // Local, so each OK starts from "*.*" again and no pattern is carried over to the next one,
  // unlike in the open dialog.
  std::array<char, 4> pattern{'*', '.', '*', '\0'};
  char* target = FileRequest(dialog)->name;
  const size_t capacity = FileRequest(dialog)->capacity;
  const DialogListing listing = FileDialogListing(dialog, 0);
  // Parsing goes into saveBuffer so that the kept name in target survives a listing. The length
  // test also keeps the dialog open for a name that leaves no room for its end: with capacity 13,
  // 12 bytes pass and 13 do not.
  const bool stay = ParseDialogFileName(listing, saveBuffer.data(), saveBuffer.size(), pattern.data(),
                                        pattern.size()) ||
                    strnlen(saveBuffer.data(), capacity) >= capacity;
  if (stay) {
    // After a listing the field shows the kept name again; an unusable entry stays.
    const char* shown = PendingMessageId() == MSG_NONE ? KeepSaveFileName(target, target, capacity)
                                                       : saveBuffer.data();
    ShowNameField(dialog, shown);
    SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
    return TRUE;
  }
  // The + 1 copies the end as well; the length test above has made sure that it fits.
  std::memcpy(target, saveBuffer.data(), std::strlen(saveBuffer.data()) + 1);
  return AcceptModalDialog(dialog);
}

INT_PTR OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK: return OnAccept(dialog);
    case IDCANCEL: return CancelModalDialog(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_FILE_SAVE_AS); return TRUE;
    case IDC_FD_NAME:
      // The name field sends other notifications too, such as focus changes, and those are left to
      // the default handling.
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
  // The buffer is static and would otherwise still hold the text of the previous run.
  saveBuffer[0] = '\0';
  return RunFileDialog(IDD_FILE_SAVE_AS, FILESAVEASDLG, target, capacity);
}
