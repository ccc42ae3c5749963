#pragma once
// The window class "animicon": one event icon, stepped through its frames by its
// owner's timer with AIM_STEP. Controls showing the same icon share its bitmaps.
#include <windows.h>

#include "base/window_messages.h"

// Style bit: load all frames only while icon animation is on, else the first one.
constexpr DWORD AIS_PREFERENCE = 0x8000;
constexpr DWORD AIS_ICON_MASK = 0x7FFF;  // low style bits: the icon number

// Window words of a control.
constexpr int AIW_FRAME_POSITION = 0;  // position in the frame order drawn next
constexpr int AIW_ICON_HELD = 2;       // 1 while the control counts among the icon's holders
constexpr int kAnimIconWindowExtra = 4;

LRESULT CALLBACK ANIMICONWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers "animicon" (class name string 4100) for the instance whose resources hold
// the icon bitmaps. 1 on success (or when the class is registered already), else 0.
int RegisterAnimIconClass(HINSTANCE instance);
void UnregisterAnimIconClass(HINSTANCE instance);
