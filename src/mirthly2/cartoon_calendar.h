#pragma once
// Which cartoon the pack shows for a day: whether the day lies in the content window,
// the index of its picture in its data file, which profile keys name that file, and
// when a new day needs the file chosen again. Portable; the pack's Win32 side uses it.
#include <cstdint>
#include <string>

#include "calendar/day_number.h"

namespace mirthly {

// Display classes and their key letters: "e" for class 1, "x" for class 3, "v" for
// class 2 and any other value.
char ClassLetter(int displayClass);

// Whether the date lies in the year of content that ends with end (four digits of year,
// two of month from 00, optionally two of day from 00; "19930700": 1 August 1992 through
// 31 July 1993). The date's text D (year, month and day from 0) must compare below end
// and D with the year one higher must not. An end of another length holds no day.
bool InContentWindow(const CalendarDate& date, const char* end);

// Whether the date is a Monday.
bool IsMonday(const CalendarDate& date);

// Index of the date's picture: a Monday's is its week of the year (days since 1 January
// divided by 7, 0-52); any other day's is its position among the month's days that are
// not Mondays, from 0.
int32_t CartoonIndex(const CalendarDate& date);

// The date shown last, day -1 when none.
struct ShownDate {
  int16_t day = -1;
  int16_t month = -1;
  int16_t year = -1;
};

// Whether showing next after shown needs the data file chosen again: another month or
// year, no file open, or another day where either the shown or the new day is a Monday.
bool MustChooseFile(const ShownDate& shown, const CalendarDate& next, bool fileOpen);

// The profile keys to try in order for a date's data file, at most four; monthName is the
// month's name as the data installation wrote it.
struct KeyList {
  std::string keys[4];
  int count = 0;
};
KeyList DataFileKeys(const CalendarDate& date, int displayClass, const char* weeklyStem,
                     const char* monthName);

// A data file's path as written in the profile, made absolute against the profile's
// folder when it is relative (no drive, no leading slash, not a UNC name).
std::string ResolveDataPath(const std::string& value, const std::string& profilePath);

}  // namespace mirthly
