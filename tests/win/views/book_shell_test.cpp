#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "book/book_fixture.h"
#include "views/book_shell.h"
#include "shell/main_window.h"
#include "base/shell_state.h"

namespace {

// Receives every line passed to the event editor hook, in order, while RecordOpen is installed.
// SetUp empties it.
std::vector<int> openedLines;
void RecordOpen(int line) { openedLines.push_back(line); }

// Children of a shell that stand in for the pages, week lists and icons.
int32_t childDay[400] = {};
// Indexed by page, then by icon id minus 1000. Only the icon test reads it, and clears it first.
int iconSteps[2][4] = {};

// One procedure plays page, list and icon alike; the message and the window's own control id
// decide the answer.
LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int id = GetDlgCtrlID(window);
  if (message == 5221 && id >= 0 && id < 400) return childDay[id];  // the list's day
  if (message == 5121) {
    // An icon sits in a list that sits in a page, so the page number comes from the grandparent's
    // id. Icon 1002 in a list on page 201 counts in iconSteps[1][2].
    HWND list = GetParent(window);
    const int page = GetDlgCtrlID(GetParent(list)) - 200;
    if (page >= 0 && page < 2 && id >= 1000 && id < 1004) ++iconSteps[page][id - 1000];
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class BookShell : public BookWindowTest {
 public:
  void SetUp() override {
    BookWindowTest::SetUp();
    WNDCLASSA standIn{};
    standIn.lpfnWndProc = StandInProc;
    standIn.hInstance = GetModuleHandleA(nullptr);
    standIn.lpszClassName = "VexloBookStandIn";
    RegisterClassA(&standIn);
    // Hooks and shell state are copied before the lines that change them, so TearDown can put back
    // what the program had.
    savedHooks = commandHooks;
    commandHooks.openEventEditor = RecordOpen;
    openedLines.clear();
    savedShell = ::shell;
    ::shell.bookCoverColor = RGB(128, 0, 0);
    ::shell.bookPagesColor = RGB(255, 255, 0);
    Build();
    shell = CreateBookShell(mainWindow, VIEW_ID_BASE + MODE_WEEK);
    ASSERT_NE(nullptr, shell);
  }
  void TearDown() override {
    if (shell) DestroyWindow(shell);
    commandHooks = savedHooks;
    ::shell = savedShell;
    UnregisterClassA("VexloBookStandIn", GetModuleHandleA(nullptr));
    BookWindowTest::TearDown();
  }
  // For a child window the menu argument carries the control id. The child has the visible style
  // at once but shows only when all its parents do.
  HWND Child(HWND parent, int id, int x = 0) {
    return CreateWindowA("VexloBookStandIn", "", WS_CHILD | WS_VISIBLE, x, 0, 20, 20, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  }
  // Inside the tests this hides the global of the same name, so the program's state has to be
  // written ::shell.
  HWND shell = nullptr;
  CommandHooks savedHooks;
  ShellState savedShell;  // the shell state before the test
};

TEST_F(BookShell, PlacedAtTheMarginsHiddenWithItsClass) {
  const BookGeometry& g = bookGeometry;
  RECT r;
  GetWindowRect(shell, &r);
  // Turns both corners of the rectangle from screen into main window coordinates, in which the
  // margins are measured.
  MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(g.bookMarginX, r.left);
  EXPECT_EQ(g.bookMarginY, r.top);
  EXPECT_EQ(g.shellWidth, r.right - r.left);
  EXPECT_EQ(g.shellHeight, r.bottom - r.top);
  EXPECT_FALSE(IsWindowVisible(shell));
  EXPECT_EQ(VIEW_ID_BASE + MODE_WEEK, GetDlgCtrlID(shell));
  char name[32] = {};
  GetClassNameA(shell, name, sizeof name);
  EXPECT_STREQ("bookshell", name);
  // IsWindowVisible is also false when a parent is hidden. With WS_VISIBLE in the mask but not in
  // the expected value, this proves that the shell's own flag is off.
  EXPECT_EQ(WS_CHILD | WS_CLIPCHILDREN, GetWindowLongA(shell, GWL_STYLE) & (WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE));
}

TEST_F(BookShell, PaintsCoverPageFramesAndEdges) {
  const BookGeometry& g = bookGeometry;
  HDC screen = GetDC(nullptr);
  // Made from the screen DC, because a new memory DC is monochrome and would yield a monochrome
  // bitmap.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, g.shellWidth, g.shellHeight);
  HDC dc = CreateCompatibleDC(screen);
  // The display may not have the exact colour, so the test expects the one it would use instead.
  const COLORREF cover = GetNearestColor(screen, ::shell.bookCoverColor);
  const COLORREF pages = GetNearestColor(screen, ::shell.bookPagesColor);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, g.shellWidth, g.shellHeight};
  // White marks what the shell leaves unpainted, which is how the probe in the rounded corner can
  // tell.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The DC travels in wParam, so the shell paints into the bitmap although its window is hidden.
  SendMessageA(shell, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  SelectObject(dc, old);
  DeleteDC(dc);

  const COLORREF frame = ScreenColor(COLOR_WINDOWFRAME);
  const int midY = g.pageTop + g.pageHeight / 2;
  struct Probe {
    const char* what;
    int x, y;
    COLORREF expected;
  };
  // Points are derived from the geometry, so they hold for any screen size. The gap probe takes
  // the middle between the two page frames: with frames at 100 and 110 it looks at 106.
  const Probe probes[] = {
      {"corner outside the rounded cover", 0, 0, RGB(255, 255, 255)},
      {"cover outline", g.shellWidth / 2, 0, frame},
      {"cover", g.shellWidth / 2, 2, cover},
      {"cover between the pages", (g.edgeInset + g.pageWidth + g.frameExtra + g.rightPageX) / 2 + 1, midY, cover},
      {"left page frame top", g.edgeInset + g.pageWidth / 2, g.pageTop, frame},
      {"left page frame right", g.edgeInset + g.pageWidth + g.frameExtra, midY, frame},
      {"right page frame left", g.rightPageX, midY, frame},
      {"right page frame bottom", g.rightPageX + 20, g.pageTop + g.pageHeight, frame},
      {"left page edge line 0", g.edgeInset, midY, frame},
      {"left page edge line 3", g.edgeInset + 3 * g.edgeStep, midY, frame},
      {"right page edge line 0", g.shellWidth - g.edgeInset, midY, frame},
      {"right page edge line 3", g.shellWidth - g.edgeInset - 3 * g.edgeStep, midY, frame},
      {"below the frames", g.shellWidth / 2, g.pageTop + g.pageHeight + 2, cover},
  };
  for (const Probe& p : probes) EXPECT_EQ(p.expected, BitmapPixel(bitmap, p.x, p.y)) << p.what;
  // With a step of 1 the edge lines touch and leave no strip of page colour between them to probe.
  if (g.edgeStep >= 2) {
    EXPECT_EQ(pages, BitmapPixel(bitmap, g.edgeInset + 1, midY)) << "left page edge strip";
    EXPECT_EQ(pages, BitmapPixel(bitmap, g.shellWidth - g.edgeInset - 1, midY)) << "right page edge strip";
  }
  DeleteObject(bitmap);
}

TEST_F(BookShell, FocusGoesToTheFirstInnerListThenCtrlTabWalksThePages) {
  HWND left = Child(shell, 200, 0);
  HWND leftList = Child(left, 12);
  HWND right = Child(shell, 201, 40);
  // The right page has a list with the same id, so the focus checks below also show that the first
  // page wins.
  Child(right, 12);
  ShowWindow(shell, SW_SHOW);

  SetFocus(shell);
  EXPECT_EQ(leftList, GetFocus());
  EXPECT_EQ(leftList, BookShellFocusTarget(shell));

  SendMessageA(shell, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(right, GetFocus());
  SendMessageA(shell, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(left, GetFocus()) << "past the last page the walk wraps to the first";

  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The high bit means the key is down. SetKeyboardState changes only this thread's key table,
  // which is enough for messages sent directly.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(shell, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(right, GetFocus()) << "with Shift the walk goes backwards and wraps to the last";
  // Shift must be released again, or it would still count as held for later messages on this
  // thread.
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  SendMessageA(shell, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(right, GetFocus()) << "other keys do not move the focus";

  SendMessageA(shell, WM_CHAR, '\t', 0);
  const std::vector<MainMessage> expected = {{WM_CHAR, '\t', 0}};
  EXPECT_EQ(expected, mainMessages) << "characters go on to the main window";

  // A target that no longer exists is forgotten.
  SetBookShellFocusTarget(shell, right);
  DestroyWindow(right);
  // Moves the focus away first, since giving it to a window that already has it sends no message.
  SetFocus(mainWindow);
  SetFocus(shell);
  EXPECT_EQ(leftList, GetFocus());
}

TEST_F(BookShell, WeekListActivationMovesTheCurrentDayAndTheFocusTarget) {
  const int32_t monday = Day(27, 1, 1992);
  std::vector<HWND> lists, inner;
  for (int k = 0; k < 7; ++k) {
    childDay[300 + k] = monday + k;
    lists.push_back(Child(shell, 300 + k, 22 * k));
    inner.push_back(Child(lists.back(), 10));
  }
  ShowWindow(mainWindow, SW_SHOWNOACTIVATE);  // repaints are pending only on visible windows
  ShowWindow(shell, SW_SHOW);
  UpdateWindow(shell);
  ::shell.currentDay = monday + 1;
  // Clears what showing the windows left pending, so any update region found later comes from the
  // activation alone.
  for (HWND list : lists) ValidateRect(list, nullptr);

  // wParam is the id of the list and lParam its day: 304 is list 4, and Monday + 4 is Friday.
  SendMessageA(shell, 5223, 304, monday + 4);  // Friday's list got the focus
  EXPECT_EQ(monday + 4, ::shell.currentDay);
  EXPECT_EQ(inner[4], BookShellFocusTarget(shell));
  for (int k = 0; k < 7; ++k) {
    RECT update;
    const bool repainting = GetUpdateRect(lists[k], &update, FALSE) != 0;
    // Only the list of the old day, Tuesday at 1, and that of the new one, Friday at 4, may need a
    // repaint.
    EXPECT_EQ(k == 1 || k == 4, repainting) << "list " << k;
  }

  // The same day again changes nothing.
  SetBookShellFocusTarget(shell, nullptr);
  SendMessageA(shell, 5223, 304, monday + 4);
  EXPECT_EQ(nullptr, BookShellFocusTarget(shell));
}

// Unlike the week lists, where only two of seven repaint, a new day here repaints both pages, and
// the focused list becomes the target.
TEST_F(BookShell, DayPageActivationRepaintsBothPages) {
  HWND left = Child(shell, 200, 0);
  HWND right = Child(shell, 201, 40);
  HWND rightList = Child(right, 12);
  ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
  ShowWindow(shell, SW_SHOW);
  UpdateWindow(shell);
  ValidateRect(left, nullptr);
  ValidateRect(right, nullptr);
  SetFocus(rightList);
  SendMessageA(shell, 5323, 201, Day(2, 2, 1992));
  EXPECT_EQ(Day(2, 2, 1992), ::shell.currentDay);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(left, &update, FALSE));
  EXPECT_TRUE(GetUpdateRect(right, &update, FALSE));
  EXPECT_EQ(rightList, BookShellFocusTarget(shell));
}

// expectedLines is what the hook must receive, with -1 for no particular line. setsDay tells
// whether the day in lParam must become the current one.
struct OpenCase {
  const char* what;
  UINT message;
  WPARAM wParam;
  std::vector<int> expectedLines;
  bool setsDay;
};

TEST_F(BookShell, OpenRequestsReachTheEventEditorHook) {
  // Captions pass -1 and leave the day alone, although lParam holds one. Lines and empty lists
  // take the day over, and both 0xFFFF and -1 arrive as -1.
  const OpenCase cases[] = {
      {"week caption double click", 5222, 300, {-1}, false},
      {"day caption double click", 5322, 200, {-1}, false},
      {"week line", 5224, 3, {3}, true},
      {"week empty list (0xFFFF)", 5224, 0xFFFF, {-1}, true},
      {"day line", 5324, 0, {0}, true},
      {"day empty list", 5324, static_cast<WPARAM>(-1), {-1}, true},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    openedLines.clear();
    ::shell.currentDay = Day(1, 1, 1992);
    SendMessageA(shell, c.message, c.wParam, Day(9, 9, 1999));
    EXPECT_EQ(c.expectedLines, openedLines);
    EXPECT_EQ(c.setsDay ? Day(9, 9, 1999) : Day(1, 1, 1992), ::shell.currentDay);
  }
  // Without an Event Editor the requests do nothing.
  commandHooks.openEventEditor = nullptr;
  // There is nothing to compare here: the calls only have to return with the hook null.
  SendMessageA(shell, 5224, 1, Day(9, 9, 1999));
  SendMessageA(shell, 5322, 200, 0);
}

TEST_F(BookShell, IconTimerStepsEveryIconOfBothPages) {
  for (int page = 0; page < 2; ++page) {
    HWND pageWindow = Child(shell, 200 + page, 40 * page);
    HWND list = CreateWindowA("LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 30, 60, pageWindow,
                              reinterpret_cast<HMENU>(12), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, list);
    const int lines = page == 0 ? 3 : 2;
    for (int n = 0; n < lines; ++n) {
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("line"));
      if (n != 1) Child(list, 1000 + n);  // line 1 has no icon
    }
    Child(list, 1003);  // no line 3: never stepped
  }
  // The counters are global and may hold steps from before, so they start from zero here.
  for (auto& page : iconSteps) {
    for (int& steps : page) steps = 0;
  }
  SendMessageA(shell, WM_TIMER, BOOKSHELL_ICON_TIMER, 0);
  SendMessageA(shell, WM_TIMER, BOOKSHELL_ICON_TIMER, 0);
  SendMessageA(shell, WM_TIMER, 7, 0);  // another timer: nothing
  // Two ticks step each icon twice. Page 0 has three lines with icons on 0 and 2; page 1 has two
  // lines with an icon on 0. Icon 3 exists on both pages but has no line, so it stays at 0.
  const int expected[2][4] = {{2, 0, 2, 0}, {2, 0, 0, 0}};
  for (int page = 0; page < 2; ++page) {
    for (int n = 0; n < 4; ++n) EXPECT_EQ(expected[page][n], iconSteps[page][n]) << page << " " << n;
  }
}

}  // namespace
