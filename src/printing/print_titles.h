#pragma once
// The title texts of the printed pages, in the user's month and weekday names.
#include <cstddef>

#include "calendar/day_number.h"

// Day page: "March  5,  1993".
int FormatDayTitle(const CalendarDate& date, char* out, size_t capacity);
// Single-page week from its Sunday: "March 7 - 13, 1993", "February 28 - March 6, 1993"
// or, across the year's end, "December 27, 1992 - January 2, 1993".
int FormatWeekTitle(const CalendarDate& sunday, char* out, size_t capacity);
// Double pages: the month name and day of the month, "March  1".
int FormatMonthDayTitle(const CalendarDate& date, char* out, size_t capacity);
// Single-page month: "March  1993".
int FormatMonthTitle(const CalendarDate& date, char* out, size_t capacity);
// The full month name alone, and the year alone.
int FormatMonthName(int month, char* out, size_t capacity);
int FormatYearTitle(int year, char* out, size_t capacity);
