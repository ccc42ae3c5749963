// Help without WinHelp files: each context opens its page of the help folder beside the
// program (the runner's recorder stands in for the browser), a missing page opens the
// contents page, and a missing folder is reported to the user.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "support/box_answerer.h"
#include "support/help_recorder.h"
#include "support/temp_folder.h"
#include "winbase/help.h"

namespace {

std::wstring ModuleFolder() {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring path = module;
  return path.substr(0, path.find_last_of(L'\\'));
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WritePage(const std::wstring& folder, const wchar_t* name) {
  const std::wstring path = folder + L"\\" + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  const char text[] = "<!DOCTYPE html><title>page</title>";
  DWORD written = 0;
  WriteFile(file, text, sizeof text - 1, &written, nullptr);
  CloseHandle(file);
}

class ShellHelp : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(1, BuildHelpFilePath());
    TakeHelpPages();
  }
  void TearDown() override {
    for (const std::wstring& folder : made_) {
      WIN32_FIND_DATAW entry;
      HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
      if (find != INVALID_HANDLE_VALUE) {
        do {
          if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
        } while (FindNextFileW(find, &entry));
        FindClose(find);
      }
      RemoveDirectoryW(folder.c_str());
    }
    BuildHelpFilePath();
    TakeHelpPages();
  }

  // A help folder of the given name in the test's temporary folder, holding the pages.
  std::wstring MakeFolder(const std::wstring& name, std::vector<const wchar_t*> pages) {
    const std::wstring folder = WidePath(temp_.Path().c_str()) + L"\\" + name;
    EXPECT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    made_.push_back(folder);
    for (const wchar_t* page : pages) WritePage(folder, page);
    return folder;
  }

  TempFolder temp_;
  std::vector<std::wstring> made_;
};

TEST_F(ShellHelp, PathsAreMadeFromTheModule) {
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string expected = module;
  expected = expected.substr(0, expected.rfind('.')) + ".HLP";
  EXPECT_EQ(expected, HelpFilePath());
  EXPECT_EQ(ModuleFolder() + L"\\help", HelpFolderPath());
}

// The build installs the pages beside the program, and every context of the table asks
// for its own page there, by its full path.
TEST_F(ShellHelp, EveryContextOpensItsInstalledPage) {
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(HelpFilePath()));
  for (const HelpTopic& topic : kHelpTopics) {
    const std::wstring expected =
        ModuleFolder() + L"\\help\\" + std::wstring(topic.page.begin(), topic.page.end());
    EXPECT_TRUE(IsFile(expected)) << topic.context;
    EXPECT_EQ(1, ShowHelp(topic.context));
    EXPECT_EQ(std::vector<std::wstring>{expected}, TakeHelpPages()) << topic.context;
  }
}

TEST_F(ShellHelp, ClosingHelpOpensNothing) {
  BoxAnswerer answerer({});
  EXPECT_EQ(1, ShowHelp(HELP_CONTEXT_CLOSE));
  Sleep(200);
  EXPECT_TRUE(TakeHelpPages().empty());
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ(nullptr, FindWindowA("MS_WINHELP", nullptr));
}

// A context without a page of its own, or whose page is missing, gets the contents page.
TEST_F(ShellHelp, MissingPageOpensTheContents) {
  const std::wstring folder = MakeFolder(L"partial help", {L"index.html", L"keyboard.html"});
  SetHelpFolderPath(folder.c_str());
  struct Case {
    uint16_t context;
    const wchar_t* page;
  };
  for (const Case& c : {Case{IDM_HELP_KEYBOARD, L"keyboard.html"}, Case{HELP_EVENT_EDITOR, L"index.html"},
                        Case{IDM_HELP_COMMANDS, L"index.html"}, Case{3333, L"index.html"}}) {
    EXPECT_EQ(1, ShowHelp(c.context));
    EXPECT_EQ(std::vector<std::wstring>{folder + L"\\" + c.page}, TakeHelpPages()) << c.context;
  }
}

// Without the folder, or without its contents page, the user is told which page could
// not be opened, in the program's error box; no browser is asked.
TEST_F(ShellHelp, MissingFolderIsReported) {
  const std::wstring empty = MakeFolder(L"empty", {});
  struct Case {
    std::wstring folder;
    uint16_t context;
    std::wstring named;
  };
  const std::wstring gone = empty + L"\\gone";
  for (const Case& c : {Case{gone, IDM_HELP_INDEX, gone + L"\\index.html"},
                        Case{gone, HELP_PREFERENCES, gone + L"\\index.html"},
                        Case{empty, HELP_GOTO_DATE, empty + L"\\index.html"},
                        Case{L"", HELP_FILE_OPEN, L"help\\index.html"}}) {
    SetHelpFolderPath(c.folder.c_str());
    BoxAnswerer answerer({IDOK});
    EXPECT_EQ(1, ShowHelp(c.context));
    const std::vector<SeenBox> seen = answerer.Seen();
    ASSERT_EQ(1u, seen.size()) << c.context;
    EXPECT_EQ("Error", seen[0].caption);
    EXPECT_EQ("The help file:\n\n\"" + NarrowPath(c.named.c_str()) + "\"\n\ncannot be opened.", seen[0].text);
    EXPECT_TRUE(TakeHelpPages().empty());
  }
}

// A folder whose name has blanks, an ampersand and letters outside the code page
// is passed on whole, as one path.
TEST_F(ShellHelp, FolderNamesOfAnyScriptArePassedWhole) {
  for (const wchar_t* name : {L"Vexlo Datebook Help", L"Hilfe f\u00fcr Vexlo & Co", L"\u65e5\u8a18 help"}) {
    const std::wstring folder = MakeFolder(name, {L"index.html", L"go-to-date.html"});
    SetHelpFolderPath(folder.c_str());
    EXPECT_EQ(1, ShowHelp(HELP_GOTO_DATE));
    EXPECT_EQ(std::vector<std::wstring>{folder + L"\\go-to-date.html"}, TakeHelpPages());
  }
}

}  // namespace
