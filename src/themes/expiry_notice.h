#pragma once
// The notices a theme pack shows before its content runs out: two months before the
// pack's end month and again one month before it, each once (recorded by "Reminder1"
// and "Reminder2" in the pack's profile section), in dialog 1013 with the pack's own
// caption, picture and text.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "calendar/day_number.h"
#include "winbase/profile_section.h"

// The end month of a pack's content from its end text: four digits of year, then two of
// month 00-11; what follows is not looked at. 1, or 0 when the text is not in that form
// (no notice is then due).
int ParseContentEnd(const char* text, int* year, int* month);

constexpr int NOTICE_NONE = 0;
constexpr int NOTICE_TWO_MONTHS = 1;  // recorded by "Reminder1"
constexpr int NOTICE_ONE_MONTH = 2;   // recorded by "Reminder2"
// Which notice is due on today for an end month (year, month 0-11), given the two keys
// (nonzero: seen).
int ExpiryNoticeDue(const CalendarDate& today, int endYear, int endMonth, int seenTwoMonths, int seenOneMonth);

// The notice text: format with its "%s" given the month name and its "%d" the year, in
// that order ("%%" is a percent sign). 1, or 0 with an empty text when the format holds
// any other conversion, which a pack's text must not (it would read what is not there).
int FillNoticeText(const char* format, const char* monthName, int year, char* out, size_t capacity);

// At most one notice for the pack (library, section name), today's; its key written
// when it was closed. The first form takes the flags from the pack's section as the
// caller has just read it.
void CheckExpiryNotices(HINSTANCE library, const char* name, const ProfileSection& section);
void CheckExpiryNoticesOn(HINSTANCE library, const char* name, DayNumber today);

// Runs dialog 1013 for the pack and the end month. 1 when the dialog ended with 1.
int ShowExpiryNotice(HINSTANCE library, int endYear, int endMonth);

INT_PTR CALLBACK COMMERCIALDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
