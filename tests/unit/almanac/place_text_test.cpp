// Latitude and longitude text from the profile: good numbers are taken, anything else
// falls back to the default place.
#include <gtest/gtest.h>

#include "almanac/place_text.h"

TEST(PlaceDegrees, TakesNumbersInRangeAndFallsBackOtherwise) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"51.5", 51.5},   {"-33.87", -33.87}, {"90", 90.0},   {"-90", -90.0}, {" 12 ", 12.0},
      {"", 50.0},       {"north", 50.0},    {"48.1N", 50.0}, {"90.5", 50.0}, {"-1e9", 50.0},
      {"nan", 50.0},    {"inf", 50.0},      {"1,5", 50.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(PlaceDegrees(c.text, 90.0, 50.0), c.expected) << c.text;
  EXPECT_DOUBLE_EQ(PlaceDegrees(nullptr, 90.0, 50.0), 50.0);
  EXPECT_DOUBLE_EQ(PlaceDegrees("-179.5", 180.0, 10.0), -179.5);
  EXPECT_DOUBLE_EQ(PlaceDegrees("181", 180.0, 10.0), 10.0);
}
