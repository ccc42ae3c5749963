/*
 * Turns profile texts into colours and start-up modes, with a default for whatever does not parse.
 * Colours come from three chained integer scans, while both mode functions share one bounded parse
 * that rejects values out of range instead of clamping them.
 */
#include "base/profile_values.h"

#include <array>
#include <cstring>

#include "base/number_parse.h"
#include "base/number_scan.h"

namespace {

// Profile values are read with at most 143 characters.
constexpr size_t kValueCapacity = 144;

// Parses a copy, so the caller's text is never rewritten.
int ParseModeText(const char* text, int defaultValue, int minimum, int maximum) {
  std::array<char, kValueCapacity> copy{};
  // The last byte of the zeroed copy is never written, so a cut text stays terminated; a null text
  // parses as empty.
  if (text) std::strncpy(copy.data(), text, copy.size() - 1);
  int value = defaultValue;
  ParseBoundedInt(copy.data(), copy.size(), nullptr, &value, defaultValue, BOUND_BOTH,
                  minimum, maximum, 1);
  return value;
}

}  // namespace

uint32_t ParseColorValue(const char* text, uint32_t defaultColor) {
  if (!text) return defaultColor;
  std::array<uint64_t, 3> parts{};
  const char* p = text;
  for (uint64_t& part : parts) {
    ScannedInteger scanned;
    if (!ScanInteger(p, &scanned)) return defaultColor;
    // The wrapped value keeps the low bits exact for any length: 256 gives 0 and -1 gives 255.
    part = scanned.wrapped;
    p = scanned.end;
  }
  return MakeColor(static_cast<unsigned>(parts[0] & 0xFF), static_cast<unsigned>(parts[1] & 0xFF),
                   static_cast<unsigned>(parts[2] & 0xFF));
}

uint32_t DefaultThemeFaceColor(int displayClass) {
  return displayClass == 1 ? COLOR_DARK_GREY : COLOR_LIGHT_GREY;
}

int InitialModeFromText(const char* text) {
  return ParseModeText(text, INITIAL_MODE_FIRST, INITIAL_MODE_FIRST, INITIAL_MODE_LAST);
}

int StartModeFromSetting(int initialModeSetting, const char* lastModeText) {
  if (initialModeSetting == INITIAL_MODE_LAST) {
    return ParseModeText(lastModeText, 0, 0, MODE_COUNT - 1);
  }
  // 1003 gives mode 3.
  const int mode = initialModeSetting - INITIAL_MODE_FIRST;
  return mode >= 0 && mode < MODE_COUNT ? mode : 0;
}
