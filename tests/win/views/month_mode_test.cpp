/*
 * Tests the Month view by sending it keys and mouse messages and by reading its painted pixels.
 * Most of the tests work on June 1992, whose place in the grid the cell helpers have built in. The
 * fixture replaces the view's event source with a plain list and counts alarm rescans through a
 * hook, and one test goes back to the real event store. A change shows in the pixels only after
 * the view is told of it and UpdateWindow has painted it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "book/book_fixture.h"
#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "base/shell_state.h"
#include "views/month_layout.h"
#include "views/month_mode.h"

namespace {

constexpr int kMonthViewId = VIEW_ID_BASE + MODE_MONTH;

// June 1992: the 1st is a Monday, so it sits in column 1; 30 days.
constexpr int kJuneFirstColumn = 1;
constexpr int kJuneDays = 30;

struct EventTime {
  int32_t day;
  int hour, minute;
};
// Filled by a test before the view asks for a month's events, and emptied in SetUp.
std::vector<EventTime> events;

// Answers for one day at a time and hands the context back untouched, as the view's callback needs
// it.
void TestEventTimes(int32_t day, EachEventTimeFn each, void* context) {
  for (const EventTime& e : events) {
    if (e.day == day) each(e.hour, e.minute, context);
  }
}

int rescans = 0;
void CountRescan() { ++rescans; }

class MonthMode : public BookWindowTest {
 public:
  void SetUp() override {
    BookWindowTest::SetUp();
    savedHooks = bookHooks;
    savedShell = ::shell;
    bookHooks.rescanAlarms = CountRescan;
    rescans = 0;
    events.clear();
    // Set before a book is built, so the view's first fill already reads the test's own list.
    SetMonthEventSource(TestEventTimes);
  }
  void TearDown() override {
    BookWindowTest::TearDown();
    // Null puts the event store back as the source of the ticks.
    SetMonthEventSource(nullptr);
    bookHooks = savedHooks;
    ::shell = savedShell;
  }
  void BuildInMonth(int32_t day) {
    shell.currentDay = day;
    shell.currentMode = MODE_MONTH;
    Build();
    view = GetDlgItem(mainWindow, kMonthViewId);
    ASSERT_NE(nullptr, view);
  }
  // Right for June 1992 only, because the first column is fixed. The index counts from 0, so 9
  // means the 10th.
  POINT CellCentre(int dayIndex) const {
    const CellRect r = SelectionRect(MonthViewLayout(), kJuneFirstColumn, dayIndex);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The left button counts as held unless keys says otherwise; pass 0 for a release.
  void Mouse(UINT message, int dayIndex, WPARAM keys = MK_LBUTTON) {
    const POINT p = CellCentre(dayIndex);
    SendMessageA(view, message, keys, MAKELPARAM(p.x, p.y));
  }
  HWND view = nullptr;
  BookHooks savedHooks;
  ShellState savedShell;  // the shell state before the test
};

TEST_F(MonthMode, CreatedHiddenAtItsPlaceAndShownBySwitching) {
  shell.currentMode = MODE_DAY;
  Build();
  // Made when first needed, hidden.
  EXPECT_EQ(nullptr, GetDlgItem(mainWindow, kMonthViewId));
  ASSERT_EQ(1, BuildModeView(mainWindow, MODE_MONTH));
  view = GetDlgItem(mainWindow, kMonthViewId);
  ASSERT_NE(nullptr, view);
  // Reads the view's own style bit, because IsWindowVisible would also depend on the main window
  // being shown.
  EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ("monthmode", WindowClassName(view));
  const MonthLayout& l = MonthViewLayout();
  const RECT r = RectInMainWindow(mainWindow, view);
  EXPECT_EQ(l.left, r.left);
  EXPECT_EQ(l.top, r.top);
  EXPECT_EQ(l.width, r.right - r.left);
  EXPECT_EQ(l.height, r.bottom - r.top);
  // The sheet lies inside the book area.
  const BookGeometry& g = bookGeometry;
  EXPECT_GE(r.left, g.bookMarginX);
  EXPECT_LE(r.right, g.bookMarginX + g.bookWidth);
  EXPECT_LE(r.bottom, g.bookMarginY + g.bookHeight);

  SelectMode(mainWindow, Day(15, 6, 1992), MODE_MONTH, SMK_SWITCH);
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(Day(15, 6, 1992), shell.currentDay);
  SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_SWITCH);
  EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);

  DestroyBook();
  built = false;
  WNDCLASSA info;
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "monthmode", &info));
}

TEST_F(MonthMode, ArrowKeysMoveWithinTheMonth) {
  BuildInMonth(Day(15, 6, 1992));
  // Up and down keep the weekday when they wrap: from 3 January up goes to the last one in that
  // column, 3 + 28 = 31, and from the 25th down goes to the first, 25 - 21 = 4. Left and right
  // wrap inside the month, and in 1992 February has 29 days.
  const ViewKeyCase cases[] = {
      {"left from the 1st wraps to the last", Day(1, 1, 1992), VK_LEFT, Day(31, 1, 1992)},
      {"right from the last wraps to the 1st", Day(29, 2, 1992), VK_RIGHT, Day(1, 2, 1992)},
      {"right", Day(10, 6, 1992), VK_RIGHT, Day(11, 6, 1992)},
      {"up", Day(10, 6, 1992), VK_UP, Day(3, 6, 1992)},
      {"up from the first week", Day(3, 1, 1992), VK_UP, Day(31, 1, 1992)},
      {"down", Day(10, 6, 1992), VK_DOWN, Day(17, 6, 1992)},
      {"down from the 25th of 31", Day(25, 1, 1992), VK_DOWN, Day(4, 1, 1992)},
      {"another key", Day(10, 6, 1992), VK_HOME, Day(10, 6, 1992)},
  };
  for (const ViewKeyCase& c : cases) ExpectViewKey(mainWindow, view, MODE_MONTH, c);
}

TEST_F(MonthMode, ReturnTabAndDoubleClickAskTheMainWindow) {
  BuildInMonth(Day(15, 6, 1992));
  SendMessageA(view, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(view, WM_KEYDOWN, VK_TAB, 0);
  Mouse(WM_LBUTTONDBLCLK, 7);
  // Ends the double click, so that the view must hold no mouse capture at the check below.
  SendMessageA(view, WM_LBUTTONUP, 0, 0);
  // Return and a double click give the same command, and Tab is passed on as a character.
  const std::vector<MainMessage> expected = {
      {WM_COMMAND, 1, 0}, {WM_CHAR, '\t', 0}, {WM_COMMAND, 1, 0}};
  EXPECT_EQ(expected, mainMessages);
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(MonthMode, ClicksAndDragsSelectDaysEmptyCellsKeepTheSelection) {
  BuildInMonth(Day(15, 6, 1992));
  Mouse(WM_LBUTTONDOWN, 9);
  EXPECT_EQ(Day(10, 6, 1992), shell.currentDay);
  EXPECT_EQ(view, GetCapture());
  // Index 12 is the 13th; the view has the capture from the press, so this counts as a drag.
  Mouse(WM_MOUSEMOVE, 12);
  EXPECT_EQ(Day(13, 6, 1992), shell.currentDay) << "dragging moves the selection";
  Mouse(WM_LBUTTONUP, 12, 0);
  EXPECT_EQ(nullptr, GetCapture());
  Mouse(WM_MOUSEMOVE, 20);
  EXPECT_EQ(Day(13, 6, 1992), shell.currentDay) << "moving without the button selects nothing";

  const MonthLayout& l = MonthViewLayout();
  struct Miss {
    const char* what;
    int x, y;
  };
  // The 1st sits in column 1, which leaves column 0 of the first row empty. The 30th is cell 1 +
  // 29 = 30, in row 4 and column 2, so row 5 is empty as well.
  const Miss misses[] = {
      {"empty cell before the 1st", ColumnLeft(l, 0) + 4, RowTop(l, 0) + 4},
      {"empty cell after the 30th", ColumnLeft(l, 6) + 4, RowTop(l, 5) + 4},
      {"the title", l.width / 2, l.y1 / 2},
  };
  for (const Miss& m : misses) {
    SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m.x, m.y));
    SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(m.x, m.y));
    EXPECT_EQ(Day(13, 6, 1992), shell.currentDay) << m.what;
  }
}

// Pixels of the view as the screen shows them.
class ViewPixels {
 public:
  // Holds the device context for the object's lifetime. The tests keep these objects in short
  // blocks, so it is released before the next change is painted.
  explicit ViewPixels(HWND view) : view_(view), dc_(GetDC(view)) {}
  ~ViewPixels() { ReleaseDC(view_, dc_); }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HWND view_;
  HDC dc_;
};

// A point inside a day's cell away from its number and its ticks.
POINT CellBlank(int dayIndex) {
  const MonthLayout& l = MonthViewLayout();
  // Cells are numbered from the top left corner: the 15th has index 14 and is cell 15, in row 2
  // and column 1.
  const int a = kJuneFirstColumn + dayIndex;
  return {ColumnLeft(l, a % 7) + l.cellW - 2, RowTop(l, a / 7) + l.cellH - 2};
}

// Rows of the frame-coloured pixels in the tick column of a day's cell.
std::vector<int> TickRows(const ViewPixels& pixels, int dayIndex) {
  const MonthLayout& l = MonthViewLayout();
  const int a = kJuneFirstColumn + dayIndex;
  // One pixel into the ticks, so a single column of pixels is enough to meet each of them.
  const int x = l.k1 + l.g + (a % 7) * (l.cellW + l.g) + l.tickStart + 1;
  const COLORREF frame = ScreenColor(COLOR_WINDOWFRAME);
  std::vector<int> rows;
  // Goes from the top down, so the rows come out in rising order and earlier times come first.
  for (int y = RowTop(l, a / 7); y < RowTop(l, a / 7) + l.cellH; ++y) {
    if (pixels.at(x, y) == frame) rows.push_back(y);
  }
  return rows;
}

int TickPixels(const ViewPixels& pixels, int dayIndex) { return static_cast<int>(TickRows(pixels, dayIndex).size()); }

TEST_F(MonthMode, PaintsTheSelectionAndEventTicksAndFollowsChanges) {
  // The event on 6 July must not show in June; it is there for the change of month at the end.
  events = {{Day(6, 6, 1992), 8, 0}, {Day(6, 6, 1992), 13, 0}, {Day(21, 6, 1992), 23, 0},
            {Day(6, 7, 1992), 13, 0}};
  shell.showMonthEvents = 1;
  BuildInMonth(Day(15, 6, 1992));
  ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
  // Paints at once, so the pixels read below are up to date.
  UpdateWindow(mainWindow);
  const COLORREF window = ScreenColor(COLOR_WINDOW);
  {
    ViewPixels pixels(view);
    const POINT selected = CellBlank(14), other = CellBlank(3);
    EXPECT_NE(window, pixels.at(selected.x, selected.y)) << "the current day is inverted";
    EXPECT_EQ(window, pixels.at(other.x, other.y));
    EXPECT_EQ(2, TickPixels(pixels, 5)) << "8:00 and 13:00";
    EXPECT_EQ(1, TickPixels(pixels, 20)) << "23:00 in the last slot";
    EXPECT_EQ(0, TickPixels(pixels, 3));
  }

  SelectMode(mainWindow, Day(20, 6, 1992), MODE_MONTH, SMK_NEWDAY);
  UpdateWindow(mainWindow);
  {
    ViewPixels pixels(view);
    const POINT now = CellBlank(19), before = CellBlank(14);
    EXPECT_NE(window, pixels.at(now.x, now.y)) << "the mark moved to the new day";
    EXPECT_EQ(window, pixels.at(before.x, before.y));
  }

  shell.showMonthEvents = 0;
  // The option is changed in the shell state first; the view notices the difference when it is
  // told that options changed.
  ShowMonthView(mainWindow, shell.currentDay, SMK_OPTIONS);
  EXPECT_EQ(1, rescans) << "a changed option refills Month mode like changed events";
  UpdateWindow(mainWindow);
  {
    ViewPixels pixels(view);
    EXPECT_EQ(0, TickPixels(pixels, 5));
    EXPECT_EQ(0, TickPixels(pixels, 20));
  }
  ShowMonthView(mainWindow, shell.currentDay, SMK_OPTIONS);
  EXPECT_EQ(1, rescans) << "an unchanged option does nothing";

  // Set without telling the view; the new month below is filled with the option on.
  shell.showMonthEvents = 1;
  SelectMode(mainWindow, Day(1, 7, 1992), MODE_MONTH, SMK_NEWDAY);
  UpdateWindow(mainWindow);
  {
    // July 1992: the 1st is a Wednesday (column 3); the 6th has its 13:00 event.
    ViewPixels pixels(view);
    const MonthLayout& l = MonthViewLayout();
    // The 6th has index 5, so it is cell 8, in row 1 and column 1.
    const int a = 3 + 5;
    const int x = l.k1 + l.g + (a % 7) * (l.cellW + l.g) + l.tickStart + 1;
    int ticks = 0;
    for (int y = RowTop(l, a / 7); y < RowTop(l, a / 7) + l.cellH; ++y) {
      ticks += pixels.at(x, y) == ScreenColor(COLOR_WINDOWFRAME);
    }
    EXPECT_EQ(1, ticks) << "a new month gets its own marks";
  }
}

// The ticks come from the event store's day query when no other source is set.
TEST_F(MonthMode, TicksOfTheEventStore) {
  // This fixture makes no event store of its own, so the test makes one and frees it at the end.
  ASSERT_EQ(1, InitEventStore());
  struct Added {
    int32_t day;
    int hour, minute;
    const char* name;
  };
  const Added added[] = {{Day(6, 6, 1992), 9, 30, "Dentist"}, {Day(6, 6, 1992), 16, 0, "Call home"},
                         {Day(21, 6, 1992), 7, 0, "Run"}};
  for (const Added& a : added) {
    // Zeroed anew for each event, so nothing of a longer name stays behind a shorter one.
    uint8_t record[kRecordBufferSize] = {};
    record[REC_HOUR] = static_cast<uint8_t>(a.hour);
    record[REC_MINUTE] = static_cast<uint8_t>(a.minute);
    std::memcpy(record + kRecurringHeadSize, a.name, std::strlen(a.name) + 1);
    ASSERT_GE(AddEvent(a.day, record), 0) << a.name;
  }
  // Takes away the list that SetUp installed, so the view asks the store instead.
  SetMonthEventSource(nullptr);
  shell.showMonthEvents = 1;
  BuildInMonth(Day(15, 6, 1992));
  ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
  UpdateWindow(mainWindow);
  {
    ViewPixels pixels(view);
    const std::vector<int> rows = TickRows(pixels, 5);
    // Must hold before the two rows are compared by index.
    ASSERT_EQ(2u, rows.size());
    const int slots = MonthViewLayout().slots;
    EXPECT_EQ(2 * (SlotOfTime(slots, 16, 0) - SlotOfTime(slots, 9, 30)), rows[1] - rows[0])
        << "ticks two pixels apart per slot, 9:30 above 16:00";
    EXPECT_EQ(1, TickPixels(pixels, 20)) << "7:00 in slot 0";
    EXPECT_EQ(0, TickPixels(pixels, 6));
  }
  // The book goes before the store, because its Month view reads events from there.
  DestroyBook();
  built = false;
  FreeEventStore();
}

}  // namespace
