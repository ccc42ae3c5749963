/*
 * Checks how settings travel between an INI profile and the global shell state. Tests of loading
 * write raw keys, call LoadSettingsFrom and compare the shell fields; tests of saving set the
 * fields and read the keys back. LoadSettingsFrom comes before any save, because it records the
 * profile's name, and without that name the save functions write nothing.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/document.h"
#include "base/profile_values.h"
#include "shell/settings.h"
#include "base/shell_state.h"
#include "support/temp_folder.h"
#include "vexlo/vexlo.h"

namespace {

// The default text tells an absent key from one stored with an empty value.
std::string ReadValue(const std::string& profile, const char* section, const char* key) {
  char value[1024] = {};
  GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, profile.c_str());
  return value;
}

void Write(const std::string& profile, const char* section, const char* key, const char* value) {
  ASSERT_TRUE(WritePrivateProfileStringA(section, key, value, profile.c_str()));
}

// Each test gets its own profile in a fresh folder, the shell state as a fresh start
// would have it, and its current directory back afterwards.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    profile_ = folder_.File("vexlo.ini");
    // The shell state is global, so values from an earlier test would carry over. The -7 is a
    // value no test expects, so a switch passes only if the load really set it.
    shell.currentMode = -1;
    shell.initialModeSetting = 0;
    shell.initialAnimation = shell.secondaryAnimation = shell.iconAnimation = shell.showMonthEvents = -7;
  }
  // With only null names and values the call makes Windows flush its cached copy of the profile.
  void TearDown() override { WritePrivateProfileStringA(nullptr, nullptr, nullptr, profile_.c_str()); }

  // The nearest colour depends on the display, so expected colours go through the same mapping
  // before they are compared.
  COLORREF Nearest(COLORREF color) {
    HDC screen = GetDC(nullptr);
    const COLORREF nearest = GetNearestColor(screen, color);
    ReleaseDC(nullptr, screen);
    return nearest;
  }

  TempFolder folder_;
  // Declared after folder_ and so destroyed first: the old directory is back before the folder
  // goes, as Windows does not remove a directory that is current.
  CurrentDirectoryGuard directoryGuard_;
  std::string profile_;
};

TEST_F(SettingsTest, MissingSectionsGiveTheDefaults) {
  // The profile does not exist yet; loading must still succeed and remember its name.
  ASSERT_EQ(1, LoadSettingsFrom(profile_.c_str()));
  EXPECT_EQ(profile_, ProfileFileName());
  EXPECT_EQ(1000, shell.initialModeSetting);
  EXPECT_EQ(0, shell.currentMode);  // Theme
  EXPECT_EQ(1, shell.initialAnimation);
  EXPECT_EQ(1, shell.secondaryAnimation);
  EXPECT_EQ(1, shell.iconAnimation);
  EXPECT_EQ(0, shell.showMonthEvents);
  EXPECT_EQ(Nearest(COLOR_DARK_GREY), shell.themePagesColor);
  EXPECT_EQ(Nearest(COLOR_DARK_GREY), shell.bookCoverColor);
  EXPECT_EQ(Nearest(COLOR_DARK_GREY), shell.bookPagesColor);
  EXPECT_TRUE(shell.themeFaceColor == Nearest(COLOR_LIGHT_GREY) ||
              shell.themeFaceColor == Nearest(COLOR_DARK_GREY));
  EXPECT_STREQ("", StartupEventFile());
}

TEST_F(SettingsTest, InitialModeAndLastMode) {
  struct Case {
    const char* initialMode;  // nullptr: key absent
    const char* mode;
    int expectedSetting;
    int expectedMode;
  };
  // Setting 1003 gives mode 3, the setting less 1000, whatever Mode holds. Setting 1005 takes the
  // stored Mode instead, and 7, x or an absent key fall back to 0. An unusable setting such as
  // 1006 or abc becomes 1000, while spaces around 1004 do no harm.
  const Case cases[] = {
      {"1005", "3", 1005, 3},
      {"1005", "7", 1005, 0},
      {"1005", "x", 1005, 0},
      {"1005", nullptr, 1005, 0},
      {"1003", "1", 1003, 3},
      {"1006", "2", 1000, 0},
      {"1001", nullptr, 1001, 1},
      {" 1004 ", "0", 1004, 4},
      {"abc", "4", 1000, 0},
  };
  for (const Case& c : cases) {
    // A null key deletes the whole section, so no row sees the keys of the one before.
    WritePrivateProfileStringA("Internal", nullptr, nullptr, profile_.c_str());
    if (c.initialMode) Write(profile_, "Internal", "Initial Mode", c.initialMode);
    if (c.mode) Write(profile_, "Internal", "Mode", c.mode);
    LoadSettingsFrom(profile_.c_str());
    EXPECT_EQ(c.expectedSetting, shell.initialModeSetting) << c.initialMode << " / " << c.mode;
    EXPECT_EQ(c.expectedMode, shell.currentMode) << c.initialMode << " / " << c.mode;
  }
}

TEST_F(SettingsTest, SwitchesAndColors) {
  Write(profile_, "Internal", "Initial Animation", "0");
  Write(profile_, "Internal", "Secondary Animation", "0");
  Write(profile_, "Internal", "Icon Animation", "0");
  Write(profile_, "Internal", "Show Month Events", "1");
  // The three numbers are red, green and blue, so this is pure blue.
  Write(profile_, "Colors", "Book Cover", "0 0 255");
  Write(profile_, "Colors", "Book Pages", "128 0");
  // 300 does not fit into a byte: 300 - 256 leaves 44, so the value wraps and is neither capped
  // nor replaced by the default.
  Write(profile_, "Colors", "Theme Pages", "300 0 0");
  Write(profile_, "Colors", "Theme Face", "0 255 0");
  LoadSettingsFrom(profile_.c_str());
  EXPECT_EQ(0, shell.initialAnimation);
  EXPECT_EQ(0, shell.secondaryAnimation);
  EXPECT_EQ(0, shell.iconAnimation);
  EXPECT_EQ(1, shell.showMonthEvents);
  EXPECT_EQ(Nearest(RGB(0, 0, 255)), shell.bookCoverColor);
  EXPECT_EQ(RGB(0, 0, 255), shell.bookCoverColor);                  // a true-colour screen
  EXPECT_EQ(Nearest(RGB(128, 128, 128)), shell.bookPagesColor);     // two numbers: the default
  EXPECT_EQ(Nearest(RGB(44, 0, 0)), shell.themePagesColor);         // 300: only the low 8 bits
  EXPECT_EQ(Nearest(RGB(0, 255, 0)), shell.themeFaceColor);
}

TEST_F(SettingsTest, StoredDirectoryIsRestoredWhenItExists) {
  const std::string target = folder_.File("work");
  ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
  Write(profile_, "Internal", "Directory", target.c_str());
  LoadSettingsFrom(profile_.c_str());
  EXPECT_EQ(target, CurrentDirectory());

  // Leaves the folder restored by the first load; otherwise the check below could not tell that
  // the missing one was skipped.
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.Path().c_str()));
  Write(profile_, "Internal", "Directory", folder_.File("gone").c_str());
  LoadSettingsFrom(profile_.c_str());
  EXPECT_EQ(folder_.Path(), CurrentDirectory());  // skipped silently

  // Resolved against the current directory, which is still the test's folder after the skipped
  // load.
  Write(profile_, "Internal", "Directory", "work");  // relative: made a full path
  LoadSettingsFrom(profile_.c_str());
  EXPECT_EQ(target, CurrentDirectory());
}

TEST_F(SettingsTest, DirectoryOnAMissingDriveIsSkipped) {
  const DWORD drives = GetLogicalDrives();
  char letter = 0;
  // Bit 0 of the mask is drive A, so Q is bit 16; the first letter whose bit is clear names a
  // drive that does not exist.
  for (char c = 'Q'; c <= 'Y' && !letter; ++c) {
    if (!(drives & (1u << (c - 'A')))) letter = c;
  }
  if (!letter) GTEST_SKIP() << "no unused drive letter";
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.Path().c_str()));
  const std::string missing = std::string(1, letter) + ":\\DATA";
  Write(profile_, "Internal", "Directory", missing.c_str());
  LoadSettingsFrom(profile_.c_str());
  EXPECT_EQ(folder_.Path(), CurrentDirectory());
}

TEST_F(SettingsTest, ShutdownWritesModeDirectoryAndEventFile) {
  // Needed first, so that SaveShutdownSettings knows which profile to write.
  LoadSettingsFrom(profile_.c_str());
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.Path().c_str()));
  struct Case {
    int mode;
    const char* expected;
  };
  for (const Case& c : {Case{3, "3"}, Case{-1, "-1"}, Case{0, "0"}}) {
    shell.currentMode = c.mode;
    EXPECT_EQ(1, SaveShutdownSettings());
    EXPECT_EQ(c.expected, ReadValue(profile_, "Internal", "Mode"));
  }
  EXPECT_EQ(folder_.Path(), ReadValue(profile_, "Internal", "Directory"));
  char name[1024] = {};
  // No particular document is set up, so the stored value is compared with whatever name the
  // document reports.
  EXPECT_EQ(std::string(GetDocumentName(name, sizeof name)),
            ReadValue(profile_, "Internal", "Event File"));
  EXPECT_EQ(ReadValue(profile_, "Internal", "Event File"), StartupEventFile());

  // A failed start leaves -1; the next start falls back to Theme.
  shell.currentMode = -1;
  SaveShutdownSettings();
  // Setting 1005 is the one that uses the stored Mode; without it the load would give 0 and never
  // look at the -1.
  Write(profile_, "Internal", "Initial Mode", "1005");
  LoadSettingsFrom(profile_.c_str());
  EXPECT_EQ(0, shell.currentMode);
}

TEST_F(SettingsTest, PreferencesAreWrittenAndReadBack) {
  LoadSettingsFrom(profile_.c_str());
  shell.initialModeSetting = 1005;
  shell.initialAnimation = 0;
  shell.secondaryAnimation = 1;
  shell.iconAnimation = 0;
  shell.showMonthEvents = 1;
  shell.currentMode = 4;
  EXPECT_EQ(1, SavePreferenceSettings());
  EXPECT_EQ("1005", ReadValue(profile_, "Internal", "Initial Mode"));
  EXPECT_EQ("0", ReadValue(profile_, "Internal", "Initial Animation"));
  EXPECT_EQ("1", ReadValue(profile_, "Internal", "Secondary Animation"));
  EXPECT_EQ("0", ReadValue(profile_, "Internal", "Icon Animation"));
  EXPECT_EQ("1", ReadValue(profile_, "Internal", "Show Month Events"));
  EXPECT_EQ("<missing>", ReadValue(profile_, "Internal", "Mode"));  // not a preference

  // The preferences leave Mode out, so the shutdown save is needed for mode 4 to come back below.
  SaveShutdownSettings();
  // Overwrites the fields, so the values checked after the load can only come from the profile.
  shell.initialModeSetting = 0;
  shell.initialAnimation = shell.secondaryAnimation = shell.iconAnimation = shell.showMonthEvents = -7;
  shell.currentMode = -1;
  LoadSettingsFrom(profile_.c_str());
  EXPECT_EQ(1005, shell.initialModeSetting);
  EXPECT_EQ(4, shell.currentMode);
  EXPECT_EQ(0, shell.initialAnimation);
  EXPECT_EQ(1, shell.secondaryAnimation);
  EXPECT_EQ(0, shell.iconAnimation);
  EXPECT_EQ(1, shell.showMonthEvents);
}

TEST_F(SettingsTest, LoadSettingsUsesTheLibraryProfileName) {
  // The profile's name is not passed in here; it must be the library's string 513.
  LoadSettings();
  const char* libraryName = UTILGETSTRING(513);
  ASSERT_NE(nullptr, libraryName);
  EXPECT_STREQ(libraryName, ProfileFileName());
}

TEST_F(SettingsTest, NothingIsWrittenBeforeTheProfileIsKnown) {
  // An earlier test may have left a name in the global state, so it is emptied to stand for the
  // time before any load.
  shell.profileFileName[0] = '\0';
  EXPECT_EQ(0, SaveShutdownSettings());
  EXPECT_EQ(0, SavePreferenceSettings());
  EXPECT_STREQ("", StartupEventFile());
}

TEST_F(SettingsTest, OverlongPathsAreNotUsed) {
  // 1103 characters, far beyond MAX_PATH. The path must be dropped as a whole, not cut short and
  // used.
  const std::string longPath = "C:\\" + std::string(1100, 'd');
  Write(profile_, "Internal", "Event File", longPath.c_str());
  LoadSettingsFrom(profile_.c_str());
  EXPECT_STREQ("", StartupEventFile());
}

}  // namespace
