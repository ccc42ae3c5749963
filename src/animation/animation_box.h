#pragma once
// The animation box: a child window of class "AniShell" over the main window's client
// area in which the start-up animation plays. It darkens the book to black, opens a
// white curtain in its middle and plays the animation there; while it is shown the menu
// bar, the current view and the book buttons are disabled and the book does not redraw.
#include <windows.h>

constexpr int kAnimationBoxId = 3000;
constexpr char kAnimationBoxClass[] = "AniShell";

LRESULT CALLBACK ANIBOXWNDPROC(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the box over the main window's client area and gives it the focus; the
// loaded animation is centred in it. The box, or nullptr when it could not be made.
HWND CreateAnimationBox(HWND mainWindow);
// Closes the box at once, if there is one.
void DestroyAnimationBox();

// Darkens the client area of window in seven steps of the dissolve patterns, then
// paints it black. 0 when a step's brush could not be made (the fade then stops).
int FadeToBlack(HWND window);
// Opens a white rectangle of width x height from the middle of window's client area
// outwards, one pair of columns at a time.
void OpenCurtain(HWND window, int width, int height);
