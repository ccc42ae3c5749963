/*
 * Drives the Go To Date dialog through window messages and checks what reaches the shell state and
 * the views. GoToDateCommand is modal, so a DialogDriver is created first and its script runs from
 * inside the command's message loop; the outcome is checked once the command has returned. Dates
 * are compared as day numbers, read back from the spin control. The fixture installs default
 * international settings and recording views, and calls is cleared before each command whose view
 * calls are checked.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "calendar/day_number.h"
#include "controls/xspinbtn.h"
#include "dialogs/goto_date_dialog.h"
#include "shell/program_parts.h"
#include "goto_preferences_driver.h"
#include "resources/caldesk_ids.h"
#include "shell/main_window.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "support/help_recorder.h"

namespace {

// Types into one field of the date control the way the keyboard does.
void Type(HWND dialog, int field, const char* text) {
  // The edit field is a child of the date control, not of the dialog, hence the two lookups.
  // Selecting from 0 to -1 marks the old text and WM_CLEAR removes it, so the typed characters
  // replace it.
  HWND edit = GetDlgItem(GetDlgItem(dialog, IDC_GOTO_DATE), field);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  // The cast keeps a character above 127 from being sign-extended into wParam.
  for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 1);
}

CalendarDate ShownDate(HWND dialog) {
  CalendarDate date{};
  // SendMessage returns after the control has handled the request, so passing the address of a
  // local is fine.
  SendDlgItemMessageA(dialog, IDC_GOTO_DATE, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
  return date;
}

int32_t ShownDay(HWND dialog) {
  CalendarDate date = ShownDate(dialog);
  return DateToDayNumber(&date);
}

class GoToDateTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    ASSERT_EQ(1, RegisterSpinButtonClass(GetModuleHandleA(nullptr)));
    savedIntl_ = intlSettings;
    intlSettings = DEFAULT_INTL_SETTINGS;
    UseRecordingViews();
    Build();
    SelectMode(mainWindow, shell.currentDay, MODE_MONTH, SMK_SWITCH);
    // Whatever the setup recorded is dropped, so that a test starts with an empty list.
    calls.clear();
  }
  void TearDown() override {
    intlSettings = savedIntl_;
    BookWindowTest::TearDown();
  }

  IntlSettings savedIntl_{};
};

// An impossible date is brought into range and accepted: 2/31/1992 gives 29 February, and
// 4/31/1200 gives 30 April 1600, with both year and day corrected.
TEST_F(GoToDateTest, TypedDateIsShownInTheCurrentMode) {
  struct Case {
    const char* month;
    const char* day;
    const char* year;
    int32_t expected;
  };
  const Case cases[] = {
      {"2", "31", "1992", Day(29, 2, 1992)},  // 31 February: the last day of February
      {"2", "31", "1993", Day(28, 2, 1993)},
      {"12", "25", "2001", Day(25, 12, 2001)},
      {"4", "31", "1200", Day(30, 4, 1600)},  // years before the calendar are held to 1600
      {"x", "3", "1992", Day(3, 6, 1992)},    // letters in the month: the last month comes back
  };
  for (const Case& c : cases) {
    // The OK of the previous case moved the current day, so each case sets it back to 15 June
    // 1992.
    shell.currentDay = Day(15, 6, 1992);
    calls.clear();
    DialogDriver driver("Go To Date", [&](HWND dialog) {
      EXPECT_EQ(Day(15, 6, 1992), ShownDay(dialog));
      EXPECT_EQ(GetDlgItem(GetDlgItem(dialog, IDC_GOTO_DATE), SPIN_FIELD_FIRST), GetFocus());
      // Field ids follow day, month, year, whatever the order on screen: the first takes the day,
      // the second the month, the third the year.
      Type(dialog, SPIN_FIELD_THIRD, c.year);
      Type(dialog, SPIN_FIELD_SECOND, c.month);
      Type(dialog, SPIN_FIELD_FIRST, c.day);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, GoToDateCommand());
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(driver.LeftOpen());
    EXPECT_EQ(c.expected, shell.currentDay) << c.month << "/" << c.day << "/" << c.year;
    // Comparing the whole vector also proves that the views were called just once.
    EXPECT_EQ(std::vector<ViewCall>({{MODE_MONTH, true, c.expected, SMK_NEWDAY}}), calls);
    EXPECT_EQ(MODE_MONTH, shell.currentMode);
    EXPECT_EQ(MSG_NONE, PendingMessageId());
  }
}

// Two ways to end with no change: OK with the date untouched, and Cancel after the control was
// moved to 20 June. Neither may call a view.
TEST_F(GoToDateTest, SameDayAndCancelLeaveTheViewAlone) {
  struct Case {
    const char* name;
    int button;
    bool changeDate;
    int result;
  };
  const Case cases[] = {
      {"OK on the same day", IDOK, false, IDOK},
      {"Cancel after a change", IDCANCEL, true, IDCANCEL},
  };
  for (const Case& c : cases) {
    shell.currentDay = Day(15, 6, 1992);
    calls.clear();
    DialogDriver driver("Go To Date", [&](HWND dialog) {
      if (c.changeDate) Type(dialog, SPIN_FIELD_FIRST, "20");
      Click(dialog, c.button);
    });
    EXPECT_EQ(c.result, GoToDateCommand()) << c.name;
    EXPECT_EQ(Day(15, 6, 1992), shell.currentDay) << c.name;
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_EQ(MSG_NONE, PendingMessageId()) << c.name;
  }
}

TEST_F(GoToDateTest, TodayOnlyChangesTheControlUntilOk) {
  const int32_t today = TodayDayNumber();
  // The start must differ from today, or OK would be the same-day case, which calls no view. On 1
  // January 2000 the start becomes 2 January.
  shell.currentDay = today == Day(1, 1, 2000) ? Day(2, 1, 2000) : Day(1, 1, 2000);
  const int32_t start = shell.currentDay;
  // Cancel has to come first: it leaves the current day at start, which the second pass checks
  // again. The calls left after the loop are those of the OK pass.
  for (int button : {IDCANCEL, IDOK}) {
    calls.clear();
    DialogDriver driver("Go To Date", [&](HWND dialog) {
      Click(dialog, IDC_GOTO_TODAY);
      EXPECT_EQ(today, ShownDay(dialog));
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(start, shell.currentDay);
      Click(dialog, IDC_HELP_BUTTON);  // help leaves the dialog up
      EXPECT_EQ(L"go-to-date.html", TakeHelpPageName());
      EXPECT_TRUE(IsWindow(dialog));
      Click(dialog, button);
    });
    EXPECT_EQ(button, GoToDateCommand());
    EXPECT_FALSE(driver.LeftOpen());
  }
  EXPECT_EQ(today, shell.currentDay);
  EXPECT_EQ(std::vector<ViewCall>({{MODE_MONTH, true, today, SMK_NEWDAY}}), calls);
}

// PressKey posts its messages, so the effect of a key can be seen one step later at the earliest.
// That is why each step first checks the key of the step before.
TEST_F(GoToDateTest, KeyboardStepsAndTabsThroughTheDateControl) {
  shell.currentDay = Day(15, 6, 1992);
  // Set by the first step and read by later ones through a reference, so it must outlive the
  // command.
  HWND spin = nullptr;
  auto focusIs = [&](int id) { return GetFocus() == GetDlgItem(spin, id); };
  DialogDriver driver("Go To Date", std::vector<DialogDriver::Step>{
      [&](HWND dialog) {
        spin = GetDlgItem(dialog, IDC_GOTO_DATE);
        EXPECT_TRUE(focusIs(SPIN_FIELD_FIRST));
        PressKey(VK_UP);
      },
      [&](HWND dialog) {
        EXPECT_EQ(Day(16, 6, 1992), ShownDay(dialog));
        PressKey(VK_TAB);  // month, day, year from left to right: on to the year
      },
      [&](HWND) {
        EXPECT_TRUE(focusIs(SPIN_FIELD_THIRD));
        PressKey(VK_TAB);
      },
      [&](HWND dialog) {
        EXPECT_TRUE(focusIs(kSpinScrollBarId));
        PressKey(VK_DOWN);  // the arrows step the year, focused last
      },
      [&](HWND dialog) {
        // The day stepped up earlier is kept; the arrow took the year from 1992 to 1991.
        EXPECT_EQ(Day(16, 6, 1991), ShownDay(dialog));
        PressKey(VK_TAB);
      },
      [&](HWND dialog) {
        HWND todayButton = GetDlgItem(dialog, IDC_GOTO_TODAY);
        EXPECT_EQ(todayButton, GetFocus());
        // Reached by Tab, the push button is the default one, so Return presses it.
        EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(todayButton, GWL_STYLE) & BS_TYPEMASK);
        // The type mask isolates the button kind from the other style bits. OK must have given up
        // the default role, or Return would close the dialog before the last step.
        EXPECT_EQ(BS_PUSHBUTTON, GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK);
        PressKey(VK_RETURN);
      },
      [&](HWND dialog) {
        EXPECT_EQ(TodayDayNumber(), ShownDay(dialog));
        Click(dialog, IDOK);
      },
  });
  EXPECT_EQ(IDOK, GoToDateCommand());
  EXPECT_TRUE(driver.Ran());
  EXPECT_FALSE(driver.LeftOpen());
  EXPECT_EQ(TodayDayNumber(), shell.currentDay);
}

TEST_F(GoToDateTest, EditMenuCommandOpensTheDialog) {
  const CommandHooks saved = commandHooks;
  // Cleared first, so that the checks below prove that InstallSmallDialogs filled both hooks.
  commandHooks.openGoToDate = nullptr;
  commandHooks.openPreferences = nullptr;
  ASSERT_EQ(1, InstallSmallDialogs());
  ASSERT_NE(nullptr, commandHooks.openGoToDate);
  ASSERT_NE(nullptr, commandHooks.openPreferences);

  shell.currentDay = Day(15, 6, 1992);
  DialogDriver driver("Go To Date", [&](HWND dialog) {
    Type(dialog, SPIN_FIELD_FIRST, "16");
    Click(dialog, IDOK);
  });
  commandHooks.openGoToDate();
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(Day(16, 6, 1992), shell.currentDay);
  commandHooks = saved;
}

}  // namespace
