#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <vector>

#include "book_fixture.h"
#include "base/pending_message.h"
#include "base/shell_state.h"

namespace {

int rescans = 0;
void CountRescan() { ++rescans; }

class ModeSwitch : public BookWindowTest {
 public:
  void SetUp() override {
    // The base class must run first: it saves the view table that UseRecordingViews overwrites,
    // and registers the Month view that would otherwise replace the recording one.
    BookWindowTest::SetUp();
    rescans = 0;
    savedHooks = bookHooks;
    bookHooks.rescanAlarms = CountRescan;
    UseRecordingViews();
  }
  void TearDown() override {
    // The hooks go back before the base class destroys the book, which therefore no longer reaches
    // the counter.
    bookHooks = savedHooks;
    BookWindowTest::TearDown();
  }
  // Builds with mode as the settings' mode and forgets the calls of the build.
  void BuildIn(int mode) {
    // Set before Build, which shows the view of the mode it finds here.
    shell.currentMode = mode;
    Build();
    // Colour and option changes pass over a view that has not been made, so every view must exist
    // before a test can expect such a change to reach one that is not current.
    BuildEveryView();
    calls.clear();
    rescans = 0;
  }
  BookHooks savedHooks;
};

TEST_F(ModeSwitch, BuildShowsTheSettingsModeFirst) {
  shell.currentMode = MODE_MONTH;
  // Build is called directly because BuildIn would forget the very call this test is about.
  Build();
  EXPECT_EQ(MODE_MONTH, shell.currentMode);
  const std::vector<ViewCall> expected = {{MODE_MONTH, true, shell.currentDay, SMK_SWITCH}};
  EXPECT_EQ(expected, calls);
}

// The book makes the Theme view (the pack draws into it) and the first mode's view; the
// others come with their first show. A colour or options change does not make a view.
TEST_F(ModeSwitch, ViewsAreMadeWhenFirstShown) {
  shell.currentMode = MODE_DAY;
  Build();
  const std::array<bool, 5> afterBuild = {true, true, false, false, false};  // Theme Day Week Month Year
  EXPECT_EQ(afterBuild, bookState.viewBuilt);
  EXPECT_EQ(nullptr, GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_YEAR));
  calls.clear();

  // A colour change for a view not yet made must do nothing at all: no window, no recorded call
  // and no change of mode.
  SelectMode(mainWindow, shell.currentDay, MODE_YEAR, SMK_COLORS);
  EXPECT_EQ(MODE_DAY, shell.currentMode);
  EXPECT_EQ(nullptr, GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_YEAR));
  EXPECT_TRUE(calls.empty());

  EXPECT_EQ(MODE_YEAR, SelectMode(mainWindow, shell.currentDay, MODE_YEAR, SMK_SWITCH));
  EXPECT_NE(nullptr, GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_YEAR));
  // The old view is hidden before the new one is shown. Hide is told no day or kind, so its record
  // holds zeros.
  const std::vector<ViewCall> expected = {{MODE_DAY, false, 0, 0}, {MODE_YEAR, true, shell.currentDay, SMK_SWITCH}};
  EXPECT_EQ(expected, calls);
  // Shown again, it is the same window.
  HWND year = GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_YEAR);
  // Leaving the mode only hides its view; a window made afresh on return would lose what the view
  // held.
  SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_SWITCH);
  SelectMode(mainWindow, shell.currentDay, MODE_YEAR, SMK_SWITCH);
  EXPECT_EQ(year, GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_YEAR));
}

// A view that cannot be made leaves the book in its mode, with the memory message.
TEST_F(ModeSwitch, AViewThatCannotBeMadeKeepsTheCurrentMode) {
  // Create answers 0 for failure. The other entries are null, so any call to show or hide this
  // view would crash the test.
  SetModeView(MODE_WEEK, {[](HWND) { return 0; }, nullptr, nullptr, nullptr});
  // The call returns the earlier setting, which is put back at the end.
  const int reports = EnableMessageReports(0);
  shell.currentMode = MODE_DAY;
  Build();
  calls.clear();
  // The answer is the mode that stays current, and the empty call list proves the view is made
  // before the old one is hidden.
  EXPECT_EQ(MODE_DAY, SelectMode(mainWindow, shell.currentDay, MODE_WEEK, SMK_SWITCH));
  EXPECT_EQ(MODE_DAY, shell.currentMode);
  EXPECT_TRUE(calls.empty()) << "the Day view was hidden for a view that never came";
  EXPECT_FALSE(bookState.viewBuilt[MODE_WEEK]);
  EnableMessageReports(reports);
}

struct SelectCase {
  const char* what;
  int startMode;
  int mode, kind;
  // Result and mode can differ: sending colours to Year while Day is current answers Year but
  // leaves the mode at Day. A mode outside the range answers the current one, so 5 and -1 both
  // give Day.
  int expectedResult, expectedMode, expectedRescans;
  std::vector<ViewCall> expectedCalls;  // day 0 stands for currentDay
};

TEST_F(ModeSwitch, SelectModeByKind) {
  const SelectCase cases[] = {
      {"switch to the current mode does nothing", MODE_WEEK, MODE_WEEK, SMK_SWITCH, MODE_WEEK, MODE_WEEK, 0, {}},
      {"switch hides the old view, shows the new",
       MODE_WEEK, MODE_YEAR, SMK_SWITCH, MODE_YEAR, MODE_YEAR, 0,
       {{MODE_WEEK, false, 0, 0}, {MODE_YEAR, true, 0, SMK_SWITCH}}},
      {"new day in the current mode", MODE_DAY, MODE_DAY, SMK_NEWDAY, MODE_DAY, MODE_DAY, 0,
       {{MODE_DAY, true, 0, SMK_NEWDAY}}},
      {"events in Theme mode only rescan", MODE_THEME, MODE_THEME, SMK_EVENTS, MODE_THEME, MODE_THEME, 1, {}},
      {"events in Year mode only rescan", MODE_YEAR, MODE_YEAR, SMK_EVENTS, MODE_YEAR, MODE_YEAR, 1, {}},
      {"events in Day mode rescan and refill", MODE_DAY, MODE_DAY, SMK_EVENTS, MODE_DAY, MODE_DAY, 1,
       {{MODE_DAY, true, 0, SMK_EVENTS}}},
      {"events in Month mode rescan and refill", MODE_MONTH, MODE_MONTH, SMK_EVENTS, MODE_MONTH, MODE_MONTH, 1,
       {{MODE_MONTH, true, 0, SMK_EVENTS}}},
      {"international change in Month mode does nothing", MODE_MONTH, MODE_MONTH, SMK_INTL, MODE_MONTH, MODE_MONTH, 0, {}},
      {"international change in Theme mode does nothing", MODE_THEME, MODE_THEME, SMK_INTL, MODE_THEME, MODE_THEME, 0, {}},
      {"international change in Week mode refills", MODE_WEEK, MODE_WEEK, SMK_INTL, MODE_WEEK, MODE_WEEK, 0,
       {{MODE_WEEK, true, 0, SMK_INTL}}},
      {"colours go to a mode that is not current", MODE_DAY, MODE_YEAR, SMK_COLORS, MODE_YEAR, MODE_DAY, 0,
       {{MODE_YEAR, true, 0, SMK_COLORS}}},
      {"options go to a mode that is not current", MODE_DAY, MODE_MONTH, SMK_OPTIONS, MODE_MONTH, MODE_DAY, 0,
       {{MODE_MONTH, true, 0, SMK_OPTIONS}}},
      {"a mode outside 0-4 does nothing", MODE_DAY, 5, SMK_SWITCH, MODE_DAY, MODE_DAY, 0, {}},
      {"a negative mode does nothing", MODE_DAY, -1, SMK_SWITCH, MODE_DAY, MODE_DAY, 0, {}},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.what);
    BuildIn(c.startMode);
    std::vector<ViewCall> expected = c.expectedCalls;
    // The table cannot know the current day, so it is filled in here for the show calls; hide
    // calls keep their 0.
    for (ViewCall& call : expected) {
      if (call.show) call.day = shell.currentDay;
    }
    EXPECT_EQ(c.expectedResult, SelectMode(mainWindow, shell.currentDay, c.mode, c.kind));
    EXPECT_EQ(c.expectedMode, shell.currentMode);
    EXPECT_EQ(c.expectedRescans, rescans);
    EXPECT_EQ(expected, calls);
    DestroyBook();
    built = false;
  }
}

// A stand-in for the Day view's left page: answers the page's day query.
int32_t leftPageDay = 0;
LRESULT CALLBACK LeftPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == 5321) return leftPageDay;
  return DefWindowProcA(window, message, wParam, lParam);
}

struct StepCase {
  const char* what;
  int mode;
  int32_t day;
  int direction;
  int32_t expected;
  // As 0 means that no page is made, a left page on day 0 cannot be tested.
  int32_t leftPage;  // Day mode: the left page's day; 0 when there are no pages
};

TEST_F(ModeSwitch, StepDateInEveryMode) {
  // In Day mode the step counts from the left page's day, whichever page is current: with 10 June
  // on the left and 11 June current, next gives 11 and previous gives 9. Month and Year keep the
  // day of the month but cut it to the length of the new month, so 31 January goes to 29 February
  // in 1992 and to 28 February in 1993. Week moves 7 days. Day 0 and day 3068036 are the limits,
  // where the day stays as it is.
  const StepCase cases[] = {
      {"Theme next", MODE_THEME, Day(31, 12, 1992), STEP_NEXT, Day(1, 1, 1993), 0},
      {"Theme previous", MODE_THEME, Day(1, 3, 1992), STEP_PREVIOUS, Day(29, 2, 1992), 0},
      {"Day next, left page current", MODE_DAY, Day(10, 6, 1992), STEP_NEXT, Day(11, 6, 1992), Day(10, 6, 1992)},
      {"Day previous, left page current", MODE_DAY, Day(10, 6, 1992), STEP_PREVIOUS, Day(9, 6, 1992),
       Day(10, 6, 1992)},
      {"Day next, right page current", MODE_DAY, Day(11, 6, 1992), STEP_NEXT, Day(11, 6, 1992), Day(10, 6, 1992)},
      {"Day previous, right page current", MODE_DAY, Day(11, 6, 1992), STEP_PREVIOUS, Day(9, 6, 1992),
       Day(10, 6, 1992)},
      {"Day without pages", MODE_DAY, Day(10, 6, 1992), STEP_NEXT, Day(11, 6, 1992), 0},
      {"Week next from Friday 31 January", MODE_WEEK, Day(31, 1, 1992), STEP_NEXT, Day(7, 2, 1992), 0},
      {"Week previous over a year", MODE_WEEK, Day(3, 1, 1992), STEP_PREVIOUS, Day(27, 12, 1991), 0},
      {"Month 31 January + 1 in a leap year", MODE_MONTH, Day(31, 1, 1992), STEP_NEXT, Day(29, 2, 1992), 0},
      {"Month 31 January + 1", MODE_MONTH, Day(31, 1, 1993), STEP_NEXT, Day(28, 2, 1993), 0},
      {"Month 31 March - 1", MODE_MONTH, Day(31, 3, 1993), STEP_PREVIOUS, Day(28, 2, 1993), 0},
      {"Month previous over a year", MODE_MONTH, Day(15, 1, 1992), STEP_PREVIOUS, Day(15, 12, 1991), 0},
      {"Year 29 February + 1", MODE_YEAR, Day(29, 2, 1992), STEP_NEXT, Day(28, 2, 1993), 0},
      {"Year previous", MODE_YEAR, Day(15, 6, 1992), STEP_PREVIOUS, Day(15, 6, 1991), 0},
      {"Theme stays on the first day", MODE_THEME, 0, STEP_PREVIOUS, 0, 0},
      {"Theme stays on the last day", MODE_THEME, 3068036, STEP_NEXT, 3068036, 0},
  };
  WNDCLASSA pageClass{};
  pageClass.lpfnWndProc = LeftPageProc;
  pageClass.hInstance = GetModuleHandleA(nullptr);
  pageClass.lpszClassName = "VexloBookTestPage";
  RegisterClassA(&pageClass);

  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    BuildIn(c.mode);
    HWND page = nullptr;
    if (c.leftPage) {
      // Set before the page is made, so that its window procedure has the answer ready when the
      // step asks.
      leftPageDay = c.leftPage;
      page = CreateWindowA("VexloBookTestPage", "", WS_CHILD, 0, 0, 10, 10,
                           GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_DAY), reinterpret_cast<HMENU>(200),
                           GetModuleHandleA(nullptr), nullptr);
      ASSERT_NE(nullptr, page);
    }
    // StepDate writes the new day through the pointer, so it works on a copy of the case's day.
    int32_t day = c.day;
    EXPECT_EQ(1, StepDate(mainWindow, c.mode, &day, c.direction));
    EXPECT_EQ(c.expected, day);
    // Each step gives exactly one show and no hide, even at the first and last day, where the day
    // does not change.
    const std::vector<ViewCall> expected = {{c.mode, true, c.expected, SMK_NEWDAY}};
    EXPECT_EQ(expected, calls);
    // The page must be gone before its class can be unregistered after the loop.
    if (page) DestroyWindow(page);
    DestroyBook();
    built = false;
  }
  UnregisterClassA("VexloBookTestPage", GetModuleHandleA(nullptr));
}

TEST_F(ModeSwitch, StepDateWithoutAModeChangesNothing) {
  BuildIn(MODE_DAY);
  int32_t day = Day(1, 1, 2000);
  // A mode of -1 or a null day pointer is still answered with 1, but no view is called and the day
  // keeps its value.
  EXPECT_EQ(1, StepDate(mainWindow, -1, &day, STEP_NEXT));
  EXPECT_EQ(Day(1, 1, 2000), day);
  EXPECT_EQ(1, StepDate(mainWindow, MODE_DAY, nullptr, STEP_NEXT));
  EXPECT_TRUE(calls.empty());
}

struct MnemonicCase {
  int character;
  int matched;
  int expectedMode;
};

TEST_F(ModeSwitch, AltMnemonicSelectsTheTabAndFocusesIt) {
  const MnemonicCase cases[] = {
      {'d', 1, MODE_DAY}, {'D', 1, MODE_DAY},     {'w', 1, MODE_WEEK}, {'M', 1, MODE_MONTH},
      {'y', 1, MODE_YEAR}, {'x', 0, MODE_THEME},  {' ', 0, MODE_THEME}, {0, 0, MODE_THEME},
  };
  for (const MnemonicCase& c : cases) {
    SCOPED_TRACE(c.character);
    // Theme is the start because none of the letters in the table selects it, so each match is a
    // real change of mode.
    BuildIn(MODE_THEME);
    ShowWindow(mainWindow, SW_SHOW);
    EXPECT_EQ(c.matched, ModeFromMnemonic(c.character));
    EXPECT_EQ(c.expectedMode, shell.currentMode);
    if (c.matched) {
      // A tab button has the mode number itself as its control id, while the views start at
      // VIEW_ID_BASE.
      EXPECT_EQ(GetDlgItem(mainWindow, c.expectedMode), GetFocus());
      const std::vector<ViewCall> expected = {{MODE_THEME, false, 0, 0},
                                              {c.expectedMode, true, shell.currentDay, SMK_SWITCH}};
      EXPECT_EQ(expected, calls);
    } else {
      EXPECT_TRUE(calls.empty());
    }
    DestroyBook();
    built = false;
  }
}

TEST_F(ModeSwitch, EnableAndRedrawReachTheCurrentView) {
  BuildIn(MODE_WEEK);
  // The recording views are real windows, so their enabled state can be read back although they
  // are hidden.
  HWND week = GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_WEEK);
  ASSERT_NE(nullptr, week);
  EnableModeView(MODE_WEEK, 0);
  EXPECT_FALSE(IsWindowEnabled(week));
  EnableModeView(MODE_WEEK, 1);
  EXPECT_TRUE(IsWindowEnabled(week));
  EnableModeView(7, 0);  // outside 0-4: nothing
  EnableModeView(-1, 0);
  EXPECT_TRUE(IsWindowEnabled(week));
}

}  // namespace
