/*
 * Keeps one window handle as the owner of message boxes and turns a UTF-8 text into a modal error
 * box.
 */
#include "winbase/message_box_reporter.h"

#include "files/wide_path.h"
#include "base/pending_message.h"
#include "vexlo/vexlo.h"

namespace {

HWND messageOwnerWindow = nullptr;

}  // namespace

void SetMessageOwnerWindow(HWND mainWindow) { messageOwnerWindow = mainWindow; }

HWND MessageOwnerWindow() { return messageOwnerWindow; }

int ShowErrorBox(const char* text) {
  // Until a main window is set, the box is shown without an owner.
  const HWND owner = messageOwnerWindow ? UTILMSGOWNER(messageOwnerWindow) : nullptr;
  // A message may name a file: its path is UTF-8.
  return MessageBoxW(owner, WideText(text).c_str(), L"Error", MB_TASKMODAL) != 0;
}

void InstallMessageBoxReporter() { InstallMessageReporter(ShowErrorBox); }
