#pragma once
// The three fonts of the shell, all of face "Helv", made once at start-up.
#include <windows.h>

struct ShellFonts {
  HFONT smallFont = nullptr;   // tab captions, Day mode texts, event list lines
  HFONT largeFont = nullptr;   // the big day text of Theme mode
  HFONT dialogFont = nullptr;  // the alarm dialog
};

extern ShellFonts shellFonts;

// Creates the three fonts; 1 on success, 0 (with none of them left) on failure.
int CreateShellFonts();
// Deletes whichever of the fonts exist.
void DeleteShellFonts();

// The LOGFONTs the rules choose on this display, as CreateShellFonts uses them.
LOGFONTA ChooseSmallFont(HDC screen);
LOGFONTA ChooseLargeFont(HDC screen);
LOGFONTA ChooseDialogFont();
