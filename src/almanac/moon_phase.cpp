/*
 * Sums a polynomial and periodic sine terms to get the instant of a phase, and places an instant
 * between the phases around it to give lunation, age, cycle and lit fraction. The series runs in
 * dynamical time; MoonPhaseJulianDay shifts it to universal time, and the search and MoonAt
 * compare only those universal values, so the instants passed in must be universal too. LunationAt
 * and MoonAt share one search for the enclosing new moons. Nothing is cached, so each call
 * evaluates the series anew.
 */
#include "almanac/moon_phase.h"

#include <cmath>

#include "almanac/astro_time.h"

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr double kSynodicMonth = 29.530588861;

// Terms of the new and full moon series: coefficient, power of E, and the multiples of
// M (Sun's anomaly), M' (Moon's anomaly), F (argument of latitude) and Omega.
struct PhaseTerm {
  // Amplitudes in days. New and full moon use the same sine arguments, so one row serves both: the
  // first row adds -0.40720 sin(M') at new moon and -0.40614 sin(M') at full moon.
  double newMoon;
  double fullMoon;
  int powerE;
  int m, mp, f, om;
};

constexpr PhaseTerm kNewFullTerms[] = {
    {-0.40720, -0.40614, 0, 0, 1, 0, 0}, {0.17241, 0.17302, 1, 1, 0, 0, 0},
    {0.01608, 0.01614, 0, 0, 2, 0, 0},   {0.01039, 0.01043, 0, 0, 0, 2, 0},
    {0.00739, 0.00734, 1, -1, 1, 0, 0},  {-0.00514, -0.00515, 1, 1, 1, 0, 0},
    {0.00208, 0.00209, 2, 2, 0, 0, 0},   {-0.00111, -0.00111, 0, 0, 1, -2, 0},
    {-0.00057, -0.00057, 0, 0, 1, 2, 0}, {0.00056, 0.00056, 1, 1, 2, 0, 0},
    {-0.00042, -0.00042, 0, 0, 3, 0, 0}, {0.00042, 0.00042, 1, 1, 0, 2, 0},
    {0.00038, 0.00038, 1, 1, 0, -2, 0},  {-0.00024, -0.00024, 1, -1, 2, 0, 0},
    {-0.00017, -0.00017, 0, 0, 0, 0, 1}, {-0.00007, -0.00007, 0, 2, 1, 0, 0},
    {0.00004, 0.00004, 0, 0, 2, -2, 0},  {0.00004, 0.00004, 0, 3, 0, 0, 0},
    {0.00003, 0.00003, 0, 1, 1, -2, 0},  {0.00003, 0.00003, 0, 0, 2, 2, 0},
    {-0.00003, -0.00003, 0, 1, 1, 2, 0}, {0.00003, 0.00003, 0, -1, 1, 2, 0},
    {-0.00002, -0.00002, 0, -1, 1, -2, 0}, {-0.00002, -0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0.00002, 0, 0, 4, 0, 0},
};

// One coefficient is enough here, because first and last quarter share every term and differ only
// in the sign of the correction w.
struct QuarterTerm {
  double coefficient;
  int powerE;
  int m, mp, f, om;
};

constexpr QuarterTerm kQuarterTerms[] = {
    {-0.62801, 0, 0, 1, 0, 0}, {0.17172, 1, 1, 0, 0, 0},  {-0.01183, 1, 1, 1, 0, 0},
    {0.00862, 0, 0, 2, 0, 0},  {0.00804, 0, 0, 0, 2, 0},  {0.00454, 1, -1, 1, 0, 0},
    {0.00204, 2, 2, 0, 0, 0},  {-0.00180, 0, 0, 1, -2, 0}, {-0.00070, 0, 0, 1, 2, 0},
    {-0.00040, 0, 0, 3, 0, 0}, {-0.00034, 1, -1, 2, 0, 0}, {0.00032, 1, 1, 0, 2, 0},
    {0.00032, 1, 1, 0, -2, 0}, {-0.00028, 2, 2, 1, 0, 0}, {0.00027, 1, 1, 2, 0, 0},
    {-0.00017, 0, 0, 0, 0, 1}, {-0.00005, 0, -1, 1, -2, 0}, {0.00004, 0, 0, 2, 2, 0},
    {-0.00004, 0, 1, 1, 2, 0}, {0.00004, 0, -2, 1, 0, 0}, {0.00003, 0, 1, 1, -2, 0},
    {0.00003, 0, 3, 0, 0, 0},  {0.00002, 0, 0, 2, -2, 0}, {0.00002, 0, -1, 1, 2, 0},
    {-0.00002, 0, 1, 3, 0, 0},
};

// The tables hold only powers 0, 1 and 2; a higher power in a new row would still be computed as a
// square.
double EPower(double e, int power) { return power == 0 ? 1.0 : power == 1 ? e : e * e; }

}  // namespace

double MoonPhaseJulianDayDynamical(long lunation, MoonPhaseKind kind) {
  // The kind is a number of quarter lunations: the full moon of lunation 0 has k = 0.5, the last
  // quarter of lunation -1 has k = -0.25.
  const double k = static_cast<double>(lunation) + 0.25 * kind;
  // Julian centuries since 2000, at 1236.85 lunations a century.
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  double jde = 2451550.09766 + kSynodicMonth * k + 0.00015437 * t2 - 0.000000150 * t3 +
               0.00000000073 * t4;
  // Terms containing M shrink with the eccentricity of the Earth's orbit, which this factor
  // follows.
  const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
  const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kRad;
  const double mp = (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 -
                     0.000000058 * t4) * kRad;
  const double f = (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 +
                    0.000000011 * t4) * kRad;
  const double om = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kRad;

  if (kind == MOON_NEW || kind == MOON_FULL) {
    for (const PhaseTerm& term : kNewFullTerms) {
      const double c = kind == MOON_NEW ? term.newMoon : term.fullMoon;
      jde += c * EPower(e, term.powerE) *
             std::sin(term.m * m + term.mp * mp + term.f * f + term.om * om);
    }
  } else {
    for (const QuarterTerm& term : kQuarterTerms) {
      jde += term.coefficient * EPower(e, term.powerE) *
             std::sin(term.m * m + term.mp * mp + term.f * f + term.om * om);
    }
    // Quarters are shifted apart by w, later for the first and earlier for the last; its constant
    // part, 0.00306 day, is about 4.4 minutes.
    const double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mp) -
                     0.00002 * std::cos(mp - m) + 0.00002 * std::cos(mp + m) +
                     0.00002 * std::cos(2 * f);
    jde += kind == MOON_FIRST_QUARTER ? w : -w;
  }
  return jde;
}

double MoonPhaseJulianDay(long lunation, MoonPhaseKind kind) {
  const double jde = MoonPhaseJulianDayDynamical(lunation, kind);
  return jde - DynamicalMinusUniversalDays(jde);
}

namespace {

// The last new moon at or before the instant and the one after it. The mean lunation is
// within a day of the true one, so at most one step either way settles it.
long BracketingNewMoons(double julianDay, double* last, double* next) {
  // Only a first guess from the mean month; floor keeps it right for instants before the epoch,
  // where -0.3 must become -1 and not 0.
  long k = static_cast<long>(std::floor((julianDay - 2451550.09766) / kSynodicMonth));
  double a = MoonPhaseJulianDay(k, MOON_NEW);
  double b = MoonPhaseJulianDay(k + 1, MOON_NEW);
  // Each step reuses one new moon already computed, so it costs a single evaluation.
  while (a > julianDay) {
    --k;
    b = a;
    a = MoonPhaseJulianDay(k, MOON_NEW);
  }
  // An instant exactly at a new moon opens the new lunation, so the result satisfies last <=
  // julianDay < next.
  while (b <= julianDay) {
    ++k;
    a = b;
    b = MoonPhaseJulianDay(k + 1, MOON_NEW);
  }
  *last = a;
  *next = b;
  return k;
}

}  // namespace

long LunationAt(double julianDay) {
  double last = 0, next = 0;
  return BracketingNewMoons(julianDay, &last, &next);
}

int MoonAt(double julianDay, MoonState* state) {
  // The five phases bracketing the lunation: the cycle runs evenly between each
  // pair, so it is exactly a quarter at each quarter and a half at full moon.
  double phases[5];
  const long k = BracketingNewMoons(julianDay, &phases[0], &phases[4]);
  // The index doubles as the MoonPhaseKind, 1 to 3.
  for (int i = 1; i < 4; ++i) phases[i] = MoonPhaseJulianDay(k, i);
  // Stops at 3, so segment + 1 stays inside the array; an instant exactly at a phase starts the
  // segment after it.
  int segment = 0;
  while (segment < 3 && julianDay >= phases[segment + 1]) ++segment;
  const double span = phases[segment + 1] - phases[segment];
  double within = span > 0 ? (julianDay - phases[segment]) / span : 0.0;
  within = within < 0 ? 0 : within > 1 ? 1 : within;
  state->lunation = k;
  state->ageDays = julianDay - phases[0];
  // Halfway from first quarter to full moon, segment 1 and within 0.5 give 0.375, and a lit
  // fraction of about 0.85.
  state->cycle = 0.25 * (segment + within);
  state->litFraction = 0.5 * (1.0 - std::cos(2.0 * 3.14159265358979323846 * state->cycle));
  // Exactly full moon, 0.5, already counts as waning.
  state->waxing = state->cycle < 0.5 ? 1 : 0;
  return 1;
}
