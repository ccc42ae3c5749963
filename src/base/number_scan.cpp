/*
 * Number syntax is checked by hand before anything is converted, so input of any size has a
 * defined result. The integer scan builds a saturated and a wrapped value in one pass, while the
 * real scan only delimits the number and leaves its value to strtod. Both write their outputs only
 * on success, and the end position lets a caller chain scans.
 */
#include "base/number_scan.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// 99 lies above every base, so one comparison with the base stops at any other character, the
// terminator included.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

const char* SkipBlanks(const char* p) {
  while (IsScanBlank(*p)) ++p;
  return p;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int OnlyBlanksFollow(const char* p) { return *SkipBlanks(p) == '\0'; }

int ScanInteger(const char* p, ScannedInteger* result) {
  p = SkipBlanks(p);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';

  unsigned base = 10;
  // The prefix counts only with a hex digit behind it: "0xg" reads as octal 0 and ends at the x.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
  }
  if (DigitValue(*p) >= static_cast<int>(base)) return 0;

  constexpr uint64_t kSaturation = uint64_t{1} << 63;
  uint64_t magnitude = 0;  // exact up to kSaturation, then held there
  uint64_t wrapped = 0;
  for (int digit; (digit = DigitValue(*p)) < static_cast<int>(base); ++p) {
    wrapped = wrapped * base + static_cast<unsigned>(digit);
    // Dividing instead of multiplying keeps the test itself from overflowing; it holds exactly
    // when the new magnitude stays within 2^63.
    if (magnitude <= (kSaturation - static_cast<unsigned>(digit)) / base) {
      magnitude = magnitude * base + static_cast<unsigned>(digit);
    } else {
      magnitude = kSaturation;
    }
  }
  if (negative) {
    result->value = magnitude >= kSaturation ? std::numeric_limits<int64_t>::min()
                                             : -static_cast<int64_t>(magnitude);
    result->wrapped = uint64_t{0} - wrapped;
  } else {
    result->value = magnitude >= kSaturation ? std::numeric_limits<int64_t>::max()
                                             : static_cast<int64_t>(magnitude);
    result->wrapped = wrapped;
  }
  result->end = p;
  return 1;
}

int ScanReal(const char* p, double* value, const char** end) {
  p = SkipBlanks(p);
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  int digits = 0;
  while (IsDecimalDigit(*p)) ++p, ++digits;
  if (*p == '.') {
    ++p;
    while (IsDecimalDigit(*p)) ++p, ++digits;
  }
  if (digits == 0) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    // An exponent without digits is left unread, so "2e+" gives 2 and ends at the e.
    if (IsDecimalDigit(*q)) {
      while (IsDecimalDigit(*q)) ++q;
      p = q;
    }
  }
  // The checked text goes to strtod through a bounded copy; a number too long for the
  // copy, or too large for a double, is not taken.
  std::array<char, 512> copy{};
  size_t length = static_cast<size_t>(p - start);
  if (length >= copy.size()) return 0;
  for (size_t i = 0; i < length; ++i) copy[i] = start[i];
  char* parsedEnd = nullptr;
  const double parsed = std::strtod(copy.data(), &parsedEnd);
  if (parsedEnd != copy.data() + length || !std::isfinite(parsed)) return 0;
  *value = parsed;
  *end = p;
  return 1;
}
