/*
 * Checks the computed times of the Moon's phases and the Moon's state at a given moment. Published
 * phase times are turned into Julian days, matched to a lunation number and compared with the
 * calculation. Further tests step through lunations centuries apart to check the spacing of the
 * phases, then feed computed phase times back into MoonAt, so the two calculations must agree.
 */
#include "almanac/moon_phase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "almanac_dates.h"

namespace {

// The tolerance allows for the precision of the table quoted; source appears in failure messages.
struct PublishedPhase {
  int year, month, day, hour, minute;
  MoonPhaseKind kind;
  double toleranceMinutes;
  const char* source;
};

// Phases in UTC from published tables. The eclipse rows are the new or full moon of a
// known eclipse; the 1900 one is given to the nearest half hour only.
constexpr PublishedPhase kPublished[] = {
    {2000, 1, 6, 18, 14, MOON_NEW, 5, "USNO phases of the Moon 2000"},
    {2000, 1, 21, 4, 40, MOON_FULL, 5, "USNO 2000, total lunar eclipse"},
    {2019, 1, 6, 1, 28, MOON_NEW, 5, "USNO 2019, partial solar eclipse"},
    {2019, 1, 21, 5, 16, MOON_FULL, 5, "USNO 2019, total lunar eclipse"},
    {2019, 1, 14, 6, 45, MOON_FIRST_QUARTER, 5, "celnav.nl 2019"},
    {2019, 1, 27, 21, 10, MOON_LAST_QUARTER, 5, "celnav.nl 2019"},
    {2024, 1, 11, 11, 57, MOON_NEW, 5, "USNO phases of the Moon 2024"},
    {2024, 1, 25, 17, 54, MOON_FULL, 5, "USNO 2024"},
    {2024, 3, 25, 7, 0, MOON_FULL, 5, "USNO 2024, penumbral lunar eclipse"},
    {2024, 4, 8, 18, 21, MOON_NEW, 5, "USNO 2024, total solar eclipse"},
    {2024, 9, 18, 2, 34, MOON_FULL, 5, "USNO 2024, partial lunar eclipse"},
    {1900, 5, 28, 14, 50, MOON_NEW, 45, "total solar eclipse of 28 May 1900"},
};

long NearestLunation(double julianDay, MoonPhaseKind kind) {
  // Counts mean lunations of 29.530588861 days from the new moon of January 2000, less a quarter
  // for each step of kind, which must therefore number the phases 0 to 3. For the full moon of 21
  // January 2000, 14.597 days give 0.494, less 0.5 is -0.006, which rounds to lunation 0.
  return std::lround((julianDay - 2451550.09766) / 29.530588861 - 0.25 * kind);
}

TEST(MoonPhase, PhasesMatchPublishedTables) {
  for (const PublishedPhase& p : kPublished) {
    const double expected = JulianDayOf(p.year, p.month, p.day, p.hour, p.minute);
    const double got = MoonPhaseJulianDay(NearestLunation(expected, p.kind), p.kind);
    EXPECT_NEAR(got, expected, p.toleranceMinutes / 1440.0)
        << p.source << ": off by " << (got - expected) * 1440.0 << " minutes";
  }
}

// The worked example of the series: the new moon of February 1977, lunation -283, at
// JDE 2443192.65118 (18 February 1977, 3h37m42s dynamical time).
TEST(MoonPhase, WorkedExampleInDynamicalTime) {
  EXPECT_NEAR(MoonPhaseJulianDayDynamical(-283, MOON_NEW), 2443192.65118, 1.0 / 1440.0);
}

TEST(MoonPhase, PhasesComeInOrder) {
  // These lunations reach from about 1603 to beyond the year 5900. A quarter averages 7.38 days,
  // but the uneven orbit makes it vary, hence the wide bounds.
  for (long k : {-4900L, -1234L, -283L, 0L, 300L, 1236L, 49000L}) {
    double previous = MoonPhaseJulianDay(k, MOON_NEW);
    for (MoonPhaseKind kind : {MOON_FIRST_QUARTER, MOON_FULL, MOON_LAST_QUARTER}) {
      const double t = MoonPhaseJulianDay(k, kind);
      EXPECT_GT(t - previous, 6.0) << "lunation " << k << " phase " << kind;
      EXPECT_LT(t - previous, 8.6) << "lunation " << k << " phase " << kind;
      previous = t;
    }
    // Closes the cycle: the last quarter must also lead properly into the next lunation's new
    // moon.
    const double next = MoonPhaseJulianDay(k + 1, MOON_NEW);
    EXPECT_GT(next - previous, 6.0);
    EXPECT_LT(next - previous, 8.6);
  }
}

struct MoonCase {
  MoonPhaseKind kind;
  double lit;
  double cycle;
  int waxing;
};

// At the instants of the phases the state is exact; a day either side it moves the right way.
TEST(MoonPhase, StateAtThePhases) {
  constexpr MoonCase kCases[] = {
      {MOON_NEW, 0.0, 0.0, 1},
      {MOON_FIRST_QUARTER, 0.5, 0.25, 1},
      {MOON_FULL, 1.0, 0.5, 0},
      {MOON_LAST_QUARTER, 0.5, 0.75, 0},
  };
  for (long k : {-3000L, 0L, 299L, 40000L}) {
    for (const MoonCase& c : kCases) {
      const double t = MoonPhaseJulianDay(k, c.kind);
      MoonState s{};
      // About 9 milliseconds past the phase. At the exact instant, rounding could put a new moon
      // in the lunation before, with cycle near 1 instead of 0.
      ASSERT_EQ(MoonAt(t + 1e-7, &s), 1);
      EXPECT_EQ(s.lunation, k);
      EXPECT_NEAR(s.litFraction, c.lit, 1e-4) << "lunation " << k << " phase " << c.kind;
      EXPECT_NEAR(s.cycle, c.cycle, 1e-4);
      EXPECT_EQ(s.waxing, c.waxing);
      MoonState before{}, after{};
      MoonAt(t - 1.0, &before);
      MoonAt(t + 1.0, &after);
      // The lit part shrinks and grows again around new moon, so before and after cannot be
      // ranked. A day away it is only about 1%, well under the 0.05 allowed.
      if (c.kind == MOON_NEW) {
        // Thin either side: waning before, waxing after.
        EXPECT_EQ(before.waxing, 0);
        EXPECT_EQ(after.waxing, 1);
        EXPECT_LT(before.litFraction, 0.05);
        EXPECT_LT(after.litFraction, 0.05);
      } else if (c.kind == MOON_FIRST_QUARTER) {
        EXPECT_LT(before.litFraction, after.litFraction);
      } else if (c.kind == MOON_FULL) {
        EXPECT_LT(before.litFraction, s.litFraction);
        EXPECT_LT(after.litFraction, s.litFraction);
      } else {
        EXPECT_GT(before.litFraction, after.litFraction);
      }
    }
  }
}

TEST(MoonPhase, AgeCountsFromTheLastNewMoon) {
  const double newMoon = JulianDayOf(2024, 1, 11, 11, 57);
  MoonState s{};
  MoonAt(newMoon + 10.0, &s);
  EXPECT_NEAR(s.ageDays, 10.0, 5.0 / 1440.0);
  // 0.01 day is 14.4 minutes, more than the 5 allowed for the published time, so this moment falls
  // before the computed new moon and the age is nearly a whole lunation.
  MoonAt(newMoon - 0.01, &s);
  EXPECT_GT(s.ageDays, 29.0);
  EXPECT_LT(s.ageDays, 30.0);
}

}  // namespace
