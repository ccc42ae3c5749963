#pragma once
// Theme mode: the current day as the top sheet of a tear-off desk calendar (view 1000 of
// the main window, class "gdaymode"): a face with four sheets behind it, the theme
// pack's picture window on the left and the weekday, day and month texts on the right.
#include <windows.h>

#include <cstdint>

#include "views/theme_layout.h"

LRESULT CALLBACK GRAPHICALDAYWNDPROC(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

// The view's operations for the book's mode table.
int CreateThemeView(HWND mainWindow);
void ShowThemeView(HWND mainWindow, int32_t day, int kind);
void HideThemeView(HWND mainWindow);
void DestroyThemeView();


// Asks the current pack to show its picture, keeping the flag it writes (a pack made
// current while Theme mode is shown).
void ActivateThemeViewPack();

// The picture frame (pX, pY, pX + pW + 1, pY + pH + 1) in the view; the pack's picture
// window goes one pixel inside it. 1 once the view exists, else 0 with an empty rectangle.
int GetThemePictureRect(RECT* picture);

// What the view computed at creation, and the flag the pack wrote last (nonzero: the
// pack paints the whole view).
const ThemeLayout& ThemeViewLayout();
int16_t ThemePackPaintsAll();
// Bottom of the text area the date texts have used so far (exclusive).
int ThemeTextAreaBottom();
