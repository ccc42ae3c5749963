/*
 * Turns an entry field's text into a number and keeps text and result in agreement. Both parsers
 * go the same way: scan the whole text, check the bounds the mode asks for, then accept, replace
 * by the default, or clamp. The return value says whether the text was a number, so a number out
 * of range still returns 1. Text that is no number returns 0 with the default and the fallback
 * text.
 */
#include "base/number_parse.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/number_scan.h"

namespace {

// Copies the fallback over the text within capacity; the fallback may be the text.
void CopyFallback(char* text, size_t capacity, const char* fallback) {
  if (!fallback || fallback == text) return;
  // Both callers have refused a capacity of 0, so capacity - 1 cannot wrap. memmove is used
  // because the fallback may overlap the text.
  const size_t length = strnlen(fallback, capacity - 1);
  std::memmove(text, fallback, length);
  text[length] = '\0';
}

// 1 when the text ends inside its capacity, so it can be scanned safely.
bool Terminated(const char* text, size_t capacity) {
  return std::memchr(text, '\0', capacity) != nullptr;
}

enum class Bound { Inside, BelowMin, AboveMax };

template <typename T>
Bound CheckBounds(T value, int mode, T minimum, T maximum) {
  // A mode that names neither bound lets each value through as Inside. The maximum is tested
  // first, so it decides if the bounds contradict each other.
  const bool checkMax = mode == BOUND_MAX || mode == BOUND_BOTH;
  const bool checkMin = mode == BOUND_MIN || mode == BOUND_BOTH;
  if (checkMax && value > maximum) return Bound::AboveMax;
  if (checkMin && value < minimum) return Bound::BelowMin;
  return Bound::Inside;
}

}  // namespace

int ParseBoundedInt(char* text, size_t capacity, const char* fallback, int* result,
                    int defaultValue, int mode, int minimum, int maximum,
                    int rejectOutOfRange) {
  if (!text || capacity == 0) return 0;
  int scratch = 0;
  if (!result) result = &scratch;
  // Without a fallback the text stands in for itself, which CopyFallback takes as nothing to do,
  // so the user's entry stays as typed.
  if (!fallback) fallback = text;

  ScannedInteger scanned;
  // The order matters: the scan starts only once a NUL is known to lie within capacity, and the
  // check for trailing characters needs the end that the scan sets.
  if (!Terminated(text, capacity) || !ScanInteger(text, &scanned) ||
      !OnlyBlanksFollow(scanned.end)) {
    CopyFallback(text, capacity, fallback);
    *result = defaultValue;
    return 0;
  }

  // The comparison is made in 64 bits, before any narrowing, so a value too large for int is not
  // wrapped into the range.
  const Bound bound = CheckBounds<int64_t>(scanned.value, mode, minimum, maximum);
  if (bound == Bound::Inside) {
    constexpr int64_t kLow = std::numeric_limits<int>::min();
    constexpr int64_t kHigh = std::numeric_limits<int>::max();
    // A mode without both bounds can let through more than an int holds; 3000000000 then becomes
    // 2147483647.
    const int64_t v = scanned.value;
    *result = static_cast<int>(v < kLow ? kLow : (v > kHigh ? kHigh : v));
    return 1;
  }
  if (rejectOutOfRange) {
    *result = defaultValue;
    CopyFallback(text, capacity, fallback);
    return 1;
  }
  *result = bound == Bound::AboveMax ? maximum : minimum;
  // The clamped value is written back: with a maximum of 100, "250" gives 100 and the text becomes
  // "100". A text longer than the buffer is cut.
  std::snprintf(text, capacity, "%i", *result);
  return 1;
}

int ParseBoundedReal(char* text, size_t capacity, const char* fallback, double* result,
                     double defaultValue, int mode, double minimum, double maximum,
                     int rejectOutOfRange) {
  if (!text || capacity == 0) return 0;
  double scratch = 0;
  if (!result) result = &scratch;
  if (!fallback) fallback = text;

  double value = 0;
  const char* end = nullptr;
  // As for integers, termination is checked before scanning.
  if (!Terminated(text, capacity) || !ScanReal(text, &value, &end) || !OnlyBlanksFollow(end)) {
    CopyFallback(text, capacity, fallback);
    *result = defaultValue;
    return 0;
  }

  const Bound bound = CheckBounds(value, mode, minimum, maximum);
  if (bound == Bound::Inside) {
    *result = value;
    return 1;
  }
  if (rejectOutOfRange) {
    *result = defaultValue;
    CopyFallback(text, capacity, fallback);
    return 1;
  }
  *result = bound == Bound::AboveMax ? maximum : minimum;
  // The text gets six decimals, 2.5 becoming "2.500000", while the result keeps the bound's full
  // precision.
  std::snprintf(text, capacity, "%lf", *result);
  return 1;
}
