// The Print dialog on the runner's PDF printer (Letter, 300 dpi): what it opens with
// from the profile, how the style governs the format and the date fields, which sizes
// the page and margins allow, and what OK stores and hands to the job.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "calendar/day_number.h"
#include "controls/xspinbtn.h"
#include "dialogs/goto_preferences_driver.h"
#include "print_fixture.h"
#include "printing/print_dialog.h"
#include "printing/print_job.h"
#include "resources/caldesk_ids.h"
#include "support/help_recorder.h"

namespace {

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// The buffer starts zeroed, so a control that is not in the dialog reads as an empty string; a
// longer text is cut at 255 characters.
std::string Text(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Takes day and month counted from 1, while CalendarDate counts both from 0: 3 March goes in as
// day 2, month 2. The year goes in unchanged. The message carries a pointer to a local, which
// works because the send returns only after the control has handled it.
void SetDate(HWND dialog, int id, int day, int month, int year) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  SendDlgItemMessageA(dialog, id, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&date));
}

// Turns a date into one number, so that dates compare in a single check without regard to the last
// field of CalendarDate. It shifts day and month in the same way as SetDate.
int32_t DayOf(int day, int month, int year) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

class PrintDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The date fields answer the XSM messages of this class, so it has to be registered before a
    // dialog that contains them is created.
    ASSERT_EQ(1, RegisterSpinButtonClass(GetModuleHandleA(nullptr)));
    winIni_.SetDevice(kPdfDevice);
    savedJob_ = printJob;
    savedDay_ = shell.currentDay;
    // A fixed Wednesday in place of today, because the date fields open on the shell's current
    // day. The expected week starts and the reopening test depend on it.
    shell.currentDay = DayOf(3, 3, 1993);
  }
  void TearDown() override {
    printJob = savedJob_;
    shell.currentDay = savedDay_;
  }

  // Opens the dialog, runs the step and cancels unless the step ended it.
  INT_PTR Run(DialogDriver::Step step) {
    // The driver has to exist before the dialog opens, since RunPrintDialog does not return until
    // the dialog has ended.
    DialogDriver driver("Print", std::move(step));
    PrintRequest request;
    // The dialog works on the global job itself, so a test reads from printJob what OK handed
    // over.
    request.job = &printJob;
    return RunPrintDialog(&request);
  }

  // The guards are built before SetUp and destroyed after TearDown, so the device that SetUp
  // writes is already covered by the saved entry.
  WinIniGuard winIni_;
  ProfileGuard profile_;
  ShownMessages shown_;
  PrintJob savedJob_;
  int32_t savedDay_ = 0;
};

}  // namespace

TEST_F(PrintDialogTest, OpensWithTheStoredChoicesOrTheirDefaults) {
  struct Case {
    const char* what;
    // These are the profile texts as stored, with nullptr for a key that is absent.
    const char *style, *format, *border, *size, *copies;
    // Style, format and size are stored as the ids of their radio buttons, so the same numbers
    // serve as profile text and as the control to look at.
    int checkedStyle, checkedFormat;
    bool border_, doubleEnabled;
    int checkedSize;
    const char* copiesShown;
  };
  // In the third row the stored 1309 gives way to 1308, because style 1302 allows no double pages.
  // In the last row each value is unusable (5 for the border, 0 for the copies), and the dialog
  // opens just as on a fresh profile.
  const Case cases[] = {
      {"fresh profile", nullptr, nullptr, nullptr, nullptr, nullptr, 1304, 1308, true, true, 1311, "1"},
      {"stored week on double pages", "1303", "1309", "0", "1312", "3", 1303, 1309, false, true, 1312, "3"},
      {"double pages stored with Day", "1302", "1309", "1", "1313", "2", 1302, 1308, true, false, 1313, "2"},
      {"out of range and not numbers", "1299", "x", "5", "1399", "0", 1304, 1308, true, true, 1311, "1"},
  };
  for (const Case& c : cases) {
    // Each row writes all five keys, and a nullptr deletes its key, so nothing of the previous row
    // stays in the shared profile.
    for (auto [key, value] : {std::pair{"Style", c.style}, {"Format", c.format}, {"Border", c.border},
                              {"Size", c.size}, {"Copies", c.copies}})
      profile_.Write("Print", key, value);
    Run([&](HWND dialog) {
      EXPECT_TRUE(Checked(dialog, c.checkedStyle)) << c.what;
      EXPECT_TRUE(Checked(dialog, c.checkedFormat)) << c.what;
      EXPECT_EQ(c.border_, Checked(dialog, IDC_PRINT_BORDER)) << c.what;
      EXPECT_EQ(c.doubleEnabled, Enabled(dialog, IDC_PRINT_DOUBLE)) << c.what;
      EXPECT_TRUE(Checked(dialog, c.checkedSize)) << c.what;
      EXPECT_EQ(c.copiesShown, Text(dialog, IDC_PRINT_COPIES)) << c.what;
      // The device entry "PDF,wineps.drv,CUPS:PDF" is shown as printer name and port, without the
      // driver.
      EXPECT_EQ("PDF on CUPS:PDF", Text(dialog, IDC_PRINT_PRINTER)) << c.what;
      EXPECT_EQ(GetDlgItem(dialog, c.checkedStyle), GetFocus()) << c.what;
      // With the default margins the Letter page has room for each of the four sizes.
      for (int size : {IDC_PRINT_SMALL, IDC_PRINT_MEDIUM, IDC_PRINT_LARGE, IDC_PRINT_FULL_PAGE})
        EXPECT_TRUE(Enabled(dialog, size)) << c.what << " " << size;
      Click(dialog, IDCANCEL);
    });
  }
}

// The printer's name reaches across its "Printer" box; the box's right frame line shows
// whole beside it, as it does below it.
TEST_F(PrintDialogTest, ThePrinterNameLeavesItsBoxFrameWhole) {
  Run([&](HWND dialog) {
    HWND name = GetDlgItem(dialog, IDC_PRINT_PRINTER);
    HWND box = nullptr;
    // The box is found by its caption. The loop ends as soon as box is set, or with box still null
    // when the children run out.
    for (HWND child = GetWindow(dialog, GW_CHILD); child && !box; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[32] = {};
      GetWindowTextA(child, text, sizeof text);
      if (std::string(text) == "Printer") box = child;
    }
    ASSERT_TRUE(box);
    // Paints the dialog and its children at once; otherwise GetPixel could read a window that is
    // not drawn yet.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT frame{}, text{};
    GetWindowRect(box, &frame);
    GetWindowRect(name, &text);
    // A RECT is passed as two points, its corners, to get from screen to client coordinates, which
    // are the ones the device context uses.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&text), 2);
    // The comparison below means something only while the name really overlaps the frame line.
    ASSERT_GE(text.right, frame.right - 2) << "the name no longer reaches the frame";
    HDC dc = GetDC(dialog);
    // A row halfway between the bottom of the name and the bottom of the box, where the name
    // cannot touch the frame. It gives the colours to expect.
    const int below = (text.bottom + frame.bottom) / 2;
    for (int x = frame.right - 2; x < frame.right; ++x)
      EXPECT_EQ(GetPixel(dc, x, below), GetPixel(dc, x, (text.top + text.bottom) / 2)) << "column " << x;
    ReleaseDC(dialog, dc);
    Click(dialog, IDCANCEL);
  });
}

TEST_F(PrintDialogTest, DayAndYearForceSinglePages) {
  Run([&](HWND dialog) {
    Click(dialog, IDC_PRINT_WEEK);
    Click(dialog, IDC_PRINT_DOUBLE);
    EXPECT_TRUE(Checked(dialog, IDC_PRINT_DOUBLE));
    for (int style : {IDC_PRINT_DAY, IDC_PRINT_YEAR}) {
      Click(dialog, style);
      EXPECT_TRUE(Checked(dialog, IDC_PRINT_SINGLE)) << style;
      EXPECT_FALSE(Enabled(dialog, IDC_PRINT_DOUBLE)) << style;
      // Going back to Month has to lift the restriction, and it gives the next style an enabled
      // button to grey.
      Click(dialog, IDC_PRINT_MONTH);
      EXPECT_TRUE(Enabled(dialog, IDC_PRINT_DOUBLE)) << style;
    }
    Click(dialog, IDC_HELP_BUTTON);  // help leaves the dialog up
    EXPECT_EQ(L"print.html", TakeHelpPageName());
    EXPECT_TRUE(IsWindow(dialog));
    Click(dialog, IDCANCEL);
  });
}

TEST_F(PrintDialogTest, MarginsWithoutRoomGreyFullPageAndNoSizeRefusesOk) {
  profile_.Write("Print", "Size", "1313");
  // Letter is 2550 dots wide at 300 dpi, which is 8.5 inches; two margins of 3 leave 2.5.
  profile_.Write("Page Setup", "Left", "3");
  profile_.Write("Page Setup", "Right", "3");
  Run([&](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_PRINT_FULL_PAGE));  // 2.5 inches left between the margins
    EXPECT_TRUE(Checked(dialog, IDC_PRINT_LARGE));       // the next size down
    // A page on which no size is left: OK is refused with the printer's message.
    CheckRadioButton(dialog, IDC_PRINT_SMALL, IDC_PRINT_FULL_PAGE, IDC_PRINT_SMALL);
    // CheckRadioButton has cleared the other sizes, so taking the check off the small one leaves
    // none. Clicks cannot produce this state, since a click on a radio button checks one.
    SendDlgItemMessageA(dialog, IDC_PRINT_SMALL, BM_SETCHECK, BST_UNCHECKED, 0);
    Click(dialog, IDOK);
    EXPECT_TRUE(IsWindow(dialog));
    Click(dialog, IDCANCEL);
  });
  ASSERT_EQ(1u, ShownMessages::texts().size());
  EXPECT_EQ("The default printer is not capable of printing a calendar.", ShownMessages::texts()[0]);
  // Read gives "\x01" for a key that is absent, which keeps it apart from one stored empty.
  EXPECT_EQ("\x01", profile_.Read("Print", "Style"));  // nothing stored
}

TEST_F(PrintDialogTest, OkStoresTheChoicesAndTheRangeInEitherDirection) {
  struct Case {
    const char* what;
    int style, format;
    int fromDay, fromMonth, toDay, toMonth;
    const char* copies;
    // The day number of the first period, how many periods there are, and the direction: 1 runs
    // forward, -1 backward.
    int32_t first;
    int32_t count;
    int step;
    int storedCopies;
  };
  // From 5 back to 2 March is 5, 4, 3, 2: four days with step -1. For Wednesday 3 March a double
  // week starts on Monday the 1st, a single one on Sunday 28 February. From 15 January to 10 March
  // touches three months, counted from 1 January. The copies "0", "40000" and "x" all become 1.
  const Case cases[] = {
      {"days backwards", IDC_PRINT_DAY, IDC_PRINT_SINGLE, 5, 3, 2, 3, "2", DayOf(5, 3, 1993), 4, -1, 2},
      {"double week", IDC_PRINT_WEEK, IDC_PRINT_DOUBLE, 3, 3, 3, 3, "0", DayOf(1, 3, 1993), 1, 1, 1},
      {"single week", IDC_PRINT_WEEK, IDC_PRINT_SINGLE, 3, 3, 3, 3, "40000", DayOf(28, 2, 1993), 1, 1, 1},
      {"three months", IDC_PRINT_MONTH, IDC_PRINT_SINGLE, 15, 1, 10, 3, "x", DayOf(1, 1, 1993), 3, 1, 1},
  };
  for (const Case& c : cases) {
    const INT_PTR result = Run([&](HWND dialog) {
      // The style comes before the format, because choosing Day would put a double format back to
      // single.
      Click(dialog, c.style);
      Click(dialog, c.format);
      SetDate(dialog, IDC_PRINT_FROM, c.fromDay, c.fromMonth, 1993);
      SetDate(dialog, IDC_PRINT_TO, c.toDay, c.toMonth, 1993);
      SetDlgItemTextA(dialog, IDC_PRINT_COPIES, c.copies);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result) << c.what;
    EXPECT_EQ(c.style, printJob.style) << c.what;
    EXPECT_EQ(c.format, printJob.format) << c.what;
    EXPECT_EQ(c.first, DateToDayNumber(&printJob.firstDate)) << c.what;
    EXPECT_EQ(c.count, printJob.periodCount) << c.what;
    EXPECT_EQ(c.step, printJob.periodStep) << c.what;
    EXPECT_EQ(c.storedCopies, printJob.copies) << c.what;
    EXPECT_EQ(std::to_string(c.style), profile_.Read("Print", "Style")) << c.what;
    EXPECT_EQ(std::to_string(c.format), profile_.Read("Print", "Format")) << c.what;
    // The profile gets the corrected number and not the typed text: "40000" is stored as 1.
    EXPECT_EQ(std::to_string(c.storedCopies), profile_.Read("Print", "Copies")) << c.what;
    EXPECT_EQ(PRINT_PORTRAIT, printJob.orientation) << c.what;
  }
}

TEST_F(PrintDialogTest, WithoutAPrinterTheDialogDoesNotOpen) {
  winIni_.SetDevice("PDF,wineps.drv,None");
  // This step runs only if a dialog appears after all. It then reports the failure and cancels, so
  // that the modal loop does not hold up the test run.
  DialogDriver driver("Print", [](HWND dialog) { ADD_FAILURE() << "the dialog opened"; Click(dialog, IDCANCEL); });
  // -1 is neither IDOK nor IDCANCEL, so a caller can tell that no dialog was shown.
  EXPECT_EQ(-1, OpenPrintDialog());
  ASSERT_EQ(1u, ShownMessages::texts().size());
  EXPECT_EQ("The default printer is not connected to an output port.", ShownMessages::texts()[0]);
}

TEST_F(PrintDialogTest, ChoicesMadeOnOkAreTheNextOpeningsButTheDatesAreNot) {
  Run([&](HWND dialog) {
    Click(dialog, IDC_PRINT_WEEK);
    Click(dialog, IDC_PRINT_DOUBLE);
    // The border is on in a fresh profile, so one click turns it off.
    Click(dialog, IDC_PRINT_BORDER);  // off
    Click(dialog, IDC_PRINT_SMALL);
    SetDlgItemTextA(dialog, IDC_PRINT_COPIES, "4");
    SetDate(dialog, IDC_PRINT_FROM, 1, 1, 1995);
    Click(dialog, IDOK);
  });
  // Declared outside the step, because the field can be read only while the dialog is up and the
  // check follows after it has closed.
  CalendarDate from{};
  Run([&](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, IDC_PRINT_WEEK));
    EXPECT_TRUE(Checked(dialog, IDC_PRINT_DOUBLE));
    EXPECT_FALSE(Checked(dialog, IDC_PRINT_BORDER));
    EXPECT_TRUE(Checked(dialog, IDC_PRINT_SMALL));
    EXPECT_EQ("4", Text(dialog, IDC_PRINT_COPIES));
    SendDlgItemMessageA(dialog, IDC_PRINT_FROM, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&from));
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(DayOf(3, 3, 1993), DateToDayNumber(&from));  // the main window's day again
}
