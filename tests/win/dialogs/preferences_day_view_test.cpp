/*
 * Checks that the icon animation switch in Preferences takes effect on a real Day view without a
 * restart. The test watches the view's icon timer, flips the switch through the dialog, and looks
 * at the timer, the shell state and the stored profile value. The profile name lives in the shell
 * state, which is saved and restored around the test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "dialogs/preferences_dialog.h"
#include "goto_preferences_driver.h"
#include "resources/caldesk_ids.h"
#include "book/book.h"
#include "views/book_shell.h"
#include "base/shell_state.h"
#include "views/day_view_fixture.h"

namespace {

// The real Day view in the book, with the profile pointed at a file of the test's own.
class PreferencesDayViewTest : public BookViewsTest {
 protected:
  void SetUp() override {
    BookViewsTest::SetUp();
    savedShell = ::shell;
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    profile_ = std::string(folder) + "vexlo-prefs-day-" + std::to_string(GetTickCount()) + ".ini";
    std::snprintf(::shell.profileFileName.data(), ::shell.profileFileName.size(), "%s", profile_.c_str());
  }
  void TearDown() override {
    // With null arguments this call flushes the cached profile, which is done before the file is
    // deleted.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, profile_.c_str());
    DeleteFileA(profile_.c_str());
    ::shell = savedShell;
    BookViewsTest::TearDown();
  }

  // The icon timer of the day pages fires when it runs.
  bool IconTimerRuns(HWND shell) {
    // WM_TIMER appears once the interval has passed, so a timer slower than 300 ms would count as
    // stopped.
    Sleep(300);
    MSG message;
    bool ticked = false;
    while (PeekMessageA(&message, shell, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      if (message.wParam == BOOKSHELL_ICON_TIMER) ticked = true;
    }
    return ticked;
  }

  // A click flips the check box, so two calls bring the setting back.
  void ToggleIcons() {
    DialogDriver driver("Preferences", [](HWND dialog) {
      Click(dialog, IDC_ICON_ANIMATION);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, PreferencesCommand());
    EXPECT_FALSE(driver.LeftOpen());
  }

  std::string profile_;
  ShellState savedShell;  // the shell state before the test
};

TEST_F(PreferencesDayViewTest, IconsStopAndStartAtOnce) {
  AddOneTime(Day(15, 6, 1992), 12, 0, 1, "Lunch");
  ::shell.iconAnimation = 1;
  BuildIn(MODE_DAY, Day(15, 6, 1992));
  ShowOnTop();
  // This local hides the global of the same name, hence ::shell in this test.
  HWND shell = GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_DAY);
  ASSERT_NE(nullptr, shell);
  // Without a running timer here, its absence after the first toggle would prove nothing.
  ASSERT_TRUE(IconTimerRuns(shell));

  ToggleIcons();
  EXPECT_EQ(0, ::shell.iconAnimation);
  EXPECT_FALSE(IconTimerRuns(shell));
  char stored[8] = {};
  GetPrivateProfileStringA("Internal", "Icon Animation", "", stored, sizeof stored, profile_.c_str());
  EXPECT_STREQ("0", stored);

  ToggleIcons();
  EXPECT_EQ(1, ::shell.iconAnimation);
  EXPECT_TRUE(IconTimerRuns(shell));
  EXPECT_EQ(MODE_DAY, ::shell.currentMode);
}

}  // namespace
