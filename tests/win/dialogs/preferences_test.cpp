/*
 * Runs the Preferences dialog against a profile file made for the test and checks the three places
 * a choice ends up: the file, the shell state and the views. Each scenario puts known values into
 * the shell state, lets a DialogDriver click through the modal dialog, and then compares. The five
 * settings travel in one fixed order through the key list, the case tables and Prepare, so a new
 * setting has to be added at the same position in all of them.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "dialogs/preferences_dialog.h"
#include "goto_preferences_driver.h"
#include "resources/caldesk_ids.h"
#include "base/pending_message.h"
#include "shell/settings.h"
#include "base/shell_state.h"
#include "vexlo/vexlo.h"
#include "support/help_recorder.h"

namespace {

// StoredAll returns values in this order, and the expected strings of the cases are listed to
// match.
constexpr const char* kKeys[] = {"Initial Mode", "Initial Animation", "Secondary Animation",
                                 "Icon Animation", "Show Month Events"};

std::optional<std::string> Environment(const char* name) {
  char value[1024];
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  // When the buffer is too small, the call returns the size it needs and not the length copied. A
  // result of 1024 or more therefore means that value holds no usable text.
  if (length == 0 || length >= sizeof value) return std::nullopt;
  return std::string(value);
}

// The book with recording views, and a profile of its own: VEXLO_INI names a fresh file
// in the temporary folder, which the utility library resolves after a restart and the
// settings are loaded from.
class PreferencesTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    savedIni_ = Environment("VEXLO_INI");
    savedShell = ::shell;
    savedSwitches_ = {shell.initialModeSetting, shell.initialAnimation, shell.secondaryAnimation, shell.iconAnimation,
                      shell.showMonthEvents};
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    profile_ = std::string(folder) + "vexlo-preferences-" + std::to_string(GetTickCount()) + ".ini";
    // A leftover file of the same name would supply keys that the Cancel test expects to be
    // missing.
    DeleteFileA(profile_.c_str());
    SetEnvironmentVariableA("VEXLO_INI", profile_.c_str());
    // The library resolves the profile path when it starts, so the variable must be set before
    // this, and the settings loaded after it.
    RestartLibrary();
    ASSERT_EQ(1, LoadSettings());
    // Stops the test before anything is written if the settings point at some other file.
    ASSERT_EQ(profile_, ProfileFileName());
    UseRecordingViews();
    Build();
    // The OK test expects a call for each mode from MODE_THEME to MODE_YEAR, not just for the one
    // shown.
    BuildEveryView();
    SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_SWITCH);
    calls.clear();
  }
  void TearDown() override {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, profile_.c_str());
    DeleteFileA(profile_.c_str());
    // A null value removes the variable, which is right when there was none before. The restart
    // that follows makes the library resolve its path from the restored environment.
    SetEnvironmentVariableA("VEXLO_INI", savedIni_ ? savedIni_->c_str() : nullptr);
    RestartLibrary();
    ::shell = savedShell;
    shell.initialModeSetting = savedSwitches_[0];
    shell.initialAnimation = savedSwitches_[1];
    shell.secondaryAnimation = savedSwitches_[2];
    shell.iconAnimation = savedSwitches_[3];
    shell.showMonthEvents = savedSwitches_[4];
    BookWindowTest::TearDown();
  }

  static void RestartLibrary() {
    UTILTERMINATE();
    ASSERT_TRUE(UTILINITIALIZE(GetModuleHandleA(nullptr)));
  }

  // Reads the file directly, bypassing the shell state. The default text tells a key that was
  // never written from one stored empty.
  std::string Stored(const char* key) {
    char value[64] = {};
    GetPrivateProfileStringA("Internal", key, "<missing>", value, sizeof value, profile_.c_str());
    return value;
  }
  std::vector<std::string> StoredAll() {
    std::vector<std::string> values;
    for (const char* key : kKeys) values.push_back(Stored(key));
    return values;
  }
  // Changes the values in memory and leaves the profile alone, so the file still holds what the
  // previous case stored.
  void Prepare(int mode, int initial, int secondary, int icons, int monthEvents) {
    shell.initialModeSetting = mode;
    shell.initialAnimation = initial;
    shell.secondaryAnimation = secondary;
    shell.iconAnimation = icons;
    shell.showMonthEvents = monthEvents;
  }

  std::string profile_;
  std::optional<std::string> savedIni_;
  ShellState savedShell;  // the shell state before the test
  std::array<int, 5> savedSwitches_{};
};

// The cases share one profile. The third clicks nothing, yet the file must change from the second
// case's 1001, 1, 1, 1, 1 to 1004, 1, 0, 1, 1, which shows that OK writes the values even when the
// user altered none.
TEST_F(PreferencesTest, OkStoresTheChoicesAtOnceAndAppliesThem) {
  struct Case {
    std::array<int, 5> before;  // initial mode setting and the four switches
    // Control ids to click in turn. A radio button's id is also the value stored for the initial
    // mode, while a click on a check box inverts it: icon animation 1 becomes "0" in the first
    // case.
    std::vector<int> clicks;
    std::vector<std::string> stored;
  };
  const Case cases[] = {
      {{1000, 1, 1, 1, 0}, {1005, IDC_ICON_ANIMATION}, {"1005", "1", "1", "0", "0"}},
      {{1003, 0, 0, 0, 0},
       {1001, IDC_INITIAL_ANIMATION, IDC_SECONDARY_ANIMATION, IDC_ICON_ANIMATION, IDC_SHOW_MONTH_EVENTS},
       {"1001", "1", "1", "1", "1"}},
      {{1004, 1, 0, 1, 1}, {}, {"1004", "1", "0", "1", "1"}},
      {{1002, 1, 1, 1, 1}, {1000, IDC_SHOW_MONTH_EVENTS}, {"1000", "1", "1", "1", "0"}},
      {{1002, 1, 1, 1, 1}, {1005, IDC_SHOW_MONTH_EVENTS, IDC_SECONDARY_ANIMATION}, {"1005", "1", "0", "1", "0"}},
  };
  for (const Case& c : cases) {
    Prepare(c.before[0], c.before[1], c.before[2], c.before[3], c.before[4]);
    calls.clear();
    DialogDriver driver("Preferences", [&](HWND dialog) {
      // The dialog opens on the current choices, with the focus on OK.
      EXPECT_EQ(GetDlgItem(dialog, IDOK), GetFocus());
      // Exactly the radio button whose id equals the setting may be checked.
      for (int id = IDC_INITIAL_MODE_FIRST; id <= IDC_INITIAL_MODE_LAST; ++id) {
        EXPECT_EQ(id == c.before[0], IsDlgButtonChecked(dialog, id) == BST_CHECKED) << id;
      }
      const int boxes[] = {IDC_INITIAL_ANIMATION, IDC_SECONDARY_ANIMATION, IDC_ICON_ANIMATION,
                           IDC_SHOW_MONTH_EVENTS};
      for (int i = 0; i < 4; ++i) {
        // Offset by one because element 0 of before is the mode: boxes[0] goes with before[1].
        EXPECT_EQ(c.before[i + 1] != 0, IsDlgButtonChecked(dialog, boxes[i]) == BST_CHECKED) << boxes[i];
      }
      for (int id : c.clicks) Click(dialog, id);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, PreferencesCommand());
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(driver.LeftOpen());
    EXPECT_EQ(c.stored, StoredAll());

    EXPECT_EQ(std::stoi(c.stored[0]), shell.initialModeSetting);
    EXPECT_EQ(std::stoi(c.stored[1]), shell.initialAnimation);
    EXPECT_EQ(std::stoi(c.stored[2]), shell.secondaryAnimation);
    EXPECT_EQ(std::stoi(c.stored[3]), shell.iconAnimation);
    EXPECT_EQ(std::stoi(c.stored[4]), shell.showMonthEvents);
    // Every view hears of the new options; the mode shown stays.
    std::vector<ViewCall> expected;
    // Expected in ascending mode order, all with the current day, since the vectors are compared
    // element by element.
    for (int mode = MODE_THEME; mode <= MODE_YEAR; ++mode) expected.push_back({mode, true, shell.currentDay, SMK_OPTIONS});
    EXPECT_EQ(expected, calls);
    EXPECT_EQ(MODE_DAY, shell.currentMode);
    EXPECT_EQ(MSG_NONE, PendingMessageId());
  }

  // The next start reads what was stored; "Last" takes the mode of the last shut-down.
  ASSERT_TRUE(WritePrivateProfileStringA("Internal", "Mode", "3", profile_.c_str()));
  // None of these values is expected below, so a setting that LoadSettings failed to read would
  // show up.
  Prepare(0, 7, 7, 7, 7);
  ASSERT_EQ(1, LoadSettings());
  // These are the values of the last case above: 1005, 1, 0, 1, 0. With 1005 as the initial mode,
  // the stored "Mode" of 3 becomes the current mode.
  EXPECT_EQ(1005, shell.initialModeSetting);
  EXPECT_EQ(MODE_MONTH, shell.currentMode);
  EXPECT_EQ(1, shell.initialAnimation);
  EXPECT_EQ(0, shell.secondaryAnimation);
  EXPECT_EQ(1, shell.iconAnimation);
  EXPECT_EQ(0, shell.showMonthEvents);
}

// Both a radio button and a check box are changed before Cancel, so that discarding is tested on
// real changes.
TEST_F(PreferencesTest, CancelStoresAndAppliesNothing) {
  Prepare(1003, 1, 1, 1, 0);
  DialogDriver driver("Preferences", [&](HWND dialog) {
    Click(dialog, 1004);
    Click(dialog, IDC_ICON_ANIMATION);
    Click(dialog, IDC_HELP_BUTTON);  // help leaves the dialog up
    EXPECT_EQ(L"preferences.html", TakeHelpPageName());
    EXPECT_TRUE(IsWindow(dialog));
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, PreferencesCommand());
  EXPECT_FALSE(driver.LeftOpen());
  // SetUp deleted the file and Prepare does not write to it, so five missing keys mean that the
  // dialog stored nothing.
  EXPECT_EQ(std::vector<std::string>(5, "<missing>"), StoredAll());
  EXPECT_EQ(1003, shell.initialModeSetting);
  EXPECT_EQ(1, shell.iconAnimation);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(MSG_NONE, PendingMessageId());
}

}  // namespace
