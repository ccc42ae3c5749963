#pragma once
// Time, date and name texts in the user's conventions (intlSettings). Every text is
// cut at capacity - 1 characters and NUL-terminated; a capacity of 0 writes nothing.
#include <cstddef>

#include "calendar/day_number.h"
#include "calendar/intl_settings.h"

// Name forms: the full name, and the short one that every other form value selects.
constexpr int NAME_FORM_SHORT = 0;
constexpr int NAME_FORM_FULL = 1;

// "9:05 AM" and the like for hour 0..23 and minute 0..59; returns out.
char* FormatTime(int hour, int minute, char* out, size_t capacity);

// The full weekday name, two spaces and the numeric date ("Tuesday  3/03/92");
// returns out.
char* FormatDate(const CalendarDate* date, char* out, size_t capacity);

// The name of weekday 0..6 (Monday first) or month 0..11 in the form; returns the
// length copied. Out of range gives the empty text and 0.
int GetWeekdayName(int weekday, int form, char* out, size_t capacity);
int GetMonthName(int month, int form, char* out, size_t capacity);
