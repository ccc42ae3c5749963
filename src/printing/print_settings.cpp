/*
 * Turns texts, dates and page measures into usable print choices. Stored texts are bounded one by
 * one, a pair of dates becomes a start, a count and a direction, and a page shape yields the flags
 * from which SizeToCheck picks. Ranges and index arithmetic rely on the radio button ids of style,
 * format and size being consecutive and in order.
 */
#include "printing/print_settings.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "base/number_parse.h"

namespace {

// A stored value is read with at most 15 characters.
constexpr size_t kValueCapacity = 16;

int Bounded(const char* text, int defaultValue, int mode, int minimum, int maximum) {
  std::array<char, kValueCapacity> buffer{};
  // strncpy adds no NUL when it fills its limit; the zeroed last byte supplies it.
  if (text) std::strncpy(buffer.data(), text, buffer.size() - 1);
  int value = defaultValue;
  ParseBoundedInt(buffer.data(), buffer.size(), nullptr, &value, defaultValue, mode, minimum, maximum, 1);
  return value;
}

// Inches to pixels, truncated; a margin far beyond any page (a stored "1e300") is held
// to a size that still fits an int instead of overflowing the conversion.
int InchesToPixels(double inches, int dpi) {
  double pixels = inches * dpi;
  // Only NaN differs from itself; it passes both limits below, and its conversion to int is
  // undefined.
  if (!(pixels == pixels)) return 0;
  if (pixels > 1e9) pixels = 1e9;
  if (pixels < -1e9) pixels = -1e9;
  return static_cast<int>(pixels);
}

}  // namespace

PrintSettings PrintSettingsFromTexts(const char* style, const char* format, const char* border,
                                     const char* size, const char* copies) {
  PrintSettings s;
  s.style = Bounded(style, PRINT_STYLE_MONTH, BOUND_BOTH, PRINT_STYLE_DAY, PRINT_STYLE_YEAR);
  s.format = Bounded(format, PRINT_FORMAT_SINGLE, BOUND_BOTH, PRINT_FORMAT_SINGLE, PRINT_FORMAT_DOUBLE);
  s.showBorder = Bounded(border, 1, BOUND_BOTH, 0, 1);
  s.size = Bounded(size, PRINT_SIZE_MEDIUM, BOUND_BOTH, PRINT_SIZE_SMALL, PRINT_SIZE_FULL_PAGE);
  // Copies above the 16-bit range would print one copy in the job; keep the field honest.
  s.copies = Bounded(copies, 1, BOUND_BOTH, 1, kMaxCopies);
  return s;
}

int CopiesFromTyped(const char* text) {
  if (!text) return 1;
  const char* p = text;
  while (*p == ' ') ++p;
  if (*p < '0' || *p > '9') return 1;
  unsigned long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<unsigned long>(*p - '0');
    // Tested after each digit, so a long row of digits stops here before value can overflow.
    if (value > 0xFFFF) return 1;  // beyond an unsigned 16-bit number
  }
  while (*p == ' ') ++p;
  if (*p) return 1;
  // 32767 stays as it is, while 40000 becomes -25536 and therefore gives 1.
  const int16_t asSigned = static_cast<int16_t>(static_cast<uint16_t>(value));
  return asSigned < 1 ? 1 : asSigned;
}

PrintRange PrintRangeFor(CalendarDate from, CalendarDate to, int style, int format) {
  const DateUnit unit = static_cast<DateUnit>(style - PRINT_STYLE_DAY);
  // Weekdays count from Monday as 0, so 6 is Sunday.
  const int firstWeekday = format == PRINT_FORMAT_DOUBLE ? 0 : 6;
  PrintRange range;
  AlignDate(&from, unit, firstWeekday);
  const int32_t d = DateDifference(from, to, unit, firstWeekday);
  range.periodStep = d >= 0 ? 1 : -1;
  // Moving one step further from zero includes both ends: a difference of 2 gives 3 periods, -2
  // gives -3 and so 3, and 0 gives 1.
  const int32_t count = d + range.periodStep;
  range.periodCount = count < 0 ? -count : count;
  range.firstDate = from;
  return range;
}

std::array<bool, 4> SizesThatFit(const PageShape& page, int orientation, const PageSetupMargins& margins) {
  std::array<bool, 4> enabled{};
  if (page.dpiX <= 0 || page.dpiY <= 0) return enabled;
  const PrintSizeTable sizes = PrintSizeTableFor(orientation);
  for (size_t i = 0; i < sizes.size(); ++i) {
    // Truncated to whole pixels: 3.75 inches at 300 dpi are 1125.
    const int width = static_cast<int>(page.dpiX * sizes[i].width);
    const int height = static_cast<int>(page.dpiY * sizes[i].height);
    enabled[i] = width <= page.physWidth && height <= page.physHeight;
  }
  const double left = InchesToPixels(margins.left, page.dpiX);
  const double right = InchesToPixels(margins.right, page.dpiX);
  const double top = InchesToPixels(margins.top, page.dpiY);
  const double bottom = InchesToPixels(margins.bottom, page.dpiY);
  // The margins are held as doubles so that this division keeps fractions: 2550 pixels less two
  // margins of 300 at 300 dpi leave 6.5 inches.
  const double areaWidth = (page.physWidth - right - left) / page.dpiX;
  const double areaHeight = (page.physHeight - bottom - top) / page.dpiY;
  enabled[3] = areaWidth >= kFullPageMinimumInches && areaHeight >= kFullPageMinimumInches;
  return enabled;
}

int SizeToCheck(int storedSize, const std::array<bool, 4>& enabled) {
  // Walks down only, so a larger size is never chosen instead. With Full Page stored and just
  // Small and Medium enabled, the result is Medium; a value below Small skips the loop and gives
  // 0.
  for (int size = storedSize; size >= PRINT_SIZE_SMALL; --size) {
    const int index = size - PRINT_SIZE_SMALL;
    if (index < static_cast<int>(enabled.size()) && enabled[static_cast<size_t>(index)]) return size;
  }
  return 0;
}

int OrientationFromPage(const PageShape& page) {
  if (page.dpiX <= 0 || page.dpiY <= 0) return 1;
  // Integer division drops part inches, so a page of 2550 x 2400 pixels at 300 dpi counts as 8 by
  // 8 and stays portrait.
  const int wholeWidth = page.physWidth / page.dpiX;
  const int wholeHeight = page.physHeight / page.dpiY;
  return wholeHeight < wholeWidth ? 2 : 1;
}
