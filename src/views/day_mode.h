#pragma once
// Day mode: two facing day pages (class "fdaymode", children 200 and 201) in a book
// shell (view 1001 of the main window); each page lists its day's events in lines of
// varying height with time, name, notes and the event's animated icon.
#include <windows.h>

#include "base/window_messages.h"

#include <cstdint>




// Window extra bytes of a page, in this order.
constexpr int FDW_PAGE_DAY = 0;       // 32-bit day number
constexpr int FDW_SAVED_LIST_PROC = 4;  // the list's own procedure (pointer-sized)
constexpr int FDW_MORE_RECURRING = FDW_SAVED_LIST_PROC + static_cast<int>(sizeof(LONG_PTR));
constexpr int kDayPageWindowExtra = FDW_MORE_RECURRING + 2;

LRESULT CALLBACK FUNCDAYWNDPROC(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FDSUBCLASSPROC(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// The view's operations for the book's mode table.
int CreateDayView(HWND mainWindow);
void ShowDayView(HWND mainWindow, int32_t day, int kind);
void HideDayView(HWND mainWindow);
void DestroyDayView();

