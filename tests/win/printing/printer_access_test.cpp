// The default printer and the installed printers as WIN.INI names them, and the device
// context of the PDF printer that the runner's private CUPS offers.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/pending_message.h"
#include "print_fixture.h"
#include "printing/printer_access.h"
#include "resources/caldesk_ids.h"

TEST(PrinterAccess, DefaultPrinterAndItsMessages) {
  WinIniGuard winIni;
  struct Case {
    const char* entry;
    int found, connected;
    const char* dcMessage;  // nullptr: a device context comes
  };
  const Case cases[] = {
      {kPdfDevice, 1, 1, nullptr},
      {"PDF,wineps.drv,None", 1, 0, "The default printer is not connected to an output port."},
      {"PDF,wineps.drv", 0, 0, "The default printer cannot be found."},
      {"PDF,wineps.drv,CUPS:PDF,LPT1:", 0, 0, "The default printer cannot be found."},
      {"None", 0, 0, "The default printer cannot be found."},
      {"No Such Printer,nosuch,LPT1:", 1, 1, "The printer driver:\n\nNOSUCH.DRV\n\ncannot be found."},
  };
  for (const Case& c : cases) {
    winIni.SetDevice(c.entry);
    PrinterFields fields;
    ClearPendingMessage();
    EXPECT_EQ(c.found, GetDefaultPrinter(&fields)) << c.entry;
    EXPECT_EQ(c.connected, DefaultPrinterConnected()) << c.entry;
    ClearPendingMessage();
    HDC dc = CreatePrinterDC();
    if (c.dcMessage) {
      EXPECT_EQ(nullptr, dc) << c.entry;
      EXPECT_STREQ(c.dcMessage, PendingMessageText()) << c.entry;
      EXPECT_EQ(0, PrinterUsable()) << c.entry;
    } else {
      ASSERT_NE(nullptr, dc) << c.entry;
      // Letter at 300 dpi, as the queue's PDF printer is set up.
      EXPECT_EQ(300, GetDeviceCaps(dc, LOGPIXELSX));
      EXPECT_EQ(2550, GetDeviceCaps(dc, PHYSICALWIDTH));
      EXPECT_EQ(3300, GetDeviceCaps(dc, PHYSICALHEIGHT));
      DeleteDC(dc);
      EXPECT_EQ(1, PrinterUsable());
      EXPECT_EQ(1, DefaultPrinterOrientation());  // the driver's own portrait
    }
  }
  ClearPendingMessage();
}

TEST(PrinterAccess, AnyPrinterInstalledLooksAtEveryPort) {
  WinIniGuard winIni;
  winIni.SetPrinter("PDF", "wineps.drv,None");
  winIni.SetPrinter("Vexlo Test Desk", "HPPCL,None,none");
  EXPECT_EQ(0, AnyPrinterInstalled());
  winIni.SetPrinter("Vexlo Test Office", "HPPCL,None,LPT2:");
  EXPECT_EQ(1, AnyPrinterInstalled());
}
