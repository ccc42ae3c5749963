#pragma once
// The Event Editor (dialog 1006): one day's events in the Schedule list and the fields
// of the selected one; Add, Replace and Delete run inside one transaction of the
// editing operations, which Cancel rolls back.
#include <windows.h>

// What the editor ended with.
constexpr int EDITOR_CHANGED = 2;    // OK after changes; the views are refreshed
constexpr int EDITOR_UNCHANGED = 1;  // OK without changes
constexpr int EDITOR_CANCELLED = 0;  // Cancel: every change rolled back
constexpr int EDITOR_FAILED = -1;    // the dialog could not start; its message has been shown

// What the editor is asked and answers: it opens on line of a view's event list (event k
// is k; -1 "-- New --") and leaves there the EDITOR_ result it ended with.
struct EventEditorRequest {
  int line = -1;
  int result = EDITOR_FAILED;
};

// Opens the editor on a line of a view's event list (event k is k; -1 "-- New --").
// Returns one of the EDITOR_ results.
int OpenEventEditor(int line);

// The dialog's creation parameter is an EventEditorRequest.
INT_PTR CALLBACK EDITEVENTSDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The Notes field's subclass: Return is left to the dialog, which makes it OK.
LRESULT CALLBACK MLESUBCLASSPROC(HWND notes, UINT message, WPARAM wParam, LPARAM lParam);

// Asks whether to apply the edited fields to line (0: "Add edited event?", else "Replace
// edited event?") with Yes/No or, with cancelButton, Yes/No/Cancel; Yes applies them.
// Returns the button pressed (IDYES, IDNO, IDCANCEL).
int AskApplyEdit(HWND dialog, int line, int cancelButton);
