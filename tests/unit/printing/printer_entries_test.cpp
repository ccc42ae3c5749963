/*
 * Checks the reading and writing of printer entries, the comma-separated texts that name a device,
 * its driver and its port. One group takes apart a full entry or a driver with several ports,
 * another builds the "device on port" text of a list and splits it again. The last tests cover
 * driver file names and the port name that means no connection.
 */
#include "printing/printer_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ParseDeviceEntry, ThreeFieldsWithTheDeviceNamesBlanksKept) {
  struct Case {
    const char* entry;
    int ok;
    const char* device;
    const char* driver;
    const char* port;
  };
  // The answer is 1 only for exactly three fields, none of them empty. Blanks inside the device
  // name are kept, but after the driver a blank separates as a comma does, so "extra" counts as a
  // fourth field.
  const Case cases[] = {
      {"PDF,wineps.drv,CUPS:PDF", 1, "PDF", "wineps.drv", "CUPS:PDF"},
      {"HP LaserJet III,HPPCL5A,LPT1:", 1, "HP LaserJet III", "HPPCL5A", "LPT1:"},
      {"Office Printer, PSCRIPT , FILE:", 1, "Office Printer", "PSCRIPT", "FILE:"},
      {"Desk,DRV,None", 1, "Desk", "DRV", "None"},  // found; "None" is the callers' test
      {"None", 0, "None", "", ""},                  // WIN.INI's own default
      {"PDF,wineps.drv", 0, "PDF", "wineps.drv", ""},
      {"PDF,wineps.drv,CUPS:PDF,LPT2:", 0, "PDF", "wineps.drv", "CUPS:PDF"},
      {"PDF,wineps.drv CUPS:PDF extra", 0, "PDF", "wineps.drv", "CUPS:PDF"},
      {",wineps.drv,CUPS:PDF", 0, "", "wineps.drv", "CUPS:PDF"},
      {"", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    PrinterFields fields;
    // The fields are compared for refused entries too, since whatever was read before the refusal
    // stays in them.
    EXPECT_EQ(c.ok, ParseDeviceEntry(c.entry, &fields)) << c.entry;
    EXPECT_EQ(c.device, fields.device) << c.entry;
    EXPECT_EQ(c.driver, fields.driver) << c.entry;
    EXPECT_EQ(c.port, fields.port) << c.entry;
  }
  PrinterFields fields;
  EXPECT_EQ(0, ParseDeviceEntry(nullptr, &fields));
  EXPECT_EQ(0, ParseDeviceEntry("PDF,wineps.drv,CUPS:PDF", nullptr));
}

TEST(ParseDeviceEntry, LongFieldsAreCutTo127Characters) {
  const std::string longName(300, 'n');
  PrinterFields fields;
  // Cutting a field is not an error: the entry still counts as found.
  EXPECT_EQ(1, ParseDeviceEntry((longName + ",drv," + longName).c_str(), &fields));
  EXPECT_EQ(127u, fields.device.size());
  EXPECT_EQ(127u, fields.port.size());
}

TEST(ConnectedPorts, PortsOtherThanNoneInTheirOrder) {
  struct Case {
    const char* value;
    std::vector<std::string> ports;
  };
  // The first part is the driver, so "HPPCL" alone has no ports. Empty parts and "None" in any
  // case are skipped, and the search goes on behind them.
  const Case cases[] = {
      {"wineps.drv,CUPS:PDF", {"CUPS:PDF"}},
      {"HPPCL,LPT1:,None,COM1:", {"LPT1:", "COM1:"}},  // the second of three is not connected
      {"HPPCL,none,NONE", {}},
      {"HPPCL", {}},
      {"HPPCL,, LPT2: ", {"LPT2:"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ports, ConnectedPorts(c.value)) << c.value;
  EXPECT_EQ("HPPCL", DriverOfDevicesValue(" HPPCL ,LPT1:"));
  EXPECT_EQ("", DriverOfDevicesValue(nullptr));
}

TEST(PrinterItem, ListTextSplitsBackAtTheFirstOn) {
  EXPECT_EQ("PDF on CUPS:PDF", PrinterItemText("PDF", "CUPS:PDF"));
  std::string device, port;
  ASSERT_EQ(1, SplitPrinterItem("Print on Demand on LPT1:", &device, &port));
  EXPECT_EQ("Print", device);  // the first " on " splits, as the list was built to read
  EXPECT_EQ("Demand on LPT1:", port);
  // Text without " on ", or with nothing on one side of it, is refused.
  EXPECT_EQ(0, SplitPrinterItem("PDF", &device, &port));
  EXPECT_EQ(0, SplitPrinterItem(" on LPT1:", &device, &port));
  EXPECT_EQ(0, SplitPrinterItem("PDF on ", &device, &port));
  EXPECT_EQ("PDF,wineps.drv,CUPS:PDF", DeviceEntry("PDF", "wineps.drv", "CUPS:PDF"));
}

TEST(DriverFileName, UpperCasedWithOneExtension) {
  // The extension is added only where it is missing.
  EXPECT_EQ("HPPCL5A.DRV", DriverFileName("hppcl5a"));
  EXPECT_EQ("WINEPS.DRV", DriverFileName("wineps.drv"));
  EXPECT_TRUE(PortIsNone("none"));
  EXPECT_TRUE(PortIsNone("NONE"));
  // The whole name has to match, so a colon makes it another port.
  EXPECT_FALSE(PortIsNone("None:"));
  EXPECT_FALSE(PortIsNone(nullptr));
}
