#pragma once
// Week mode: the week of the current day as an open book (view 1002 of the main window):
// Monday to Wednesday on the left page, Thursday to Sunday on the right, each day an
// event list control (children 300-306) under a caption naming the day.
#include <windows.h>

#include "base/window_messages.h"

#include <cstdint>


// The view's operations for the book's mode table.
int CreateWeekView(HWND mainWindow);
void ShowWeekView(HWND mainWindow, int32_t day, int kind);
void HideWeekView(HWND mainWindow);
void DestroyWeekView();

