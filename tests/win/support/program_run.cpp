/*
 * Brackets a run of the program inside the test process. Prepare records the shared state before
 * start-up changes it, Close ends the run and leaves the utility library registered, and Restore
 * does both the closing and the putting back. Every Restore needs a Prepare before it, because it
 * writes back whatever the members hold.
 */
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/pending_message.h"
#include "events/event_store.h"
#include "shell/main_window.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"
#include "winbase/shell_windows.h"

void ProgramRun::Prepare(const std::string& profile, const std::string& folder) {
  for (int mode = 0; mode < 5; ++mode) savedViews_[mode] = ModeView(mode);
  savedCommandHooks_ = commandHooks;
  savedBookHooks_ = bookHooks;
  char ini[MAX_PATH] = {};
  // The length is 0 for an unset or empty variable; Restore then deletes it rather than setting
  // it.
  hadIni_ = GetEnvironmentVariableA("VEXLO_INI", ini, MAX_PATH) > 0;
  previousIni_ = ini;
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  previousDirectory_ = previous;
  SetEnvironmentVariableA("VEXLO_INI", profile.c_str());
  if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());
}

void ProgramRun::Close() {
  if (shellWindows.mainWindow) {
    store.documentModified = 0;
    RunCloseProcedure(WM_CLOSE, 0);
  }
  DispatchLeftMessages();
  UTILINITIALIZE(GetModuleHandleA(nullptr));
  InstallUtilityStringLookup();
}

void ProgramRun::Restore() {
  // The program closes first, while the hooks and views it ran with are still in place.
  Close();
  SetCurrentDirectoryA(previousDirectory_.c_str());
  SetEnvironmentVariableA("VEXLO_INI", hadIni_ ? previousIni_.c_str() : nullptr);
  InstallMessageReporter(nullptr);
  ClearPendingMessage();
  for (int mode = 0; mode < 5; ++mode) SetModeView(mode, savedViews_[mode]);
  commandHooks = savedCommandHooks_;
  bookHooks = savedBookHooks_;
}

void DispatchLeftMessages() {
  MSG message;
  // The null window takes in messages for any window of this thread and those posted to the thread
  // itself.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT) DispatchMessageA(&message);
  }
}

std::string RunnerFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  // The backslash is dropped too: C:\out\runner.exe gives C:\out.
  return folder.substr(0, folder.find_last_of('\\'));
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // A failed assertion leaves only this function; the caller carries on unless it checks for the
  // failure.
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}
