#pragma once
// The printer entries of WIN.INI as texts: the default printer ("device" of section
// "windows": device name, driver and port) and the value of each printer of section
// "devices" (driver, then one or more ports). No system calls; the program reads and
// writes the entries, these functions take them apart and put them together.
#include <cstddef>
#include <string>
#include <vector>

// Each field of the default printer holds at most 127 characters; a longer one is cut.
constexpr size_t kPrinterFieldCapacity = 128;

struct PrinterFields {
  std::string device;
  std::string driver;
  std::string port;
};

// Splits "device,driver,port": the device is the text up to the first comma (blanks
// kept), the driver and the port are the next tokens delimited by commas or blanks.
// 1 when all three are non-empty and nothing follows the port; else 0 and the fields
// hold what was found.
int ParseDeviceEntry(const char* entry, PrinterFields* fields);

// "None", in any case, names no port: the printer is not connected.
bool PortIsNone(const char* port);

// The ports of a "devices" value ("driver,port1,port2,..."), in order, blanks round
// each trimmed, empty ones and "None" left out.
std::vector<std::string> ConnectedPorts(const char* value);

// The driver of a "devices" value: its first field, blanks round it trimmed.
std::string DriverOfDevicesValue(const char* value);

// "%s on %s" as the Printer Setup list and the Print dialog show a printer, and its
// inverse: split at the first " on " (0 when there is none or either side is empty).
std::string PrinterItemText(const std::string& device, const std::string& port);
int SplitPrinterItem(const std::string& item, std::string* device, std::string* port);

// The "device" entry for a printer: "device,driver,port".
std::string DeviceEntry(const std::string& device, const std::string& driver, const std::string& port);

// The driver's file name as the messages name it: "%s.DRV", upper-cased.
std::string DriverFileName(const std::string& driver);
