#include "winbase/help.h"

#include <windows.h>

#include <array>

#include "base/help_path.h"
#include "winbase/message_box_reporter.h"
#include "vexlo/vexlo.h"
#include "resources/vexlo_ids.h"

namespace {


struct HelpState {
  std::array<char, MAX_PATH + 8> helpFilePath{};
  int helpStarted = 0;  // WinHelp was called once, so there may be a help window to close
};

HelpState help;

bool FileExists(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The library's help file as WinHelp would find it: beside the program or on the path.
bool LibraryHelpFileExists(const char* name) {
  std::array<char, MAX_PATH> found{};
  return name && name[0] &&
         SearchPathA(nullptr, name, nullptr, static_cast<DWORD>(found.size()), found.data(),
                     nullptr) != 0;
}

}  // namespace

int BuildHelpFilePath() {
  std::array<char, MAX_PATH + 1> module{};
  const DWORD length = GetModuleFileNameA(nullptr, module.data(), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    help.helpFilePath[0] = '\0';
    return 0;
  }
  return MakeHelpFilePath(module.data(), help.helpFilePath.data(), help.helpFilePath.size());
}

const char* HelpFilePath() { return help.helpFilePath.data(); }

int ShowHelp(uint16_t context) {
  const HWND owner = MessageOwnerWindow();
  if (context == HELP_CONTEXT_CLOSE) {
    // Only a help window this program opened needs closing.
    if (help.helpStarted) WinHelpA(owner, UTILGETSTRING(IDS_HELP_FILE), HELP_QUIT, 0);
    return 1;
  }
  if (context == HELP_CONTEXT_INDEX || context == HELP_CONTEXT_ON_HELP) {
    const char* libraryHelp = UTILGETSTRING(IDS_HELP_FILE);
    if (!LibraryHelpFileExists(libraryHelp)) return 1;
    help.helpStarted = 1;
    WinHelpA(owner, libraryHelp, context, 0);
    return 1;
  }
  if (!help.helpFilePath[0] || !FileExists(help.helpFilePath.data())) return 1;
  help.helpStarted = 1;
  WinHelpA(owner, help.helpFilePath.data(), HELP_CONTEXT, context);
  return 1;
}
