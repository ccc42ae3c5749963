#pragma once
// Plays an event's alarm sound: to its end for the Event Editor's test, or started and
// left to sound while the Alarm dialog stays usable.

// sound 1-7: the melody, or the system beep for 2; the hourglass shows meanwhile and
// the call returns when the sound has ended (at once when there is no sound device).
// Returns 1; 0 for sound 0 and values outside 1-7, which do nothing.
int PlayAlarmSound(int sound);

// Starts sound 1-7 and returns at once while it sounds: the whole melody goes to the
// device in one piece, so its timing is the device's own. 1; 0 for sound 0 and values
// outside 1-7, which do nothing. A melody still sounding from an earlier start is
// stopped first.
int StartAlarmSound(int sound);
// 1 while a started melody still sounds (a beep never counts).
int AlarmSoundPlaying();
// Stops a started melody at once, or releases the device after its end. Nothing when
// none was started.
void StopAlarmSound();
