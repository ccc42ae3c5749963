#pragma once
// The About box (dialog 1010): the picture, the product name, the version, the legal
// lines and two more lines, laid out at run time from its font and its picture.
#include <windows.h>

#include "resources/caldesk_ids.h"

struct AboutBoxRequest {
  // The pictures tried: the monochrome one on a one-plane one-bit display, else the
  // coloured one.
  int colorPicture = IDB_ABOUT_COLOR;
  int monoPicture = IDB_ABOUT_MONO;
  int monochrome = -1;  // -1: ask the display; 0 or 1: take the display as that
  HBITMAP picture = nullptr;  // from the layout until OK or Cancel
  RECT pictureRect{};
  int laidOut = 0;  // 1 when the layout replaced the template's places
};

INT_PTR CALLBACK HELPABOUTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the texts, loads the picture into the dialog's request and moves every control
// to its place; 0 when a string is missing (the template's layout then stays).
int LayoutAboutBox(HWND dialog);

// Help "&About...": the dialog's result (1 OK, 2 Cancel, -1 when it could not be made).
int OpenAboutBox();
// The same with the caller's request, for callers that choose the pictures.
int OpenAboutBox(AboutBoxRequest& request);
