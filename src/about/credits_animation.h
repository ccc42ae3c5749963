#pragma once
// The theme pack's credits animation in the credits dialog, through the animation
// engine.
#include <windows.h>

// Finds, loads and starts the current pack's credits animation in dialog, centred
// across it with its lower edge at bottom (client coordinates). An animation not meant
// for a dialog is stopped at once. 1 when it plays.
int StartCreditsAnimation(HWND dialog, int bottom);
// Stops it if it plays (the dialog lost activation or its frame was clicked).
void StopPlayingCreditsAnimation();
// Stops it and frees whatever the engine still holds (the dialog closes).
void StopCreditsAnimation();
