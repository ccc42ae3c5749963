#pragma once
// The seven alarm sounds an event can name, and the six melodies among them: one
// accent and one note list each, played on voice 1.
#include <span>

#include "alarms/tone_synth.h"

constexpr int SOUND_NONE = 0;
constexpr int SOUND_CALL_TO_POST = 1;
constexpr int SOUND_BEEP = 2;
constexpr int SOUND_ALARM_CLOCK = 3;
constexpr int SOUND_YOW = 4;
constexpr int SOUND_REVEILLE = 5;
constexpr int SOUND_MOZART = 6;
constexpr int SOUND_VIVALDI = 7;
constexpr int SOUND_LAST = SOUND_VIVALDI;

constexpr int kMelodyQueueBytes = 1024;   // queue room each melody asks for

struct Melody {
  VoiceAccent accent;
  std::span<const VoiceNote> notes;
};

// The melody of a sound; null for none, the beep, and values outside 0-7.
const Melody* FindMelody(int sound);

// Plays a melody to its end through the voice driver calls: open, queue size, accent,
// the notes, start, wait until the queue is empty, stop, close. A missing or busy device
// means silence; the other results are not examined. Returns 1.
int PlayMelody(const Melody& melody);

// The same melody without waiting: opens the device, queues the notes and starts them,
// then returns while they sound. 1 when the device was opened (StopMelody then closes
// it), 0 when it is missing or busy, which means silence.
int StartMelody(const Melody& melody);
// 1 while the melody StartMelody began still sounds.
int MelodyPlaying();
// Stops a melody StartMelody began, at once or after its end, and closes the device.
// Does nothing when none was started.
void StopMelody();
