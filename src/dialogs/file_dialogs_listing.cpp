/*
 * Fills the list boxes of the file dialogs and runs the dialogs themselves. A listing moves the
 * process's current directory to the place its spec names, so relative names start from there
 * afterwards. The dialogs' shared logic reaches this code through the callbacks of a
 * DialogListing, whose context is the dialog window. Names are narrow in that logic and wide
 * towards Windows, and are converted here. RunFileDialog passes a request that BeginFileDialog
 * ties to the window, and the pending message left by FinishFileDialogInit decides how a failed
 * start is answered.
 */
#include "dialogs/file_dialogs_listing.h"

#include <array>
#include <algorithm>
#include <cstring>
#include <string>

#include "files/wide_path.h"

#include "resources/caldesk_ids.h"
#include "winbase/directory_test.h"
#include "base/pending_message.h"
#include "winbase/shell_windows.h"
#include "winbase/modal_dialog.h"
#include "vexlo/vexlo.h"

namespace {

constexpr size_t kSpecCapacity = 1536;
// Success does not clear this, so it has a meaning just after a call that ended in Fail.
DWORD lastListingError = 0;

// These errors concern the drive or its medium; a path that does not exist is not among them.
bool IsDeviceError(DWORD error) {
  switch (error) {
    case ERROR_NOT_READY:
    case ERROR_GEN_FAILURE:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_UNRECOGNIZED_MEDIA:
    case ERROR_NO_MEDIA_IN_DRIVE:
      return true;
    default:
      return false;
  }
}

// Must come straight after the failing call, before another Windows call replaces the thread's
// last error.
int Fail() {
  lastListingError = GetLastError();
  return 0;
}

// An empty directory is still readable: it is the search itself that must work.
bool CurrentDirectoryReadable() {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(L"*", &entry);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    return true;
  }
  const DWORD error = GetLastError();
  // A search that found nothing still worked: the root of an empty drive has not even the "." and
  // ".." entries.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES;
}

void ShowCurrentDirectory(HWND dialog, int labelId) {
  std::array<wchar_t, MAX_PATH + 1> directory{};
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
  // A buffer that is too small makes the call return the size needed, so a length at or above the
  // array size means no path was copied and the label stays as it is.
  if (length > 0 && length < directory.size()) SetDlgItemTextW(dialog, labelId, directory.data());
}

int ReadName(void* context, char* buffer, size_t capacity) {
  return ReadNameField(static_cast<HWND>(context), buffer, capacity);
}

int TestDirectory(void*, const char* path) {
  // Cleared first, so that a failure which sets no error code is not recorded with an older one,
  // such as a device error.
  SetLastError(ERROR_SUCCESS);
  if (DirectoryExists(path, 1)) return 1;
  return Fail();
}

int ListDirectories(void* context, char* spec, size_t capacity) {
  return ListDialogDirectory(static_cast<HWND>(context), spec, capacity, IDC_FD_DIRECTORIES, IDC_FD_DIRECTORY,
                             kListDirectories);
}

int ListFiles(void* context, char* spec, size_t capacity) {
  return ListDialogDirectory(static_cast<HWND>(context), spec, capacity, IDC_FD_FILES, IDC_FD_DIRECTORY, kListFiles);
}

int DeviceFailed(void*) { return LastListingDeviceFailed(); }

}  // namespace

int ReadNameField(HWND dialog, char* buffer, size_t capacity) {
  HWND field = GetDlgItem(dialog, IDC_FD_NAME);
  const int length = GetWindowTextLengthW(field);
  if (length < 0 || capacity == 0) return 0;
  // The extra character is for the terminator, which GetWindowTextW counts in its limit.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(field, text.data(), length + 1);
  return NarrowPath(text.c_str(), buffer, capacity);
}

void ShowNameField(HWND dialog, const char* text) {
  SetDlgItemTextW(dialog, IDC_FD_NAME, WidePath(text).c_str());
  // Selects the whole text, so that typing replaces it.
  SendDlgItemMessageW(dialog, IDC_FD_NAME, EM_SETSEL, 0, 32767);
}

// On success the current directory has moved and spec holds just the mask: "sub\*.ce" enters sub
// and leaves "*.ce", while "sub" enters sub and leaves "*.*". On failure spec is unchanged. A
// capacity of 4 is the least that holds "*.*" and its terminator.
int ListDialogDirectory(HWND dialog, char* spec, size_t capacity, int listId, int labelId,
                        UINT attributes) {
  if (!spec || capacity < 4) return 0;
  const size_t length = strnlen(spec, capacity);
  if (length >= capacity || length >= kSpecCapacity) return 0;

  std::array<wchar_t, MAX_PATH + 1> previous{};
  const DWORD saved = GetCurrentDirectoryW(static_cast<DWORD>(previous.size()), previous.data());
  // Without a complete copy of the old directory a failed listing could not be undone, so nothing
  // is changed yet.
  if (saved == 0 || saved >= previous.size()) return Fail();

  // The leading part with its separator ("sub\", "c:", "\"), and the mask after it.
  const char* last = PathLastPart(spec);
  std::array<char, kSpecCapacity> place{};
  std::memcpy(place.data(), spec, static_cast<size_t>(last - spec));
  std::array<char, kSpecCapacity> mask{};
  std::memcpy(mask.data(), last, std::strlen(last) + 1);

  if (!HasWildcard(mask.data())) {
    // Without a wildcard only a directory named whole is listed, with all its entries;
    // a file name is never listed, which is how the dialogs tell one from a pattern.
    if (!SetCurrentDirectoryW(spec[0] ? WidePath(spec).c_str() : L".")) return Fail();
    std::memcpy(mask.data(), "*.*", 4);
  } else if (place[0] && !SetCurrentDirectoryW(WidePath(place.data()).c_str())) {
    return Fail();
  }

  // The listing may rewrite its spec (in upper case, say): the mask is kept as given.
  std::array<wchar_t, kSpecCapacity> listed{};
  const std::wstring wideMask = WidePath(mask.data());
  if (wideMask.size() >= listed.size()) return Fail();
  std::copy(wideMask.begin(), wideMask.end(), listed.begin());
  if (!DlgDirListW(dialog, listed.data(), listId, labelId, attributes)) {
    // Some systems report a listing without entries as a failure.
    if (!CurrentDirectoryReadable()) {
      // Records the error of the failed search before SetCurrentDirectoryW can replace it.
      Fail();
      SetCurrentDirectoryW(previous.data());
      return 0;
    }
    // For a readable but empty directory the list and the label are brought up to date by hand,
    // and the listing counts as done.
    SendDlgItemMessageA(dialog, listId, LB_RESETCONTENT, 0, 0);
    ShowCurrentDirectory(dialog, labelId);
  }
  std::memmove(spec, mask.data(), std::strlen(mask.data()) + 1);
  return 1;
}

int LastListingDeviceFailed() { return IsDeviceError(lastListingError) ? 1 : 0; }

int SelectDialogEntry(HWND dialog, int listId, char* buffer, size_t capacity) {
  if (!buffer || capacity < 2) return -1;
  // DlgDirSelectExW answers 0 both for a file and for no selection, so the selection is checked
  // first.
  if (SendDlgItemMessageA(dialog, listId, LB_GETCURSEL, 0, 0) == LB_ERR) return -1;
  std::array<wchar_t, kSpecCapacity> entry{};
  // Gives directories and drives in usable form: "[sub]" becomes "sub\" and "[-c-]" becomes "c:".
  const BOOL directory = DlgDirSelectExW(dialog, entry.data(), static_cast<int>(entry.size()), listId);
  entry.back() = L'\0';
  if (!NarrowPath(entry.data(), buffer, capacity)) return -1;
  return directory ? 1 : 0;
}

int CurrentDriveHasLongNames() {
  DWORD longest = 0;
  // A null root means the drive of the current directory, so the answer may change once a listing
  // moves to another drive. If the volume cannot be asked, long names are assumed.
  if (!GetVolumeInformationA(nullptr, nullptr, 0, nullptr, &longest, nullptr, nullptr, 0)) return 1;
  return longest > kShortPatternLimit ? 1 : 0;
}

DialogListing FileDialogListing(HWND dialog, int withFileList) {
  DialogListing listing;
  listing.context = dialog;
  listing.readName = ReadName;
  listing.directoryExists = TestDirectory;
  listing.listDirectories = ListDirectories;
  // A null callback marks a dialog without a file list.
  listing.listFiles = withFileList ? ListFiles : nullptr;
  listing.deviceFailed = DeviceFailed;
  listing.longNames = CurrentDriveHasLongNames();
  return listing;
}

FileDialogRequest* FileRequest(HWND dialog) {
  return reinterpret_cast<FileDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Returns 0 once it has ended the dialog, and the caller must then do no more setup. Clearing the
// pending message ensures that a listing failure found by RunFileDialog belongs to this run.
int BeginFileDialog(HWND dialog, LPARAM request) {
  SetWindowLongPtrA(dialog, DWLP_USER, request);
  if (!FileRequest(dialog) || !FileRequest(dialog)->name) {
    EndDialog(dialog, -1);
    return 0;
  }
  ClearPendingMessage();
  return 1;
}

INT_PTR FinishFileDialogInit(HWND dialog, int listed) {
  if (!listed) {
    SetPendingMessage(IDS_NO_DIRECTORY_LISTING);
    // EndDialog just marks the dialog to close, so the code runs on and still takes the hourglass
    // down.
    EndDialog(dialog, -1);
  }
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
  ShowHourglass(0);
  // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
  return FALSE;
}

int RunFileDialog(int templateId, DLGPROC procedure, char* name, size_t capacity) {
  if (!name || capacity < 2) return 0;
  name[capacity - 1] = '\0';
  // The request lives on this stack frame; the window's pointer to it holds because the dialog is
  // modal.
  FileDialogRequest request;
  request.name = name;
  request.capacity = capacity;
  ModalDialogOptions options;
  options.hourglass = options.report = false;
  options.unicode = true;
  const INT_PTR result = RunModalDialog(templateId, procedure, &request, options);
  if (result == 1) return 1;
  // -1 comes both from a dialog that could not be made and from one that ended itself; the pending
  // message tells them apart.
  if (result == -1 && PendingMessageId() == IDS_NO_DIRECTORY_LISTING) {
    // The dialog came up but had nothing to show: its own message says why.
    ReportPendingMessage();
    // Set after the report, so the caller finds a cancel pending and not the failure already
    // shown.
    SetPendingMessage(MSG_CANCELLED);
    return 0;
  }
  return result == -1 ? -1 : 0;
}
