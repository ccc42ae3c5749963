// Every day of the calendar, 1 January 1600 to 31 December 9999, gives a finite moon,
// sun and season, and the same answers when asked again.
#include <gtest/gtest.h>

#include <cmath>

#include "almanac/moon_phase.h"
#include "almanac/season.h"
#include "almanac/sun_times.h"
#include "almanac_dates.h"

namespace {

bool Finite(const MoonState& m) {
  return std::isfinite(m.ageDays) && std::isfinite(m.cycle) && std::isfinite(m.litFraction) &&
         m.ageDays >= 0 && m.ageDays < 30.0 && m.cycle >= 0 && m.cycle <= 1 &&
         m.litFraction >= 0 && m.litFraction <= 1;
}

bool Finite(const SunDay& s) {
  return std::isfinite(s.riseMinutes) && std::isfinite(s.setMinutes) &&
         std::isfinite(s.noonMinutes) && s.daylightMinutes >= 0 && s.daylightMinutes <= 1440;
}

// The calendar in eight stretches, so that the test runner spreads them over its cores.
constexpr int kStretches = 8;

class WholeCalendar : public ::testing::TestWithParam<int> {};

TEST_P(WholeCalendar, EveryDayGivesAFiniteResult) {
  const DayNumber days = LAST_DAY_NUMBER - FIRST_DAY_NUMBER + 1;
  // The end of a stretch comes from the same quotient as the start of the next, less one, so no
  // day is skipped or tested twice. Of 3068037 days, stretch 0 takes offsets 0 to 383503 and
  // stretch 1 starts at 383504.
  const DayNumber first = FIRST_DAY_NUMBER + static_cast<DayNumber>(int64_t{days} * GetParam() / kStretches);
  const DayNumber last = FIRST_DAY_NUMBER + static_cast<DayNumber>(int64_t{days} * (GetParam() + 1) / kStretches) - 1;
  long failures = 0;
  // The loop samples each day at + 0.5, so - 0.5 here is the sample of the day before: the first
  // day of a stretch gets its lunation checked like the others.
  long previousLunation = LunationAt(JulianDayOfDay(first) - 0.5);
  for (DayNumber day = first; day <= last; ++day) {
    MoonState moon{};
    MoonAt(JulianDayOfDay(day) + 0.5, &moon);
    SunDay sun{}, arctic{};
    SunDayAt(day, 50.0, 10.0, &sun);
    // This far north the sun can stay up or down all day, so kind is checked for the 50 degree
    // place only.
    SunDayAt(day, 78.0, 15.0, &arctic);
    SeasonPlace season{};
    SeasonOfDay(day, 50.0, &season);
    const bool ok = Finite(moon) && Finite(sun) && Finite(arctic) &&
                    sun.kind == SUN_RISES_AND_SETS && season.season >= 0 && season.season <= 3 &&
                    (moon.lunation == previousLunation || moon.lunation == previousLunation + 1);
    previousLunation = moon.lunation;
    // The count goes up for every bad day, but only the first five are printed.
    if (!ok && ++failures <= 5) ADD_FAILURE() << "day " << day;
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Stretches, WholeCalendar, ::testing::Range(0, kStretches));

TEST(WholeCalendarDays, SameDaySameAnswer) {
  for (DayNumber day : {FIRST_DAY_NUMBER, DayOf(2024, 12, 23), LAST_DAY_NUMBER}) {
    MoonState a{}, b{};
    MoonAt(JulianDayOfDay(day) + 0.5, &a);
    MoonAt(JulianDayOfDay(day) + 0.5, &b);
    EXPECT_EQ(a.litFraction, b.litFraction);
    EXPECT_EQ(a.lunation, b.lunation);
    SunDay s{}, t{};
    SunDayAt(day, 50.0, 10.0, &s);
    SunDayAt(day, 50.0, 10.0, &t);
    EXPECT_EQ(s.riseMinutes, t.riseMinutes);
    EXPECT_EQ(s.setMinutes, t.setMinutes);
    // The next day's Moon is visibly different.
    MoonState next{};
    MoonAt(JulianDayOfDay(day) + 1.5, &next);
    // fabs accepts the wrap at the end of a cycle too: 0.98 followed by 0.01 differs by 0.97.
    EXPECT_GT(std::fabs(next.cycle - a.cycle), 0.02);
  }
}

}  // namespace
