#pragma once
// Whether a recurring event occurs on a day: the day lies in the rule's range and the
// rule's month, day and week conditions all hold.
#include <cstdint>

#include "calendar/day_number.h"

// 1 when the recurring record occurs on day, else 0 (also 0 with
// MSG_INSUFFICIENT_MEMORY for a missing record).
int RecurrenceMatches(const uint8_t* record, DayNumber day);
