#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_store.h"
#include "book/book.h"
#include "base/shell_state.h"
#include "views/day_mode.h"
#include "views/day_view_fixture.h"
#include "views/view_picture.h"

namespace {

int SystemFontHeight() { return ScreenFontHeight(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))); }

struct ExpectedLine {
  std::string text;  // without the three leading bytes
  int hour, minute;
};

// Pages refilled in place after the events of their days change, as the program does
// when the Event Editor closes or a file is saved.
class DayModeRefresh : public BookViewsTest {
 public:
  void BuildShown(int32_t day) {
    BuildIn(MODE_DAY, day);
    DayViewWindows windows{};
    ASSERT_NO_FATAL_FAILURE(FindDayViewWindows(mainWindow, &windows));
    left = windows.left;
    right = windows.right;
    leftList = windows.leftList;
    rightList = windows.rightList;
    ShowOnTop();
  }
  // Refills the pages as the program does after the Event Editor or a Save. The lists
  // wait for a repaint, which is then done.
  void Refill() {
    SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_EVENTS);
    EXPECT_TRUE(GetUpdateRect(leftList, nullptr, FALSE)) << "the left page's list is repainted";
    EXPECT_TRUE(GetUpdateRect(rightList, nullptr, FALSE)) << "the right page's list is repainted";
    UpdateWindow(mainWindow);
    PumpPending();
  }

  // Pixels on the screen other than the window colour inside a list's area.
  static int ShownPixels(HWND list, const RECT& area) {
    HDC dc = GetDC(list);
    const COLORREF window = GetNearestColor(dc, GetSysColor(COLOR_WINDOW));
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += GetPixel(dc, x, y) != window;
    }
    ReleaseDC(list, dc);
    return count;
  }
  // The inside of a line, clear of its frame and separator.
  static RECT Inside(const RECT& line) { return {line.left + 2, line.top + 2, line.right - 2, line.bottom - 2}; }

  // Each line holds its event, is one system-font line tall and shows its time and name
  // both when drawn on request and on the screen.
  void ExpectLines(HWND list, const std::vector<ExpectedLine>& expected) {
    ASSERT_EQ(static_cast<int>(expected.size()), ListLines(list));
    const int height = SystemFontHeight() + 7;
    ViewPicture picture(list, RGB(255, 255, 255));
    ASSERT_TRUE(picture.valid());
    for (size_t k = 0; k < expected.size(); ++k) {
      const ExpectedLine& e = expected[k];
      SCOPED_TRACE(e.text);
      const int line = static_cast<int>(k);
      EXPECT_EQ(e.text, ListLine(list, line));
      EXPECT_EQ(LineNumbers(e.hour, e.minute), LineNumbers(list, line));
      EXPECT_EQ(height, SendMessageA(list, LB_GETITEMHEIGHT, line, 0));
      RECT area{};
      ASSERT_NE(LB_ERR, SendMessageA(list, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&area)));
      EXPECT_EQ(height, area.bottom - area.top);
      const RECT inside = Inside(area);
      EXPECT_GT(picture.CountOther(inside.left, inside.top, inside.right, inside.bottom, GetSysColor(COLOR_WINDOW)),
                20);
      EXPECT_GT(ShownPixels(list, inside), 20);
    }
  }

  // An empty list shows no text where its first line was (inside the focus frame the
  // list may draw there).
  void ExpectEmpty(HWND list) {
    EXPECT_EQ(0, ListLines(list));
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(0, ShownPixels(list, {client.left + 4, client.top + 3, client.right - 4,
                                    client.top + SystemFontHeight() - 2}));
  }

  static uint16_t IdOf(int32_t day, int line) {
    DayList* events = GetDayEvents(day);
    return events && line < events->count ? events->entries[line].id : 0;
  }
  static void Delete(int32_t day, uint16_t id) {
    ASSERT_TRUE(BeginEditTransaction());
    ASSERT_TRUE(BackupDay(day));
    ASSERT_EQ(1, DeleteEvent(day, id));
    EndEditTransaction();
  }

  HWND left = nullptr, right = nullptr, leftList = nullptr, rightList = nullptr;
};

TEST_F(DayModeRefresh, AnEventAddedToAnEmptyPageIsShownDrawnAndMeasured) {
  const int32_t day = Day(15, 6, 1992);
  BuildShown(day);
  SetFocus(leftList);
  ASSERT_EQ(day, shell.currentDay);
  ASSERT_EQ(0, ListLines(leftList));

  AddOneTime(day, 8, 0, 0, "Lunch");
  Refill();
  ExpectLines(leftList, {{"Lunch", 8, 0}});
  EXPECT_EQ(0, ListLines(rightList));

  // A second refill of the same events, as after File Save.
  Refill();
  ExpectLines(leftList, {{"Lunch", 8, 0}});

  AddOneTime(day, 12, 30, 0, "Meeting");
  AddOneTime(day + 1, 9, 15, 0, "Tomorrow");
  Refill();
  ExpectLines(leftList, {{"Lunch", 8, 0}, {"Meeting", 12, 30}});
  ExpectLines(rightList, {{"Tomorrow", 9, 15}});
  EXPECT_EQ(day, SendMessageA(left, FDM_GETDAY, 0, 0));

  Delete(day, IdOf(day, 0));
  Refill();
  ExpectLines(leftList, {{"Meeting", 12, 30}});
  ExpectLines(rightList, {{"Tomorrow", 9, 15}});

  Delete(day, IdOf(day, 0));
  Delete(day + 1, IdOf(day + 1, 0));
  Refill();
  ExpectEmpty(leftList);
  ExpectEmpty(rightList);

  AddOneTime(day, 7, 45, 0, "Again");
  Refill();
  ExpectLines(leftList, {{"Again", 7, 45}});
}

}  // namespace
