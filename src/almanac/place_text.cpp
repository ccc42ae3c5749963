/*
 * Parses the text with strtod and accepts it only when one finite number within the limit fills
 * it, blanks aside.
 */
#include "almanac/place_text.h"

#include <cmath>
#include <cstdlib>

double PlaceDegrees(const char* text, double limit, double fallback) {
  if (!text) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return fallback;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(value) || std::fabs(value) > limit) return fallback;
  return value;
}
