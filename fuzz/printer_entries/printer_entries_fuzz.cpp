// WIN.INI's printer entries and the Print section's stored values over arbitrary bytes:
// the input's lines are the "device" entry, a "devices" value, a list line and the five
// stored values. Whatever they hold, the fields stay within their bounds, a split list
// line puts back together, and the values read lie in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "printing/print_settings.h"
#include "printing/printer_entries.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') lines.emplace_back();
    else if (c != '\0') lines.back() += c;
  }
  while (lines.size() < 8) lines.emplace_back();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = Lines(data, size);

  PrinterFields fields;
  const int found = ParseDeviceEntry(lines[0].c_str(), &fields);
  Check(fields.device.size() < kPrinterFieldCapacity && fields.driver.size() < kPrinterFieldCapacity &&
        fields.port.size() < kPrinterFieldCapacity);
  if (found) {
    Check(!fields.device.empty() && !fields.driver.empty() && !fields.port.empty());
    Check(fields.driver.find_first_of(", ") == std::string::npos);
    Check(fields.port.find_first_of(", ") == std::string::npos);
  }

  for (const std::string& port : ConnectedPorts(lines[1].c_str())) {
    Check(!port.empty() && !PortIsNone(port.c_str()));
    Check(port.find(',') == std::string::npos);
  }
  DriverOfDevicesValue(lines[1].c_str());

  std::string device, port;
  if (SplitPrinterItem(lines[2], &device, &port)) {
    Check(!device.empty() && !port.empty());
    Check(PrinterItemText(device, port) == lines[2]);
  }

  const PrintSettings s = PrintSettingsFromTexts(lines[3].c_str(), lines[4].c_str(), lines[5].c_str(),
                                                 lines[6].c_str(), lines[7].c_str());
  Check(s.style >= PRINT_STYLE_DAY && s.style <= PRINT_STYLE_YEAR);
  Check(s.format == PRINT_FORMAT_SINGLE || s.format == PRINT_FORMAT_DOUBLE);
  Check(s.showBorder == 0 || s.showBorder == 1);
  Check(s.size >= PRINT_SIZE_SMALL && s.size <= PRINT_SIZE_FULL_PAGE);
  Check(s.copies >= 1 && s.copies <= kMaxCopies);
  const int copies = CopiesFromTyped(lines[7].c_str());
  Check(copies >= 1 && copies <= kMaxCopies);
  return 0;
}
