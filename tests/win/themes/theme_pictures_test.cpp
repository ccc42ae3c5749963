// Theme mode with the cartoon pack as the program loads it: the picture window shows a
// cartoon for a day of the pack's year, another one the next day, and the placeholder
// once the content has run out. Pixels are read back from the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/book_modes.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "shell/main_window.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/theme_pictures.h"
#include "themes/pack_contract.h"
#include "themes/pack_table.h"
#include "winbase/shell_windows.h"

namespace {

class ThemePictures : public testing::Test {
 protected:
  void SetUp() override {
    const std::string profile = folder_.File("vexlo.ini");
    run_.Prepare(profile);
    WritePrivateProfileStringA("Internal", "Initial Mode", "1000", profile.c_str());
    WritePrivateProfileStringA("Theme Packs", "Pack1", "Mirthly", profile.c_str());
    ASSERT_TRUE(WriteCartoonPackSection(profile)) << "the cartoon pack's data files are built beside the runner";
    ASSERT_TRUE(StartProgram(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL)) << PendingMessageText();
    ASSERT_EQ(1, themePacks.packCount);
    ASSERT_EQ(MODE_THEME, shell.currentMode);
  }

  void TearDown() override { run_.Restore(); }

  TempFolder folder_;
  ProgramRun run_;
};

TEST_F(ThemePictures, ADayOfThePacksYearShowsItsOwnCartoonAndAfterItThePlaceholder) {
  const std::vector<COLORREF> august4 = ThemePictureOn(4, 8, 1992);
  const std::vector<COLORREF> august5 = ThemePictureOn(5, 8, 1992);
  const std::vector<COLORREF> ended = ThemePictureOn(1, 8, 1993);
  const std::vector<COLORREF> endedLater = ThemePictureOn(15, 9, 1993);
  ASSERT_FALSE(august4.empty());
  EXPECT_GT(DistinctColours(august4), 3u) << "a drawn scene, not a plain fill";
  EXPECT_NE(august4, august5) << "each day its own cartoon";
  EXPECT_NE(august4, ended) << "the placeholder once the content has run out";
  EXPECT_EQ(ended, endedLater) << "one placeholder for every day after the end";
  // Back to the first day: the same cartoon again.
  EXPECT_EQ(august4, ThemePictureOn(4, 8, 1992));
}

TEST_F(ThemePictures, TheThemeTabCarriesThePacksText) {
  char text[64] = {};
  GetWindowTextA(GetDlgItem(shellWindows.mainWindow, MODE_THEME), text, sizeof text);
  char expected[64] = {};
  LoadStringA(themePacks.entries[0].library, TPS_TAB_TEXT, expected, sizeof expected);
  EXPECT_STRNE("", expected);
  EXPECT_STREQ(expected, text);
}

}  // namespace
