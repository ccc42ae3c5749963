// The theme-pack host run with the real start-up: packs listed in a profile of the
// test's own, discovered or refused with their messages, the "&Themes" menu, switching
// packs, the Theme tab's look and the calls each pack receives. The packs are the small
// sample packs built beside the test runner; each keeps a log of the calls it got.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "base/book_modes.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "book/book_state.h"
#include "book/mode_views.h"
#include "events/event_store.h"
#include "files/document.h"
#include "resources/caldesk_ids.h"
#include "shell/main_window.h"
#include "support/bitmap_pixels.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/window_text.h"
#include "support/box_answerer.h"
#include "themes/pack_manager.h"
#include "themes/pack_table.h"
#include "themes/theme_tab.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"
#include "views/theme_mode.h"
#include "winbase/book_geometry.h"
#include "calendar/day_number.h"
#include "winbase/part_links.h"
#include "winbase/shell_windows.h"

namespace {

std::string SamplePack(const char* name) { return RunnerFolder() + "\\" + name + ".dll"; }

std::string MenuText(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  char narrow[256] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

// A loaded sample pack, held by the test too so that its log outlives the program's
// FreeLibrary.
class PackHandle {
 public:
  explicit PackHandle(const char* name) : module_(LoadLibraryA(SamplePack(name).c_str())) {}
  ~PackHandle() {
    if (module_) FreeLibrary(module_);
  }
  PackHandle(const PackHandle&) = delete;
  PackHandle& operator=(const PackHandle&) = delete;
  HMODULE get() const { return module_; }
  // The calls since the last look.
  std::string Log() const {
    using LogProc = const char*(WINAPI*)();
    auto log = reinterpret_cast<LogProc>(reinterpret_cast<void*>(GetProcAddress(module_, "SamplePackLog")));
    return log ? log() : "(no log)";
  }

 private:
  HMODULE module_;
};

class PackManagerTest : public testing::Test {
 protected:
  void SetUp() override { run_.Prepare(Profile(), folder_.Path()); }

  void TearDown() override { run_.Restore(); }

  std::string Profile() const { return folder_.File("vexlo.ini"); }

  // Profile lines for packs: each (name, Master value) under "Theme Packs" and in its
  // own section; extra lines follow.
  void WriteProfile(const std::vector<std::pair<std::string, std::string>>& packs, const std::string& extra = "") {
    std::string text = "[Internal]\r\nInitial Mode=1000\r\n[Theme Packs]\r\n";
    for (size_t i = 0; i < packs.size(); ++i) text += "Pack" + std::to_string(i) + "=" + packs[i].first + "\r\n";
    for (const auto& [name, master] : packs) {
      text += "[" + name + "]\r\n";
      if (!master.empty()) text += "Master=" + master + "\r\n";
    }
    WriteWholeFile(Profile(), text + extra);
  }

  int Start() {
    const int started = StartProgram(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    if (!started) ADD_FAILURE() << "start failed, pending: " << PendingMessageText();
    return started;
  }

  static void Stop() { ProgramRun::Close(); }

  static HMENU ThemesMenu() {
    HMENU menu = GetMenu(shellWindows.mainWindow);
    return GetSubMenu(menu, GetMenuItemCount(menu) - 2);
  }

  static std::vector<std::string> ThemesItems() {
    std::vector<std::string> items;
    HMENU popup = ThemesMenu();
    for (int i = 0; i < GetMenuItemCount(popup); ++i) items.push_back(MenuText(popup, static_cast<UINT>(i)));
    return items;
  }

  static bool Checked(UINT command) {
    return (GetMenuState(ThemesMenu(), command, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

  std::string ProfileValue(const char* section, const char* key) const {
    char value[64] = {};
    GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, Profile().c_str());
    return value;
  }

  TempFolder folder_;
  ProgramRun run_;
};

std::string Refusal(const char* name, const char* reason) {
  return std::string("The theme pack:\n\n\"") + name + "\"\n\n" + reason;
}

TEST_F(PackManagerTest, EachFailedCheckIsReportedAndLeavesNoEntry) {
  PackHandle alpha("sample_alpha");
  WriteProfile({{"Gone", folder_.File("gone.dll")},
                {"NoMaster", ""},
                {"Partial", SamplePack("sample_partial")},
                {"Newer", SamplePack("sample_newer")},
                {"Older", SamplePack("sample_older")},
                {"Alpha", SamplePack("sample_alpha")}});
  BoxAnswerer answerer({IDOK, IDOK, IDOK, IDOK, IDOK});
  ASSERT_TRUE(Start());
  const std::vector<std::string> expected = {
      Refusal("Gone", "does not exist."),
      Refusal("NoMaster", "does not exist."),
      Refusal("Partial", "cannot be opened."),
      Refusal("Newer", "was designed for a newer version of the planner and cannot be loaded."),
      Refusal("Older", "was designed for an older version of the planner and cannot be loaded."),
  };
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(expected.size(), seen.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], seen[i].text) << i;
  // The one pack that passed takes the first table entry and the first command.
  EXPECT_EQ(1, themePacks.packCount);
  EXPECT_EQ(5, themePacks.entries[0].iniIndex);
  EXPECT_EQ(std::vector<std::string>{"Alpha"}, ThemesItems());
  EXPECT_EQ(static_cast<UINT>(IDM_THEME_FIRST), GetMenuItemID(ThemesMenu(), 0));
  EXPECT_TRUE(Checked(IDM_THEME_FIRST));
}

TEST_F(PackManagerTest, MoreThanTwentyKeysAreRefusedAfterTheTwentieth) {
  PackHandle alpha("sample_alpha");
  struct Case {
    const char* what;
    int missingFirst;  // keys at the front that name no file
    int keys;
    size_t items;
  };
  const Case cases[] = {
      {"twenty-one good packs", 0, 21, 20},
      {"two missing, then eighteen good", 2, 21, 18},
      {"exactly twenty", 0, 20, 20},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> packs;
    for (int i = 0; i < c.keys; ++i) {
      packs.push_back({"P" + std::to_string(i), i < c.missingFirst ? folder_.File("none.dll") : SamplePack("sample_alpha")});
    }
    WriteProfile(packs);
    BoxAnswerer answerer({IDOK, IDOK, IDOK});
    ASSERT_TRUE(Start()) << c.what;
    std::vector<std::string> texts;
    for (const SeenBox& box : answerer.Seen()) texts.push_back(box.text);
    std::vector<std::string> expected;
    for (int i = 0; i < c.missingFirst; ++i) expected.push_back(Refusal(("P" + std::to_string(i)).c_str(), "does not exist."));
    if (c.keys > 20) {
      expected.push_back("Too many installed theme packs.\n\nThe maximum number of installed theme packs is 20.");
    }
    EXPECT_EQ(expected, texts) << c.what;
    EXPECT_EQ(c.items, ThemesItems().size()) << c.what;
    Stop();
  }
}

TEST_F(PackManagerTest, NoPacksGiveAnEmptyThemesMenuBeforeHelp) {
  WriteProfile({});
  BoxAnswerer answerer({});
  ASSERT_TRUE(Start());
  HMENU menu = GetMenu(shellWindows.mainWindow);
  const int count = GetMenuItemCount(menu);
  EXPECT_EQ("&Themes", MenuText(menu, static_cast<UINT>(count - 2)));
  EXPECT_EQ("&Help", MenuText(menu, static_cast<UINT>(count - 1)));
  EXPECT_EQ(0, GetMenuItemCount(ThemesMenu()));
  EXPECT_EQ(0, themePacks.packCount);
  EXPECT_EQ(0, themePacks.currentPack);
  EXPECT_EQ(0, PackSetDate(1, 2, 1993));
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ("0", ProfileValue("Internal", "Default Theme Pack"));
}

TEST_F(PackManagerTest, ARelativeMasterIsTakenFromTheProfilesFolder) {
  ASSERT_TRUE(CopyFileA(SamplePack("sample_beta").c_str(), folder_.File("beta copy.dll").c_str(), FALSE));
  WriteProfile({{"Beta", "beta copy.dll"}});
  {
    BoxAnswerer answerer({});
    ASSERT_TRUE(Start());
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(std::vector<std::string>{"Beta"}, ThemesItems());
    Stop();
  }
  // From another working folder too: the profile's folder counts, not the current one.
  SetCurrentDirectoryA(RunnerFolder().c_str());
  ASSERT_TRUE(Start());
  EXPECT_EQ(1, themePacks.packCount);
}

TEST_F(PackManagerTest, TheDefaultPackIsClampedAndTheMenuSwitchesPacks) {
  PackHandle alpha("sample_alpha");
  PackHandle beta("sample_beta");
  WriteProfile({{"Alpha", SamplePack("sample_alpha")}, {"Beta", SamplePack("sample_beta")}},
               "[Internal]\r\nDefault Theme Pack=7\r\n");
  ASSERT_TRUE(Start());
  ASSERT_EQ(MODE_THEME, shell.currentMode);
  EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta"}), ThemesItems());
  EXPECT_EQ("0", ProfileValue("Internal", "Default Theme Pack"));
  EXPECT_TRUE(Checked(IDM_THEME_FIRST));
  EXPECT_FALSE(Checked(IDM_THEME_FIRST + 1));

  RECT picture{};
  ASSERT_TRUE(GetThemePictureRect(&picture));
  const BookGeometry& book = BookMetrics();
  CalendarDate today{};
  DayNumberToDate(shell.currentDay, &today);
  const std::string date =
      "date " + std::to_string(today.day) + " " + std::to_string(today.month) + " " + std::to_string(today.year) + ";";
  auto init = [&](const char* name) {
    return "init " + std::string(name) + " 1006 " + std::to_string(picture.left + 1) + "," +
           std::to_string(picture.top + 1) + "," + std::to_string(picture.right - 1) + "," +
           std::to_string(picture.bottom - 1) + " page " + std::to_string(book.bookWidth) + "," +
           std::to_string(book.bookHeight) + ";";
  };
  // Initialized against the Theme view, told the day, shown since Theme mode is current;
  // the Theme view then shows the day again.
  const std::string alphaStart = alpha.Log();
  EXPECT_EQ(0u, alphaStart.find(init("Alpha") + date + "active 1;")) << alphaStart;
  EXPECT_EQ("", beta.Log()) << "a pack not current is not initialized";
  HWND theme = GetDlgItem(shellWindows.mainWindow, VIEW_ID_BASE + MODE_THEME);
  HWND pictureWindow = GetDlgItem(theme, TP_PICTURE_CHILD_ID);
  ASSERT_NE(nullptr, pictureWindow);
  EXPECT_TRUE(IsWindowVisible(pictureWindow));
  HWND tab = GetDlgItem(shellWindows.mainWindow, MODE_THEME);
  EXPECT_EQ("&Alpha", WindowText(tab));
  char name[64] = {};
  EXPECT_TRUE(PackSectionName(name, sizeof name));
  EXPECT_STREQ("Alpha", name);
  char credits[255] = {};
  EXPECT_TRUE(PackCreditsLine(credits, sizeof credits));
  EXPECT_STREQ("Pictures by sample_alpha", credits);

  // The checked pack again: nothing happens.
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_THEME_FIRST, 0);
  EXPECT_EQ("", alpha.Log());

  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_THEME_FIRST + 1, 0);
  EXPECT_EQ("term;", alpha.Log());
  EXPECT_EQ(init("Beta") + date + "active 1;", beta.Log());
  EXPECT_EQ("Be&ta", WindowText(tab));
  EXPECT_FALSE(Checked(IDM_THEME_FIRST));
  EXPECT_TRUE(Checked(IDM_THEME_FIRST + 1));
  EXPECT_EQ("1", ProfileValue("Internal", "Default Theme Pack"));

  // Leaving Theme mode hides the picture; coming back tells the day again.
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, MODE_DAY, reinterpret_cast<LPARAM>(GetDlgItem(shellWindows.mainWindow, MODE_DAY)));
  EXPECT_EQ("active 0;", beta.Log());
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, MODE_THEME, reinterpret_cast<LPARAM>(tab));
  EXPECT_EQ(date + "active 1;", beta.Log());

  // Shut-down hides Theme mode with the book, then terminates every loaded pack, the one
  // no longer current too.
  Stop();
  EXPECT_EQ("term;", alpha.Log());
  EXPECT_EQ("active 0;term;", beta.Log());
}

TEST_F(PackManagerTest, TheThemeTabShowsThePacksPictureAndFitsItsText) {
  PackHandle alpha("sample_alpha");
  WriteProfile({{"Alpha", SamplePack("sample_alpha")}});
  ASSERT_TRUE(Start());
  HWND tab = GetDlgItem(shellWindows.mainWindow, MODE_THEME);
  UpdateWindow(shellWindows.mainWindow);
  RedrawWindow(tab, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client{};
  GetClientRect(tab, &client);
  BITMAP frame{};
  ASSERT_TRUE(GetObjectA(bookRequests.themeTabFrame(0), sizeof frame, &frame));
  EXPECT_GE(client.right, frame.bmWidth);
  // The picture's first band (bright blue) lies 4 pixels into the raised image, which the
  // tab draws centred, 2 pixels from its top.
  HDC dc = GetDC(tab);
  const int left = (client.right - frame.bmWidth) / 2 + 4;
  EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, left + 2, 2 + 4 + 3));
  EXPECT_EQ(RGB(0, 255, 0), GetPixel(dc, left + 8, 2 + 4 + 3)) << "the second band";
  ReleaseDC(tab, dc);
}

// Every pixel of a bitmap as 32-bit rows, with its size.
std::vector<DWORD> AllPixels(HBITMAP bitmap, SIZE* size) {
  BitmapPixels p = ReadBitmapPixels(bitmap);
  *size = p.size;
  return std::move(p.rows);
}

// The tab's raised and pressed images are the empty frames with the pack's picture over
// them at (4, 4) and (6, 6), every other pixel the frame's.
TEST_F(PackManagerTest, TheThemeTabImagesAreTheFramesWithThePictureOverThem) {
  PackHandle alpha("sample_alpha");
  WriteProfile({{"Alpha", SamplePack("sample_alpha")}});
  ASSERT_TRUE(Start());
  HBITMAP picture = LoadBitmapA(CurrentThemePack().library, MAKEINTRESOURCEA(ThemeTabBitmapId(UTILDISPLAYCLASS())));
  ASSERT_NE(nullptr, picture);
  SIZE pictureSize{};
  const std::vector<DWORD> pictureRows = AllPixels(picture, &pictureSize);
  DeleteObject(picture);
  struct Case {
    const char* what;
    int pressed;
    int offset;
  };
  for (const Case& c : {Case{"raised", 0, 4}, Case{"pressed", 1, 6}}) {
    SIZE frameSize{}, imageSize{};
    const std::vector<DWORD> frame = AllPixels(bookRequests.themeTabFrame(c.pressed), &frameSize);
    HBITMAP made = c.pressed ? bookState.buttons[0].down : bookState.buttons[0].up;
    const std::vector<DWORD> image = AllPixels(made, &imageSize);
    ASSERT_FALSE(image.empty()) << c.what;
    ASSERT_EQ(frameSize.cx, imageSize.cx) << c.what;
    ASSERT_EQ(frameSize.cy, imageSize.cy) << c.what;
    int differing = 0;
    for (int y = 0; y < imageSize.cy; ++y) {
      for (int x = 0; x < imageSize.cx; ++x) {
        const int px = x - c.offset, py = y - c.offset;
        const bool inPicture = px >= 0 && py >= 0 && px < pictureSize.cx && py < pictureSize.cy;
        const DWORD expected = inPicture ? pictureRows[py * pictureSize.cx + px] : frame[y * frameSize.cx + x];
        differing += image[y * imageSize.cx + x] != expected;
      }
    }
    EXPECT_EQ(0, differing) << c.what;
  }
}

}  // namespace

namespace {

// Long after the sample pack's content ended (it ends with July 1993), each start shows
// the next notice until both are seen; the notice comes before the book.
TEST_F(PackManagerTest, StartUpShowsEachExpiryNoticeOnceBeforeTheBook) {
  WriteProfile({{"Ending", SamplePack("sample_ending")}});
  const char* expected[] = {"Reminder1", "Reminder2", nullptr};
  for (const char* key : expected) {
    BoxAnswerer answerer({IDOK});
    ASSERT_TRUE(Start());
    const std::vector<SeenBox> seen = answerer.Seen();
    ASSERT_EQ(key ? 1u : 0u, seen.size()) << (key ? key : "third start");
    if (key) {
      EXPECT_EQ("sample_ending notice", seen[0].caption);
      EXPECT_EQ("1", ProfileValue("Ending", key));
    }
    EXPECT_EQ(1, themePacks.packCount);
    Stop();
  }
}

}  // namespace

namespace {

TEST_F(PackManagerTest, APackWithoutATabTextLeavesOneBlankOnTheTab) {
  WriteProfile({{"Untitled", SamplePack("sample_untitled")}});
  BoxAnswerer answerer({});
  ASSERT_TRUE(Start());
  EXPECT_EQ(" ", WindowText(GetDlgItem(shellWindows.mainWindow, MODE_THEME)));
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ(MSG_NONE, PendingMessageId());
}

}  // namespace
