#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "winbase/help.h"

namespace {

TEST(ShellHelp, PathIsTheModuleWithTheHelpExtension) {
  ASSERT_EQ(1, BuildHelpFilePath());
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string expected = module;
  expected = expected.substr(0, expected.rfind('.')) + ".HLP";
  EXPECT_EQ(expected, HelpFilePath());
}

// Without help files every context is a quiet no-op: no help window and no error box.
TEST(ShellHelp, MissingHelpFilesAreAQuietNoOp) {
  ASSERT_EQ(1, BuildHelpFilePath());
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(HelpFilePath()));
  for (uint16_t context : {uint16_t{2901}, uint16_t{3585}, uint16_t{3}, uint16_t{4},
                           uint16_t{2}}) {
    EXPECT_EQ(1, ShowHelp(context)) << context;
  }
  Sleep(300);
  EXPECT_EQ(nullptr, FindWindowA("MS_WINHELP", nullptr));
  EXPECT_EQ(nullptr, FindWindowA("#32770", nullptr));
}

}  // namespace
