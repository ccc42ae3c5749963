#pragma once
// The Recurring Event Editor (dialog 1007): the rule of the event in the Event Editor's
// buffer, in a Day, a Week and a Month group, with the From and To dates.
#include <windows.h>

#include <cstdint>

// What the dialog is given through lParam: the record whose rule it edits, in the
// recurring layout; OK writes the new rule into it.
struct RecurringEditorRequest {
  uint8_t* record = nullptr;
};

INT_PTR CALLBACK RECUREVENTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by owner on a record buffer in the recurring layout. Returns 1
// (OK: the buffer holds the new rule and EVF_RECURRING), 2 (Cancel: the buffer is
// untouched, MSG_CANCELLED pending), 0 (its lists could not be filled,
// MSG_INSUFFICIENT_MEMORY pending) or -1 when the dialog could not be made.
int RunRecurringEditor(HWND owner, uint8_t* buffer);
