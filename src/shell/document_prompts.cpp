#include "shell/document_prompts.h"

#include <windows.h>

#include "files/document.h"
#include "dialogs/file_dialogs.h"
#include "book/book.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {

int Ask(const char* text, const char* caption, unsigned style) {
  return MessageBoxA(UTILMSGOWNER(shellWindows.mainWindow), text, caption, style);
}

void SetCaption(const char* text) { SetWindowTextA(shellWindows.mainWindow, text); }

void RefreshViews() {
  SelectMode(shellWindows.mainWindow, currentDay, currentMode, SMK_EVENTS);
}

}  // namespace

void InstallDocumentPrompts() {
  DocumentCallbacks callbacks;
  callbacks.ask = Ask;
  callbacks.openDialog = RunFileOpenDialog;
  callbacks.saveAsDialog = RunFileSaveAsDialog;
  callbacks.setCaption = SetCaption;
  callbacks.refreshViews = RefreshViews;
  callbacks.busyCursor = ShowHourglass;
  InstallDocumentCallbacks(callbacks);
}
