/*
 * Works out the Sun's position from a polynomial in time, then turns declination and equation of
 * time into transit, sunrise and sunset for a place. SunDayAt takes the Sun near local noon to
 * decide what kind of day it is and to estimate both events, then recomputes each event with the
 * Sun at that estimated time. All times are minutes from 00:00 UTC of the day, and nothing is kept
 * between calls.
 */
#include "almanac/sun_times.h"

#include <cmath>

#include "almanac/astro_time.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kHorizonAltitudeDeg = -0.833;

double Wrap360(double degrees) {
  // fmod keeps the sign of its argument, so -30 stays -30 here and becomes 330 below.
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

// Hour angle of sunrise in degrees for the declination; 0 when the Sun stays down, 180
// when it stays up, with *kind saying which.
double RiseHourAngle(double latitudeDeg, double declinationDeg, SunDayKind* kind) {
  const double phi = latitudeDeg * kRad, delta = declinationDeg * kRad;
  const double denominator = std::cos(phi) * std::cos(delta);
  // On the equator at an equinox the cosine is sin(-0.833 degrees), about -0.0145, giving an hour
  // angle of 90.833 degrees and some 727 minutes of daylight.
  const double numerator = std::sin(kHorizonAltitudeDeg * kRad) - std::sin(phi) * std::sin(delta);
  // At the poles the denominator vanishes: the sign of the numerator decides.
  double cosH = std::fabs(denominator) < 1e-12 ? (numerator > 0 ? 2.0 : -2.0) : numerator / denominator;
  if (cosH > 1.0) {
    *kind = SUN_DOWN_ALL_DAY;
    return 0.0;
  }
  if (cosH < -1.0) {
    *kind = SUN_UP_ALL_DAY;
    return 180.0;
  }
  *kind = SUN_RISES_AND_SETS;
  return std::acos(cosH) / kRad;
}

}  // namespace

SunPosition SunAt(double julianDay) {
  // Julian centuries from J2000.
  const double t = (julianDay - 2451545.0) / 36525.0;
  const double l0 = Wrap360(280.46646 + t * (36000.76983 + 0.0003032 * t));
  const double m = (357.52911 + t * (35999.05029 - 0.0001537 * t)) * kRad;
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  // Equation of centre: the difference between the true and the mean Sun on its elliptical orbit.
  const double c = (1.914602 - t * (0.004817 + 0.000014 * t)) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double omega = (125.04 - 1934.136 * t) * kRad;
  const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * kRad;
  const double epsilon0 = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
  const double epsilon = (epsilon0 + 0.00256 * std::cos(omega)) * kRad;
  SunPosition p;
  p.longitudeDeg = Wrap360(lambda / kRad);
  p.declinationDeg = std::asin(std::sin(epsilon) * std::sin(lambda)) / kRad;
  const double y = std::tan(epsilon / 2) * std::tan(epsilon / 2);
  const double l0r = l0 * kRad;
  const double eq = y * std::sin(2 * l0r) - 2 * e * std::sin(m) +
                    4 * e * y * std::sin(m) * std::cos(2 * l0r) -
                    0.5 * y * y * std::sin(4 * l0r) - 1.25 * e * e * std::sin(2 * m);
  p.equationMinutes = 4.0 * eq / kRad;
  return p;
}

int SunDayAt(DayNumber day, double latitudeDeg, double longitudeDeg, SunDay* result) {
  if (!(latitudeDeg >= -90.0)) latitudeDeg = -90.0;  // also catches NaN
  if (latitudeDeg > 90.0) latitudeDeg = 90.0;
  if (!std::isfinite(longitudeDeg)) longitudeDeg = 0.0;
  const double midnight = JulianDayOfDay(day);

  // Transit first, then each event refined once with the Sun taken at its own time.
  const SunPosition atNoon = SunAt(midnight + 0.5 - longitudeDeg / 360.0);
  // The Earth turns one degree in four minutes. At 150 east, noon falls near minute 120, so a
  // sunrise six hours earlier is about -240; the times are not wrapped into 0..1440.
  const double noon = 720.0 - 4.0 * longitudeDeg - atNoon.equationMinutes;
  SunDayKind kind = SUN_RISES_AND_SETS;
  const double h0 = RiseHourAngle(latitudeDeg, atNoon.declinationDeg, &kind);

  result->noonMinutes = noon;
  result->kind = kind;
  result->riseMinutes = 0.0;
  result->setMinutes = 0.0;
  // The Sun at noon settles the kind for the whole day, and rise and set stay 0 when there is no
  // crossing.
  if (kind != SUN_RISES_AND_SETS) {
    result->daylightMinutes = kind == SUN_UP_ALL_DAY ? 1440.0 : 0.0;
    return 1;
  }
  double events[2] = {noon - 4.0 * h0, noon + 4.0 * h0};
  for (int i = 0; i < 2; ++i) {
    const SunPosition p = SunAt(midnight + events[i] / 1440.0);
    SunDayKind eventKind = SUN_RISES_AND_SETS;
    const double h = RiseHourAngle(latitudeDeg, p.declinationDeg, &eventKind);
    // The transit is recomputed too, since the equation of time has moved on slightly by the
    // event.
    const double transit = 720.0 - 4.0 * longitudeDeg - p.equationMinutes;
    // Near the edge of a polar day the refined Sun may no longer cross: keep the first
    // estimate, which did.
    if (eventKind == SUN_RISES_AND_SETS) events[i] = i == 0 ? transit - 4.0 * h : transit + 4.0 * h;
  }
  result->riseMinutes = events[0];
  result->setMinutes = events[1];
  double daylight = events[1] - events[0];
  result->daylightMinutes = daylight < 0 ? 0 : daylight > 1440 ? 1440 : daylight;
  return 1;
}
