#pragma once
// The seven owner-drawn buttons below the book: the five mode tabs and the two arrows,
// each with a raised and a pressed image kept for the life of the book.
#include <windows.h>

LRESULT CALLBACK BTNSUBCLASSPROC(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the buttons hidden, with their images, and sets tabRowHeight. 1 on success;
// on failure everything made is given back and "Insufficient memory." is reported.
int BuildBookButtons(HWND mainWindow, HINSTANCE instance);
// Moves the buttons into their row under the book; with show, shows them in the same
// step. 1 when they were placed, 0 when there is no tab image to place them by.
int PlaceBookButtons(HWND mainWindow, bool show);
// Restores the class procedure, destroys the buttons and deletes their images.
void DestroyBookButtons();

// Replaces both images of button id (the theme pack's Theme tab look); the old images
// are deleted, the Theme tab's empty frames are kept. 1 when done.
int SetBookButtonImages(int id, HBITMAP up, HBITMAP down);
// The Theme tab's empty frame, raised (0) or pressed (1); owned by the book.
HBITMAP ThemeTabFrame(int pressed);
