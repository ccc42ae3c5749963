// The program with both packs it ships: the almanac listed first is current at the first
// start and shows the day; the "&Themes" menu switches to the cartoon pack and back.
// Pixels are read back from the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/book_modes.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "resources/caldesk_ids.h"
#include "shell/main_window.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/theme_pictures.h"
#include "themes/pack_contract.h"
#include "themes/pack_table.h"
#include "winbase/shell_windows.h"

namespace {

// Runs the whole program on a profile in a temporary folder, with the theme mode showing once
// SetUp is done.
class BothPacks : public testing::Test {
 protected:
  void SetUp() override {
    const std::string profile = folder_.File("vexlo.ini");
    run_.Prepare(profile);
    WritePrivateProfileStringA("Internal", "Initial Mode", "1000", profile.c_str());
    // The order matters: Pack1 becomes entry 0 and Pack2 entry 1, and the test uses these indexes
    // for the libraries and the menu commands. Each value also names the pack's own profile
    // section.
    WritePrivateProfileStringA("Theme Packs", "Pack1", "Almanac", profile.c_str());
    WritePrivateProfileStringA("Theme Packs", "Pack2", "Mirthly", profile.c_str());
    WritePrivateProfileStringA("Almanac", "Master", (RunnerFolder() + "\\valmanac.dll").c_str(), profile.c_str());
    ASSERT_TRUE(WriteCartoonPackSection(profile)) << "the cartoon pack's data files are built beside the runner";
    ASSERT_TRUE(StartProgram(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL)) << PendingMessageText();
    ASSERT_EQ(2, themePacks.packCount);
    ASSERT_EQ(MODE_THEME, shell.currentMode);
  }

  // Runs even when an assertion in SetUp fails, so a start that went wrong is restored too.
  void TearDown() override { run_.Restore(); }

  std::string TabText() {
    char text[64] = {};
    GetWindowTextA(GetDlgItem(shellWindows.mainWindow, MODE_THEME), text, sizeof text);
    return text;
  }

  // Declared before run_ and so destroyed after it: the folder with the profile outlasts the run.
  TempFolder folder_;
  ProgramRun run_;
};

TEST_F(BothPacks, TheAlmanacIsCurrentAtTheFirstStartAndTheMenuSwitchesToTheCartoonsAndBack) {
  ASSERT_EQ(0, themePacks.currentPack);
  char almanacTab[64] = {}, cartoonTab[64] = {};
  // The expected texts come from the loaded pack libraries, so the test does not depend on their
  // wording.
  LoadStringA(themePacks.entries[0].library, TPS_TAB_TEXT, almanacTab, sizeof almanacTab);
  LoadStringA(themePacks.entries[1].library, TPS_TAB_TEXT, cartoonTab, sizeof cartoonTab);
  // If the two texts were equal, the tab checks below could not tell which pack is current.
  EXPECT_STRNE(almanacTab, cartoonTab);
  EXPECT_EQ(almanacTab, TabText());
  const std::vector<COLORREF> almanac = ThemePictureOn(4, 8, 1992);
  ASSERT_FALSE(almanac.empty());
  EXPECT_GT(DistinctColours(almanac), 3u) << "a drawn scene, not a plain fill";
  EXPECT_NE(almanac, ThemePictureOn(5, 8, 1992)) << "each day its own picture";
  // The first and last days of the calendar must also differ from the August day.
  EXPECT_NE(almanac, ThemePictureOn(1, 1, 1600));
  EXPECT_NE(almanac, ThemePictureOn(31, 12, 9999));

  // The command is the first theme id plus the pack's index. SendMessage returns after the window
  // has handled it, so the result can be checked at once.
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_THEME_FIRST + 1, 0);
  EXPECT_EQ(1, themePacks.currentPack);
  EXPECT_EQ(cartoonTab, TabText());
  const std::vector<COLORREF> cartoon = ThemePictureOn(4, 8, 1992);
  EXPECT_NE(almanac, cartoon);

  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_THEME_FIRST, 0);
  EXPECT_EQ(0, themePacks.currentPack);
  EXPECT_EQ(almanacTab, TabText());
  // Compared with the pixels read before the switch, so nothing of the cartoon may remain in the
  // picture.
  EXPECT_EQ(almanac, ThemePictureOn(4, 8, 1992)) << "the same day draws the same picture again";
}

}  // namespace
