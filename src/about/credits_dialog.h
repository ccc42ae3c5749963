#pragma once
// The credits dialog (dialog 1014): the names of the people who made the program, the
// current theme pack's line of thanks, and two seconds after it opens the pack's
// credits animation played inside it.
#include <windows.h>

constexpr UINT kCreditsAnimationDelay = 2000;  // ms from the opening to the animation

struct CreditsRequest {
  int animationStarted = 0;  // 1 once the pack's credits animation began playing here
};

INT_PTR CALLBACK CREDITSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by owner (the About box): its result, 0 when one of the
// program's texts is missing.
int OpenCreditsDialog(HWND owner);
int OpenCreditsDialog(HWND owner, CreditsRequest& request);
