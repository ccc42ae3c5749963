#pragma once
// Time scales of the almanac: Julian days of the program's day numbers, and the
// difference between dynamical time (the time of the orbital formulas) and universal
// time (the time of clocks).
#include "calendar/day_number.h"

// Julian day of 00:00 UTC on day 0, Saturday 1 January 1600.
constexpr double JULIAN_DAY_OF_DAY_ZERO = 2305447.5;

constexpr double JulianDayOfDay(DayNumber day) { return JULIAN_DAY_OF_DAY_ZERO + day; }

// Dynamical time minus universal time in days, from the long-term parabola of Morrison
// and Stephenson (-20 + 32 u^2 seconds, u in centuries from 1820). Good to a minute or
// two over the last centuries and a plain extrapolation beyond them.
double DynamicalMinusUniversalDays(double julianDay);
