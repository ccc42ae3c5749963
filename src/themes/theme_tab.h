#pragma once
// The Theme tab in the look of the current pack: the pack's picture on the tab's own
// images and the pack's tab text.
#include <windows.h>

// Gives the Theme tab (child 0 of mainWindow) pack's picture for the display class and
// pack's text, resized to hold them. 1 when done; 0 with "Insufficient memory." pending
// when the images could not be made (the tab then keeps its old images and one blank).
int ApplyThemeTabLook(HWND mainWindow, HINSTANCE pack);

// The bitmap id of the tab picture for a display class: 1004, 1006 for class 3, else 1005.
int ThemeTabBitmapId(int displayClass);
