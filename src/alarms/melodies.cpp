/*
 * Holds the alarm melodies as note tables and plays them on the sound device. FindMelody turns a
 * sound number into a melody; StartMelody opens the device, queues every note and returns while it
 * sounds, and StopMelody silences and closes it. PlayMelody does the whole round and blocks until
 * the queue is empty. The melodyStarted flag records that the device was opened here, so only one
 * melody runs at a time and a device held elsewhere is not closed.
 */
#include "alarms/melodies.h"

#include <array>

#include "alarms/voice.h"

namespace {

using N = VoiceNote;

constexpr auto kCallToPost = std::to_array<N>({
    {32, 32, 0}, {0, 32, 0}, {37, 32, 0}, {0, 32, 0}, {41, 32, 0}, {0, 32, 0}, {44, 32, 0},
    {0, 32, 0},  {44, 32, 0}, {44, 32, 0}, {44, 32, 0}, {0, 32, 0}, {41, 32, 0}, {0, 32, 0},
    {41, 32, 0}, {41, 32, 0}, {41, 32, 0}, {0, 32, 0}, {37, 32, 0}, {0, 32, 0}, {41, 32, 0},
    {0, 32, 0},  {37, 32, 0}, {0, 32, 0}, {32, 4, 0},
});

// Two groups of six 70s with a single 0 between neighbours; five 0s in a row separate the groups.
constexpr auto kAlarmClock = std::to_array<N>({
    {70, 32, 0}, {0, 32, 0}, {70, 32, 0}, {0, 32, 0}, {70, 32, 0}, {0, 32, 0}, {70, 32, 0},
    {0, 32, 0},  {70, 32, 0}, {0, 32, 0}, {70, 32, 0}, {0, 32, 0}, {0, 32, 0},  {0, 32, 0},
    {0, 32, 0},  {0, 32, 0},  {70, 32, 0}, {0, 32, 0}, {70, 32, 0}, {0, 32, 0}, {70, 32, 0},
    {0, 32, 0},  {70, 32, 0}, {0, 32, 0}, {70, 32, 0}, {0, 32, 0}, {70, 32, 0},
});

// Nine equal steps, each 6 higher: 20, 26 and so on up to 68.
constexpr auto kYow = std::to_array<N>({
    {20, 64, 0}, {26, 64, 0}, {32, 64, 0}, {38, 64, 0}, {44, 64, 0},
    {50, 64, 0}, {56, 64, 0}, {62, 64, 0}, {68, 64, 0},
});

constexpr auto kReveille = std::to_array<N>({
    {32, 32, 0}, {0, 32, 0}, {37, 32, 0}, {0, 32, 0}, {41, 32, 0}, {37, 32, 0}, {32, 32, 0},
    {0, 32, 0},  {32, 32, 0}, {0, 32, 0}, {37, 32, 0}, {0, 32, 0}, {41, 32, 0}, {37, 32, 0},
    {32, 32, 0}, {0, 32, 0},  {32, 32, 0}, {0, 32, 0}, {37, 32, 0}, {0, 32, 0}, {41, 32, 0},
    {37, 32, 0}, {32, 32, 0}, {0, 32, 0},  {37, 32, 0}, {0, 32, 0}, {41, 8, 0},  {37, 16, 0},
});

// A figure of twelve notes played twice, then its first note, 25, once more to close: 25 entries.
constexpr auto kMozart = std::to_array<N>({
    {25, 16, 0}, {37, 16, 0}, {40, 16, 0}, {44, 16, 0}, {40, 16, 0}, {37, 16, 0}, {40, 16, 0},
    {37, 16, 0}, {32, 16, 0}, {37, 16, 0}, {28, 16, 0}, {37, 16, 0}, {25, 16, 0}, {37, 16, 0},
    {40, 16, 0}, {44, 16, 0}, {40, 16, 0}, {37, 16, 0}, {40, 16, 0}, {37, 16, 0}, {32, 16, 0},
    {37, 16, 0}, {28, 16, 0}, {37, 16, 0}, {25, 16, 0},
});

constexpr auto kVivaldi = std::to_array<N>({
    {40, 16, 0}, {0, 16, 0},  {44, 16, 0}, {0, 16, 0},  {44, 16, 0}, {0, 16, 0},  {44, 16, 0},
    {0, 16, 0},  {42, 16, 0}, {40, 16, 0}, {47, 4, 1},  {0, 8, 0},   {47, 16, 0}, {45, 16, 0},
    {44, 16, 0}, {0, 16, 0},  {44, 16, 0}, {0, 16, 0},  {44, 16, 0}, {0, 16, 0},  {42, 16, 0},
    {40, 16, 0}, {47, 4, 1},  {0, 8, 0},   {47, 16, 0}, {45, 16, 0}, {44, 16, 0}, {0, 16, 0},
    {45, 16, 0}, {47, 16, 0}, {45, 16, 0}, {0, 16, 0},  {44, 16, 0}, {0, 16, 0},  {42, 16, 0},
});

constexpr uint8_t kStaccato = VOICE_MODE_STACCATO;

// Indexed by sound; the entries of "(none)" and "Beep" have no notes.
constexpr std::array<Melody, SOUND_LAST + 1> kMelodies = {{
    {{}, {}},
    {{80, 128, kStaccato, 3}, kCallToPost},
    {{}, {}},
    {{120, 255, kStaccato, 3}, kAlarmClock},
    {{240, 255, kStaccato, 3}, kYow},
    {{120, 255, kStaccato, 3}, kReveille},
    {{120, 255, kStaccato, 4}, kMozart},
    {{120, 255, kStaccato, 4}, kVivaldi},
}};

}  // namespace

const Melody* FindMelody(int sound) {
  // Checked before the cast, which would turn a negative sound into a huge index. Sounds without
  // notes give nullptr as well, so a caller can't tell them from a number out of range.
  if (sound < 0 || sound > SOUND_LAST) return nullptr;
  const Melody& melody = kMelodies[static_cast<size_t>(sound)];
  return melody.notes.empty() ? nullptr : &melody;
}

namespace {

int melodyStarted = 0;  // StartMelody opened the device and StopMelody has not closed it

}  // namespace

int StartMelody(const Melody& melody) {
  // A device that did not open is left alone: closing it would cut off its owner.
  if (melodyStarted || OpenSound() <= 0) return 0;
  melodyStarted = 1;
  // The whole melody is queued before StartSound, so the queue must have room for the longest one,
  // the 35 notes of kVivaldi.
  SetVoiceQueueSize(1, kMelodyQueueBytes);
  // Set ahead of the notes, since an accent governs the notes queued after it.
  SetVoiceAccent(1, melody.accent.tempo, melody.accent.volume, melody.accent.mode,
                 melody.accent.pitch);
  for (const VoiceNote& note : melody.notes) SetVoiceNote(1, note.value, note.length, note.dots);
  StartSound();
  return 1;
}

// The flag is tested first, so sound that StartMelody did not start is not reported as a melody.
int MelodyPlaying() { return melodyStarted && SoundPlaying(); }

void StopMelody() {
  // Makes a second call, or one after a failed start, do nothing.
  if (!melodyStarted) return;
  melodyStarted = 0;
  StopSound();
  CloseSound();
}

int PlayMelody(const Melody& melody) {
  // Returns 1 even when nothing could be played, and leaves a melody that is already running
  // alone.
  if (!StartMelody(melody)) return 1;
  WaitSoundState(S_QUEUEEMPTY);
  StopMelody();
  return 1;
}
