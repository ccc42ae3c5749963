#pragma once
// The document: one event file open at a time, read through a working copy in the
// temporary folder, written only by a save that produces a complete new file and then
// reopens it. What needs the user interface reaches the program through callbacks.
#include <cstddef>
#include <cstdint>
#include "resources/vexlo_ids.h"
#include "resources/caldesk_ids.h"

// OpenDocument flags.
constexpr unsigned OD_ASK = 0x0001;         // show the File Open dialog
constexpr unsigned OD_NAMED = 0x0002;       // open requestedFileName
constexpr unsigned OD_SHOWERRORS = 0x4000;  // show messages even with OD_QUIET
constexpr unsigned OD_QUIET = 0x8000;       // show no messages

// SaveDocument flags.
constexpr unsigned SD_SAVE_AS = 1;
constexpr unsigned SD_SAVE = 2;

// OpenEventFile modes.
constexpr int OEF_USER = 1;
constexpr int OEF_REOPEN = 2;

// Questions and their answers, with the numbers of MessageBox styles and results.
constexpr unsigned DQ_YESNOCANCEL = 0x0023;  // MB_YESNOCANCEL | MB_ICONQUESTION
constexpr unsigned DQ_YESNO = 0x0024;        // MB_YESNO | MB_ICONQUESTION
// The file changed on disk since it was opened: Yes = Save As, No = replace anyway,
// Cancel = do not save.
constexpr unsigned DQ_CHANGED = 0x0033;      // MB_YESNOCANCEL | MB_ICONEXCLAMATION
constexpr int DA_YES = 6;
constexpr int DA_NO = 7;
constexpr int DA_CANCEL = 2;


// What the program supplies. Every member may be null: a null question answers No to
// "Save changes?", Yes to "Replace?" and Cancel to "changed on disk", a null dialog is
// cancelled, the rest do nothing.
struct DocumentCallbacks {
  // A question box: text, caption (the program name), DQ_ style; returns a DA_ answer.
  int (*ask)(const char* text, const char* caption, unsigned style) = nullptr;
  // File Open dialog: edits name (the file to open); 1 for OK, 0 for Cancel, -1 when
  // the dialog could not be shown (the insufficient-memory message is then reported).
  int (*openDialog)(char* name, size_t capacity) = nullptr;
  // File Save As dialog: edits target (the path to save to); 1, 0 or -1 as openDialog.
  int (*saveAsDialog)(char* target, size_t capacity) = nullptr;
  // Sets the main window caption to text.
  void (*setCaption)(const char* text) = nullptr;
  // Makes the views show the events again (SelectMode with SMK_EVENTS).
  void (*refreshViews)() = nullptr;
  // Hourglass (1) or arrow (0).
  void (*busyCursor)(int busy) = nullptr;
};
// Installs the program's callbacks (copied); a default record removes them.
void InstallDocumentCallbacks(const DocumentCallbacks& callbacks);

// The full path of the open event file, or the untitled name (text 516) when there is
// none, in buffer (cut to capacity). Returns buffer.
const char* GetDocumentName(char* buffer, size_t capacity);
// The name the next OpenEventFile opens; empty when path is the untitled name. A path
// that does not fit is not cut: the next open refuses it with MSG_PATH_TOO_LONG. 1 when
// it fitted.
int SetRequestedFileName(const char* path);
const char* RequestedFileName();
// Appends ".ce" when the last path component has no "." in buffer. 1, or 0 when
// the result does not fit.
int AppendDefaultExtension(char* buffer, size_t capacity);
// Sets the caption "Vexlo Datebook - name" from the file name part of the document name.
void UpdateCaption();

// Asks "Save changes to event file?" when the document is modified and saves on Yes.
// 1 when the caller may go on (not modified, No, or saved); 0 with MSG_CANCELLED for
// Cancel, a failed save or a Save As dialog that was cancelled.
int QuerySaveChanges();
// 1 when an empty untitled document is in place; 0 with MSG_CANCELLED.
int NewDocument();
// Opens a document as the OD_ flags say; 1 when a file was opened.
int OpenDocument(unsigned flags);
// Makes requestedFileName the document (OEF_USER or OEF_REOPEN). 1, or 0 with a
// pending message; every failure leaves the previous document open and untouched.
int OpenEventFile(int mode);
// Save (SD_SAVE) or Save As (SD_SAVE_AS). 1 when written and reopened, and also when
// the Save As dialog was cancelled; 0 on failure (the target file is left as it was).
int SaveDocument(unsigned flags);
// Empties the store and removes the working file. Returns 1.
int CloseDocument();

// Keeps the lock of the document's file from the open through the saves until the
// document closes (for a command that reads, changes and writes in one go); otherwise
// the lock is held only while the file is copied and while it is saved.
void KeepDocumentLocked(int keep);

// Removes the leftovers of processes that ended while they held a working copy or
// wrote a file: once per process in the temporary folder, and in folder when given.
void RemoveLeftoverFiles(const char* folder);

// The open event file's full path (empty when untitled) and the working copy's path
// (empty when none).
const char* DocumentPath();
const char* WorkingFilePath();
