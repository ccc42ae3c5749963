/*
 * Lets the user pick a file by typing a name or by walking through directories and drives.
 * RunFileOpenDialog hands the caller's buffer to RunFileDialog, and the handlers reach it again
 * through FileRequest. A click in a list only rewrites the name field, while OK or a double click
 * sends the field through ParseDialogFileName, which either keeps the dialog open or leaves the
 * result in the request. The pattern in fileDialogs.openPattern is shared by all these steps and
 * outlives the dialog.
 */
#include <array>
#include <cstring>

#include "dialogs/file_dialogs.h"
#include "dialogs/file_dialogs_listing.h"
#include "files/file_patterns.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "winbase/help.h"
#include "winbase/modal_dialog.h"
#include "vexlo/vexlo.h"

FileDialogState fileDialogs;

namespace {

// The limit holds for typing only; text set by the program may be longer.
constexpr int kOpenNameLimit = 144;

// Copies at most capacity - 1 bytes and ends the result, so with capacity 4 "*.txt" becomes "*.t".
// A null text gives an empty string, and memmove allows text to lie inside the target.
void CopyCut(char* to, size_t capacity, const char* text) {
  if (!to || capacity == 0) return;
  const size_t length = text ? strnlen(text, capacity - 1) : 0;
  std::memmove(to, text ? text : "", length);
  to[length] = '\0';
}

// The files of the pattern, then the directories and drives of the same place.
int ListPattern(HWND dialog) {
  // ListDialogDirectory cuts the spec down to its last part, so it works on a copy and openPattern
  // stays whole. The second listing uses what the first left and relies on the place being current
  // by then; it is skipped when the first fails.
  std::array<char, 160> spec{};
  CopyCut(spec.data(), spec.size(), fileDialogs.openPattern.data());
  return ListDialogDirectory(dialog, spec.data(), spec.size(), IDC_FD_FILES, IDC_FD_DIRECTORY, kListFiles) &&
         ListDialogDirectory(dialog, spec.data(), spec.size(), IDC_FD_DIRECTORIES, IDC_FD_DIRECTORY,
                             kListDirectories);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM request) {
  if (!BeginFileDialog(dialog, request)) return FALSE;
  auto& pattern = fileDialogs.openPattern;
  // Only an empty pattern gets the default, so one left by an earlier run is used again.
  if (!pattern[0]) {
    const char* text = UTILGETSTRING(IDS_OPEN_PATTERN);
    CopyCut(pattern.data(), pattern.size(), text ? text : "*.*");
  }
  char* name = FileRequest(dialog)->name;
  if (!name[0]) CopyCut(name, FileRequest(dialog)->capacity, pattern.data());
  SendDlgItemMessageA(dialog, IDC_FD_NAME, EM_LIMITTEXT, kOpenNameLimit, 0);
  ShowNameField(dialog, name);
  return FinishFileDialogInit(dialog, ListPattern(dialog));
}

INT_PTR OnAccept(HWND dialog) {
  auto& pattern = fileDialogs.openPattern;
  const DialogListing listing = FileDialogListing(dialog, 1);
  // Nonzero keeps the dialog open, with the field showing what the request's name now holds. Zero
  // closes it with that name as the answer.
  if (ParseDialogFileName(listing, FileRequest(dialog)->name, FileRequest(dialog)->capacity, pattern.data(),
                          pattern.size())) {
    ShowNameField(dialog, FileRequest(dialog)->name);
    SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
    return TRUE;
  }
  return AcceptModalDialog(dialog);
}

// A click in a list puts the entry into the field: a directory or drive with the
// pattern, so that OK lists it. Only one list keeps a selection.
INT_PTR OnSelectionChange(HWND dialog, int listId) {
  char* name = FileRequest(dialog)->name;
  const size_t capacity = FileRequest(dialog)->capacity;
  const int entry = SelectDialogEntry(dialog, listId, name, capacity);
  // A negative result leaves the field and the other list's selection as they were.
  if (entry < 0) return TRUE;
  if (entry == 1) AppendListingPattern(name, capacity, fileDialogs.openPattern.data());
  SetDlgItemTextW(dialog, IDC_FD_NAME, WidePath(name).c_str());
  const int otherList = listId == IDC_FD_FILES ? IDC_FD_DIRECTORIES : IDC_FD_FILES;
  // Index -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so this does not come back
  // here.
  SendDlgItemMessageA(dialog, otherList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK: return OnAccept(dialog);
    case IDCANCEL: return CancelModalDialog(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_FILE_OPEN); return TRUE;
    case IDC_FD_FILES:
    case IDC_FD_DIRECTORIES:
      // The first click of the pair has already sent LBN_SELCHANGE, so the field holds the entry
      // when OnAccept reads it.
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
  return RunFileDialog(IDD_FILE_OPEN, FILEOPENDLG, name, capacity);
}
