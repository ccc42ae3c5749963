#include "winbase/message_box_reporter.h"

#include "base/pending_message.h"
#include "vexlo/vexlo.h"

namespace {

HWND messageOwnerWindow = nullptr;

}  // namespace

void SetMessageOwnerWindow(HWND mainWindow) { messageOwnerWindow = mainWindow; }

HWND MessageOwnerWindow() { return messageOwnerWindow; }

int ShowErrorBox(const char* text) {
  const HWND owner = messageOwnerWindow ? UTILMSGOWNER(messageOwnerWindow) : nullptr;
  return MessageBoxA(owner, text, "Error", MB_TASKMODAL) != 0;
}

void InstallMessageBoxReporter() { InstallMessageReporter(ShowErrorBox); }
