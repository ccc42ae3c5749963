/*
 * Drives a live xlistbox control through window messages and checks what its parent, its inner
 * list and the screen get from it. AddTo puts events in the store, and List creates the control,
 * fills it with XLM_SETDAY and throws away the messages this caused. The events are therefore
 * stored before List is called, and what TakeReceived returns afterwards comes from the test's own
 * input. Keys and clicks go straight to the inner list, while the day, the selection and the line
 * count are asked of the outer control. The fixture fixes the current day and puts the shell state
 * and the keyboard back after each test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "calendar/intl_settings.h"
#include "controls/controls_fixture.h"
#include "controls/event_line_text.h"
#include "controls/xlistbox.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"

namespace {

constexpr int kListId = 300;

// Takes the day and month counted from 1 and stores them counted from 0, so Day(1992, 3, 3) fills
// the date with day 2 and month 2. The arguments run year first, the fields day first.
DayNumber Day(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1),
                    static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

const DayNumber kTuesday = Day(1992, 3, 3);

// The text may hold a tab: the list shows the part before it, so "Early\tbring the notes" appears
// as "Early". The pointer is not owned and has to stay valid until AddTo has copied the text.
struct Event {
  int hour, minute;
  const char* text;
  bool recurring;
};

// Adds the event through the editing operations, as the Event Editor does.
void AddTo(DayNumber day, const Event& e) {
  std::array<uint8_t, kRecordBufferSize> record{};
  SetRecordFlags(record.data(), e.recurring ? EVF_RECURRING : 0);
  record[REC_HOUR] = static_cast<uint8_t>(e.hour);
  record[REC_MINUTE] = static_cast<uint8_t>(e.minute);
  if (e.recurring) {
    // The rule spans 30 days either side of the day, so an event added for kTuesday also shows on
    // kTuesday + 1. ANewDayReplacesTheLinesAndTheCaption relies on that.
    SetRuleFromDay(record.data(), day - 30);
    SetRuleToDay(record.data(), day + 30);
    SetRuleBits(record.data(), RB_NEW_RULE);
  }
  // The text goes behind the recurring head for one-time events too: the record handed to AddEvent
  // has one layout, and the flags tell the kinds apart. strncpy writes no terminator when the text
  // fills kMaxTextLength.
  std::strncpy(reinterpret_cast<char*>(record.data() + kRecurringHeadSize), e.text, kMaxTextLength);
  // A failure here returns from AddTo alone; the calling test goes on without the event.
  ASSERT_GE(AddEvent(day, record.data()), 0) << e.text;
}

// Builds the expected caption with FormatDate instead of a literal, so the tests check which day
// is shown and not how a date is spelled.
std::string Caption(DayNumber day) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  char text[32];
  FormatDate(&date, text, sizeof text);
  return text;
}

class XListBoxTest : public ControlsWindowTest {
 protected:
  void SetUp() override {
    ControlsWindowTest::SetUp();
    // The tests compare whole lines such as "6:30 PM\tConcert", so the settings start from known
    // values.
    intlSettings = DEFAULT_INTL_SETTINGS;
    // Saved after the base SetUp and restored before the base TearDown, so the base fixture gets
    // back the shell state it had set up itself.
    savedShell = ::shell;
    shell.currentDay = kTuesday;
  }
  void TearDown() override {
    // Releases every key, in case a test ended early between HoldControl(true) and
    // HoldControl(false).
    SetKeyboardState(std::array<BYTE, 256>{}.data());
    ::shell = savedShell;
    ControlsWindowTest::TearDown();
  }

  HWND List(DWORD style, DayNumber day, int id = kListId, int x = 10, int width = 300) {
    HWND control = Create("xlistbox", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | style, x,
                          10, width, 150, id);
    // An ASSERT cannot be used in a function that returns a value, so the null case is reported
    // here and the message below is skipped.
    EXPECT_NE(nullptr, control);
    if (control) SendMessageA(control, XLM_SETDAY, 0, day);
    // Pumping comes before TakeReceived so that messages still queued from creation and filling
    // are delivered and dropped too. Otherwise they would be counted in the tests that expect an
    // exact number.
    PumpMessages();
    TakeReceived();
    return control;
  }
  static HWND Inner(HWND control) { return GetDlgItem(control, kXListInnerListId); }
  // Reads the strings of the inner list, for owner-drawn lines as well. LB_GETTEXT is given no
  // buffer size, so kListLineCapacity has to hold the longest line and its terminator.
  static std::vector<std::string> Lines(HWND control) {
    std::vector<std::string> lines;
    HWND list = Inner(control);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[kListLineCapacity];
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    return lines;
  }
  static int Selection(HWND control) { return static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0)); }
  // A sent WM_KEYDOWN does not change the key state, so Ctrl has to be set in the thread's
  // keyboard table, where the high bit (0x80) means down. The whole table is replaced, so passing
  // false releases every key.
  static void HoldControl(bool down) {
    std::array<BYTE, 256> keys{};
    if (down) keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys.data());
  }

  void AddWeekdayEvents() {
    // Added out of order on purpose: the recurring 7:00 event comes last but must be listed first,
    // 8:59 must precede 9:00, and the two 9:00 events must be ordered by name, "Breakfast" before
    // "lunch".
    for (const Event& e : {Event{9, 0, "lunch", false}, Event{9, 0, "Breakfast", false},
                           Event{8, 59, "Early\tbring the notes", false}, Event{7, 0, "Gym", true}}) {
      AddTo(kTuesday, e);
    }
  }

  ShellState savedShell;  // the shell state before the test
};

const std::vector<std::string> kOwnerDrawnLines = {"7:00 AM\tGym", "8:59 AM\tEarly",
                                                   "9:00 AM\tBreakfast", "9:00 AM\tlunch"};

TEST_F(XListBoxTest, LinesInDisplayOrderWithTimesAndNamesInBothStyles) {
  AddWeekdayEvents();
  struct Case {
    DWORD style;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, kOwnerDrawnLines},
      {XLS_EDITOR,
       {"\t-- New --", "*7:00 AM\tGym", "8:59 AM\tEarly", "9:00 AM\tBreakfast", "9:00 AM\tlunch"}},
  };
  for (const Case& c : cases) {
    HWND control = List(c.style, kTuesday);
    EXPECT_EQ(c.lines, Lines(control)) << "style " << c.style;
    EXPECT_EQ(0, Selection(control));
    EXPECT_EQ(static_cast<LRESULT>(c.lines.size()), SendMessageA(control, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(kTuesday, static_cast<DayNumber>(SendMessageA(control, XLM_GETDAY, 0, 0)));
    char caption[64];
    GetWindowTextA(control, caption, sizeof caption);
    EXPECT_EQ(Caption(kTuesday), caption);
    DestroyWindow(control);
  }
}

TEST_F(XListBoxTest, AnEmptyDayHasNoSelectionInEitherStyle) {
  struct Case {
    DWORD style;
    std::vector<std::string> lines;
  };
  const Case cases[] = {{0, {}}, {XLS_EDITOR, {"\t-- New --"}}};
  for (const Case& c : cases) {
    HWND control = List(c.style, kTuesday + 1);
    EXPECT_EQ(c.lines, Lines(control)) << "style " << c.style;
    // The editor style reports no selection either, although its list holds the "-- New --" line.
    EXPECT_EQ(LB_ERR, Selection(control));
    DestroyWindow(control);
  }
}

TEST_F(XListBoxTest, ANewDayReplacesTheLinesAndTheCaption) {
  AddWeekdayEvents();
  AddTo(kTuesday + 1, {18, 30, "Concert", false});
  HWND control = List(0, kTuesday);
  ASSERT_EQ(kOwnerDrawnLines, Lines(control));
  SendMessageA(control, XLM_SETDAY, 0, kTuesday + 1);
  // Gym stays because its rule covers the next day as well; Tuesday's one-time events must be
  // gone.
  EXPECT_EQ((std::vector<std::string>{"7:00 AM\tGym", "6:30 PM\tConcert"}), Lines(control));
  char caption[64];
  GetWindowTextA(control, caption, sizeof caption);
  EXPECT_EQ(Caption(kTuesday + 1), caption);
}

TEST_F(XListBoxTest, InnerListSitsBelowTheCaptionWithSmallFontLines) {
  for (DWORD style : {DWORD{0}, XLS_EDITOR}) {
    HWND control = List(style, kTuesday);
    HWND list = Inner(control);
    ASSERT_NE(nullptr, list);
    // Sizes follow the control's window size, positions its client area.
    RECT outer, inner;
    GetWindowRect(control, &outer);
    GetWindowRect(list, &inner);
    // With a line height of 16 and the 300 by 150 window, the inner list starts at 2,21 and
    // measures 294 by 125. Inside one-pixel borders the client area is 298 by 148, which leaves
    // two pixels free at the left, right and bottom, where the frame of the current day is drawn.
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&inner), 2);
    const int lineHeight = HIWORD(GetDialogBaseUnits());
    EXPECT_EQ(2, inner.left);
    EXPECT_EQ(lineHeight + 5, inner.top);
    EXPECT_EQ(width - 6, inner.right - inner.left);
    EXPECT_EQ(height - (lineHeight + 5) - 4, inner.bottom - inner.top);

    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, shellFonts.smallFont);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // The owner-drawn list is checked by its line height, the small font's height plus one pixel
    // (13 gives 14), the editor's list by the font handle it reports.
    if (style == 0) {
      EXPECT_EQ(metrics.tmHeight + 1, SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    } else {
      EXPECT_EQ(reinterpret_cast<WPARAM>(shellFonts.smallFont),
                static_cast<WPARAM>(SendMessageA(list, WM_GETFONT, 0, 0)));
    }
    DestroyWindow(control);
  }
}

TEST_F(XListBoxTest, SelectionMovesReachTheParentWithTheDay) {
  AddWeekdayEvents();
  HWND control = List(0, kTuesday);
  HWND list = Inner(control);
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(2, Selection(control));
  const std::vector<Received> got = TakeReceived();
  ASSERT_EQ(2u, got.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(XLN_SELCHANGE, got[i].message);
    EXPECT_EQ(i + 1, got[i].wParam);
    EXPECT_EQ(kTuesday, got[i].lParam);
  }
  // Setting the selection from outside is not a user's move.
  EXPECT_EQ(3, SendMessageA(control, LB_SETCURSEL, 3, 0));
  EXPECT_EQ(3, Selection(control));
  EXPECT_TRUE(TakeReceived().empty());
}

TEST_F(XListBoxTest, OpeningALineByReturnAndDoubleClick) {
  AddWeekdayEvents();
  HWND control = List(0, kTuesday, 304);
  HWND list = Inner(control);
  SendMessageA(control, LB_SETCURSEL, 1, 0);
  // A real Return arrives as a key message followed by a character message. Both are sent, and
  // together they must open the line once.
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(list, WM_CHAR, '\r', 0);
  std::vector<Received> got = TakeReceived();
  ASSERT_EQ(1u, got.size());
  EXPECT_EQ(XLN_OPEN, got[0].message);
  EXPECT_EQ(1u, got[0].wParam);
  EXPECT_EQ(kTuesday, got[0].lParam);

  const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  const LPARAM third = MAKELPARAM(20, 2 * height + height / 2);
  // A double click is a click, then the double click message.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, third);
  SendMessageA(list, WM_LBUTTONUP, 0, third);
  SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, third);
  SendMessageA(list, WM_LBUTTONUP, 0, third);
  got = TakeReceived();
  bool opened = false;
  for (const Received& r : got) {
    if (r.message == XLN_SELCHANGE) {
      EXPECT_EQ(2u, r.wParam);
    }
    if (r.message != XLN_OPEN) continue;
    EXPECT_FALSE(opened) << "opened twice";
    opened = true;
    EXPECT_EQ(2u, r.wParam);
    EXPECT_EQ(kTuesday, r.lParam);
  }
  EXPECT_TRUE(opened);
}

// With no line to open, style 0 sends XLN_NO_LINE in place of the index, together with the day.
// The editor style must send nothing at all, which the empty expected list checks by its size.
TEST_F(XListBoxTest, ReturnInAnEmptyListAsksForANewEvent) {
  struct Case {
    DWORD style;
    std::vector<Received> expected;
  };
  const Case cases[] = {
      {0, {{XLN_OPEN, XLN_NO_LINE, kTuesday + 1}}},
      {XLS_EDITOR, {}},  // the "-- New --" line is always there
  };
  for (const Case& c : cases) {
    HWND control = List(c.style, kTuesday + 1);
    HWND list = Inner(control);
    SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageA(list, WM_CHAR, '\r', 0);
    const std::vector<Received> got = TakeReceived();
    ASSERT_EQ(c.expected.size(), got.size()) << "style " << c.style;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(c.expected[i].message, got[i].message);
      EXPECT_EQ(c.expected[i].wParam, got[i].wParam);
      EXPECT_EQ(c.expected[i].lParam, got[i].lParam);
    }
    DestroyWindow(control);
  }
}

TEST_F(XListBoxTest, CaptionDoubleClickAndFocusReachTheParent) {
  AddWeekdayEvents();
  HWND control = List(0, kTuesday, 302);
  // y = 4 lies in the caption, above the inner list's top at line height + 5. Caption and
  // activation messages carry the control's id in wParam, where selection and open messages carry
  // a line index.
  SendMessageA(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 4));
  SetFocus(control);
  EXPECT_EQ(Inner(control), GetFocus()) << "the focus goes on to the inner list";
  const std::vector<Received> got = TakeReceived();
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ(XLN_CAPTIONDBLCLK, got[0].message);
  EXPECT_EQ(302u, got[0].wParam);
  EXPECT_EQ(kTuesday, got[0].lParam);
  EXPECT_EQ(XLN_ACTIVATE, got[1].message);
  EXPECT_EQ(302u, got[1].wParam);
  EXPECT_EQ(kTuesday, got[1].lParam);

  // A hidden list takes the focus without activating its day.
  HWND hidden = List(0, kTuesday + 1, 303, 320, 90);
  ShowWindow(hidden, SW_HIDE);
  SetFocus(Inner(hidden));
  EXPECT_TRUE(TakeReceived().empty());
}

TEST_F(XListBoxTest, TabAndCtrlTabGoToTheParentAndOtherCtrlKeysAreDropped) {
  AddWeekdayEvents();
  HWND control = List(0, kTuesday);
  HWND list = Inner(control);
  SendMessageA(list, WM_CHAR, '\t', 0);
  HoldControl(true);
  SendMessageA(list, WM_KEYDOWN, VK_TAB, 0);
  // Without Ctrl these two keys would move the selection. Here it must stay at 0, and the count of
  // two messages below shows that the parent hears nothing of them.
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list, WM_KEYDOWN, VK_END, 0);
  HoldControl(false);
  EXPECT_EQ(0, Selection(control)) << "Ctrl keys do not move the selection";
  const std::vector<Received> got = TakeReceived();
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ(static_cast<UINT>(WM_CHAR), got[0].message);
  EXPECT_EQ(static_cast<WPARAM>('\t'), got[0].wParam);
  EXPECT_EQ(static_cast<UINT>(WM_KEYDOWN), got[1].message);
  EXPECT_EQ(static_cast<WPARAM>(VK_TAB), got[1].wParam);
}

TEST_F(XListBoxTest, MarkingPutsAStarBeforeALineAndUnmarkingTakesItAway) {
  AddWeekdayEvents();
  HWND control = List(XLS_EDITOR, kTuesday);
  EXPECT_EQ(0, XListUnmarkLine(control)) << "no mark yet";

  // Lines count from "-- New --" at 0, so 3 is "Breakfast". Marking also selects the line.
  EXPECT_EQ(1, XListMarkLine(control, 3));
  EXPECT_EQ("*9:00 AM\tBreakfast", Lines(control)[3]);
  EXPECT_EQ(3, Selection(control));
  SendMessageA(control, LB_SETCURSEL, 4, 0);
  EXPECT_EQ(1, XListUnmarkLine(control));
  EXPECT_EQ("9:00 AM\tBreakfast", Lines(control)[3]);
  EXPECT_EQ(4, Selection(control)) << "the selection stays where it was";
  EXPECT_EQ(0, XListUnmarkLine(control));

  // A recurring line already has its star: marking keeps it, unmarking strips it.
  EXPECT_EQ(1, XListMarkLine(control, 1));
  EXPECT_EQ("*7:00 AM\tGym", Lines(control)[1]);
  EXPECT_EQ(1, XListUnmarkLine(control));
  EXPECT_EQ("7:00 AM\tGym", Lines(control)[1]);

  // A refill ends a pending mark.
  XListMarkLine(control, 2);
  SendMessageA(control, XLM_SETDAY, 0, kTuesday);
  EXPECT_EQ("8:59 AM\tEarly", Lines(control)[2]);
  EXPECT_EQ(0, XListUnmarkLine(control));

  // Lines that do not exist are left alone.
  EXPECT_EQ(1, XListMarkLine(control, 40));
  EXPECT_EQ(5u, Lines(control).size());
  EXPECT_EQ(1, XListUnmarkLine(control));
}

// Pixels of the control that differ from the window colour inside a rectangle.
int InkIn(const std::vector<uint32_t>& pixels, int width, const RECT& area, uint32_t background) {
  int ink = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) ink += pixels[y * width + x] != background;
  }
  return ink;
}

TEST_F(XListBoxTest, MoreRecurringEventsThanTheDayHoldsShowDotsAtTheCaptionsEnd) {
  struct Case {
    int recurring;
    int lines;
    int more;
  };
  // Both sides of the limit: 76 recurring events all fit, while the 77th is left out of the list
  // and sets the XLW_MORE_RECURRING word.
  const Case cases[] = {{76, 76, 0}, {77, 76, 1}};
  for (const Case& c : cases) {
    // Without this the second case would add its 77 events to the 76 of the first.
    ClearEventStore();
    for (int k = 0; k < c.recurring; ++k) {
      const std::string name = "Rule " + std::to_string(100 + k);
      AddTo(kTuesday, {10, 0, name.c_str(), true});
    }
    HWND control = List(0, kTuesday);
    EXPECT_EQ(c.lines, static_cast<int>(Lines(control).size())) << c.recurring;
    EXPECT_EQ(c.more, GetWindowWord(control, XLW_MORE_RECURRING)) << c.recurring;
    // RDW_UPDATENOW paints before the call returns, so the capture below sees the finished
    // control.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(control, &client);
    const std::vector<uint32_t> pixels = CapturePixels(control, client.right, client.bottom);
    // The caption's right end, kept clear of the two-pixel frame and of the inner list. In a
    // client area 298 wide it spans x from 268 up to 294.
    const RECT corner{client.right - 30, 3, client.right - 4, HIWORD(GetDialogBaseUnits()) + 2};
    const int ink = InkIn(pixels, client.right, corner, PixelOf(GetSysColor(COLOR_WINDOW)));
    if (c.more) {
      EXPECT_GT(ink, 0) << "the dots are drawn";
    } else {
      EXPECT_EQ(0, ink);
    }
    DestroyWindow(control);
  }
}

TEST_F(XListBoxTest, OnlyTheCurrentDaysListHasAVisibleFrame) {
  HWND current = List(0, kTuesday, 301, 10, 150);
  HWND other = List(0, kTuesday + 1, 302, 200, 150);
  for (HWND control : {current, other}) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  HDC screen = GetDC(nullptr);
  // Two pixels of the selection colour: the inner list's border, one pixel of the
  // window-frame colour, must not look the same.
  const uint32_t frame = PixelOf(GetNearestColor(screen, GetSysColor(COLOR_HIGHLIGHT)));
  const uint32_t border = PixelOf(GetNearestColor(screen, GetSysColor(COLOR_WINDOWFRAME)));
  const uint32_t window = PixelOf(GetNearestColor(screen, GetSysColor(COLOR_WINDOW)));
  ReleaseDC(nullptr, screen);
  // If the system colours coincided, the edge checks below could not tell a frame from its
  // absence.
  ASSERT_NE(frame, window);
  ASSERT_NE(frame, border);
  struct Case {
    HWND control;
    uint32_t edge;
  };
  for (const Case& c : {Case{current, frame}, Case{other, window}}) {
    RECT client;
    GetClientRect(c.control, &client);
    const std::vector<uint32_t> pixels = CapturePixels(c.control, client.right, client.bottom);
    // The first four points lie on the outermost ring of pixels, the last three on the ring inside
    // it, so a frame only one pixel thick fails.
    for (POINT p : {POINT{0, 0}, POINT{client.right - 1, client.bottom / 2},
                    POINT{client.right / 2, client.bottom - 1}, POINT{0, client.bottom - 1}, POINT{1, 1},
                    POINT{client.right - 2, client.bottom / 2}, POINT{client.right / 2, client.bottom - 2}}) {
      EXPECT_EQ(c.edge, pixels[p.y * client.right + p.x]) << "at " << p.x << "," << p.y;
    }
  }
}

TEST_F(XListBoxTest, OwnerDrawnLinesShowTextButNoSelectionHighlight) {
  AddWeekdayEvents();
  HWND control = List(0, kTuesday);
  HWND list = Inner(control);
  SendMessageA(control, LB_SETCURSEL, 1, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(list, &client);
  const std::vector<uint32_t> pixels = CapturePixels(list, client.right, client.bottom);
  const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  const uint32_t highlight = PixelOf(GetSysColor(COLOR_HIGHLIGHT));
  const uint32_t background = PixelOf(GetSysColor(COLOR_WINDOW));
  for (int line = 0; line < 4; ++line) {
    const RECT item{0, line * height, client.right, (line + 1) * height};
    EXPECT_GT(InkIn(pixels, client.right, item, background), 0) << "line " << line << " has text";
    int highlighted = 0;
    for (int y = item.top; y < item.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) highlighted += pixels[y * client.right + x] == highlight;
    }
    EXPECT_EQ(0, highlighted) << "line " << line;
  }
  // Everything under the four lines must be plain background, so no fifth line or leftover drawing
  // is there. The check starts one row below the last line's end.
  const RECT below{0, 4 * height + 1, client.right, client.bottom};
  EXPECT_EQ(0, InkIn(pixels, client.right, below, background));
}

// Needs no window, so it runs without the fixture. The strings are loaded from the test program's
// own module, which must therefore contain the string table; "xlistbox" is also the class name
// List passes to Create.
TEST(XListBoxStrings, TheNewEventLineAndClassNamesComeFromTheStringTable) {
  char text[32] = {};
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_GT(LoadStringA(instance, 4160, text, sizeof text), 0);
  EXPECT_STREQ("\t-- New --", text);
  LoadStringA(instance, 4100, text, sizeof text);
  EXPECT_STREQ("animicon", text);
  LoadStringA(instance, 4102, text, sizeof text);
  EXPECT_STREQ("xlistbox", text);
}

}  // namespace
