#pragma once
// Year mode: the twelve months of the current day's year as small calendars in four
// columns and three rows (view 1004 of the main window, class "yearmode"), painted from
// prepared bitmaps of the month names, the weekday header and the day numbers.
#include <windows.h>

#include <cstdint>

#include "calendar/day_number.h"
#include "views/year_layout.h"

LRESULT CALLBACK YEARMODEWNDPROC(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

// The view's operations for the book's mode table.
int CreateYearView(HWND mainWindow);
void ShowYearView(HWND mainWindow, int32_t day, int kind);
void HideYearView(HWND mainWindow);
void DestroyYearView();


// Asks the main window for Month mode (WM_COMMAND with this id and lParam 0).
constexpr int YEAR_MONTH_MODE_COMMAND = 3;

// What the view computed at creation and what it has selected.
struct YearSelection {
  CalendarDate date{};
  YearRect box, day;
};
const YearLayout& YearViewLayout();
YearSelection YearViewSelection();
// The view's header and number fonts (null before creation).
struct YearFonts {
  HFONT header, number;
};
YearFonts YearViewFonts();
