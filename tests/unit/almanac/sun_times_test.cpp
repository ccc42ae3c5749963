#include "almanac/sun_times.h"

#include <gtest/gtest.h>

#include <cmath>

#include "almanac_dates.h"

namespace {

struct PublishedRise {
  int year, month, day;
  double latitude, longitude;
  int hour, minute;
  const char* source;
};

// Sunrise in local mean time at longitude 0, that is UTC, from the Astronomy Answers
// table of sunrise by latitude for 1 January 2002 (aa.quae.nl).
constexpr PublishedRise kSunrises[] = {
    {2002, 1, 1, 0.0, 0.0, 6, 0, "equator"},
    {2002, 1, 1, 40.0, 0.0, 7, 22, "40 N"},
    {2002, 1, 1, 50.0, 0.0, 7, 59, "50 N"},
    {2002, 1, 1, -40.0, 0.0, 4, 35, "40 S"},
    {2002, 1, 1, -60.0, 0.0, 2, 43, "60 S"},
    {2002, 1, 1, 20.0, 0.0, 6, 35, "20 N"},
};

TEST(SunTimes, SunriseMatchesPublishedTable) {
  for (const PublishedRise& r : kSunrises) {
    SunDay d{};
    ASSERT_EQ(SunDayAt(DayOf(r.year, r.month, r.day), r.latitude, r.longitude, &d), 1);
    ASSERT_EQ(d.kind, SUN_RISES_AND_SETS) << r.source;
    EXPECT_NEAR(d.riseMinutes, r.hour * 60 + r.minute, 2.0) << r.source;
  }
}

// London (51.5074 N, 0.1278 W): sunset at 15:53 GMT on 22 December 2007 after a day of
// 7 h 49 min 40 s; a day of 7 h 55 min on 1 January 2024 (published day-length tables).
TEST(SunTimes, LondonSunsetAndDayLength) {
  SunDay d{};
  SunDayAt(DayOf(2007, 12, 22), 51.5074, -0.1278, &d);
  EXPECT_NEAR(d.setMinutes, 15 * 60 + 53, 2.0);
  EXPECT_NEAR(d.daylightMinutes, 7 * 60 + 49 + 40.0 / 60, 2.0);
  SunDayAt(DayOf(2024, 1, 1), 51.5074, -0.1278, &d);
  EXPECT_NEAR(d.daylightMinutes, 7 * 60 + 55, 2.0);
}

// A place east of Greenwich sees the same day earlier in UTC, by four minutes a degree.
TEST(SunTimes, LongitudeShiftsTheDay) {
  SunDay west{}, east{};
  SunDayAt(DayOf(2024, 3, 20), 50.0, 0.0, &west);
  SunDayAt(DayOf(2024, 3, 20), 50.0, 15.0, &east);
  EXPECT_NEAR(west.riseMinutes - east.riseMinutes, 60.0, 0.5);
  EXPECT_NEAR(west.setMinutes - east.setMinutes, 60.0, 0.5);
  EXPECT_NEAR(west.daylightMinutes, east.daylightMinutes, 0.5);
}

struct PolarCase {
  int year, month, day;
  double latitude;
  SunDayKind kind;
};

TEST(SunTimes, PolarDayAndNightHaveNoRiseOrSet) {
  constexpr PolarCase kCases[] = {
      {2002, 1, 1, -70.0, SUN_UP_ALL_DAY},   // 0:00 in the published table: no sunrise
      {2002, 1, 1, -80.0, SUN_UP_ALL_DAY},
      {2002, 1, 1, 80.0, SUN_DOWN_ALL_DAY},
      {2024, 6, 21, 80.0, SUN_UP_ALL_DAY},
      {2024, 6, 21, -80.0, SUN_DOWN_ALL_DAY},
      {2024, 6, 21, 90.0, SUN_UP_ALL_DAY},
      {2024, 12, 21, 90.0, SUN_DOWN_ALL_DAY},
      {2024, 12, 21, -90.0, SUN_UP_ALL_DAY},
      {2024, 6, 21, 1000.0, SUN_UP_ALL_DAY},    // held to the North Pole
      {2024, 6, 21, -1000.0, SUN_DOWN_ALL_DAY},  // held to the South Pole
  };
  for (const PolarCase& c : kCases) {
    SunDay d{};
    ASSERT_EQ(SunDayAt(DayOf(c.year, c.month, c.day), c.latitude, 10.0, &d), 1);
    EXPECT_EQ(d.kind, c.kind) << c.year << "-" << c.month << "-" << c.day << " at " << c.latitude;
    EXPECT_EQ(d.riseMinutes, 0.0);
    EXPECT_EQ(d.setMinutes, 0.0);
    EXPECT_EQ(d.daylightMinutes, c.kind == SUN_UP_ALL_DAY ? 1440.0 : 0.0);
    EXPECT_TRUE(std::isfinite(d.noonMinutes));
  }
}

TEST(SunTimes, NotANumberPlaceGivesAFiniteDay) {
  SunDay d{};
  SunDayAt(DayOf(2024, 6, 21), std::nan(""), std::nan(""), &d);
  EXPECT_TRUE(std::isfinite(d.riseMinutes) && std::isfinite(d.setMinutes) &&
              std::isfinite(d.daylightMinutes) && std::isfinite(d.noonMinutes));
}

// The edge of the polar day: every latitude from 60 to 70 N across June gives a
// consistent day, its length growing with latitude until it is the whole day.
TEST(SunTimes, DayLengthGrowsTowardsThePolarDay) {
  const DayNumber midsummer = DayOf(2024, 6, 21);
  double previous = 0;
  for (double lat = 60.0; lat <= 70.0; lat += 0.05) {
    SunDay d{};
    SunDayAt(midsummer, lat, 0.0, &d);
    EXPECT_GE(d.daylightMinutes, previous - 1e-9) << lat;
    if (d.kind == SUN_RISES_AND_SETS) {
      EXPECT_LT(d.riseMinutes, d.setMinutes) << lat;
    }
    previous = d.daylightMinutes;
  }
  EXPECT_EQ(previous, 1440.0);
}

}  // namespace
