#pragma once
// Plays an event's alarm sound to its end.

// sound 1-7: the melody, or the system beep for 2; the hourglass shows meanwhile and
// the call returns when the sound has ended (at once when there is no sound device).
// Returns 1; 0 for sound 0 and values outside 1-7, which do nothing.
int PlayAlarmSound(int sound);
