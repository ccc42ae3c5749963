/*
 * Drives the two-page Day view through real windows and messages and reads back page days,
 * captions, list lines, item data, icon windows and timers. Events go into the store before the
 * book is built, or the view is told of them later through SelectMode, since the lists are filled
 * from the store at those moments. Tests that need pixels, focus or visibility bring the book up
 * with ShowOnTop first. Requests to open the editor collect in openRequests and messages for the
 * main window in mainMessages; both are cleared before a check that counts from a known point.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/day_number.h"
#include "calendar/intl_settings.h"
#include "controls/animicon.h"
#include "book/book.h"
#include "views/book_shell.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "views/day_mode.h"
#include "views/day_view_fixture.h"

namespace {

class DayMode : public BookViewsTest {
 public:
  // Call after the test's events are in the store. The handles are copied once all five windows
  // have been found, so after a failed search the members stay null; they hold good until the book
  // is destroyed.
  void BuildInDay(int32_t day) {
    BuildIn(MODE_DAY, day);
    DayViewWindows windows{};
    ASSERT_NO_FATAL_FAILURE(FindDayViewWindows(mainWindow, &windows));
    shell = windows.shell;
    left = windows.left;
    right = windows.right;
    leftList = windows.leftList;
    rightList = windows.rightList;
  }
  // Asks the page itself, so the answer is the day the page shows, which can differ from the
  // current day in the global shell state.
  static int32_t PageDay(HWND page) { return static_cast<int32_t>(SendMessageA(page, FDM_GETDAY, 0, 0)); }
  static std::string Caption(HWND window) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  // The lists are owner-drawn with variable heights, so the height must be asked for line by line.
  static int LineHeight(HWND list, int index) {
    return static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, index, 0));
  }
  // The member shell, a window handle, hides the global shell state of the same name; tests in
  // this class reach that one as ::shell.
  HWND shell = nullptr, left = nullptr, right = nullptr, leftList = nullptr, rightList = nullptr;
};

// Each line takes 3 bytes, so 85 lines make 255 bytes; with a short name in front, the text still
// fits the 511 bytes ListLine can return.
std::string ManyNoteLines(int count) {
  std::string notes;
  for (int i = 0; i < count; ++i) notes += "a\r\n";
  return notes;
}

TEST_F(DayMode, PagesAndListsInTheShell) {
  BuildInDay(Day(15, 6, 1992));
  char name[32] = {};
  GetClassNameA(left, name, sizeof name);
  EXPECT_STREQ("fdaymode", name);
  GetClassNameA(shell, name, sizeof name);
  EXPECT_STREQ("bookshell", name);
  const BookGeometry& g = bookGeometry;
  struct PageCase {
    HWND page;
    int x;
  };
  for (const PageCase& c : {PageCase{left, g.leftPageX}, PageCase{right, g.rightPageX}}) {
    RECT r;
    GetWindowRect(c.page, &r);
    // Takes the rectangle as two points, its corners, and turns screen coordinates into the
    // shell's client coordinates, in which the book geometry is compared.
    MapWindowPoints(nullptr, shell, reinterpret_cast<POINT*>(&r), 2);
    // A page starts one pixel inside its place in the geometry and is one pixel smaller, so its
    // far edge stays put: a place at 10 with width 200 gives a window from 11 to 210.
    EXPECT_EQ(c.x + 1, r.left);
    EXPECT_EQ(g.pageTop + 1, r.top);
    EXPECT_EQ(g.pageWidth - 1, r.right - r.left);
    EXPECT_EQ(g.pageHeight - 1, r.bottom - r.top);
    const LONG style = GetWindowLongA(GetDlgItem(c.page, kDayPageListId), GWL_STYLE);
    EXPECT_TRUE(style & LBS_OWNERDRAWVARIABLE);
    EXPECT_TRUE(style & LBS_WANTKEYBOARDINPUT);
  }
  // IsWindowVisible is also false when a parent is hidden, so this asks for a visible shell only
  // if the main window is visible. The style bit below tells about the shell alone.
  EXPECT_TRUE(IsWindowVisible(shell) || !IsWindowVisible(mainWindow));
  EXPECT_TRUE(GetWindowLongA(shell, GWL_STYLE) & WS_VISIBLE);

  // The book is taken down by hand and the flag cleared to match. The class lookup must then fail,
  // which shows that the page class went away with the book.
  DestroyBook();
  built = false;
  WNDCLASSA info;
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "fdaymode", &info));
}

TEST_F(DayMode, LinesHoldTimeIconAndTextAndGrowWithNotesAndIcons) {
  const int32_t day = Day(15, 6, 1992);
  const std::string longNotes = ManyNoteLines(85);
  // Added out of time order on purpose: the left list must come out as 8:15, 9:00, 10:30, 12:00,
  // which is the order of the cases below. A tab parts an event's name from its notes.
  AddOneTime(day, 9, 0, 0, "Dentist");
  AddOneTime(day, 10, 30, 4, "Golf\tshort");
  AddOneTime(day, 12, 0, 0, "Notes\t" + longNotes);
  AddOneTime(day, 8, 15, 5, "Call");
  AddOneTime(day + 1, 7, 0, 0, "Tomorrow");
  BuildInDay(day);

  EXPECT_EQ(day, PageDay(left));
  EXPECT_EQ(day + 1, PageDay(right));
  EXPECT_EQ(DateText(day), Caption(left));
  EXPECT_EQ(DateText(day + 1), Caption(right));
  EXPECT_FALSE(Caption(left).empty());

  // Measured from the fonts in use, so the expected heights hold on screens with other font sizes.
  const int system = ScreenFontHeight(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  const int small = ScreenFontHeight(shellFonts.smallFont);
  // Notes start 2 below the name, which starts 2 below the line's top; they end at
  // most 252 below it, on a whole small-font line.
  const int notesRoom = 252 - (2 + system + 2);
  // With a system font of 16 and a small font of 13, the room is 252 - 20 = 232 pixels; 232 % 13
  // is 11, so the notes are cut to 221 pixels, 17 whole lines.
  const int cutNotes = notesRoom - notesRoom % small;
  struct LineCase {
    const char* what;
    std::string text;
    std::string numbers;
    int icon;  // 0: no icon window
    int height;
  };
  // With the same fonts of 16 and 13, the name alone takes 23 pixels. The 32-pixel icon and its 4
  // pixels win over one line of notes, max(35, 36) + 1 = 37, and the long notes come to min(243,
  // 254) + 1 = 244.
  const LineCase cases[] = {
      {"icon without notes: the icon and 4 pixels", "Call", LineNumbers(8, 15, 5), 5, std::max(system + 6, 36) + 1},
      {"name only", "Dentist", LineNumbers(9, 0, 0), 0, system + 7},
      {"icon and short notes", "Golf\tshort", LineNumbers(10, 30, 4), 4, std::max(system + small + 6, 36) + 1},
      {"very long notes are cut to whole lines", "Notes\t" + longNotes, LineNumbers(12, 0, 0), 0,
       std::min(system + cutNotes + 6, 254) + 1},
  };
  // Must hold before the loop, which reads line k against cases[k].
  ASSERT_EQ(4, ListLines(leftList));
  for (int k = 0; k < 4; ++k) {
    const LineCase& c = cases[k];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text, ListLine(leftList, k));
    EXPECT_EQ(c.numbers, LineNumbers(leftList, k));
    EXPECT_EQ(c.height, LineHeight(leftList, k));
    HWND icon = GetDlgItem(leftList, kDayFirstIconId + k);
    if (!c.icon) {
      EXPECT_EQ(nullptr, icon);
      continue;
    }
    ASSERT_NE(nullptr, icon);
    char name[32] = {};
    GetClassNameA(icon, name, sizeof name);
    EXPECT_STREQ("animicon", name);
    // The icon control carries its icon number in the low word of its window style, the half that
    // Windows leaves to the window class.
    EXPECT_EQ(c.icon, LOWORD(GetWindowLongA(icon, GWL_STYLE)));
  }
  // A list with lines starts with its first line selected.
  EXPECT_EQ(0, SendMessageA(leftList, LB_GETCURSEL, 0, 0));
  ASSERT_EQ(1, ListLines(rightList));
  EXPECT_EQ("Tomorrow", ListLine(rightList, 0));
  EXPECT_EQ(LineNumbers(7, 0, 0), LineNumbers(rightList, 0));

  // Drawn lines carry their icons at the right, centred in the line.
  ShowOnTop();
  for (int k : {0, 2}) {
    SCOPED_TRACE(k);
    HWND icon = GetDlgItem(leftList, kDayFirstIconId + k);
    EXPECT_TRUE(IsWindowVisible(icon));
    RECT line{}, place{};
    SendMessageA(leftList, LB_GETITEMRECT, k, reinterpret_cast<LPARAM>(&line));
    GetWindowRect(icon, &place);
    MapWindowPoints(nullptr, leftList, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(32, place.right - place.left);
    EXPECT_EQ(line.right - 4, place.right);
    EXPECT_EQ(line.top + (line.bottom - line.top - 32) / 2, place.top);
  }

  // A new day destroys the old icons and leaves the list at its top.
  SelectMode(mainWindow, day + 1, MODE_DAY, SMK_NEWDAY);
  // The left page now shows the day whose one event has no icon, so an icon window still found
  // under either id would be a leftover of the old lines.
  EXPECT_EQ(nullptr, GetDlgItem(leftList, kDayFirstIconId));
  EXPECT_EQ(nullptr, GetDlgItem(leftList, kDayFirstIconId + 2));
  EXPECT_EQ("Tomorrow", ListLine(leftList, 0));
  EXPECT_EQ(LineNumbers(7, 0, 0), LineNumbers(leftList, 0));
  EXPECT_EQ(0, SendMessageA(leftList, LB_GETTOPINDEX, 0, 0));
  // The right page has moved on to a day without events, and an empty list has no selection to
  // report.
  EXPECT_EQ(0, ListLines(rightList));
  EXPECT_EQ(LB_ERR, SendMessageA(rightList, LB_GETCURSEL, 0, 0));
}

// Pixels of the text colour in the top right corner of a page, where "..." goes.
int DotsPixels(HWND page) {
  RECT client{};
  GetClientRect(page, &client);
  HDC dc = GetDC(page);
  // A display with few colours shows the nearest one it has, so the system colour is mapped the
  // same way before pixels are compared with it.
  const COLORREF text = GetNearestColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  int count = 0;
  for (int y = 2; y < 20; ++y) {
    // Looks at 26 columns by 18 rows, from 30 to 5 pixels left of the client edge. A matching
    // pixel adds 1, as a true comparison counts as 1.
    for (int x = client.right - 30; x < client.right - 4; ++x) count += GetPixel(dc, x, y) == text;
  }
  ReleaseDC(page, dc);
  return count;
}

TEST_F(DayMode, DotsWhenMoreRecurringEventsApplyThanTheDayLists) {
  const int32_t from = Day(16, 6, 1992);
  // One rule more than the 76 lines a list takes. Minutes start over after 59, so rule 60 falls on
  // 6:00 again like rule 0.
  for (int i = 0; i < 77; ++i) AddEveryDay(from, 6, i % 60, "Rule " + std::to_string(i));
  // The rules begin on the right page's day. The left page therefore has no lines and no dots,
  // while the right one has a full list and its flag set.
  BuildInDay(from - 1);
  ShowOnTop();
  EXPECT_EQ(0, ListLines(leftList));
  EXPECT_EQ(76, ListLines(rightList));
  EXPECT_EQ(0, GetWindowWord(left, FDW_MORE_RECURRING));
  EXPECT_EQ(1, GetWindowWord(right, FDW_MORE_RECURRING));
  EXPECT_EQ(0, DotsPixels(left));
  EXPECT_GT(DotsPixels(right), 0);
}

// Hours 1-23 and minutes 1-31 were once kept as bytes 0x81-0x9F ahead of the text, lead
// bytes of the double-byte code page 932, where such a line came back blank. Now the
// list's text is the event's text alone, which any code page gives back as it took it,
// and every line is laid out with its own time and icon.
TEST_F(DayMode, LinesKeepTheirNumbersOutsideTheirText) {
  const int32_t day = Day(15, 6, 1992);
  struct Event {
    int hour, minute, icon;
  };
  std::vector<Event> events;
  // Hours rise with k, so time order is also the order of this vector and line k belongs to
  // events[k]. For example, k = 5 gives 5:06 with icon 5, and k = 13 gives 13:14 with icon 0
  // again.
  for (int k = 0; k < 24; ++k) events.push_back({k, k + 1 <= 31 ? k + 1 : 31, k % 13});
  // Text with a double-byte character of code page 932 (U+3042, hiragana a) in it.
  const std::string text932 = "\x82\xa0 Tea";
  for (size_t k = 0; k < events.size(); ++k) {
    AddOneTime(day, events[k].hour, events[k].minute, events[k].icon, text932 + " " + std::to_string(k));
  }
  BuildInDay(day);
  ShowOnTop();
  const int system = ScreenFontHeight(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  ASSERT_EQ(static_cast<int>(events.size()), ListLines(leftList));
  for (int k = 0; k < ListLines(leftList); ++k) {
    SCOPED_TRACE(k);
    const Event& e = events[static_cast<size_t>(k)];
    const std::string line = ListLine(leftList, k);
    EXPECT_EQ(text932 + " " + std::to_string(k), line);
    EXPECT_EQ(LineNumbers(e.hour, e.minute, e.icon), LineNumbers(leftList, k));
    EXPECT_EQ('\x82', line[0]) << "nothing ahead of the event's text";
    // The text survives a trip through code page 932 unchanged.
    wchar_t wide[600] = {};
    // The flag makes the conversion fail on a broken byte pair instead of replacing it. The length
    // -1 takes the ending zero along, so the text converted back is terminated too.
    const int wideLength = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, line.c_str(), -1, wide, 600);
    ASSERT_GT(wideLength, 0);
    char back[600] = {};
    ASSERT_GT(WideCharToMultiByte(932, 0, wide, -1, back, sizeof back, nullptr, nullptr), 0);
    EXPECT_EQ(line, back);
    // A line that could not be read is as short as an empty list's line.
    EXPECT_GE(LineHeight(leftList, k), system + 7);
  }
}

TEST_F(DayMode, TheDayAfterTheLastDayIsAnEmptyPage) {
  // The rule runs up to the last day number, so the left page has one line while the page after it
  // must stay empty.
  AddEveryDay(LAST_DAY_NUMBER - 3, 8, 0, "Daily");
  BuildInDay(LAST_DAY_NUMBER);
  EXPECT_EQ(DateText(LAST_DAY_NUMBER), Caption(left));
  EXPECT_EQ(1, ListLines(leftList));
  // The page keeps the number past the end although no date belongs to it; its caption is empty
  // instead.
  EXPECT_EQ(LAST_DAY_NUMBER + 1, PageDay(right));
  EXPECT_EQ("", Caption(right));
  EXPECT_EQ(0, ListLines(rightList));
  // That page can be neither chosen nor opened: the current day stays in the calendar.
  ShowOnTop();
  // Focus starts on the left list, so that the current day is the last valid one before the right
  // page is tried.
  SetFocus(leftList);
  openRequests.clear();
  EXPECT_FALSE(IsWindowEnabled(rightList));
  // Windows gives no focus to a disabled window, but sent messages still reach it. The Return and
  // the double click below thus test that the page itself turns them down.
  SetFocus(rightList);
  SendMessageA(rightList, WM_CHAR, '\r', 0);
  SendMessageA(right, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 3));
  EXPECT_EQ(LAST_DAY_NUMBER, ::shell.currentDay);
  EXPECT_TRUE(openRequests.empty());
  // One day back, the right page shows the last day, a real date, and its list can be used again.
  SelectMode(mainWindow, LAST_DAY_NUMBER - 1, MODE_DAY, SMK_NEWDAY);
  EXPECT_TRUE(IsWindowEnabled(rightList));
}

TEST_F(DayMode, OpeningRequestsReachTheEditorThroughTheShell) {
  const int32_t day = Day(15, 6, 1992);
  AddOneTime(day, 9, 0, 0, "First");
  AddOneTime(day, 10, 0, 0, "Second");
  BuildInDay(day);
  ShowOnTop();

  SendMessageA(leftList, LB_SETCURSEL, 1, 0);
  SendMessageA(leftList, WM_KEYDOWN, VK_RETURN, 0);
  RECT line{};
  SendMessageA(leftList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line));
  const LPARAM firstLine = MAKELPARAM(line.left + 10, line.top + 3);
  SendMessageA(leftList, WM_LBUTTONDOWN, MK_LBUTTON, firstLine);
  SendMessageA(leftList, WM_LBUTTONUP, 0, firstLine);
  SendMessageA(leftList, WM_LBUTTONDBLCLK, MK_LBUTTON, firstLine);
  SendMessageA(leftList, WM_LBUTTONUP, 0, firstLine);
  // The right page's list is empty: Return and a double click ask for a new event.
  SendMessageA(rightList, WM_CHAR, '\r', 0);
  SendMessageA(rightList, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
  // A double click on the page outside its list.
  SendMessageA(left, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  // Line -1 asks for a new event. The last request still carries day + 1: the left page gets a
  // double click without the press that would come first and make its day current, so the right
  // page's day remains.
  const std::vector<OpenRequest> expected = {
      {1, day}, {0, day}, {-1, day + 1}, {-1, day + 1}, {-1, day + 1}};
  EXPECT_EQ(expected, openRequests);
}

TEST_F(DayMode, ActivationMakesThePageDayCurrentAndTabsGoOn) {
  const int32_t day = Day(15, 6, 1992);
  BuildInDay(day);
  ShowOnTop();
  // Focus given to the shell is passed on to the list of the current page.
  SetFocus(shell);
  EXPECT_EQ(leftList, GetFocus());
  EXPECT_EQ(day, ::shell.currentDay);

  // A click into the right page's list makes its day current without moving the pages.
  SendMessageA(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The press went to the page window, and the page hands the focus to its list.
  EXPECT_EQ(rightList, GetFocus());
  EXPECT_EQ(day + 1, ::shell.currentDay);
  EXPECT_EQ(rightList, BookShellFocusTarget(shell));
  EXPECT_EQ(day, PageDay(left));

  // Ctrl+Tab walks to the other page, Tab goes to the main window.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // Sent key messages leave the key state alone, so Ctrl is marked as held by hand; 0x80 is the
  // bit for a key that is down.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(rightList, WM_KEYDOWN, VK_TAB, 0);
  // Another key with Ctrl held must leave the focus where Ctrl+Tab put it.
  SendMessageA(rightList, WM_KEYDOWN, 'A', 0);
  // Ctrl is released again, or later key messages on this thread would still count as Ctrl
  // combinations.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(leftList, GetFocus());
  EXPECT_EQ(day, ::shell.currentDay);
  mainMessages.clear();
  SendMessageA(leftList, WM_CHAR, '\t', 0);
  ASSERT_EQ(1u, mainMessages.size());
  EXPECT_EQ(static_cast<UINT>(WM_CHAR), mainMessages[0].message);
  EXPECT_EQ(static_cast<WPARAM>('\t'), mainMessages[0].wParam);
}

struct StepCase {
  const char* what;
  // Chooses the list that gets the focus before the step, and with it the current day the step
  // starts from.
  bool rightPageCurrent;
  int direction;
  int32_t expectedLeft;
};

// A step counts from the left page's day, whichever page is current. With 10 and 11 June open and
// the 11th current, next gives 11 and 12 June: the pages move by one, the current day stays the
// 11th, and focus belongs to the left page.
TEST_F(DayMode, ArrowsMoveThePagesByOneDayFromEitherPage) {
  const int32_t day = Day(10, 6, 1992);
  const StepCase cases[] = {
      {"left page current, next", false, STEP_NEXT, Day(11, 6, 1992)},
      {"left page current, previous", false, STEP_PREVIOUS, Day(9, 6, 1992)},
      {"right page current, next", true, STEP_NEXT, Day(11, 6, 1992)},
      {"right page current, previous", true, STEP_PREVIOUS, Day(9, 6, 1992)},
  };
  BuildInDay(day);
  ShowOnTop();
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the pages back on the starting day, as the case before has moved them.
    SelectMode(mainWindow, day, MODE_DAY, SMK_NEWDAY);
    SetFocus(c.rightPageCurrent ? rightList : leftList);
    ASSERT_EQ(c.rightPageCurrent ? day + 1 : day, ::shell.currentDay);
    // Passed in as the current day and changed by StepDate to the day it arrived at.
    int32_t stepped = ::shell.currentDay;
    EXPECT_EQ(1, StepDate(mainWindow, MODE_DAY, &stepped, c.direction));
    EXPECT_EQ(c.expectedLeft, stepped);
    EXPECT_EQ(c.expectedLeft, PageDay(left));
    EXPECT_EQ(c.expectedLeft + 1, PageDay(right));
    EXPECT_EQ(leftList, BookShellFocusTarget(shell));
    EXPECT_EQ(DateText(c.expectedLeft), Caption(left));
  }
}

TEST_F(DayMode, ChangedEventsRefillThePagesWhereTheyAre) {
  const int32_t day = Day(15, 6, 1992);
  BuildInDay(day);
  ShowOnTop();
  SetFocus(rightList);
  ASSERT_EQ(day + 1, ::shell.currentDay);
  AddOneTime(day + 1, 11, 0, 0, "Added");
  // The day passed is the right page's. With SMK_NEWDAY it would move to the left page; with
  // SMK_EVENTS the pages keep their days and just fill their lists again.
  SelectMode(mainWindow, ::shell.currentDay, MODE_DAY, SMK_EVENTS);
  EXPECT_EQ(day, PageDay(left));
  EXPECT_EQ(1, ListLines(rightList));
  EXPECT_EQ(rightList, BookShellFocusTarget(shell));
}

TEST_F(DayMode, IconAnimationRunsOnTheShellTimer) {
  const int32_t day = Day(15, 6, 1992);
  AddOneTime(day, 9, 0, 4, "Golf");
  ::shell.iconAnimation = 1;
  BuildInDay(day);
  ShowOnTop();
  HWND icon = GetDlgItem(leftList, kDayFirstIconId);
  ASSERT_NE(nullptr, icon);
  // Each tick of timer 50 steps the icon on by one position of its frame order.
  const int before = GetWindowWord(icon, AIW_FRAME_POSITION);
  // The tick is sent directly, so the test waits for no real timer.
  SendMessageA(shell, WM_TIMER, BOOKSHELL_ICON_TIMER, 0);
  // The order has 25 positions, so position 24 is followed by 0.
  EXPECT_EQ((before + 1) % 25, GetWindowWord(icon, AIW_FRAME_POSITION));
  // KillTimer succeeds only if the timer was running. The check therefore also stops it, and the
  // next steps start without a timer.
  EXPECT_TRUE(KillTimer(shell, BOOKSHELL_ICON_TIMER)) << "showing started the timer";

  ::shell.iconAnimation = 0;
  // With animation off, the changed options must not start a timer; with it on again, they must.
  SelectMode(mainWindow, day, MODE_DAY, SMK_OPTIONS);
  EXPECT_FALSE(KillTimer(shell, BOOKSHELL_ICON_TIMER));
  ::shell.iconAnimation = 1;
  SelectMode(mainWindow, day, MODE_DAY, SMK_OPTIONS);
  EXPECT_TRUE(KillTimer(shell, BOOKSHELL_ICON_TIMER));

  // The check above stopped the timer, so one is started by hand to give the switch to Month mode
  // something to stop.
  SetTimer(shell, BOOKSHELL_ICON_TIMER, 200, nullptr);
  SelectMode(mainWindow, day, MODE_MONTH, SMK_SWITCH);
  EXPECT_FALSE(IsWindowVisible(shell));
  EXPECT_FALSE(KillTimer(shell, BOOKSHELL_ICON_TIMER)) << "hiding stops the timer";
  ::shell.iconAnimation = 0;
  SelectMode(mainWindow, day, MODE_DAY, SMK_SWITCH);
  EXPECT_FALSE(KillTimer(shell, BOOKSHELL_ICON_TIMER));
}

// One recorded message, compared field by field with the expected ones.
struct Notification {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Notification&) const = default;
};
// Global, because a window procedure is a plain function and has no test object to write to.
std::vector<Notification> notifications;

LRESULT CALLBACK RecordingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Relies on the page's notifications being numbered without a gap between these two; other
  // messages get the default handling.
  if (message >= FDN_CAPTIONDBLCLK && message <= FDN_SELCHANGE) {
    notifications.push_back({message, wParam, lParam});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A page on its own under a window that records what the page tells its parent.
TEST_F(DayMode, PageNotificationsCarryTheChildIdAndTheDay) {
  const int32_t day = Day(15, 6, 1992);
  AddOneTime(day, 9, 0, 0, "First");
  AddOneTime(day, 10, 0, 0, "Second");
  // Building the book registers the page class, which the page created below needs; the book's own
  // pages play no part here.
  BuildInDay(day);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA parentClass{};
  parentClass.lpfnWndProc = RecordingParentProc;
  parentClass.hInstance = instance;
  parentClass.lpszClassName = "VexloDayPageParent";
  RegisterClassA(&parentClass);
  HWND parent = CreateWindowA("VexloDayPageParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                              instance, nullptr);
  ASSERT_NE(nullptr, parent);
  // For a child window the menu argument is its id, so 201 is what the parent should see in the
  // page's notifications.
  HWND page = CreateWindowA("fdaymode", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER, 0, 0, 300, 360,
                            parent, reinterpret_cast<HMENU>(201), instance, nullptr);
  ASSERT_NE(nullptr, page);
  HWND list = GetDlgItem(page, kDayPageListId);
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(0, SendMessageA(page, FDM_SETDAY, 0, day));
  ASSERT_EQ(2, ListLines(list));
  SetForegroundWindow(parent);
  UpdateWindow(parent);
  // Drops whatever creating and filling the page reported, so the list below starts with the
  // click.
  notifications.clear();

  RECT line{};
  SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line));
  const LPARAM second = MAKELPARAM(line.left + 10, line.top + 3);
  SendMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, second);
  SendMessageA(list, WM_LBUTTONUP, 0, second);
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  // Clicks on the page carry its child id, while messages about the list carry the line's index,
  // here 1; the day comes last in all four. Press and release on a line make one selection change,
  // and Return then opens that line.
  const std::vector<Notification> expected = {
      {FDN_ACTIVATE, 201, day},
      {FDN_SELCHANGE, 1, day},
      {FDN_OPEN, 1, day},
      {FDN_CAPTIONDBLCLK, 201, day},
  };
  EXPECT_EQ(expected, notifications);
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  DestroyWindow(parent);
  UnregisterClassA("VexloDayPageParent", instance);
}

// New date conventions write the pages' captions again; the pages keep their days.
TEST_F(DayMode, InternationalSettingsRewriteTheCaptions) {
  const int32_t day = Day(3, 3, 1992);
  BuildInDay(day);
  // The settings are global, so they are copied here and put back before the comparisons.
  const IntlSettings saved = intlSettings;
  const std::string before = Caption(left);
  intlSettings.dateOrder = 2;
  intlSettings.dateSeparator[0] = '-';
  SelectMode(mainWindow, day, MODE_DAY, SMK_INTL);
  const std::string after = Caption(left);
  const std::string rightAfter = Caption(right);
  // Formatted while the changed settings are still in force, to match what the pages were told to
  // write.
  const std::string expected = DateText(day);
  const std::string expectedRight = DateText(day + 1);
  intlSettings = saved;
  EXPECT_NE(before, after);
  EXPECT_EQ(expected, after);
  EXPECT_EQ(expectedRight, rightAfter);
  EXPECT_EQ(day, PageDay(left));
}

}  // namespace
