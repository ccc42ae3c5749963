/*
 * Sends window messages and mode changes to the real Year view and checks the outcome in the
 * shared shell state, in the marks that YearViewSelection reports, and in pixels. The fixture sets
 * the day and mode in shell, builds the book and looks up the view; input then goes straight to
 * that window with SendMessageA, so results can be checked on the next line. Expected places are
 * computed from YearViewLayout and the rectangle helpers. Pixels come from a ViewPicture or from
 * the screen, and screen reads need ShowBook first. Boxes count months from 0 while Day counts
 * them from 1, so June is box 5 and Day(15, 6, 1992).
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "book/book_fixture.h"
#include "calendar/day_number.h"
#include "base/shell_state.h"
#include "views/year_layout.h"
#include "views/year_mode.h"
#include "views/view_picture.h"
#include "shell/program_parts.h"

namespace {

// A view's control id is a base plus its mode number, which lets GetDlgItem find the view among
// the main window's children.
constexpr int kYearViewId = VIEW_ID_BASE + MODE_YEAR;

// The real Year view in a book whose other views only record what they are asked.
class YearMode : public BookWindowTest {
 public:
  // The day and mode must be in shell before Build, because a view is made when first needed:
  // starting in MODE_YEAR makes the Year view exist at once. The method returns void because
  // ASSERT_NE can be used only in such functions.
  void BuildInYear(int32_t day) {
    UseRecordingViews();
    RegisterYearModeView();
    shell.currentDay = day;
    shell.currentMode = MODE_YEAR;
    Build();
    view = GetDlgItem(mainWindow, kYearViewId);
    ASSERT_NE(nullptr, view);
  }
  // The centre of month box i, or of the gap to its left.
  POINT BoxCentre(int month) const {
    // The right and bottom edges lie outside the box, so the midpoint falls well inside it.
    const YearRect r = MonthBoxRect(YearViewLayout(), month);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The coordinates are relative to the view's client area and travel as two 16-bit halves of
  // lParam. keys tells the view which buttons are down, so a move without the button has to pass
  // 0.
  void Mouse(UINT message, POINT p, WPARAM keys = MK_LBUTTON) {
    SendMessageA(view, message, keys, MAKELPARAM(p.x, p.y));
  }
  // The release passes 0 because the left button is no longer down when WM_LBUTTONUP arrives.
  void Click(POINT p) {
    Mouse(WM_LBUTTONDOWN, p);
    Mouse(WM_LBUTTONUP, p, 0);
  }
  // On top, so that the screen pixels read back are the view's own.
  void ShowBook() {
    ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
    SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(mainWindow);
  }
  HWND view = nullptr;
};

TEST_F(YearMode, CreatedHiddenOverTheClientAreaAndShownBySwitching) {
  // BuildInYear would create the view at once, so this test builds the book in Day mode to see the
  // view made later.
  UseRecordingViews();
  RegisterYearModeView();
  shell.currentMode = MODE_DAY;
  Build();
  // Made when first needed, hidden.
  EXPECT_EQ(nullptr, GetDlgItem(mainWindow, kYearViewId));
  ASSERT_EQ(1, BuildModeView(mainWindow, MODE_YEAR));
  view = GetDlgItem(mainWindow, kYearViewId);
  ASSERT_NE(nullptr, view);
  EXPECT_EQ("yearmode", WindowClassName(view));
  // Without CS_DBLCLKS Windows sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK, and a
  // double click could not open Month mode.
  EXPECT_EQ(CS_DBLCLKS, GetClassLongA(view, GCL_STYLE));
  // The whole style is compared, so this also proves that WS_VISIBLE and any border are absent.
  EXPECT_EQ(static_cast<LONG>(WS_CHILD), GetWindowLongA(view, GWL_STYLE));

  const YearLayout& l = YearViewLayout();
  const RECT r = RectInMainWindow(mainWindow, view);
  EXPECT_EQ(l.left, r.left);
  EXPECT_EQ(l.top, r.top);
  EXPECT_EQ(l.width, r.right - r.left);
  EXPECT_EQ(l.height, r.bottom - r.top);
  // The view spreads over the book margins but stays above the buttons.
  const BookGeometry& g = bookGeometry;
  EXPECT_LT(r.left, g.bookMarginX + l.hGap);
  EXPECT_LE(r.right, 2 * g.bookMarginX + g.bookWidth);
  EXPECT_LE(r.bottom, 2 * g.bookMarginY + g.bookHeight);
  EXPECT_GT(r.right, g.bookMarginX + g.bookWidth - l.hGap);

  SelectMode(mainWindow, Day(31, 5, 1992), MODE_YEAR, SMK_SWITCH);
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(Day(31, 5, 1992), shell.currentDay);
  const YearSelection s = YearViewSelection();
  // Box 4 is May. Counting the 31st as day 30 from 0, 5 + 30 = 35 cells, which is 5 full rows of 7
  // and column 0.
  EXPECT_EQ(MonthBoxRect(l, 4), s.box);
  // May 1992 starts on a Friday (column 5): the 31st is in row 5, column 0.
  EXPECT_EQ(DayNumberRect(l, s.box, 5, 30), s.day);
  SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_SWITCH);
  EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);

  // DestroyBook is called here by hand so that its effects can be checked: the view is gone and
  // its window class is no longer registered. built is cleared to record that the book has already
  // been taken down.
  DestroyBook();
  built = false;
  WNDCLASSA info;
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "yearmode", &info));
  EXPECT_EQ(nullptr, GetDlgItem(mainWindow, kYearViewId));
}

TEST_F(YearMode, ClicksAndDragsPickTheMonthAndKeepTheDay) {
  BuildInYear(Day(31, 5, 1992));
  // June has no 31st, so the day is cut to the 30th. The shortened day is the one kept: the drag
  // to December gives the 30th, although December has 31 days.
  Mouse(WM_LBUTTONDOWN, BoxCentre(5));
  EXPECT_EQ(Day(30, 6, 1992), shell.currentDay) << "31 May clicked into June is the 30th";
  // With the mouse captured, the view goes on receiving moves and the release even when the
  // pointer leaves it.
  EXPECT_EQ(view, GetCapture());
  EXPECT_EQ(MonthBoxRect(YearViewLayout(), 5), YearViewSelection().box);
  Mouse(WM_MOUSEMOVE, BoxCentre(11));
  EXPECT_EQ(Day(30, 12, 1992), shell.currentDay) << "dragging moves the selection";
  Mouse(WM_LBUTTONUP, BoxCentre(11), 0);
  EXPECT_EQ(nullptr, GetCapture());
  Mouse(WM_MOUSEMOVE, BoxCentre(0), 0);
  EXPECT_EQ(Day(30, 12, 1992), shell.currentDay) << "moving without the button selects nothing";

  const YearLayout& l = YearViewLayout();
  const YearRect february = MonthBoxRect(l, 1);
  struct Case {
    const char* what;
    POINT p;
    int32_t expected;
  };
  // The cases share one running state, so their order matters. The day starts at 30 December,
  // February cuts it to the 29th because 1992 is a leap year, and March and January then keep 29.
  // A click outside the boxes must leave the result of the case before it. The two corner cases
  // fix the edges: left and top belong to the box, while right and bottom are one pixel past it.
  const Case cases[] = {
      {"the gap between boxes", {february.left - 2, february.top + 10}, Day(30, 12, 1992)},
      {"February's top left corner", {february.left, february.top}, Day(29, 2, 1992)},
      {"March's bottom right corner", {MonthBoxRect(l, 2).right - 1, MonthBoxRect(l, 2).bottom - 1},
       Day(29, 3, 1992)},
      {"below the last row", {10, l.height - 1}, Day(29, 3, 1992)},
      {"January", BoxCentre(0), Day(29, 1, 1992)},
  };
  for (const Case& c : cases) {
    Click(c.p);
    EXPECT_EQ(c.expected, shell.currentDay) << c.what;
  }
}

TEST_F(YearMode, ArrowKeysMoveAcrossMonthsButNeverTheYear) {
  BuildInYear(Day(15, 6, 1992));
  // The twelve boxes form rows of four, so up and down move by 4 and left and right by 1, wrapping
  // within 0 to 11. Up from March is 2 - 4 + 12 = 10, November; down from October is 9 + 4 - 12 =
  // 1, February. The day is then cut to the length of the new month. Wrapping inside the year also
  // keeps the first and last years of the table in range: December 9999 goes to January 9999, not
  // to the year 10000.
  const ViewKeyCase cases[] = {
      {"left from January", Day(15, 1, 1992), VK_LEFT, Day(15, 12, 1992)},
      {"right from December", Day(15, 12, 1992), VK_RIGHT, Day(15, 1, 1992)},
      {"right to a shorter month", Day(31, 1, 1992), VK_RIGHT, Day(29, 2, 1992)},
      {"left to a shorter month", Day(31, 3, 1993), VK_LEFT, Day(28, 2, 1993)},
      {"right across a row end", Day(10, 4, 1992), VK_RIGHT, Day(10, 5, 1992)},
      {"up from the first row", Day(31, 3, 1992), VK_UP, Day(30, 11, 1992)},
      {"up", Day(31, 8, 1992), VK_UP, Day(30, 4, 1992)},
      {"down", Day(15, 5, 1992), VK_DOWN, Day(15, 9, 1992)},
      {"down from the last row", Day(31, 10, 1992), VK_DOWN, Day(29, 2, 1992)},
      {"right from December 9999", Day(31, 12, 9999), VK_RIGHT, Day(31, 1, 9999)},
      {"left from January 1600", Day(1, 1, 1600), VK_LEFT, Day(1, 12, 1600)},
      {"Home does nothing", Day(15, 6, 1992), VK_HOME, Day(15, 6, 1992)},
      {"End does nothing", Day(15, 6, 1992), VK_END, Day(15, 6, 1992)},
  };
  for (const ViewKeyCase& c : cases) {
    ExpectViewKey(mainWindow, view, MODE_YEAR, c);
    SCOPED_TRACE(c.what);
    // date.month counts from 0, so it serves directly as the box number.
    CalendarDate date{};
    DayNumberToDate(c.expected, &date);
    EXPECT_EQ(MonthBoxRect(YearViewLayout(), date.month), YearViewSelection().box);
  }
  // Arrow keys, Home and End are handled in the view, and none of them is passed on to the main
  // window.
  EXPECT_TRUE(mainMessages.empty());
}

TEST_F(YearMode, ReturnTabAndDoubleClickAskTheMainWindow) {
  BuildInYear(Day(15, 6, 1992));
  SendMessageA(view, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(view, WM_KEYDOWN, VK_TAB, 0);
  // Down, up, double click, up is the order in which Windows reports a real double click. The
  // first press has already moved the selection to March, and the double click then asks for Month
  // mode.
  Mouse(WM_LBUTTONDOWN, BoxCentre(2));
  Mouse(WM_LBUTTONUP, BoxCentre(2), 0);
  Mouse(WM_LBUTTONDBLCLK, BoxCentre(2));
  // The double click captures the mouse like a single press, so the release after it has to let go
  // again.
  EXPECT_EQ(view, GetCapture());
  Mouse(WM_LBUTTONUP, BoxCentre(2), 0);
  // The order of the messages is checked too: Return gives the command, Tab is passed on as a
  // character, and the double click gives the same command as Return.
  const std::vector<MainMessage> expected = {
      {WM_COMMAND, YEAR_MONTH_MODE_COMMAND, 0}, {WM_CHAR, '\t', 0}, {WM_COMMAND, YEAR_MONTH_MODE_COMMAND, 0}};
  EXPECT_EQ(expected, mainMessages);
  EXPECT_EQ(Day(15, 3, 1992), shell.currentDay) << "the double click's month is the one Month mode opens";
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(YearMode, NewDayRepaintsOnlyForAnotherYear) {
  BuildInYear(Day(15, 6, 1992));
  // A hidden window gathers no update region, so the book must be visible. ShowBook also finishes
  // the first paint, so a region found later comes from SelectMode.
  ShowBook();
  RECT update{};
  SelectMode(mainWindow, Day(20, 9, 1992), MODE_YEAR, SMK_NEWDAY);
  EXPECT_FALSE(GetUpdateRect(view, &update, FALSE)) << "the same year only moves the marks";
  EXPECT_EQ(MonthBoxRect(YearViewLayout(), 8), YearViewSelection().box);
  EXPECT_EQ(Day(20, 9, 1992), shell.currentDay);

  SelectMode(mainWindow, Day(20, 9, 1993), MODE_YEAR, SMK_NEWDAY);
  ASSERT_TRUE(GetUpdateRect(view, &update, FALSE));
  RECT client;
  GetClientRect(view, &client);
  EXPECT_TRUE(EqualRect(&client, &update)) << "another year repaints the whole view";
  // Paints the view, which empties the update region again.
  UpdateWindow(view);
}

// Flips the red, green and blue bits and leaves the top byte alone: 0x00C0C0C0 becomes 0x003F3F3F.
// Inverting twice gives the first colour back, which the current day inside the selected box
// relies on.
COLORREF Inverted(COLORREF c) { return c ^ 0x00FFFFFF; }

TEST_F(YearMode, PaintsTwelveMonthsFromThePreparedBitmaps) {
  BuildInYear(Day(15, 6, 1992));
  ViewPicture picture(view);
  ASSERT_TRUE(picture.valid());
  const YearLayout& l = YearViewLayout();
  const COLORREF window = ScreenColor(COLOR_WINDOW), frame = ScreenColor(COLOR_WINDOWFRAME);
  const COLORREF workspace = ScreenColor(COLOR_APPWORKSPACE);
  ASSERT_NE(window, Inverted(window));

  // Cell (row, column) of month i: the pixels of one day number.
  auto cellInk = [&](int month, int row, int column, COLORREF background) {
    const int x = MonthBoxLeft(l, month) + l.t + l.colShift + column * l.colW;
    const int y = MonthBoxTop(l, month) + l.t + l.labelH + l.hdrH + row * l.rowH;
    return picture.CountOther(x, y, x + l.colW, y + l.rowH, background);
  };
  struct Cell {
    const char* what;
    int month, row, column;
    bool ink;
  };
  // A day's cell is the column of the 1st plus the day counted from 0. January starts in column 3,
  // so its 31st is cell 33: row 4, column 5. August starts in column 6, so its 31st is cell 36:
  // row 5, column 1. June is left out because its box is inverted and the plain window colour
  // would not be its background.
  const Cell cells[] = {
      {"January 1992 starts on a Wednesday", 0, 0, 2, false},
      {"its 1st", 0, 0, 3, true},
      {"its 31st", 0, 4, 5, true},
      {"after its 31st", 0, 4, 6, false},
      {"March 1992 starts in the first column", 2, 0, 0, true},
      {"its sixth row is empty", 2, 5, 0, false},
      {"August 1992 (1st on a Saturday) reaches the sixth row", 7, 5, 1, true},
      {"and no further", 7, 5, 2, false},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(c.ink, cellInk(c.month, c.row, c.column, window) > 0) << c.what;
  }

  struct Pixel {
    const char* what;
    int x, y;
    COLORREF expected;
  };
  const int juneLeft = MonthBoxLeft(l, 5), juneTop = MonthBoxTop(l, 5);
  // The inversion begins inside the frame: the outermost pixel of June keeps the frame colour,
  // while the pixel at offset t is already inverted.
  const Pixel pixels[] = {
      {"the gap left of February", MonthBoxLeft(l, 1) - 1, 5, workspace},
      {"the gap below January", 5, l.boxH + 1, workspace},
      {"January's outer frame", 0, l.boxH / 2, frame},
      {"January's inside", l.t, l.t + l.innerH - 1, window},
      {"the line above the weekday header", l.t + l.innerW / 2, l.t + l.labelH, frame},
      {"June's inside, inverted", juneLeft + l.t, juneTop + l.t + l.innerH - 1, Inverted(window)},
      {"June's frame keeps its outer half", juneLeft, juneTop + l.boxH / 2, frame},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(p.expected, picture.at(p.x, p.y)) << p.what;

  // The current day is inverted back inside the inverted box, so it reads normally.
  const YearRect day = YearViewSelection().day;
  EXPECT_EQ(window, picture.at(day.left, day.top));
  EXPECT_GT(picture.CountOther(day.left, day.top, day.right, day.bottom, window), 0) << "the 15th shows";

  // The month name and the year share the label row; the year sits at the right.
  for (int month : {4, 8}) {
    const int x = MonthBoxLeft(l, month) + l.t, y = MonthBoxTop(l, month) + l.t;
    EXPECT_GT(picture.CountOther(x, y, x + l.innerW / 4, y + l.labelH, window), 0) << "name of " << month;
    EXPECT_GT(picture.CountOther(x + 3 * l.innerW / 4, y, x + l.innerW, y + l.labelH, window), 0)
        << "year of " << month;
    // The strip leaves out cyB pixels at the top and bottom, so that the header's border lines do
    // not count as ink.
    EXPECT_GT(picture.CountOther(x, y + l.labelH + l.cyB, x + l.innerW, y + l.labelH + l.hdrH - l.cyB, window), 0)
        << "weekday initials of " << month;
  }
}

TEST_F(YearMode, YearRowIsRedrawnForANewYear) {
  BuildInYear(Day(15, 6, 1992));
  const YearLayout& l = YearViewLayout();
  // The label row of May: "May" at the left, the year at the right.
  auto yearArea = [&](const ViewPicture& picture) {
    std::vector<COLORREF> area;
    const int x = MonthBoxLeft(l, 4) + l.t, y = MonthBoxTop(l, 4) + l.t;
    for (int yy = y; yy < y + l.labelH; ++yy) {
      for (int xx = x + l.innerW / 2; xx < x + l.innerW; ++xx) area.push_back(picture.at(xx, yy));
    }
    return area;
  };
  const std::vector<COLORREF> year1992 = yearArea(ViewPicture(view));
  SelectMode(mainWindow, Day(15, 6, 1997), MODE_YEAR, SMK_NEWDAY);
  const std::vector<COLORREF> year1997 = yearArea(ViewPicture(view));
  EXPECT_NE(year1992, year1997);
  SelectMode(mainWindow, Day(15, 6, 1992), MODE_YEAR, SMK_NEWDAY);
  // Coming back to 1992 must give exactly the first pixels, so anything left over from drawing
  // 1997 would show up here.
  EXPECT_EQ(year1992, yearArea(ViewPicture(view)));
  // A change of system colours redraws the prepared bitmaps; the picture stays the same.
  SelectMode(mainWindow, shell.currentDay, MODE_YEAR, SMK_COLORS);
  EXPECT_EQ(year1992, yearArea(ViewPicture(view)));
}

TEST_F(YearMode, KeysMoveTheMarksOnTheScreen) {
  BuildInYear(Day(15, 6, 1992));
  ShowBook();
  const YearLayout& l = YearViewLayout();
  const COLORREF window = ScreenColor(COLOR_WINDOW);
  auto insidePixel = [&](HDC dc, int month) {
    return GetPixel(dc, MonthBoxLeft(l, month) + l.t, MonthBoxTop(l, month) + l.t + l.innerH - 1);
  };
  HDC dc = GetDC(view);
  EXPECT_EQ(Inverted(window), insidePixel(dc, 5));
  // Down from June (box 5) leads to October (box 9). The marks are drawn during the message, so
  // the screen can be read straight after it.
  SendMessageA(view, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(window, insidePixel(dc, 5)) << "the old box is back to normal";
  EXPECT_EQ(Inverted(window), insidePixel(dc, 9));
  const YearRect oldDay = YearViewSelection().day;
  EXPECT_EQ(window, GetPixel(dc, oldDay.left, oldDay.top));
  // Within one month the box stays and the day mark moves: the 15th takes the inverted colour of
  // its box, and the 16th turns back to normal.
  SelectMode(mainWindow, Day(16, 10, 1992), MODE_YEAR, SMK_NEWDAY);
  EXPECT_EQ(Inverted(window), GetPixel(dc, oldDay.left, oldDay.top)) << "the 15th is part of the box again";
  const YearRect newDay = YearViewSelection().day;
  EXPECT_EQ(window, GetPixel(dc, newDay.left, newDay.top));
  ReleaseDC(view, dc);

  // After the marks moved, the screen shows what a full paint draws.
  ViewPicture picture(view);
  HDC screen = GetDC(view);
  int differences = 0;
  for (int month = 0; month < kYearMonths; ++month) {
    const YearRect box = MonthBoxRect(l, month);
    // Every third pixel in both directions is compared, about a ninth of each box, because
    // GetPixel is called for each one.
    for (int y = box.top; y < box.bottom; y += 3) {
      for (int x = box.left; x < box.right; x += 3) differences += GetPixel(screen, x, y) != picture.at(x, y);
    }
  }
  ReleaseDC(view, screen);
  EXPECT_EQ(0, differences);
}

TEST_F(YearMode, FocusMarksTheSelectedBox) {
  BuildInYear(Day(15, 6, 1992));
  ShowBook();
  SetForegroundWindow(mainWindow);
  SetActiveWindow(mainWindow);
  // Starts with the focus outside the view, so that the first row read is free of the focus mark.
  SetFocus(mainWindow);
  const YearRect box = YearViewSelection().box;
  // box is read once, before the keys, so this keeps reading June's top edge even while May is
  // selected.
  auto topEdge = [&] {
    std::vector<COLORREF> row;
    HDC dc = GetDC(view);
    for (int x = box.left; x < box.right; ++x) row.push_back(GetPixel(dc, x, box.top));
    ReleaseDC(view, dc);
    return row;
  };
  const std::vector<COLORREF> unfocused = topEdge();
  SetFocus(view);
  ASSERT_EQ(view, GetFocus());
  const std::vector<COLORREF> focused = topEdge();
  EXPECT_NE(unfocused, focused);
  {
    // A paint with the focus draws the same mark.
    ViewPicture picture(view);
    std::vector<COLORREF> painted;
    for (int x = box.left; x < box.right; ++x) painted.push_back(picture.at(x, box.top));
    EXPECT_EQ(focused, painted);
  }
  // The mark moves with the box: the screen shows what a paint with the focus draws.
  SendMessageA(view, WM_KEYDOWN, VK_LEFT, 0);
  {
    ViewPicture picture(view);
    HDC dc = GetDC(view);
    int differences = 0;
    // May has gained the mark and June has lost it. All their pixels are compared, since a thin
    // focus line could fall between sampled ones.
    for (int month : {4, 5}) {
      const YearRect r = MonthBoxRect(YearViewLayout(), month);
      for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) differences += GetPixel(dc, x, y) != picture.at(x, y);
      }
    }
    ReleaseDC(view, dc);
    EXPECT_EQ(0, differences);
  }
  SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0);
  // Back in June the row must match the first focused one exactly, and losing the focus must
  // remove the mark without a trace.
  EXPECT_EQ(focused, topEdge());
  SetFocus(mainWindow);
  EXPECT_EQ(unfocused, topEdge());
}

}  // namespace
