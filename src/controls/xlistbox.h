#pragma once
// The window class "xlistbox": the events of one day in an inner list box under a
// caption naming the day. Owner-drawn in Week mode; a plain string list with a
// "-- New --" line in the Event Editor (style XLS_EDITOR).
#include <windows.h>

#include "base/window_messages.h"

#include <cstdint>


constexpr WPARAM XLN_NO_LINE = 0xFFFF;

constexpr DWORD XLS_EDITOR = 0x0001;

// Window extra bytes of a control, in this order.
constexpr int XLW_DAY = 0;              // 32-bit day number, 0 until the first XLM_SETDAY
constexpr int XLW_SAVED_LIST_PROC = 4;  // the inner list's own procedure (pointer-sized)
constexpr int XLW_MARKED_INDEX = XLW_SAVED_LIST_PROC + static_cast<int>(sizeof(LONG_PTR));
constexpr int XLW_MARK_ACTIVE = XLW_MARKED_INDEX + 2;
constexpr int XLW_MORE_RECURRING = XLW_MARK_ACTIVE + 2;
constexpr int kXListWindowExtra = XLW_MORE_RECURRING + 2;

LRESULT CALLBACK CUSTLISTWNDPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CLSUBCLASSPROC(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// Registers "xlistbox" (class name string 4102). 1 on success (or when the class is
// registered already), 0 when the name has no text or registration fails.
int RegisterXListBoxClass(HINSTANCE instance);
void UnregisterXListBoxClass(HINSTANCE instance);

// Marks line `index` with a leading "*" (unless it has one) and selects it. Returns 1.
int XListMarkLine(HWND control, int index);
// Takes the "*" of the marked line away again, keeping the selection. 1 when a mark was
// active, else 0.
int XListUnmarkLine(HWND control);

// Frames the window's client area, CURRENT_DAY_FRAME_WIDTH pixels deep, in the selection
// colour (COLOR_HIGHLIGHT) when day is currentDay, else in the window colour. Returns 1.
constexpr int CURRENT_DAY_FRAME_WIDTH = 2;
int FrameCurrentDay(HWND window, HDC dc, int32_t day);
