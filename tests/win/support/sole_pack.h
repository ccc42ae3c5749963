#pragma once
// A theme pack's library from beside the runner as the only pack of the table, and the
// current one, with a profile of the test's own: for suites that play a pack's animations
// without starting the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/shell_state.h"
#include "support/program_run.h"
#include "themes/pack_table.h"

class SolePack {
 public:
  // Keeps the pack table and the profile name, then loads fileName as the current pack
  // called name, with profile as the profile file. Run it under ASSERT_NO_FATAL_FAILURE.
  void Install(const char* fileName, const char* name, const std::string& profile) {
    savedPacks_ = themePacks;
    savedProfile_ = shell.profileFileName;
    saved_ = true;
    library_ = LoadLibraryA((RunnerFolder() + "\\" + fileName).c_str());
    ASSERT_NE(library_, nullptr) << fileName;
    themePacks = ThemePackTable{};
    themePacks.entries[0].library = library_;
    std::snprintf(themePacks.entries[0].name.data(), themePacks.entries[0].name.size(), "%s", name);
    themePacks.packCount = 1;
    themePacks.currentPack = 0;
    std::snprintf(shell.profileFileName.data(), shell.profileFileName.size(), "%s", profile.c_str());
  }
  // Gives back the table and the profile name and unloads the library.
  void Restore() {
    if (saved_) {
      themePacks = savedPacks_;
      shell.profileFileName = savedProfile_;
      saved_ = false;
    }
    if (library_) FreeLibrary(library_);
    library_ = nullptr;
  }
  HMODULE library() const { return library_; }

 private:
  HMODULE library_ = nullptr;
  bool saved_ = false;
  ThemePackTable savedPacks_;
  std::array<char, kProfilePathCapacity> savedProfile_{};
};
