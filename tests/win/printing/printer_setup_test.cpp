// Printer Setup lists every connected port of every printer, selects the default one
// and makes the chosen printer the default, with the driver the "devices" list names.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/goto_preferences_driver.h"
#include "print_fixture.h"
#include "printing/printer_access.h"
#include "printing/printer_setup_dialog.h"
#include "resources/caldesk_ids.h"
#include "support/help_recorder.h"

namespace {

// Gives the items in the order of the list box. A list window that is null answers the count with
// 0, which gives an empty vector.
std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

std::string Selected(HWND list) {
  const int index = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL answers -1 when nothing is selected. "(none)" cannot be mistaken for an item,
  // since items read "printer on port".
  if (index < 0) return "(none)";
  char text[256] = {};
  SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

// Compares whole texts including their case, so an item with the right printer but another port
// does not count.
bool Contains(const std::vector<std::string>& items, const std::string& item) {
  for (const std::string& i : items)
    if (i == item) return true;
  return false;
}

}  // namespace

TEST(PrinterSetupDialog, ListsConnectedPortsAndSelectsTheDefault) {
  WinIniGuard winIni;
  // The value is the driver followed by its ports. Of the three ports here, "None" is not
  // connected, so the printer should give two items.
  winIni.SetPrinter("Vexlo Test Office", "HPPCL,LPT1:,None,COM2:");
  winIni.SetDevice("vexlo test office,hppcl,com2:");  // the same entry in other case
  std::vector<std::string> items;
  std::string selected;
  DialogDriver driver("Printer Setup", [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_PRINTER_LIST);
    items = ListItems(list);
    selected = Selected(list);
    EXPECT_EQ(list, GetFocus());
    Click(dialog, IDC_HELP_BUTTON);  // help leaves the dialog up
    EXPECT_EQ(L"printer-setup.html", TakeHelpPageName());
    EXPECT_TRUE(IsWindow(dialog));
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, OpenPrinterSetupDialog());
  // The spelling is that of the "devices" list, although the default entry is in lower case: the
  // two are matched without regard to case, and the list's text is shown.
  EXPECT_TRUE(Contains(items, "Vexlo Test Office on LPT1:"));
  EXPECT_TRUE(Contains(items, "Vexlo Test Office on COM2:"));
  EXPECT_FALSE(Contains(items, "Vexlo Test Office on None"));
  EXPECT_TRUE(Contains(items, "PDF on CUPS:PDF"));
  EXPECT_EQ("Vexlo Test Office on COM2:", selected);
  // The entry is still in lower case; had Cancel written the selected item, the list's spelling
  // would stand here.
  EXPECT_EQ("vexlo test office,hppcl,com2:", ReadWinIni("windows", "device"));  // Cancel wrote nothing
}

TEST(PrinterSetupDialog, OkMakesTheChosenPrinterTheDefaultWithItsListedDriver) {
  WinIniGuard winIni;
  winIni.SetPrinter("Vexlo Test Office", "HPPCL,LPT1:,COM2:");
  // OK has to take HPPCL from the "devices" list; copying the driver of this entry would leave
  // OLDDRV in the result.
  winIni.SetDevice("Vexlo Test Office,OLDDRV,LPT1:");  // the current entry names another driver
  struct Case {
    const char* choose;
    bool doubleClick;
    const char* entry;
  };
  // The second row starts from the default that the first one wrote, so each row really changes
  // the entry.
  const Case cases[] = {
      {"Vexlo Test Office on COM2:", false, "Vexlo Test Office,HPPCL,COM2:"},
      {"PDF on CUPS:PDF", true, kPdfDevice},
  };
  for (const Case& c : cases) {
    DialogDriver driver("Printer Setup", [&](HWND dialog) {
      HWND list = GetDlgItem(dialog, IDC_PRINTER_LIST);
      // A start index of -1 searches the whole list from the top, and the match must cover the
      // entire item.
      const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(c.choose));
      // A failed ASSERT leaves only this step, not the test; the checks after the dialog still
      // run.
      ASSERT_GE(index, 0) << c.choose;
      SendMessageA(list, LB_SETCURSEL, index, 0);
      // A double click is imitated by the notification that the list box would send its dialog. It
      // has to end the dialog with IDOK by itself, as no button is pressed in this case.
      if (c.doubleClick)
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PRINTER_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      else
        Click(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, OpenPrinterSetupDialog()) << c.choose;
    EXPECT_EQ(c.entry, ReadWinIni("windows", "device")) << c.choose;
  }
}

TEST(PrinterSetupDialog, OkWithoutASelectionWritesNothing) {
  WinIniGuard winIni;
  // No listed printer matches this entry, so the dialog opens without a selection.
  winIni.SetDevice("Nowhere,NODRV,LPT9:");
  DialogDriver driver("Printer Setup", [&](HWND dialog) {
    EXPECT_EQ("(none)", Selected(GetDlgItem(dialog, IDC_PRINTER_LIST)));
    Click(dialog, IDC_PRINTER_DRIVER_SETUP);  // nothing selected: nothing happens
    Click(dialog, IDOK);
  });
  // OK closes the dialog with IDOK even without a selection; only the unchanged entry below shows
  // that nothing was chosen.
  EXPECT_EQ(IDOK, OpenPrinterSetupDialog());
  EXPECT_EQ("Nowhere,NODRV,LPT9:", ReadWinIni("windows", "device"));
}

namespace {

// Answers the driver's own settings dialog ("Options") from a thread timer, which the
// dialog's modal loop dispatches: picks an orientation and presses OK.
struct DriverDialogAnswer {
  // Static, since the timer and enumeration callbacks are plain functions without an object. The
  // test sets both fields before it starts the timer.
  static inline const char* orientation = nullptr;
  static inline bool answered = false;
  // Clicks the first child whose caption equals the name once its "&" marks are dropped, so
  // "&Portrait" answers to "Portrait". Returning FALSE ends the enumeration there; TRUE goes on to
  // the next child.
  static BOOL CALLBACK ClickNamed(HWND child, LPARAM name) {
    char text[64] = {};
    GetWindowTextA(child, text, sizeof text);
    std::string plain;
    for (const char* c = text; *c; ++c)
      if (*c != '&') plain += *c;
    if (plain == reinterpret_cast<const char*>(name)) {
      // The click is sent and not posted, so the orientation is set before Tick goes on to OK.
      SendMessageA(child, BM_CLICK, 0, 0);
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND sheet = FindWindowA("#32770", "Options");
    // Ticks before the dialog is visible, and those after the answer, do nothing.
    if (!sheet || answered || !IsWindowVisible(sheet)) return;
    // Set before the clicks, so that a tick arriving while they are handled does not answer a
    // second time.
    answered = true;
    EnumChildWindows(sheet, ClickNamed, reinterpret_cast<LPARAM>(orientation));
    EnumChildWindows(sheet, ClickNamed, reinterpret_cast<LPARAM>("OK"));
  }
};

}  // namespace

// "Setup..." shows the driver's settings (Wine has no printer property sheet, so its
// document settings stand in); what the user chooses there is what the next device
// context and the Print dialog's orientation get.
TEST(PrinterSetupDialog, DriverSetupKeepsTheChosenOrientation) {
  WinIniGuard winIni;
  winIni.SetDevice(kPdfDevice);
  struct Case {
    const char* orientation;
    // The orientation is 1 for portrait and 2 for landscape. The width follows from Letter at 300
    // dpi: 11 inches make 3300 dots, 8.5 inches make 2550.
    int expected;
    int physicalWidth;
  };
  // Portrait last, so the printer is left as the other tests expect it.
  const Case cases[] = {{"Landscape", 2, 3300}, {"Portrait", 1, 2550}};
  for (const Case& c : cases) {
    DriverDialogAnswer::orientation = c.orientation;
    DriverDialogAnswer::answered = false;
    // Without a window the timer belongs to this thread, and any message loop running on it calls
    // Tick. The returned id is needed to stop it again.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, DriverDialogAnswer::Tick);
    DialogDriver driver("Printer Setup", std::vector<DialogDriver::Step>{
                                             [](HWND dialog) {
                                               HWND list = GetDlgItem(dialog, IDC_PRINTER_LIST);
                                               SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>("PDF on CUPS:PDF"));
                                               // Posted, because the driver's dialog is modal: a
                                               // sent click would return only after that dialog had
                                               // closed and would hold up this step.
                                               PostMessageA(GetDlgItem(dialog, IDC_PRINTER_DRIVER_SETUP), BM_CLICK, 0, 0);
                                             },
                                             [](HWND dialog) {
                                               // OK is pressed here only once the driver's dialog
                                               // has been answered; otherwise it is left to the
                                               // last step.
                                               if (DriverDialogAnswer::answered) Click(dialog, IDOK);
                                             },
                                             [](HWND dialog) { Click(dialog, IDOK); },
                                         });
    OpenPrinterSetupDialog();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(DriverDialogAnswer::answered) << c.orientation;
    // The choice is checked in two ways: as the orientation reported for the default printer and
    // as the page width of a newly made device context.
    EXPECT_EQ(c.expected, DefaultPrinterOrientation()) << c.orientation;
    HDC dc = CreatePrinterDC();
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(c.physicalWidth, GetDeviceCaps(dc, PHYSICALWIDTH)) << c.orientation;
    DeleteDC(dc);
  }
}
