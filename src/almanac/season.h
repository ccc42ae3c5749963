#pragma once
// The day's place in the seasons, from the Sun's longitude: the astronomical seasons
// begin at the equinoxes and solstices, and a southern place has them the other way
// round.
#include "calendar/day_number.h"

using SeasonKind = int;
constexpr SeasonKind SEASON_SPRING = 0;
constexpr SeasonKind SEASON_SUMMER = 1;
constexpr SeasonKind SEASON_AUTUMN = 2;
constexpr SeasonKind SEASON_WINTER = 3;

struct SeasonPlace {
  SeasonKind season;     // the season at the place
  double withinSeason;   // 0 at its start .. 1 at its end
  double warmth;         // -1 midwinter .. 1 midsummer, smooth through the year
  double sunLongitudeDeg;
};

// The season at noon UTC of the day for a place at the latitude. Returns 1.
int SeasonOfDay(DayNumber day, double latitudeDeg, SeasonPlace* place);
