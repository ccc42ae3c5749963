/*
 * Drives the Week view in a real book window through mode changes, date steps, clicks and keys,
 * then reads back the seven day lists, the focus and the current day. List k stands for the day k
 * days after Monday; an outer xlistbox holds the day and caption, and an inner list box inside it
 * holds the event lines and takes the focus. Within the fixture, shell is the view's window and
 * ::shell the program state, whose currentDay the view changes. Events added before the build show
 * at once, while later ones need a SelectMode with SMK_EVENTS. Tests that read pixels or move the
 * focus call ShowOnTop first.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "controls/xlistbox.h"
#include "book/book.h"
#include "views/book_shell.h"
#include "base/shell_state.h"
#include "views/day_view_fixture.h"
#include "views/week_mode.h"

namespace {

// The same scheme of base plus mode number that gives the other views their child ids.
constexpr int kWeekViewId = VIEW_ID_BASE + MODE_WEEK;

class WeekMode : public BookViewsTest {
 public:
  // Assigns the member, not the global of the same name. A failing ASSERT_NE ends this helper, not
  // the calling test.
  void BuildInWeek(int32_t day) {
    BuildIn(MODE_WEEK, day);
    shell = GetDlgItem(mainWindow, kWeekViewId);
    ASSERT_NE(nullptr, shell);
  }
  // Returns null for a k without a list, which the layout test uses to show that there is no
  // eighth one.
  HWND List(int k) const { return GetDlgItem(shell, kWeekFirstListId + k); }
  HWND Inner(int k) const { return GetDlgItem(List(k), kXListInnerListId); }
  // The cast back to int32_t keeps the sign of a day number below zero, as in the calendar's first
  // week.
  int32_t ListDay(int k) const { return static_cast<int32_t>(SendMessageA(List(k), XLM_GETDAY, 0, 0)); }
  std::string Caption(int k) const {
    char text[64] = {};
    GetWindowTextA(List(k), text, sizeof text);
    return text;
  }
  // The colour of the frame pixel at the left edge, half way down the list.
  COLORREF FramePixel(int k) const {
    // Reads the screen, so the list must be visible and already painted. Column 0 at half height
    // keeps clear of the corners.
    RECT client{};
    GetClientRect(List(k), &client);
    HDC dc = GetDC(List(k));
    const COLORREF pixel = GetPixel(dc, 0, client.bottom / 2);
    ReleaseDC(List(k), dc);
    return pixel;
  }
  // Hides the global shell inside the tests, which therefore write ::shell for the program state.
  HWND shell = nullptr;
};

// Goes through FormatTime, so the expected lines do not depend on one fixed time format.
std::string TimeText(int hour, int minute) {
  char text[32] = {};
  FormatTime(hour, minute, text, sizeof text);
  return text;
}

TEST_F(WeekMode, SevenListsAtTheirPlacesOnBothPages) {
  BuildInWeek(Day(17, 6, 1992));
  const BookGeometry& g = bookGeometry;
  // Integer division leaves a remainder, which the lowest list on each page takes up. With
  // pageHeight 200, third is 66 and sixth 33: the upper lists are 66 high, the lowest on the left
  // 67, Saturday 33 and Sunday 34.
  const int third = g.pageHeight / 3, sixth = g.pageHeight / 6;
  const int top = g.pageTop + 1, y2 = top + 2 * third, bottom = g.pageTop + g.pageHeight;
  const int left = g.leftPageX + 1, right = g.rightPageX + 1;
  const RECT expected[kWeekListCount] = {
      {left, top, left + g.pageWidth - 1, top + third},
      {left, top + third, left + g.pageWidth - 1, top + 2 * third},
      {left, y2, left + g.pageWidth - 1, bottom},
      {right, top, right + g.pageWidth - 1, top + third},
      {right, top + third, right + g.pageWidth - 1, top + 2 * third},
      {right, y2, right + g.pageWidth - 1, y2 + sixth},
      {right, y2 + sixth, right + g.pageWidth - 1, bottom},
  };
  for (int k = 0; k < kWeekListCount; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(nullptr, List(k));
    char name[32] = {};
    GetClassNameA(List(k), name, sizeof name);
    EXPECT_STREQ("xlistbox", name);
    EXPECT_FALSE(GetWindowLongA(List(k), GWL_STYLE) & XLS_EDITOR);
    RECT r;
    GetWindowRect(List(k), &r);
    // Passing two points converts both corners of the rectangle from screen to view coordinates.
    MapWindowPoints(nullptr, shell, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(expected[k].left, r.left);
    EXPECT_EQ(expected[k].top, r.top);
    EXPECT_EQ(expected[k].right, r.right);
    EXPECT_EQ(expected[k].bottom, r.bottom);
  }
  EXPECT_EQ(nullptr, List(kWeekListCount));
}

struct WeekCase {
  const char* what;
  int32_t day;
  int32_t monday;
  int currentList;
};

TEST_F(WeekMode, ShowsTheWeekOfTheDayWithCaptionsAndTheFocusTarget) {
  // In the first case Sunday 21 June lies six days after Monday 15 June, hence list 6. In the
  // last, 1 January 1993 is 28 December plus 4, a Friday in list 4, so the week takes days from
  // both years.
  const WeekCase cases[] = {
      {"a Sunday belongs to the Monday before it", Day(21, 6, 1992), Day(15, 6, 1992), 6},
      {"a Monday starts its week", Day(15, 6, 1992), Day(15, 6, 1992), 0},
      {"a week across the year's end", Day(1, 1, 1993), Day(28, 12, 1992), 4},
  };
  BuildInWeek(Day(17, 6, 1992));
  for (const WeekCase& c : cases) {
    SCOPED_TRACE(c.what);
    SelectMode(mainWindow, c.day, MODE_WEEK, SMK_NEWDAY);
    for (int k = 0; k < kWeekListCount; ++k) {
      EXPECT_EQ(c.monday + k, ListDay(k)) << k;
      EXPECT_EQ(DateText(c.monday + k), Caption(k)) << k;
    }
    // The target is the inner list box, because that is the window that handles the keys.
    EXPECT_EQ(Inner(c.currentList), BookShellFocusTarget(shell));
  }
}

TEST_F(WeekMode, ListsShowTheirDaysEvents) {
  const int32_t wednesday = Day(17, 6, 1992);
  // The later event is added first, and the expected lines still come in order of time. The part
  // of the text after the tab does not appear; the tab in a line separates the time from the text.
  AddOneTime(wednesday, 14, 5, 3, "Review\twith notes");
  AddOneTime(wednesday, 8, 0, 0, "Breakfast");
  // Starts on Friday 19 June, so lists 4 and 6 show it while Thursday's list 3 stays empty.
  AddEveryDay(Day(19, 6, 1992), 7, 0, "Walk");
  BuildInWeek(wednesday);
  struct ListCase {
    int k;
    std::vector<std::string> lines;
  };
  const ListCase cases[] = {
      {1, {}},
      {2, {TimeText(8, 0) + "\tBreakfast", TimeText(14, 5) + "\tReview"}},
      {3, {}},
      {4, {TimeText(7, 0) + "\tWalk"}},
      {6, {TimeText(7, 0) + "\tWalk"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.k);
    HWND inner = Inner(c.k);
    ASSERT_EQ(static_cast<LRESULT>(c.lines.size()), SendMessageA(inner, LB_GETCOUNT, 0, 0));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      char text[512] = {};
      SendMessageA(inner, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      EXPECT_EQ(c.lines[i], text);
    }
  }
  // A change of events refills the lists in place.
  AddOneTime(Day(18, 6, 1992), 9, 0, 0, "Thursday");
  // The daily event starts on Friday, so Thursday's single line can only be the one just added.
  SelectMode(mainWindow, wednesday, MODE_WEEK, SMK_EVENTS);
  EXPECT_EQ(1, SendMessageA(Inner(3), LB_GETCOUNT, 0, 0));
}

TEST_F(WeekMode, ClickingADayMovesTheCurrentDayAndItsFrame) {
  const int32_t wednesday = Day(17, 6, 1992);
  BuildInWeek(wednesday);
  ShowOnTop();
  // The current day's frame is in the selection colour, unlike the lists' own borders.
  const COLORREF frame = ScreenColor(COLOR_HIGHLIGHT);
  const COLORREF window = ScreenColor(COLOR_WINDOW);
  // If the colours were the same, the pixel checks below could not tell the current day's frame
  // from a list's plain edge.
  ASSERT_NE(frame, window);
  ASSERT_NE(frame, ScreenColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(frame, FramePixel(2));
  EXPECT_EQ(window, FramePixel(4));

  SendMessageA(List(4), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_EQ(Inner(4), GetFocus());
  EXPECT_EQ(Day(19, 6, 1992), ::shell.currentDay);
  EXPECT_EQ(Inner(4), BookShellFocusTarget(shell));
  // Lets pending paints reach the screen before the pixels are read; otherwise the frame might
  // still be seen on Wednesday.
  UpdateWindow(mainWindow);
  PumpPending();
  EXPECT_EQ(window, FramePixel(2));
  EXPECT_EQ(frame, FramePixel(4));
  for (int k : {0, 1, 3, 5, 6}) EXPECT_EQ(window, FramePixel(k)) << k;
}

TEST_F(WeekMode, ArrowsMoveByOneWeekKeepingTheWeekday) {
  BuildInWeek(Day(31, 1, 1992));
  ShowOnTop();
  SetFocus(Inner(4));
  // StepDate changes the program's current day through the pointer. Friday 31 January becomes
  // Friday 7 February, so the lists run from Monday 3 February and the focus stays in list 4.
  EXPECT_EQ(1, StepDate(mainWindow, MODE_WEEK, &::shell.currentDay, STEP_NEXT));
  EXPECT_EQ(Day(7, 2, 1992), ::shell.currentDay);
  for (int k = 0; k < kWeekListCount; ++k) EXPECT_EQ(Day(3 + k, 2, 1992), ListDay(k)) << k;
  EXPECT_EQ(Inner(4), BookShellFocusTarget(shell));
  EXPECT_EQ(Inner(4), GetFocus());
}

TEST_F(WeekMode, ANewDayOnAnotherWeekdayTakesTheFocusToItsList) {
  BuildInWeek(Day(31, 1, 1992));
  ShowOnTop();
  SetFocus(Inner(4));
  // 5 February 1992 is a Wednesday, so both the target and the focus move from list 4 to list 2.
  SelectMode(mainWindow, Day(5, 2, 1992), MODE_WEEK, SMK_NEWDAY);
  EXPECT_EQ(Inner(2), BookShellFocusTarget(shell));
  EXPECT_EQ(Inner(2), GetFocus());
  EXPECT_EQ(Day(5, 2, 1992), ::shell.currentDay);
  // Other kinds refill without moving the focus.
  SetFocus(Inner(6));
  // The day passed belongs to list 2, so the focus still being in list 6 shows that SMK_EVENTS
  // does not move it.
  SelectMode(mainWindow, Day(5, 2, 1992), MODE_WEEK, SMK_EVENTS);
  EXPECT_EQ(Inner(6), GetFocus());
}

TEST_F(WeekMode, OpeningRequestsReachTheEditorThroughTheShell) {
  const int32_t thursday = Day(18, 6, 1992);
  AddOneTime(thursday, 9, 0, 0, "Only");
  BuildInWeek(thursday);
  ShowOnTop();
  SendMessageA(Inner(3), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(Inner(5), WM_CHAR, '\r', 0);
  SendMessageA(List(1), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 3));
  // Thursday's only event is requested as 0, and Return in Saturday's empty list as -1.
  const std::vector<OpenRequest> expected = {{0, thursday}, {-1, Day(20, 6, 1992)}, {-1, Day(20, 6, 1992)}};
  EXPECT_EQ(expected, openRequests);
}

// The first and the last week of the calendar reach past its ends.
TEST_F(WeekMode, TheCalendarsFirstAndLastWeeks) {
  // Repeats from the first day on, so one line is expected at both ends of the calendar.
  AddEveryDay(FIRST_DAY_NUMBER, 8, 0, "Daily");
  BuildInWeek(FIRST_DAY_NUMBER);
  // With the first day on a Saturday, lists 0 to 4 stand for days before the calendar begins.
  EXPECT_EQ(FIRST_DAY_NUMBER, ListDay(5)) << "1 January 1600 is a Saturday";
  EXPECT_EQ(Inner(5), BookShellFocusTarget(shell));
  EXPECT_EQ(1, SendMessageA(Inner(5), LB_GETCOUNT, 0, 0));
  EXPECT_EQ(DateText(FIRST_DAY_NUMBER), Caption(5));
  SelectMode(mainWindow, LAST_DAY_NUMBER, MODE_WEEK, SMK_NEWDAY);
  EXPECT_EQ(LAST_DAY_NUMBER, ListDay(4)) << "31 December 9999 is a Friday";
  EXPECT_EQ(Inner(4), BookShellFocusTarget(shell));
  EXPECT_EQ(1, SendMessageA(Inner(4), LB_GETCOUNT, 0, 0));
  EXPECT_EQ(DateText(LAST_DAY_NUMBER), Caption(4));
}

// Days before day 0 and after 31 December 9999 show nothing and can never become the
// current day: not by a click, the focus, Ctrl+Tab, Return or a double click.
TEST_F(WeekMode, DaysBeyondTheCalendarsEndsAreEmptyAndCannotBeChosen) {
  // An event every day of the calendar would show in any list that asked the store.
  AddEveryDay(FIRST_DAY_NUMBER, 8, 0, "Daily");
  struct EndCase {
    const char* what;
    int32_t day;
    std::vector<int> outside;  // lists whose days lie beyond the calendar
    int inside;                // the list of the day shown
  };
  const EndCase cases[] = {
      {"first week", FIRST_DAY_NUMBER, {0, 1, 2, 3, 4}, 5},
      {"last week", LAST_DAY_NUMBER, {5, 6}, 4},
  };
  BuildInWeek(Day(17, 6, 1992));
  ShowOnTop();
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    SelectMode(mainWindow, c.day, MODE_WEEK, SMK_NEWDAY);
    // Gives the checks a known start: the focus and the current day are both on the list inside
    // the calendar.
    SetFocus(Inner(c.inside));
    ASSERT_EQ(c.day, ::shell.currentDay);
    openRequests.clear();
    for (int k : c.outside) {
      SCOPED_TRACE(k);
      EXPECT_EQ("", Caption(k));
      EXPECT_EQ(0, SendMessageA(Inner(k), LB_GETCOUNT, 0, 0));
      EXPECT_FALSE(IsWindowEnabled(List(k)));
      EXPECT_FALSE(IsWindowEnabled(Inner(k)));
      // SendMessageA reaches a disabled window, unlike real mouse input, so this also tests that
      // the list itself refuses the click.
      SendMessageA(List(k), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
      EXPECT_EQ(Inner(c.inside), GetFocus());
      SetFocus(Inner(k));
      SendMessageA(Inner(k), WM_CHAR, '\r', 0);
      SendMessageA(List(k), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 3));
      EXPECT_EQ(c.day, ::shell.currentDay);
      EXPECT_EQ(Inner(c.inside), BookShellFocusTarget(shell));
      // Puts the focus back so that the next list is tested from the same state, whatever the
      // attempts above did to it.
      SetFocus(Inner(c.inside));
    }
    EXPECT_TRUE(openRequests.empty());
    EXPECT_TRUE(IsWindowEnabled(List(c.inside)));
    EXPECT_EQ(1, SendMessageA(Inner(c.inside), LB_GETCOUNT, 0, 0));
  }

  // Ctrl+Tab in the first week walks between Saturday and Sunday only.
  SelectMode(mainWindow, FIRST_DAY_NUMBER, MODE_WEEK, SMK_NEWDAY);
  SetFocus(Inner(5));
  // Two steps make a full round: Saturday to Sunday, then back to Saturday, passing over the five
  // disabled lists. The current day follows the focus both times.
  SendMessageA(shell, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Inner(6), GetFocus());
  EXPECT_EQ(FIRST_DAY_NUMBER + 1, ::shell.currentDay);
  SendMessageA(shell, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Inner(5), GetFocus());
  EXPECT_EQ(FIRST_DAY_NUMBER, ::shell.currentDay);

  // The next week brings every list back.
  SelectMode(mainWindow, FIRST_DAY_NUMBER + 7, MODE_WEEK, SMK_NEWDAY);
  for (int k = 0; k < kWeekListCount; ++k) {
    EXPECT_TRUE(IsWindowEnabled(List(k))) << k;
    // The first day is a Saturday, so the following Monday is two days later and list k shows
    // FIRST_DAY_NUMBER + 2 + k.
    EXPECT_EQ(DateText(FIRST_DAY_NUMBER + 2 + k), Caption(k)) << k;
    EXPECT_EQ(1, SendMessageA(Inner(k), LB_GETCOUNT, 0, 0)) << k;
  }
}

TEST_F(WeekMode, HidingAndDestroying) {
  BuildInWeek(Day(17, 6, 1992));
  EXPECT_TRUE(GetWindowLongA(shell, GWL_STYLE) & WS_VISIBLE);
  SelectMode(mainWindow, ::shell.currentDay, MODE_MONTH, SMK_SWITCH);
  EXPECT_FALSE(GetWindowLongA(shell, GWL_STYLE) & WS_VISIBLE);
  // Colours and options leave the lists as they are.
  const int32_t before = ListDay(0);
  // 1 July lies in a later week than the 17 June shown, so a refill would change the day of list
  // 0.
  SelectMode(mainWindow, Day(1, 7, 1992), MODE_WEEK, SMK_COLORS);
  SelectMode(mainWindow, Day(1, 7, 1992), MODE_WEEK, SMK_OPTIONS);
  EXPECT_EQ(before, ListDay(0));
  DestroyBook();
  // Records that the book is already gone, since the test destroyed it itself to check that the
  // view's window went with it.
  built = false;
  EXPECT_EQ(nullptr, GetDlgItem(mainWindow, kWeekViewId));
}

}  // namespace
