/*
 * Checks which season a day falls in at a given latitude, how far through it the day lies, and how
 * warm it counts. Dates become day numbers through DayOf before they reach SeasonOfDay.
 */
#include "almanac/season.h"

#include <gtest/gtest.h>

#include "almanac_dates.h"

namespace {

struct SeasonCase {
  int year, month, day;
  double latitude;
  SeasonKind season;
};

// The 2024 equinoxes and solstices fell on 20 March, 20 June, 22 September and
// 21 December (UTC); the days either side lie in neighbouring seasons.
TEST(Season, SeasonsTurnAtEquinoxesAndSolstices) {
  // Negative latitudes are south and get the opposite season: 15 January is winter at 50 and
  // summer at -34.
  constexpr SeasonCase kCases[] = {
      {2024, 3, 19, 50, SEASON_WINTER}, {2024, 3, 21, 50, SEASON_SPRING},
      {2024, 6, 19, 50, SEASON_SPRING}, {2024, 6, 21, 50, SEASON_SUMMER},
      {2024, 9, 21, 50, SEASON_SUMMER}, {2024, 9, 23, 50, SEASON_AUTUMN},
      {2024, 12, 20, 50, SEASON_AUTUMN}, {2024, 12, 22, 50, SEASON_WINTER},
      {2024, 1, 15, 50, SEASON_WINTER}, {2024, 1, 15, -34, SEASON_SUMMER},
      {2024, 7, 15, -34, SEASON_WINTER}, {2024, 4, 15, -34, SEASON_AUTUMN},
      {1600, 1, 1, 50, SEASON_WINTER}, {9999, 12, 31, 50, SEASON_WINTER},
  };
  for (const SeasonCase& c : kCases) {
    SeasonPlace p{};
    ASSERT_EQ(SeasonOfDay(DayOf(c.year, c.month, c.day), c.latitude, &p), 1);
    EXPECT_EQ(p.season, c.season) << c.year << "-" << c.month << "-" << c.day << " at " << c.latitude;
    EXPECT_GE(p.withinSeason, 0.0);
    // A season's end is excluded: the turning point belongs to the next one, at 0.
    EXPECT_LT(p.withinSeason, 1.0);
  }
}

TEST(Season, WarmthPeaksInSummerOnEitherSide) {
  SeasonPlace north{}, south{};
  SeasonOfDay(DayOf(2024, 6, 21), 50, &north);
  // Same day, mirrored latitude: the warmth must change sign.
  SeasonOfDay(DayOf(2024, 6, 21), -50, &south);
  EXPECT_GT(north.warmth, 0.99);
  EXPECT_LT(south.warmth, -0.99);
}

}  // namespace
