#pragma once
// The one way the program runs a modal dialog: "Insufficient memory." is made the pending
// message (a dialog that comes up clears it, so it is left only when the dialog could not
// be made), the hourglass shows while the dialog is made, the dialog gets its request
// record as the lParam of WM_INITDIALOG, and the pending message is reported afterwards.
#include <windows.h>

struct ModalDialogOptions {
  HWND owner = nullptr;        // the main window when null
  bool pendingMessage = true;  // make "Insufficient memory." pending first
  bool hourglass = true;       // show the hourglass around DialogBoxParam
  bool report = true;          // report the pending message afterwards
  bool unicode = false;        // made with DialogBoxParamW, so its controls hold any text
};

// DialogBoxParam's result: the value the dialog ended with, or -1 when it could not be
// made.
INT_PTR RunModalDialog(int templateId, DLGPROC procedure, void* request,
                       const ModalDialogOptions& options = {});

// How a modal dialog's OK and Cancel end it: OK with IDOK and nothing pending, Cancel with
// IDCANCEL and "cancelled" pending for the caller to read. TRUE, the answer of a handled
// WM_COMMAND.
INT_PTR AcceptModalDialog(HWND dialog);
INT_PTR CancelModalDialog(HWND dialog);
