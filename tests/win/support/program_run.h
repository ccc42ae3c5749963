#pragma once
// The program started in-process by a suite, as WinMain would start it. The start-up joins
// the program's views and dialogs to the shell's tables and reads the profile VEXLO_INI
// names; other suites set up tables of their own, so what a run changes is saved before it
// and put back after it.
#include <windows.h>

#include <string>

#include "book/mode_views.h"
#include "winbase/part_links.h"

class ProgramRun {
 public:
  // Saves the view table, the hooks, VEXLO_INI and the current folder, then points
  // VEXLO_INI at profile and, unless folder is empty, makes folder the current one.
  void Prepare(const std::string& profile, const std::string& folder = "");
  // Closes the program if its main window is open, its document taken as saved, and
  // dispatches what is left in the queue but WM_QUIT. Shut-down ends the utility library;
  // the other tests expect it registered, so it is registered again.
  static void Close();
  // Close, then everything Prepare saved put back, the message reporter and the pending
  // message cleared.
  void Restore();

 private:
  ModeViewOps savedViews_[5];
  CommandHooks savedCommandHooks_;
  BookHooks savedBookHooks_;
  std::string previousIni_;
  std::string previousDirectory_;
  bool hadIni_ = false;
};

// Dispatches every message waiting in the thread's queue but WM_QUIT, which is dropped.
void DispatchLeftMessages();

// The folder of the test runner, beside which the packs and their data files are built.
std::string RunnerFolder();

// The file made anew with exactly these bytes; a failure to create it fails the test.
void WriteWholeFile(const std::string& path, const std::string& bytes);
