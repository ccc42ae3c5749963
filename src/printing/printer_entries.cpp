/*
 * Takes the printer texts of WIN.INI apart and builds them again. The default printer's entry is
 * read by tokens, where blanks separate too, while a "devices" value is split at commas only and
 * its parts are trimmed. Item texts and entries are joined from the same device and port strings
 * that the splitting functions return.
 */
#include "printing/printer_entries.h"

#include <cctype>
#include <cstring>

namespace {

bool IsDelimiter(char c) { return c == ',' || c == ' '; }

std::string Cut(std::string text) {
  if (text.size() > kPrinterFieldCapacity - 1) text.resize(kPrinterFieldCapacity - 1);
  return text;
}

// The token that starts at *p after any delimiters, delimited by comma or blank; *p
// moves past it.
std::string NextToken(const char*& p) {
  while (*p && IsDelimiter(*p)) ++p;
  // Runs of delimiters count as one, so "P,,drv,LPT1:" still gives "drv" as the driver. At the end
  // of the text the token is empty.
  const char* start = p;
  while (*p && !IsDelimiter(*p)) ++p;
  return std::string(start, p);
}

std::string Trimmed(const char* start, const char* end) {
  while (start < end && std::isspace(static_cast<unsigned char>(*start))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  return std::string(start, end);
}

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  }
  // Equal only if both texts ended together; "None" and "None2" differ here.
  return *a == *b;
}

}  // namespace

int ParseDeviceEntry(const char* entry, PrinterFields* fields) {
  if (!fields) return 0;
  *fields = {};
  if (!entry) return 0;
  const char* comma = std::strchr(entry, ',');
  // Without a comma the whole entry is the device and p stands at its end, so driver and port come
  // out empty and the result is 0.
  const char* p = comma ? comma + 1 : entry + std::strlen(entry);
  fields->device = Cut(std::string(entry, comma ? comma : p));
  fields->driver = Cut(NextToken(p));
  fields->port = Cut(NextToken(p));
  // A port with a blank inside leaves a fourth token, which makes the result 0 although the fields
  // stay filled.
  const std::string extra = NextToken(p);
  return !fields->device.empty() && !fields->driver.empty() && !fields->port.empty() && extra.empty();
}

bool PortIsNone(const char* port) { return port && SameIgnoringCase(port, "None"); }

std::vector<std::string> ConnectedPorts(const char* value) {
  std::vector<std::string> ports;
  if (!value) return ports;
  // Starting at the first comma skips the driver: "drv,LPT1:, None,,COM1:" gives "LPT1:" and
  // "COM1:". A value without a comma has no ports.
  const char* p = std::strchr(value, ',');
  while (p) {
    const char* start = p + 1;
    p = std::strchr(start, ',');
    const std::string port = Trimmed(start, p ? p : start + std::strlen(start));
    if (!port.empty() && !PortIsNone(port.c_str())) ports.push_back(port);
  }
  return ports;
}

std::string DriverOfDevicesValue(const char* value) {
  if (!value) return {};
  const char* comma = std::strchr(value, ',');
  return Trimmed(value, comma ? comma : value + std::strlen(value));
}

std::string PrinterItemText(const std::string& device, const std::string& port) {
  return device + " on " + port;
}

int SplitPrinterItem(const std::string& item, std::string* device, std::string* port) {
  const size_t at = item.find(" on ");
  // The separator is 4 characters long: "A on B" has it at 1, and 1 + 4 is below the size of 6, so
  // the port is "B".
  if (at == std::string::npos || at == 0 || at + 4 >= item.size()) return 0;
  if (device) *device = item.substr(0, at);
  if (port) *port = item.substr(at + 4);
  return 1;
}

std::string DeviceEntry(const std::string& device, const std::string& driver, const std::string& port) {
  return device + "," + driver + "," + port;
}

std::string DriverFileName(const std::string& driver) {
  // Drivers of today are named with their extension already ("wineps.drv").
  const bool hasExtension = driver.size() >= 4 && SameIgnoringCase(driver.c_str() + driver.size() - 4, ".drv");
  std::string name = hasExtension ? driver : driver + ".DRV";
  // toupper needs a value in the range of unsigned char, hence the cast for characters above 127.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}
