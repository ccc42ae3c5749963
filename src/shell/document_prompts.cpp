#include "shell/document_prompts.h"

#include <windows.h>
#include <commdlg.h>

#include "files/document.h"
#include "shell/book.h"
#include "shell/shell_state.h"
#include "shell/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {

constexpr char kEventFileFilter[] = "Event Files (*.ce)\0*.ce\0All Files (*.*)\0*.*\0";

int Ask(const char* text, const char* caption, unsigned style) {
  return MessageBoxA(UTILMSGOWNER(shellWindows.mainWindow), text, caption, style);
}

OPENFILENAMEA FileDialogRecord(char* name, size_t capacity) {
  OPENFILENAMEA record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = UTILMSGOWNER(shellWindows.mainWindow);
  record.lpstrFilter = kEventFileFilter;
  record.nFilterIndex = 1;
  record.lpstrFile = name;
  record.nMaxFile = static_cast<DWORD>(capacity);
  record.lpstrDefExt = "ce";
  return record;
}

int OpenDialog(char* name, size_t capacity) {
  OPENFILENAMEA record = FileDialogRecord(name, capacity);
  record.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  return GetOpenFileNameA(&record) ? 1 : 0;
}

// The document asks "Replace existing file?" itself, so the dialog does not.
int SaveAsDialog(char* target, size_t capacity) {
  OPENFILENAMEA record = FileDialogRecord(target, capacity);
  record.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
  return GetSaveFileNameA(&record) ? 1 : 0;
}

void SetCaption(const char* text) { SetWindowTextA(shellWindows.mainWindow, text); }

void RefreshViews() {
  SelectMode(shellWindows.mainWindow, currentDay, currentMode, SMK_EVENTS);
}

}  // namespace

void InstallDocumentPrompts() {
  DocumentCallbacks callbacks;
  callbacks.ask = Ask;
  callbacks.openDialog = OpenDialog;
  callbacks.saveAsDialog = SaveAsDialog;
  callbacks.setCaption = SetCaption;
  callbacks.refreshViews = RefreshViews;
  callbacks.busyCursor = ShowHourglass;
  InstallDocumentCallbacks(callbacks);
}
