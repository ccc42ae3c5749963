// The main window's keyboard and system notices with the real book: Tab and Shift+Tab
// walk the book's visible controls in their creation order and wrap, Alt+letter picks a
// mode through WM_MENUCHAR, a change of system colours re-frames the tab pictures and
// tells every mode, and a change of the international settings reaches the texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/intl_settings.h"
#include "events/event_store.h"
#include "book/book.h"
#include "shell/main_window.h"
#include "book/mode_views.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/box_answerer.h"
#include "support/help_recorder.h"
#include "resources/caldesk_ids.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"

namespace {

struct ShowCall {
  int mode;
  int32_t day;
  int kind;
};
std::vector<ShowCall> shows;
ModeViewOps originalViews[5];

template <int Mode>
void RecordShow(HWND mainWindow, int32_t day, int kind) {
  shows.push_back({Mode, day, kind});
  if (originalViews[Mode].show) originalViews[Mode].show(mainWindow, day, kind);
}
constexpr void (*kRecorders[5])(HWND, int32_t, int) = {RecordShow<0>, RecordShow<1>, RecordShow<2>,
                                                       RecordShow<3>, RecordShow<4>};

// The id of the main window's child that holds the focus, -1 for none.
int FocusedChildId() {
  HWND child = UTILFOCUSCHILD(shellWindows.mainWindow, GetFocus());
  return child ? GetDlgCtrlID(child) : -1;
}

void HoldShift(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  keys[VK_LSHIFT] = keys[VK_SHIFT];
  SetKeyboardState(keys);
}

void Pump(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}

class MainWindowKeys : public testing::Test {
 protected:
  void SetUp() override {
    run_.Prepare(folder_.File("vexlo.ini"), folder_.Path());
    WritePrivateProfileStringA("Internal", nullptr, nullptr, folder_.File("vexlo.ini").c_str());
    shows.clear();
  }

  void TearDown() override {
    HoldShift(false);
    run_.Restore();
  }

  void Start() {
    BoxAnswerer answerer({});
    ASSERT_TRUE(StartProgram(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL))
        << PendingMessageText();
    SetForegroundWindow(shellWindows.mainWindow);
    Pump(50);
  }

  // From now on every show of a view is recorded, then done.
  static void RecordShows() {
    for (int mode = 0; mode < 5; ++mode) {
      originalViews[mode] = ModeView(mode);
      ModeViewOps ops = originalViews[mode];
      ops.show = kRecorders[mode];
      SetModeView(mode, ops);
    }
    shows.clear();
  }

  static void SwitchTo(int mode) {
    SendMessageA(shellWindows.mainWindow, WM_COMMAND, MAKEWPARAM(mode, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(shellWindows.mainWindow, mode)));
    ASSERT_EQ(mode, shell.currentMode);
  }

  // Presses Tab where the focus is, as the message loop delivers it: the key, then
  // the character, both to the window that had the focus. Each control passes one of
  // them on to the main window.
  static void PressTab(bool shift) {
    HoldShift(shift);
    HWND focus = GetFocus();
    if (!focus) focus = shellWindows.mainWindow;
    SendMessageA(focus, WM_KEYDOWN, VK_TAB, 0x000F0001);
    SendMessageA(focus, WM_CHAR, '\t', 0x000F0001);
    SendMessageA(focus, WM_KEYUP, VK_TAB, 0xC00F0001);
    HoldShift(false);
  }

  TempFolder folder_;
  ProgramRun run_;
};

TEST_F(MainWindowKeys, TabWalksTheVisibleBookControlsInOrderAndWraps) {
  // The book makes the seven buttons, then the views; only the current view shows, and
  // the Theme view declines the focus.
  struct Case {
    const char* name;
    int mode;
    int from;
    bool shift;
    std::vector<int> visits;
  };
  const std::vector<Case> cases = {
      {"Day mode, Tab", MODE_DAY, 0, false, {1, 2, 3, 4, 5, 6, 1001, 0, 1}},
      {"Day mode, Shift+Tab", MODE_DAY, 0, true, {1001, 6, 5, 4, 3, 2, 1, 0, 1001}},
      {"Week mode, from inside the view", MODE_WEEK, 1002, false, {0, 1, 2}},
      {"Month mode, Shift+Tab from the view", MODE_MONTH, 1003, true, {6, 5}},
      {"Year mode, wrapping", MODE_YEAR, 6, false, {1004, 0}},
      {"Theme mode skips its view", MODE_THEME, 6, false, {0, 1}},
      {"Theme mode skips its view backwards", MODE_THEME, 0, true, {6, 5}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchTo(c.mode);
    SetFocus(GetDlgItem(shellWindows.mainWindow, c.from));
    ASSERT_EQ(c.from, FocusedChildId());
    std::vector<int> visits;
    for (size_t i = 0; i < c.visits.size(); ++i) {
      PressTab(c.shift);
      visits.push_back(FocusedChildId());
    }
    EXPECT_EQ(c.visits, visits);
  }
}

TEST_F(MainWindowKeys, AltAndATabsLetterSwitchesToItsMode) {
  Start();
  SwitchTo(MODE_MONTH);
  struct Case {
    int character;
    LRESULT result;
    int modeAfter;
  };
  // "&Day", "&Week", "&Month", "&Year"; the Theme tab has no pack, so no text.
  constexpr Case cases[] = {
      {'d', 0x10000, MODE_DAY},   {'W', 0x10000, MODE_WEEK}, {'y', 0x10000, MODE_YEAR},
      {'M', 0x10000, MODE_MONTH}, {'D', 0x10000, MODE_DAY},  {'x', 0, MODE_DAY},
      {' ', 0, MODE_DAY},         {'a', 0, MODE_DAY},        {0, 0, MODE_DAY},
  };
  for (const Case& c : cases) {
    const LRESULT result = SendMessageA(shellWindows.mainWindow, WM_MENUCHAR,
                                        MAKEWPARAM(c.character, MF_SYSMENU),
                                        reinterpret_cast<LPARAM>(GetMenu(shellWindows.mainWindow)));
    EXPECT_EQ(c.result, result) << static_cast<char>(c.character);
    EXPECT_EQ(c.modeAfter, shell.currentMode) << static_cast<char>(c.character);
    if (c.result) EXPECT_EQ(c.modeAfter, FocusedChildId()) << "the tab takes the focus";
  }

  // The keystroke as the system delivers it: Alt+W finds no menu item and asks the
  // window, which switches to Week mode and closes the menu again.
  SendMessageA(shellWindows.mainWindow, WM_SYSCHAR, 'w', 0x20000001);
  Pump(100);
  EXPECT_EQ(MODE_WEEK, shell.currentMode);
  EXPECT_EQ(MODE_WEEK, FocusedChildId());
}

// F1 as the program's message loop translates it, and each command of the Help menu,
// asks for its page of the help folder beside the program.
TEST_F(MainWindowKeys, F1AndTheHelpMenuOpenTheirPages) {
  Start();
  TakeHelpPages();
  MSG f1{shellWindows.mainWindow, WM_KEYDOWN, VK_F1, 0x003B0001, GetTickCount(), {}};
  EXPECT_TRUE(TranslateAcceleratorA(shellWindows.mainWindow, shellWindows.accelerators, &f1));
  EXPECT_EQ(L"index.html", TakeHelpPageName());
  struct Case {
    int command;
    const wchar_t* page;
  };
  for (const Case& c : {Case{IDM_HELP_INDEX, L"index.html"}, Case{IDM_HELP_KEYBOARD, L"keyboard.html"},
                        Case{IDM_HELP_COMMANDS, L"commands.html"},
                        Case{IDM_HELP_PROCEDURES, L"procedures.html"},
                        Case{IDM_HELP_USING_HELP, L"using-help.html"}}) {
    SendMessageA(shellWindows.mainWindow, WM_COMMAND, c.command, 0);
    EXPECT_EQ(c.page, TakeHelpPageName()) << c.command;
  }
}

TEST_F(MainWindowKeys, NewSystemColoursReframeTheTabsAndReachEveryMode) {
  Start();
  // Every view is made by its first visit.
  for (int mode : {MODE_YEAR, MODE_MONTH, MODE_THEME, MODE_DAY, MODE_WEEK}) SwitchTo(mode);
  RecordShows();
  const COLORREF before = GetSysColor(COLOR_WINDOWFRAME);
  const INT element = COLOR_WINDOWFRAME;
  const COLORREF red = RGB(255, 0, 0);
  // The system sends WM_SYSCOLORCHANGE to every top-level window.
  ASSERT_TRUE(SetSysColors(1, &element, &red));
  Pump(100);
  const std::vector<ShowCall> afterChange = shows;
  // The tab's picture, 8 pixels wider than its 32-pixel icon, sits centred 2 pixels
  // below the button's top; its outline is drawn in the frame colour.
  HWND tab = GetDlgItem(shellWindows.mainWindow, MODE_DAY);
  RedrawWindow(tab, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client{};
  GetClientRect(tab, &client);
  HDC dc = GetDC(tab);
  const int left = (client.right - 40) / 2;
  const COLORREF corner = GetPixel(dc, left, 2);
  const COLORREF bottomRight = GetPixel(dc, left + 39, 2);
  ReleaseDC(tab, dc);
  SetSysColors(1, &element, &before);
  Pump(50);

  std::vector<int> colourModes;
  for (const ShowCall& call : afterChange) {
    if (call.kind != SMK_COLORS) continue;
    colourModes.push_back(call.mode);
    EXPECT_EQ(shell.currentDay, call.day);
  }
  EXPECT_EQ(colourModes, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(red, corner) << "the tab's outline kept the old frame colour";
  EXPECT_EQ(red, bottomRight) << "the tab's outline kept the old frame colour";
  EXPECT_EQ(MODE_WEEK, shell.currentMode);
}

TEST_F(MainWindowKeys, NewInternationalSettingsReachTheViewAndTheWindowSize) {
  char previousClock[8] = {};
  GetProfileStringA("intl", "iTime", "", previousClock, sizeof previousClock);
  WriteProfileStringA("intl", "iTime", "0");
  Start();
  SwitchTo(MODE_DAY);
  ASSERT_EQ(0, intlSettings.clock24);
  RecordShows();
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);

  WriteProfileStringA("intl", "iTime", "1");
  SendMessageA(shellWindows.mainWindow, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
  WriteProfileStringA("intl", "iTime", previousClock[0] ? previousClock : nullptr);

  EXPECT_EQ(1, intlSettings.clock24);
  ASSERT_FALSE(shows.empty());
  EXPECT_EQ(MODE_DAY, shows.back().mode);
  EXPECT_EQ(SMK_INTL, shows.back().kind);
  EXPECT_EQ(shell.currentDay, shows.back().day);
  EXPECT_STREQ("", PendingMessageText()) << "a message left pending by the notice";
  RECT window{};
  GetWindowRect(shellWindows.mainWindow, &window);
  const SIZE fixed = MainWindowOuterSize();
  EXPECT_EQ(fixed.cx, window.right - window.left);
  EXPECT_EQ(fixed.cy, window.bottom - window.top);
  LoadIntlSettings();
}

}  // namespace
