#pragma once
// Texts of the command line: escapes in TEXT arguments and in the listing, dates and
// times. Pure functions; each returns 1 on success and 0 for text it cannot take.
#include <cstddef>
#include <string>

#include "calendar/day_number.h"

// Turns \t, \n and \\ of an argument into TAB, line feed and backslash; any other
// backslash sequence is refused.
int UnescapeArgument(const char* text, std::string& out);
// Writes TAB as \t, line feed as \n, carriage return as \r, backslash as \\ and other
// bytes below 32 as \xHH; everything else as it is.
std::string EscapeForListing(const char* text);

// A day of the calendar as "YYYY-MM-DD", the form the listing and the messages give it.
std::string DayText(DayNumber day);
// "YYYY-MM-DD" with four, two and two digits into year, month (1-12) and day (1-31).
int ParseDateText(const char* text, int& year, int& month, int& day);
// "HH:MM" with hour 0-23 and minute 0-59 (one or two digits each).
int ParseTimeText(const char* text, int& hour, int& minute);
// A whole decimal number within [low, high].
int ParseNumberText(const char* text, long low, long high, long& value);
