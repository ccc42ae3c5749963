/*
 * Runs a dialog to its end inside one blocking call, framed by optional steps before and after it;
 * Accept and Cancel decide which pending message the final report finds.
 */
#include "winbase/modal_dialog.h"

#include "base/pending_message.h"
#include "winbase/shell_windows.h"

INT_PTR RunModalDialog(int templateId, DLGPROC procedure, void* request,
                       const ModalDialogOptions& options) {
  const LPARAM value = reinterpret_cast<LPARAM>(request);
  if (options.pendingMessage) SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  if (options.hourglass) ShowHourglass(1);
  const HWND owner = options.owner ? options.owner : shellWindows.mainWindow;
  const INT_PTR result =
      options.unicode
          ? DialogBoxParamW(ProgramInstance(), MAKEINTRESOURCEW(templateId), owner, procedure, value)
          : DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(templateId), owner, procedure, value);
  if (options.hourglass) ShowHourglass(0);
  if (options.report) ReportPendingMessage();
  return result;
}

INT_PTR AcceptModalDialog(HWND dialog) {
  ClearPendingMessage();
  EndDialog(dialog, IDOK);
  return TRUE;
}

INT_PTR CancelModalDialog(HWND dialog) {
  // EndDialog only marks the dialog to end, so the message is in place before DialogBoxParam
  // returns and RunModalDialog reports.
  SetPendingMessage(MSG_CANCELLED);
  EndDialog(dialog, IDCANCEL);
  return TRUE;
}
