#pragma once
// Directory listings of the file dialogs through DlgDirList and DlgDirSelectEx, made to
// behave alike on every system: a typed file name is never listed, an empty listing is
// still a listing, and a failed listing leaves the current directory where it was.
#include <windows.h>

#include "dialogs/file_dialogs.h"

#include <cstddef>

#include "files/file_patterns.h"

constexpr UINT kListFiles = 0;
constexpr UINT kListDirectories = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;  // 0xC010

// Makes the place that spec's leading part names current, fills list listId with its
// entries matching spec's last part (a directory named whole is listed with "*.*") and
// label labelId with the current directory, and leaves only the last part in spec.
// 0 with nothing changed when the place does not exist or cannot be read, or when the
// last part holds no "*" or "?" and is no directory.
int ListDialogDirectory(HWND dialog, char* spec, size_t capacity, int listId, int labelId,
                        UINT attributes);
// The name field (id 1201) as UTF-8 in buffer, 1 or 0 when it does not fit; showing a
// UTF-8 name in it, all selected. The dialogs are Unicode dialogs, so any name the
// system allows can be typed and shown.
int ReadNameField(HWND dialog, char* buffer, size_t capacity);
void ShowNameField(HWND dialog, const char* text);
// 1 when the last failed listing or directory test met a device that did not answer.
int LastListingDeviceFailed();
// The selected entry of list listId into buffer: a directory as "name\", a drive as
// "x:", a file as its name. 1 for a directory or drive, else 0.
int SelectDialogEntry(HWND dialog, int listId, char* buffer, size_t capacity);
// Whether the current drive keeps names longer than 8.3.
int CurrentDriveHasLongNames();

// Runs a file dialog owned by the main window on name (capacity bytes, ended at its last
// byte first): 1 chosen, 0 cancelled, nothing to list (that message shown) or no room for
// a name, -1 not made (insufficient memory pending).
int RunFileDialog(int templateId, DLGPROC procedure, char* name, size_t capacity);

// The steps both dialogs take alike. The request the dialog was opened with, kept in its
// window data; nullptr without one.
FileDialogRequest* FileRequest(HWND dialog);
// WM_INITDIALOG's first step: keeps the request and clears the pending message. Without a
// name to edit (not run by RunFileDialog) the dialog ends with -1 and 0 is returned.
int BeginFileDialog(HWND dialog, LPARAM request);
// WM_INITDIALOG's last step, told whether the first listing was made: without it the
// dialog ends with -1, "Cannot create directory listing." pending. Either way it is placed
// over the main window with the focus in the name field and the hourglass gone. FALSE, as
// WM_INITDIALOG answers when it set the focus itself.
INT_PTR FinishFileDialogInit(HWND dialog, int listed);

// ParseDialogFileName's view of a dialog: its name field, the directory test with the
// system's error box, and its lists (the file list only when the dialog has one).
DialogListing FileDialogListing(HWND dialog, int withFileList);
