/*
 * Drives the xspinbtn control in a visible host window by messages and checks texts, values, focus
 * and layout. The control has three edit fields, 10, 11 and 12, for day, month and year or for
 * hour, minute and AM/PM text, and scroll arrows with id 20. A date goes in and out through a
 * pointer to CalendarDate, a time as one packed number. The field order, padding, clock and
 * designators come from the global intlSettings, which the tests change before they create a
 * control. Focus and the thread's key state are shared as well, so tests that change the Shift key
 * release it again.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/day_number.h"
#include "calendar/intl_settings.h"
#include "controls/xspinbtn.h"
#include "base/pending_message.h"

namespace {

constexpr char kHostClass[] = "VexloSpinTestHost";
// The XSBF code names the current field by position. In a time control XSBF_DAY therefore means
// the hour, XSBF_MONTH the minutes and XSBF_YEAR the designator.
constexpr DWORD kDate = WS_CHILD | WS_VISIBLE | WS_TABSTOP | XSBS_DATE | XSBF_DAY;
constexpr DWORD kTime = WS_CHILD | WS_VISIBLE | WS_TABSTOP | XSBS_TIME | XSBF_DAY;
constexpr int kSpinId = 1601;

std::string Text(HWND window) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Takes day and month as people write them and stores them counted from 0: Date(3, 3, 1992) holds
// day 2, month 2, year 1992.
CalendarDate Date(int day, int month, int year) {
  CalendarDate date{};
  date.day = static_cast<int16_t>(day - 1);
  date.month = static_cast<int16_t>(month - 1);
  date.year = static_cast<int16_t>(year);
  return date;
}

// A visible top-level host like a dialog, with the spin control and optional siblings
// created in order; the user's conventions are restored after each test.
class SpinButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    savedIntl_ = intlSettings;
    // Fixed conventions keep the expected texts independent of the settings of the machine.
    intlSettings = DEFAULT_INTL_SETTINGS;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_EQ(1, RegisterSpinButtonClass(instance));
    WNDCLASSA hostClass{};
    hostClass.lpfnWndProc = DefWindowProcA;
    hostClass.hInstance = instance;
    hostClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    hostClass.lpszClassName = kHostClass;
    RegisterClassA(&hostClass);
    host_ = CreateWindowA(kHostClass, "Spin test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400,
                          200, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(nullptr, host_);
    // The tests move and read the keyboard focus, so the host is made the active window.
    SetForegroundWindow(host_);
    SetActiveWindow(host_);
  }
  void TearDown() override {
    // The key state belongs to the thread and not to the window, so a test that stopped with Shift
    // down would disturb the next one.
    SetShift(false);
    // The host must go first, as its class cannot be unregistered while a window of it exists.
    if (host_) DestroyWindow(host_);
    UnregisterClassA(kHostClass, GetModuleHandleA(nullptr));
    intlSettings = savedIntl_;
  }

  // The id picks one of five rows: 1601 % 5 = 1 gives y = 40. Siblings are reached by Tab in the
  // order of their creation, so the order of the calls matters in the Tab tests.
  HWND Child(const char* className, DWORD style, int id, const char* text = "") {
    HWND child = CreateWindowA(className, text, style, 10, 10 + 30 * (id % 5), 140, 24, host_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_NE(nullptr, child) << className;
    return child;
  }
  HWND Spin(DWORD style, int id = kSpinId) { return Child("xspinbtn", style, id); }

  static HWND Field(HWND spin, int id) { return GetDlgItem(spin, id); }
  static std::string FieldText(HWND spin, int id) { return Text(Field(spin, id)); }
  static void SetDate(HWND spin, CalendarDate date) {
    // SendMessage returns only after the control has handled the message, so a pointer to the
    // local copy is enough.
    SendMessageA(spin, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&date));
  }
  static CalendarDate GetDate(HWND spin) {
    CalendarDate date{};
    // A marker that shows whether the control writes to the weekday, which it should leave
    // untouched.
    date.weekday = 77;
    SendMessageA(spin, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
    return date;
  }
  static void ExpectDate(HWND spin, int day, int month, int year) {
    const CalendarDate date = GetDate(spin);
    EXPECT_EQ(day - 1, date.day);
    EXPECT_EQ(month - 1, date.month);
    EXPECT_EQ(year, date.year);
  }
  static std::vector<int> ChildIds(HWND spin) {
    std::vector<int> ids;
    // Goes through the children in Z order, which is also the order in which a dialog walks its
    // tab stops.
    for (HWND child = GetWindow(spin, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      ids.push_back(GetDlgCtrlID(child));
    }
    return ids;
  }
  // Types a text into a field the way the keyboard does: focus, then characters.
  static void Type(HWND spin, int id, const char* text) {
    HWND edit = Field(spin, id);
    SetFocus(edit);
    // The old text is selected and cleared as a user would do it, so an empty text leaves the
    // field empty. The cast below keeps characters above 127 from turning into negative values.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 1);
  }
  static void Step(HWND spin, int fieldCode, bool up, int times = 1) {
    // With lParam 0 the field becomes the current one without getting the focus. The scroll
    // messages then act on that field.
    SendMessageA(spin, XSM_SETFIELD, fieldCode, 0);
    for (int i = 0; i < times; ++i) SendMessageA(spin, WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN, 0);
  }
  static void SetShift(bool down) {
    BYTE keys[256] = {};
    // Starts from the present state so that just the two Shift entries change. This alters the
    // table that GetKeyState reads and sends no key message.
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    keys[VK_LSHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // XSN_CHANGED notifications waiting for the host.
  int TakeChanges() {
    int count = 0;
    MSG message;
    // The filter takes this one message out of the queue and leaves the others there. It finds
    // posted messages, so a count stands for what the control has posted since the last call.
    while (PeekMessageA(&message, host_, XSN_CHANGED, XSN_CHANGED, PM_REMOVE)) {
      EXPECT_EQ(kSpinId, static_cast<int>(message.lParam));
      ++count;
    }
    return count;
  }

  HWND host_ = nullptr;
  IntlSettings savedIntl_{};
};

TEST_F(SpinButtonTest, FieldsFollowTheDateOrderAndTheYearIsWidest) {
  struct Case {
    int dateOrder;
    DWORD style;
    std::vector<int> ids;
  };
  // Order 0 gives month, day, year, order 1 day, month, year, and order 2 year, month, day. A time
  // control keeps its order even with dateOrder 2.
  const Case cases[] = {
      {0, kDate, {11, 10, 12, 20}},
      {1, kDate, {10, 11, 12, 20}},
      {2, kDate, {12, 11, 10, 20}},
      {2, kTime, {10, 11, 12, 20}},
  };
  for (const Case& c : cases) {
    intlSettings.dateOrder = static_cast<int16_t>(c.dateOrder);
    HWND spin = Spin(c.style);
    ASSERT_NE(nullptr, spin);
    EXPECT_EQ(c.ids, ChildIds(spin)) << c.dateOrder;

    // Left to right in creation order, neighbouring borders shared, the control as wide
    // as its four children.
    RECT spinRect{};
    GetWindowRect(spin, &spinRect);
    int expectedLeft = spinRect.left;
    int total = 0;
    int widest = 0, widestId = 0;
    for (int id : c.ids) {
      RECT rect{};
      GetWindowRect(Field(spin, id), &rect);
      EXPECT_EQ(expectedLeft, rect.left) << c.dateOrder << " field " << id;
      EXPECT_EQ(spinRect.bottom - spinRect.top, rect.bottom - rect.top);
      const int width = rect.right - rect.left;
      // The arrows are left out of the search for the widest field.
      if (id != kSpinScrollBarId && width > widest) widest = width, widestId = id;
      // The next child starts on the last pixel column of this one: if this one ends at 50, the
      // next begins at 49.
      expectedLeft = rect.right - 1;
      // Full widths are added, so shared columns count twice. The control's own width is expected
      // to be this sum.
      total += width;
    }
    // The arrows must have the system's width for a vertical scroll bar. The lambda lets the
    // rectangle be fetched inside the check.
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), [&] {
      RECT rect{};
      GetWindowRect(Field(spin, kSpinScrollBarId), &rect);
      return static_cast<int>(rect.right - rect.left);
    }());
    EXPECT_EQ(total, spinRect.right - spinRect.left) << c.dateOrder;
    if (c.style == kDate) {
      EXPECT_EQ(12, widestId) << c.dateOrder;
    }
    DestroyWindow(spin);
  }
}

// Refuses the n-th child window made on this thread while it is installed.
class ChildRefusal {
 public:
  // The counters are set before the hook goes in, so the first window it sees is already counted.
  explicit ChildRefusal(int refused) {
    remaining_ = refused;
    made_ = 0;
    // The hook is limited to this thread, so windows of other threads neither count nor fail.
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~ChildRefusal() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  ChildRefusal(const ChildRefusal&) = delete;
  ChildRefusal& operator=(const ChildRefusal&) = delete;
  bool Installed() const { return hook_ != nullptr; }
  static int Made() { return made_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      const auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
      // Top-level windows pass uncounted.
      if (create->style & WS_CHILD) {
        // A nonzero answer to HCBT_CREATEWND makes the creation fail. With refused = 3 the counter
        // runs 2, 1, 0 and the third child fails; after that it is negative and later children
        // pass.
        if (--remaining_ == 0) return 1;
        ++made_;
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  // The counters are static because Windows calls the hook without an object. Two instances alive
  // at once would share them.
  static inline int remaining_ = 0;
  static inline int made_ = 0;
  HHOOK hook_ = nullptr;
};

TEST_F(SpinButtonTest, ChildThatCannotBeMadeRefusesTheControl) {
  // Child 1 is the control itself, 2-4 its edits, 5 the scroll bar.
  for (int refused : {2, 3, 4, 5}) {
    // Cleared in each round so that the message of the previous round cannot satisfy the check.
    ClearPendingMessage();
    HWND spin = nullptr;
    {
      // The inner block ends the hook before the results are checked.
      ChildRefusal refusal(refused);
      ASSERT_TRUE(refusal.Installed());
      // Created directly, because the Spin helper reports a null window as a failure and here null
      // is the expected result.
      spin = CreateWindowA("xspinbtn", "", kDate, 0, 0, 100, 20, host_, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    }
    EXPECT_EQ(nullptr, spin) << refused;
    EXPECT_EQ(MSG_INSUFFICIENT_MEMORY, PendingMessageId()) << refused;
    // No half-built control may stay behind in the host.
    EXPECT_EQ(nullptr, GetWindow(host_, GW_CHILD)) << refused;
  }
  ClearPendingMessage();
}

TEST_F(SpinButtonTest, LayoutFollowsTheFont) {
  HWND spin = Spin(kTime);
  RECT before{};
  GetWindowRect(spin, &before);
  HFONT large = CreateFontA(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  ASSERT_NE(nullptr, large);
  SendMessageA(spin, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
  RECT after{};
  GetWindowRect(spin, &after);
  EXPECT_GT(after.right - after.left, before.right - before.left);
  // A larger font makes the control wider, but its height stays as the creator set it.
  EXPECT_EQ(before.bottom - before.top, after.bottom - after.top);
  for (int id : {10, 11, 12}) {
    EXPECT_EQ(reinterpret_cast<LRESULT>(large), SendMessageA(Field(spin, id), WM_GETFONT, 0, 0)) << id;
  }
  // The edits still use the font, so the control is destroyed before the font is deleted.
  DestroyWindow(spin);
  DeleteObject(large);

  // Designators without text leave a field one pixel wide.
  intlSettings.amText[0] = '\0';
  // With both texts empty nothing in the control tells morning from afternoon.
  intlSettings.pmText[0] = '\0';
  spin = Spin(kTime);
  RECT designator{};
  GetWindowRect(Field(spin, 12), &designator);
  EXPECT_EQ(1, designator.right - designator.left);
  SendMessageA(spin, XSM_SETVALUE, 0, SpinTime(15, 0));
  EXPECT_EQ("", FieldText(spin, 12));
  // 15:00 is shown as 3:00 without a designator, so it can only be read back as 3:00.
  EXPECT_EQ(SpinTime(3, 0), SendMessageA(spin, XSM_GETVALUE, 0, 0));
}

TEST_F(SpinButtonTest, ValuesGoInAndComeOut) {
  HWND date = Spin(kDate);
  SetDate(date, Date(3, 3, 1992));
  EXPECT_EQ("03", FieldText(date, 10));  // the default picture pads days
  EXPECT_EQ("3", FieldText(date, 11));
  EXPECT_EQ("1992", FieldText(date, 12));
  ExpectDate(date, 3, 3, 1992);
  EXPECT_EQ(77, [&] { return GetDate(date).weekday; }());  // only three fields are written

  struct TimeCase {
    int clock24, hourZero;
    int hour, minute;
    const char* hourText;
    const char* minuteText;
    const char* designator;
  };
  // Midnight and noon both show 12: hour 0 gives 12 AM and hour 12 gives 12 PM. hourLeadingZero
  // turns 9 into 09, while the minutes have two digits either way. With the 24-hour clock the hour
  // stands as it is and the designator is empty.
  const TimeCase times[] = {
      {0, 0, 0, 5, "12", "05", "AM"},  {0, 0, 9, 5, "9", "05", "AM"},
      {0, 1, 9, 30, "09", "30", "AM"}, {0, 0, 12, 0, "12", "00", "PM"},
      {0, 0, 23, 59, "11", "59", "PM"}, {1, 0, 14, 30, "14", "30", ""},
      {1, 1, 0, 0, "00", "00", ""},
  };
  for (const TimeCase& c : times) {
    intlSettings.clock24 = static_cast<int16_t>(c.clock24);
    intlSettings.hourLeadingZero = static_cast<int16_t>(c.hourZero);
    // A new control for each row, made after the settings were changed.
    HWND time = Spin(kTime);
    SendMessageA(time, XSM_SETVALUE, 0, SpinTime(c.hour, c.minute));
    EXPECT_EQ(c.hourText, FieldText(time, 10)) << c.hour;
    EXPECT_EQ(c.minuteText, FieldText(time, 11)) << c.hour;
    EXPECT_EQ(c.designator, FieldText(time, 12)) << c.hour;
    EXPECT_EQ(SpinTime(c.hour, c.minute), SendMessageA(time, XSM_GETVALUE, 0, 0)) << c.hour;
    DestroyWindow(time);
  }
}

TEST_F(SpinButtonTest, SettingAValueIsNoChangeButTypingIs) {
  HWND spin = Spin(kDate);
  // Drops what was posted while the control was being made, so that the count below starts at
  // zero.
  TakeChanges();
  SetDate(spin, Date(15, 6, 1992));
  // A null pointer in place of a date must not cause a notification either.
  SendMessageA(spin, XSM_SETVALUE, 0, 0);
  EXPECT_EQ(0, TakeChanges());
  EXPECT_EQ(1, spinNotify);

  Type(spin, 12, "1");
  // The number is left open, because clearing the field and typing the character may each count as
  // a change.
  EXPECT_GE(TakeChanges(), 1);

  // A hidden control reports nothing.
  ShowWindow(spin, SW_HIDE);
  // The text of the field does change here; it is the hidden state of the control that keeps the
  // notification back.
  SendMessageA(Field(spin, 11), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("7"));
  EXPECT_EQ(0, TakeChanges());
}

TEST_F(SpinButtonTest, SteppingWrapsAround) {
  struct Case {
    DWORD style;
    int clock24;
    CalendarDate date;   // for a date control
    LPARAM time;         // for a time control
    int fieldCode;
    bool up;
    int times;
    // The texts are compared exactly. A number that a step writes without a leading zero is filled
    // with a space to two places, as in " 1", while XSM_SETVALUE writes "1".
    std::vector<std::string> expected;  // texts of fields 10, 11, 12
  };
  // A step does not carry into the next field: 9:59 goes to 9:00, and 1 January steps down to 31
  // January. The hour does switch the designator, so 11:30 AM goes to 12:30 PM, and 23:30 stepped
  // twice passes 12:30 AM to reach 1:30 AM. The day wraps at the length of its month, which gives
  // 29 for February 1992. A month or year step cuts the day to fit: 31 March goes to 29 February,
  // and 29 February 1600 goes to 28 February 9999, as the years wrap between 1600 and 9999.
  const Case cases[] = {
      {kTime, 0, {}, SpinTime(9, 59), XSBF_MONTH, true, 1, {"9", "00", "AM"}},
      {kTime, 0, {}, SpinTime(9, 0), XSBF_MONTH, false, 1, {"9", "59", "AM"}},
      {kTime, 0, {}, SpinTime(11, 30), XSBF_DAY, true, 1, {"12", "30", "PM"}},
      {kTime, 0, {}, SpinTime(12, 30), XSBF_DAY, false, 1, {"11", "30", "AM"}},
      {kTime, 0, {}, SpinTime(23, 30), XSBF_DAY, true, 2, {" 1", "30", "AM"}},
      {kTime, 0, {}, SpinTime(1, 0), XSBF_DAY, false, 1, {"12", "00", "AM"}},
      {kTime, 0, {}, SpinTime(1, 0), XSBF_YEAR, true, 1, {"1", "00", "PM"}},
      {kTime, 0, {}, SpinTime(13, 0), XSBF_YEAR, false, 1, {"1", "00", "AM"}},
      {kTime, 1, {}, SpinTime(23, 0), XSBF_DAY, true, 1, {" 0", "00", ""}},
      {kTime, 1, {}, SpinTime(0, 0), XSBF_DAY, false, 1, {"23", "00", ""}},
      {kTime, 1, {}, SpinTime(14, 0), XSBF_YEAR, true, 1, {"14", "00", ""}},
      {kDate, 0, Date(1, 1, 1992), 0, XSBF_DAY, false, 1, {"31", "1", "1992"}},
      {kDate, 0, Date(1, 2, 1992), 0, XSBF_DAY, false, 1, {"29", "2", "1992"}},
      {kDate, 0, Date(28, 2, 1993), 0, XSBF_DAY, true, 1, {"01", "2", "1993"}},
      {kDate, 0, Date(5, 12, 1992), 0, XSBF_MONTH, true, 1, {"05", " 1", "1992"}},
      {kDate, 0, Date(31, 3, 1992), 0, XSBF_MONTH, false, 1, {"29", " 2", "1992"}},
      {kDate, 0, Date(5, 5, 9999), 0, XSBF_YEAR, true, 1, {"05", "5", "1600"}},
      {kDate, 0, Date(29, 2, 1600), 0, XSBF_YEAR, false, 1, {"28", "2", "9999"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    intlSettings.clock24 = static_cast<int16_t>(c.clock24);
    HWND spin = Spin(c.style);
    if (c.style == kDate) SetDate(spin, c.date);
    else SendMessageA(spin, XSM_SETVALUE, 0, c.time);
    // On the 24-hour clock a step of the designator changes nothing, as the 14:00 row shows.
    Step(spin, c.fieldCode, c.up, c.times);
    const std::vector<std::string> texts = {FieldText(spin, 10), FieldText(spin, 11), FieldText(spin, 12)};
    EXPECT_EQ(c.expected, texts) << "case " << i;
    DestroyWindow(spin);
  }
}

TEST_F(SpinButtonTest, ArrowKeysAndScrollArrowsStepTheFocusedField) {
  HWND spin = Spin(kTime);
  SendMessageA(spin, XSM_SETVALUE, 0, SpinTime(10, 15));
  // Taking the focus makes the minutes the current field, and this is what the arrows go on
  // stepping later.
  SetFocus(Field(spin, 11));
  SendMessageA(Field(spin, 11), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ("16", FieldText(spin, 11));
  SendMessageA(Field(spin, 11), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(Field(spin, 11), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ("14", FieldText(spin, 11));

  // The scroll bar keeps stepping the field focused last, even while it has the focus.
  HWND arrows = Field(spin, kSpinScrollBarId);
  SetFocus(arrows);
  SendMessageA(spin, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(arrows));
  EXPECT_EQ("15", FieldText(spin, 11));
  SendMessageA(spin, WM_VSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(arrows));
  // Only the line codes step a field, so a page code leaves the 15 as it was.
  EXPECT_EQ("15", FieldText(spin, 11));
  EXPECT_EQ(SpinTime(10, 15), SendMessageA(spin, XSM_GETVALUE, 0, 0));
}

TEST_F(SpinButtonTest, LeavingAFieldValidatesIt) {
  struct Case {
    CalendarDate start;
    int field;
    const char* typed;
    std::vector<std::string> expected;  // fields 10, 11, 12 after leaving
  };
  // A number outside its range is moved to the nearest limit: year 1200 becomes 1600, month 13
  // becomes 12 and day 0 becomes 1. A text that is not a number, or an empty one, brings back the
  // value from before. A changed month or year also cuts the day, so 31 January 1992 with month 2
  // gives 29 and the same in 1993 gives 28. The day is then written again with its padding, 7 as
  // 07.
  const Case cases[] = {
      {Date(31, 1, 1992), 11, "2", {"29", "2", "1992"}},
      {Date(31, 1, 1993), 11, "2", {"28", "2", "1993"}},
      {Date(31, 3, 2000), 12, "1900", {"31", "3", "1900"}},
      {Date(29, 2, 1992), 12, "1993", {"28", "2", "1993"}},
      {Date(15, 6, 1992), 12, "1200", {"15", "6", "1600"}},
      {Date(15, 6, 1992), 12, "99999", {"15", "6", "9999"}},
      {Date(15, 6, 1992), 12, "19x2", {"15", "6", "1992"}},
      {Date(15, 6, 1992), 12, "", {"15", "6", "1992"}},
      {Date(15, 6, 1992), 11, "13", {"15", "12", "1992"}},
      {Date(15, 6, 1992), 11, "ab", {"15", "6", "1992"}},
      {Date(15, 6, 1992), 10, "0", {"01", "6", "1992"}},
      {Date(15, 6, 1992), 10, "7", {"07", "6", "1992"}},
      {Date(15, 6, 1992), 10, "31", {"30", "6", "1992"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    HWND spin = Spin(kDate);
    // Gives the focus a place outside the control to go to.
    HWND other = Child("BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 3, "Other");
    SetDate(spin, c.start);
    Type(spin, c.field, c.typed);
    // Validation happens when the focus leaves the field; typing alone does not correct the text.
    SetFocus(other);
    const std::vector<std::string> texts = {FieldText(spin, 10), FieldText(spin, 11), FieldText(spin, 12)};
    EXPECT_EQ(c.expected, texts) << "case " << i << " typed \"" << c.typed << '"';
    DestroyWindow(other);
    DestroyWindow(spin);
  }
}

TEST_F(SpinButtonTest, DesignatorAcceptsAnyPartOfADesignator) {
  struct Case {
    int startHour;
    const char* typed;
    const char* expected;
    int hour;
  };
  // Case does not matter, and "p" is enough for PM. An empty text becomes AM even at 21:00,
  // whereas "xyz", which is part of neither designator, brings back the old one. "M" is part of
  // both, and from 9:00 it gives AM.
  const Case cases[] = {
      {9, "p", "PM", 21}, {21, "a", "AM", 9}, {21, "", "AM", 9}, {9, "pm", "PM", 21},
      {21, "xyz", "PM", 21}, {9, "xyz", "AM", 9}, {9, "M", "AM", 9},
  };
  for (const Case& c : cases) {
    HWND spin = Spin(kTime);
    SendMessageA(spin, XSM_SETVALUE, 0, SpinTime(c.startHour, 0));
    Type(spin, 12, c.typed);
    // Moving to another field of the same control is enough to validate the one that is left.
    SetFocus(Field(spin, 10));
    EXPECT_EQ(c.expected, FieldText(spin, 12)) << '"' << c.typed << '"';
    // The hour follows the designator: 9 read with PM is 21.
    EXPECT_EQ(SpinTime(c.hour, 0), SendMessageA(spin, XSM_GETVALUE, 0, 0)) << '"' << c.typed << '"';
    DestroyWindow(spin);
  }
}

TEST_F(SpinButtonTest, ReadingNeverGivesADateOrTimeThatDoesNotExist) {
  HWND date = Spin(kDate);
  SetDate(date, Date(15, 6, 1992));
  // Texts put in without leaving the fields are read as they stand, held to the ranges.
  SetWindowTextA(Field(date, 10), "31");
  SetWindowTextA(Field(date, 11), "2");
  // 31 February is held to the last day of the month, which is 29 in 1992. The fields themselves
  // have not been corrected.
  ExpectDate(date, 29, 2, 1992);
  SetWindowTextA(Field(date, 12), "70000");
  SetWindowTextA(Field(date, 11), "x");
  // The year 70000 is held to 9999 and a month without a number reads as January, so day 31 is
  // valid again.
  ExpectDate(date, 31, 1, 9999);
  SetWindowTextA(Field(date, 12), "");
  // An empty year reads as the lowest one, 1600. Leaving the field would have brought back the old
  // year instead.
  ExpectDate(date, 31, 1, 1600);

  HWND time = Spin(kTime, kSpinId + 1);
  SendMessageA(time, XSM_SETVALUE, 0, SpinTime(9, 0));
  SetWindowTextA(Field(time, 10), "99");
  SetWindowTextA(Field(time, 11), "75");
  // Hour 99 is held to 12, and 12 AM is hour 0; minute 75 is held to 59.
  EXPECT_EQ(SpinTime(0, 59), SendMessageA(time, XSM_GETVALUE, 0, 0));

  // A designator not yet validated reads as validation will make it.
  struct Case {
    int startHour;
    const char* designator;
    int hour;
  };
  const Case cases[] = {{21, "", 9}, {21, "a", 9}, {9, "p", 21}, {21, "xyz", 21}, {9, "xyz", 9}};
  for (const Case& c : cases) {
    // The time is set anew for each row because an unknown designator falls back on the one set
    // last.
    SendMessageA(time, XSM_SETVALUE, 0, SpinTime(c.startHour, 0));
    SetWindowTextA(Field(time, 12), c.designator);
    EXPECT_EQ(SpinTime(c.hour, 0), SendMessageA(time, XSM_GETVALUE, 0, 0)) << '"' << c.designator << '"';
  }
}

TEST_F(SpinButtonTest, TabWalksThroughTheFieldsAndOnToTheNextTabStop) {
  HWND before = Child("BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 1, "Before");
  // Not a tab stop, so Shift+Tab from the first field has to pass over it and reach the button
  // before it.
  HWND label = Child("STATIC", WS_CHILD | WS_VISIBLE, 2, "label");
  intlSettings.dateOrder = 1;  // fields 10, 11, 12 from left to right
  HWND spin = Spin(kDate);
  // Has the tab stop style but is disabled, so Tab from the arrows has to skip it.
  HWND disabled = Child("BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 3, "Off");
  HWND after = Child("BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, "After");
  ASSERT_TRUE(before && label && spin && disabled && after);

  struct Case {
    HWND from;
    bool shift;
    HWND expected;
  };
  const Case cases[] = {
      {Field(spin, 10), false, Field(spin, 11)},
      {Field(spin, 11), false, Field(spin, 12)},
      {Field(spin, 12), false, Field(spin, 20)},
      {Field(spin, 20), false, after},
      {Field(spin, 20), true, Field(spin, 12)},
      {Field(spin, 11), true, Field(spin, 10)},
      {Field(spin, 10), true, before},
  };
  for (const Case& c : cases) {
    // Set before the key message is sent, as the message itself does not say whether Shift is
    // down.
    SetShift(c.shift);
    SetFocus(c.from);
    // The edits see Tab as a character, the scroll bar as a key.
    if (c.from == Field(spin, 20)) SendMessageA(c.from, WM_KEYDOWN, VK_TAB, 0);
    else SendMessageA(c.from, WM_CHAR, '\t', 1);
    EXPECT_EQ(c.expected, GetFocus()) << "from " << GetDlgCtrlID(c.from) << (c.shift ? " with Shift" : "");
  }
  SetShift(false);

  // The fields and the arrows want Tab for themselves.
  EXPECT_TRUE(SendMessageA(Field(spin, 10), WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTTAB);
  EXPECT_TRUE(SendMessageA(Field(spin, 20), WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTALLKEYS);
  // Enter and Escape are left to the dialog, so its default and cancel buttons keep working while
  // the arrows have the focus.
  EXPECT_FALSE(SendMessageA(Field(spin, 20), WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS);
  EXPECT_FALSE(SendMessageA(Field(spin, 20), WM_GETDLGCODE, VK_ESCAPE, 0) & DLGC_WANTALLKEYS);
}

// A 24-hour time has no designator: its field is hidden and Tab goes from the minutes
// straight to the arrows and back.
TEST_F(SpinButtonTest, TheTwentyFourHourClockHidesTheDesignator) {
  struct Case {
    int clock24;
    bool designatorShown;
    int afterMinutes;
  };
  const Case cases[] = {{0, true, 12}, {1, false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock24);
    intlSettings.clock24 = static_cast<int16_t>(c.clock24);
    HWND spin = Spin(kTime);
    SendMessageA(spin, XSM_SETVALUE, 0, SpinTime(14, 30));
    // IsWindowVisible may return a nonzero value other than 1, so it is compared with FALSE before
    // it meets a bool.
    EXPECT_EQ(c.designatorShown, IsWindowVisible(Field(spin, 12)) != FALSE);
    EXPECT_EQ(c.clock24 ? "" : "PM", FieldText(spin, 12));
    SetShift(false);
    SetFocus(Field(spin, 11));
    SendMessageA(Field(spin, 11), WM_CHAR, '\t', 1);
    EXPECT_EQ(Field(spin, c.afterMinutes), GetFocus());
    // The way back: Shift+Tab from the arrows must skip the hidden field just as Tab does.
    SetShift(true);
    SetFocus(Field(spin, 20));
    SendMessageA(Field(spin, 20), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(Field(spin, c.clock24 ? 11 : 12), GetFocus());
    SetShift(false);
    // The hour is read back as 14 on either clock, so the hidden empty designator does not turn it
    // into a morning hour.
    EXPECT_EQ(SpinTime(14, 30), SendMessageA(spin, XSM_GETVALUE, 0, 0));
    DestroyWindow(spin);
  }
}

TEST_F(SpinButtonTest, TabWalkEndsWhenNothingTakesTab) {
  intlSettings.dateOrder = 1;  // field 10 first
  // The only sibling is a label without a tab stop, so the search for the next stop finds nothing
  // outside the control.
  Child("STATIC", WS_CHILD | WS_VISIBLE, 1, "label");
  struct Case {
    DWORD style;
    int expectedField;  // where the focus ends after Tab from the arrows
  };
  // Alone with its tab stop the control takes the focus back into its current field;
  // without one the search comes back to it and ends, the focus staying put.
  const Case cases[] = {{kDate, 10}, {kDate & ~WS_TABSTOP, 20}};
  for (const Case& c : cases) {
    HWND spin = Spin(c.style);
    SetFocus(Field(spin, 20));
    SendMessageA(Field(spin, 20), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(Field(spin, c.expectedField), GetFocus());
    SetShift(true);
    // Shift+Tab from the first field leaves the control backwards. For both styles the focus has
    // to end in field 10 again.
    SetFocus(Field(spin, 10));
    SendMessageA(Field(spin, 10), WM_CHAR, '\t', 1);
    EXPECT_EQ(Field(spin, 10), GetFocus());
    SetShift(false);
    DestroyWindow(spin);
  }
}

TEST_F(SpinButtonTest, FocusGoesToTheCurrentField) {
  struct Case {
    DWORD style;
    int expected;
  };
  // The field bits in the style choose the first current field, with the same codes for dates and
  // times. Without field bits it is field 10.
  const Case cases[] = {
      {WS_CHILD | WS_VISIBLE | XSBS_DATE | XSBF_DAY, 10},
      {WS_CHILD | WS_VISIBLE | XSBS_DATE | XSBF_MONTH, 11},
      {WS_CHILD | WS_VISIBLE | XSBS_DATE | XSBF_YEAR, 12},
      {WS_CHILD | WS_VISIBLE | XSBS_TIME | XSBF_YEAR, 12},
      {WS_CHILD | WS_VISIBLE | XSBS_DATE, 10},
  };
  for (const Case& c : cases) {
    HWND spin = Spin(c.style);
    SetFocus(spin);
    EXPECT_EQ(Field(spin, c.expected), GetFocus()) << std::hex << c.style;
    DestroyWindow(spin);
  }
  HWND spin = Spin(kTime);
  // A nonzero lParam moves the focus along with the current field.
  SendMessageA(spin, XSM_SETFIELD, XSBF_YEAR, 1);
  EXPECT_EQ(Field(spin, 12), GetFocus());
  SendMessageA(spin, XSM_SETFIELD, XSBF_MONTH, 0);
  EXPECT_EQ(Field(spin, 12), GetFocus());  // without lParam the focus stays
  SetFocus(spin);
  // The field chosen without a focus change was remembered and is used when the control itself
  // gets the focus.
  EXPECT_EQ(Field(spin, 11), GetFocus());
}

TEST_F(SpinButtonTest, AFieldTakingTheFocusSelectsItsTextSoTypingReplacesIt) {
  HWND spin = Spin(kDate);
  // The two digits of the day make a full selection run from 0 to 2.
  SetDate(spin, Date(23, 12, 2026));
  // Focus through the control (as Tab or a dialog's initial focus gives it) and through
  // the field itself: either way the whole value is selected and a typed digit replaces it.
  for (const bool throughControl : {true, false}) {
    // The focus must first be elsewhere, otherwise setting it again would not be a change and
    // nothing would be selected anew.
    SetFocus(host_);
    SetFocus(throughControl ? spin : Field(spin, 10));
    ASSERT_EQ(Field(spin, 10), GetFocus());
    DWORD start = 0, end = 0;
    SendMessageA(Field(spin, 10), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(2u, end);
    SendMessageA(Field(spin, 10), WM_CHAR, '8', 1);
    EXPECT_EQ("8", FieldText(spin, 10));
    // Puts back the two digits that the typed 8 replaced, so that the second round starts from the
    // same text.
    SendMessageA(Field(spin, 10), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("23"));
  }
  // A click puts the caret where it lands instead of selecting everything.
  SetFocus(host_);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // A sent mouse message does not change the key state, so the button is marked as held by hand,
  // as it would be during a real click.
  keys[VK_LBUTTON] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(Field(spin, 11), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 4));
  keys[VK_LBUTTON] = 0;
  SetKeyboardState(keys);
  SendMessageA(Field(spin, 11), WM_LBUTTONUP, 0, MAKELPARAM(1, 4));
  EXPECT_EQ(Field(spin, 11), GetFocus());
  DWORD start = 9, end = 9;
  SendMessageA(Field(spin, 11), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // Equal ends mean a caret without a selection. If the month 12 had been selected, they would be
  // 0 and 2.
  EXPECT_EQ(start, end);
}

}  // namespace
