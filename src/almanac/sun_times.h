#pragma once
// The Sun for a day and a place: its position by the low-precision solar theory
// (Meeus, "Astronomical Algorithms", chapter 25, as in NOAA's solar calculator), and
// sunrise and sunset when its upper limb crosses the horizon (altitude -0.833 degrees,
// refraction included). Near the poles a day may have no sunrise or no sunset; the
// result says so instead of carrying a time.
#include "calendar/day_number.h"

struct SunPosition {
  double longitudeDeg;       // apparent ecliptic longitude, 0..360, 0 at the March equinox
  double declinationDeg;     // declination
  double equationMinutes;    // equation of time: apparent minus mean solar time
};

// The Sun at the instant (Julian day).
SunPosition SunAt(double julianDay);

// What the day holds at the place.
using SunDayKind = int;
constexpr SunDayKind SUN_RISES_AND_SETS = 0;
constexpr SunDayKind SUN_UP_ALL_DAY = 1;    // no sunrise and no sunset: polar day
constexpr SunDayKind SUN_DOWN_ALL_DAY = 2;  // no sunrise and no sunset: polar night

struct SunDay {
  SunDayKind kind;
  double riseMinutes;       // minutes after 00:00 UTC of the day; 0 unless the Sun rises
  double setMinutes;        // likewise for the sunset
  double noonMinutes;       // the Sun's transit, always set
  double daylightMinutes;   // 0..1440: 1440 on a polar day, 0 in a polar night
};

// Sunrise and sunset on the day at latitude (north positive, held to -90..90) and
// longitude (east positive) in degrees. Returns 1.
int SunDayAt(DayNumber day, double latitudeDeg, double longitudeDeg, SunDay* result);
