#include "almanac/season.h"

#include <cmath>

#include "almanac/astro_time.h"
#include "almanac/sun_times.h"

int SeasonOfDay(DayNumber day, double latitudeDeg, SeasonPlace* place) {
  const double longitude = SunAt(JulianDayOfDay(day) + 0.5).longitudeDeg;
  // Northern seasons follow the longitude; southern ones are half a year on.
  const double local = latitudeDeg < 0 ? std::fmod(longitude + 180.0, 360.0) : longitude;
  int season = static_cast<int>(local / 90.0);
  if (season > 3) season = 3;
  place->season = season;
  place->withinSeason = (local - 90.0 * season) / 90.0;
  // Warmest at the summer solstice (longitude 90 in the north), coldest at the winter one.
  place->warmth = std::sin(local * 3.14159265358979323846 / 180.0);
  place->sunLongitudeDeg = longitude;
  return 1;
}
