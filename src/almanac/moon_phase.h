#pragma once
// The Moon's phases: the instants of new moon, first quarter, full moon and last quarter
// by the mean-phase series with the main periodic terms (Meeus, "Astronomical
// Algorithms", chapter 49), good to a minute or so, and the Moon's age and lit fraction
// at any instant, interpolated between the phases that bracket it.

// 0 new moon, 1 first quarter, 2 full moon, 3 last quarter.
using MoonPhaseKind = int;
constexpr MoonPhaseKind MOON_NEW = 0;
constexpr MoonPhaseKind MOON_FIRST_QUARTER = 1;
constexpr MoonPhaseKind MOON_FULL = 2;
constexpr MoonPhaseKind MOON_LAST_QUARTER = 3;

// Julian day (universal time) of the phase of lunation number lunation, counted from
// the new moon of 6 January 2000 (lunation 0).
double MoonPhaseJulianDay(long lunation, MoonPhaseKind kind);

// The same in dynamical time, as the series gives it.
double MoonPhaseJulianDayDynamical(long lunation, MoonPhaseKind kind);

// The lunation whose new moon is the last one at or before the instant.
long LunationAt(double julianDay);

struct MoonState {
  long lunation;          // lunation of the last new moon at or before the instant
  double ageDays;         // days since that new moon
  double cycle;           // 0 at new moon, 0.25 first quarter, 0.5 full, 0.75 last quarter
  double litFraction;     // lit part of the disc, 0..1
  int waxing;             // 1 from new to full, 0 from full to new
};

// The Moon at the instant (Julian day, universal time). Returns 1.
int MoonAt(double julianDay, MoonState* state);
