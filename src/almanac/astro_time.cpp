/*
 * Estimates the gap between the two time scales from one parabola.
 */
#include "almanac/astro_time.h"

double DynamicalMinusUniversalDays(double julianDay) {
  // 2385800.5 is 1 January 1820.
  const double u = (julianDay - 2385800.5) / 36525.0;
  // For the start of 2000, u is about 1.8, which gives some 84 seconds.
  const double seconds = -20.0 + 32.0 * u * u;
  return seconds / 86400.0;
}
