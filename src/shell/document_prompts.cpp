#include "shell/document_prompts.h"

#include <windows.h>

#include "files/document.h"
#include "files/wide_path.h"
#include "dialogs/file_dialogs.h"
#include "book/book.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {

// Questions and the caption may name the file: UTF-8 on the way in, wide on screen.
int Ask(const char* text, const char* caption, unsigned style) {
  return MessageBoxW(UTILMSGOWNER(shellWindows.mainWindow), WideText(text).c_str(),
                     WideText(caption).c_str(), style);
}

void SetCaption(const char* text) { SetWindowTextW(shellWindows.mainWindow, WideText(text).c_str()); }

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
