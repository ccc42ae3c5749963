/*
 * Turns a margin text into inches, parsing a zero-filled copy cut at 127 characters so that the
 * buffer always ends in a terminator.
 */
#include "printing/page_setup_values.h"

#include <array>
#include <cstring>

#include "base/number_parse.h"

double MarginInches(const char* text, double defaultInches) {
  std::array<char, 128> buffer{};
  if (text) std::strncpy(buffer.data(), text, buffer.size() - 1);
  double value = defaultInches;
  ParseBoundedReal(buffer.data(), buffer.size(), nullptr, &value, defaultInches, BOUND_NONE, 0, 0, 0);
  return value;
}
