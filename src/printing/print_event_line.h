#pragma once
// A day's events as lines of print: the day list locked for a cell or a Day page, and
// each event split into hour, minutes, description and notes.
#include "calendar/day_number.h"
#include "printing/print_job.h"

// Fills the line from an event's time and text: the hour and minutes of its time text
// (no am/pm suffix; both empty when the text has no time separator), the text up to
// its first tab as description and the rest as notes.
void MakePrintEventLine(int hour, int minute, const char* text, PrintEventLine* line);

// Locks the day's list (recurring events included, in display order) for the calls
// below; returns its number of events, 0 when the store gives no list.
int LockDayEvents(DayNumber day);
// The event at index of the locked list; nothing happens for an index outside it.
void GetPrintEventLine(int index, PrintEventLine* line);
// Releases the locked list; harmless when none is locked.
void UnlockDayEvents();
