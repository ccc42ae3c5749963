#include "shell/document_prompts.h"

#include <windows.h>

#include <string>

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

// The main window is an ANSI window, whose WM_SETTEXT would pass the text through the
// code page; the wide default handling stores it whole, and the caption is drawn from it.
void SetCaption(const char* text) {
  const std::wstring caption = WideText(text);
  DefWindowProcW(shellWindows.mainWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

void RefreshViews() {
  SelectMode(shellWindows.mainWindow, shell.currentDay, shell.currentMode, SMK_EVENTS);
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
