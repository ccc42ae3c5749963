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
#include "book/book.h"
#include "book/mode_views.h"
#include "calendar/day_number.h"
#include "resources/caldesk_ids.h"
#include "events/event_store.h"
#include "shell/main_window.h"
#include "support/temp_folder.h"
#include "themes/pack_contract.h"
#include "themes/pack_table.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"
#include "winbase/part_links.h"
#include "winbase/shell_windows.h"

namespace {

std::string RunnerFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

// The picture window's pixels as the screen shows them.
std::vector<COLORREF> Pixels(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client{};
  GetClientRect(window, &client);
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(window);
  // Every fourth pixel each way is plenty to tell pictures apart.
  for (int y = 0; y < client.bottom; y += 4) {
    for (int x = 0; x < client.right; x += 4) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(window, dc);
  return pixels;
}

size_t DistinctColours(const std::vector<COLORREF>& pixels) {
  std::vector<COLORREF> seen;
  for (COLORREF c : pixels) {
    bool known = false;
    for (COLORREF s : seen) known = known || s == c;
    if (!known) seen.push_back(c);
  }
  return seen.size();
}

class BothPacks : public testing::Test {
 protected:
  void SetUp() override {
    for (int mode = 0; mode < 5; ++mode) savedViews_[mode] = ModeView(mode);
    savedCommandHooks_ = commandHooks;
    savedBookHooks_ = bookHooks;
    char ini[MAX_PATH] = {};
    hadIni_ = GetEnvironmentVariableA("VEXLO_INI", ini, MAX_PATH) > 0;
    previousIni_ = ini;
    const std::string profile = folder_.File("vexlo.ini");
    SetEnvironmentVariableA("VEXLO_INI", profile.c_str());
    // The pack and its data files from beside the runner, by full paths; both notices
    // already seen, so the start shows none.
    const std::string bin = RunnerFolder();
    WritePrivateProfileStringA("Internal", "Initial Mode", "1000", profile.c_str());
    WritePrivateProfileStringA("Theme Packs", "Pack1", "Almanac", profile.c_str());
    WritePrivateProfileStringA("Theme Packs", "Pack2", "Mirthly", profile.c_str());
    WritePrivateProfileStringA("Almanac", "Master", (bin + "\\valmanac.dll").c_str(), profile.c_str());
    WritePrivateProfileStringA("Mirthly", "Master", (bin + "\\mirthly2.dll").c_str(), profile.c_str());
    WritePrivateProfileStringA("Mirthly", "Reminder1", "1", profile.c_str());
    WritePrivateProfileStringA("Mirthly", "Reminder2", "1", profile.c_str());
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((bin + "\\mirthly\\*.mtf").c_str(), &entry);
    ASSERT_NE(INVALID_HANDLE_VALUE, find) << "the cartoon pack's data files are built beside the runner";
    do {
      std::string key = entry.cFileName;
      key.resize(key.size() - 4);
      WritePrivateProfileStringA("Mirthly", key.c_str(), (bin + "\\mirthly\\" + entry.cFileName).c_str(),
                                 profile.c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    ASSERT_TRUE(StartProgram(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL)) << PendingMessageText();
    ASSERT_EQ(2, themePacks.packCount);
    ASSERT_EQ(MODE_THEME, shell.currentMode);
  }

  void TearDown() override {
    if (shellWindows.mainWindow) {
      store.documentModified = 0;
      RunCloseProcedure(WM_CLOSE, 0);
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message != WM_QUIT) DispatchMessageA(&message);
    }
    UTILINITIALIZE(GetModuleHandleA(nullptr));
    InstallUtilityStringLookup();
    SetEnvironmentVariableA("VEXLO_INI", hadIni_ ? previousIni_.c_str() : nullptr);
    InstallMessageReporter(nullptr);
    ClearPendingMessage();
    for (int mode = 0; mode < 5; ++mode) SetModeView(mode, savedViews_[mode]);
    commandHooks = savedCommandHooks_;
    bookHooks = savedBookHooks_;
  }

  std::string TabText() {
    char text[64] = {};
    GetWindowTextA(GetDlgItem(shellWindows.mainWindow, MODE_THEME), text, sizeof text);
    return text;
  }

  // Theme mode on that day, as Go To Date would show it; the picture's pixels.
  std::vector<COLORREF> PictureOn(int day, int month, int year) {
    CalendarDate date{};
    date.day = static_cast<int16_t>(day - 1);
    date.month = static_cast<int16_t>(month - 1);
    date.year = static_cast<int16_t>(year);
    shell.currentDay = DateToDayNumber(&date);
    SelectMode(shellWindows.mainWindow, shell.currentDay, MODE_THEME, SMK_NEWDAY);
    HWND theme = GetDlgItem(shellWindows.mainWindow, VIEW_ID_BASE + MODE_THEME);
    HWND picture = GetDlgItem(theme, TP_PICTURE_CHILD_ID);
    EXPECT_NE(nullptr, picture);
    EXPECT_TRUE(picture && IsWindowVisible(picture));
    return picture ? Pixels(picture) : std::vector<COLORREF>{};
  }

  TempFolder folder_;
  ModeViewOps savedViews_[5];
  CommandHooks savedCommandHooks_;
  BookHooks savedBookHooks_;
  std::string previousIni_;
  bool hadIni_ = false;
};

TEST_F(BothPacks, TheAlmanacIsCurrentAtTheFirstStartAndTheMenuSwitchesToTheCartoonsAndBack) {
  ASSERT_EQ(0, themePacks.currentPack);
  char almanacTab[64] = {}, cartoonTab[64] = {};
  LoadStringA(themePacks.entries[0].library, TPS_TAB_TEXT, almanacTab, sizeof almanacTab);
  LoadStringA(themePacks.entries[1].library, TPS_TAB_TEXT, cartoonTab, sizeof cartoonTab);
  EXPECT_STRNE(almanacTab, cartoonTab);
  EXPECT_EQ(almanacTab, TabText());
  const std::vector<COLORREF> almanac = PictureOn(4, 8, 1992);
  ASSERT_FALSE(almanac.empty());
  EXPECT_GT(DistinctColours(almanac), 3u) << "a drawn scene, not a plain fill";
  EXPECT_NE(almanac, PictureOn(5, 8, 1992)) << "each day its own picture";
  EXPECT_NE(almanac, PictureOn(1, 1, 1600));
  EXPECT_NE(almanac, PictureOn(31, 12, 9999));

  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_THEME_FIRST + 1, 0);
  EXPECT_EQ(1, themePacks.currentPack);
  EXPECT_EQ(cartoonTab, TabText());
  const std::vector<COLORREF> cartoon = PictureOn(4, 8, 1992);
  EXPECT_NE(almanac, cartoon);

  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_THEME_FIRST, 0);
  EXPECT_EQ(0, themePacks.currentPack);
  EXPECT_EQ(almanacTab, TabText());
  EXPECT_EQ(almanac, PictureOn(4, 8, 1992)) << "the same day draws the same picture again";
}

}  // namespace
