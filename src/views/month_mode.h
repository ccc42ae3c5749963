#pragma once
// Month mode: the month of the current day as one calendar sheet (view 1003 of the main
// window, class "monthmode"), double-buffered, with event ticks when 'Show Month Events'
// is on.
#include <windows.h>

#include <cstdint>

LRESULT CALLBACK MONTHMODEWNDPROC(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

// The view's operations for the book's mode table.
int CreateMonthView(HWND mainWindow);
void ShowMonthView(HWND mainWindow, int32_t day, int kind);
void HideMonthView(HWND mainWindow);
void DestroyMonthView();

struct MonthLayout;
// The sheet's geometry as the view computed it at creation.
const MonthLayout& MonthViewLayout();
// The view's title and day fonts (null before creation).
struct MonthFonts {
  HFONT title, day;
};
MonthFonts MonthViewFonts();

// Where the view learns the times of a day's events: calls each(hour, minute, context)
// once per event of the day. The event store's day query unless replaced; nullptr
// restores it.
using EachEventTimeFn = void (*)(int hour, int minute, void* context);
using DayEventTimesFn = void (*)(int32_t day, EachEventTimeFn each, void* context);
void SetMonthEventSource(DayEventTimesFn source);
