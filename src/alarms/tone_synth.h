#pragma once
// Renders the voice driver's queue to 16-bit mono PCM: a softened square wave, one
// semitone per note value, rests and the unsounded part of every note silent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

constexpr int kToneSampleRate = 44100;
constexpr int kToneNoteValues = 84;           // seven octaves of note values 1-84; 0 is a rest
constexpr double kToneLowestHz = 65.40639;    // note value 1: the C two octaves below middle C
constexpr int kToneMaxSeconds = 120;          // a render never grows beyond this

// Articulation: how much of its time a note sounds, in eighths.
constexpr int VOICE_MODE_NORMAL = 0, VOICE_MODE_LEGATO = 1, VOICE_MODE_STACCATO = 2;

// Accent as the driver takes it: quarter notes per minute, volume 0-255, mode, and a
// transposition 0-83 added to every note value.
struct VoiceAccent {
  uint8_t tempo = 120;
  uint8_t volume = 128;
  uint8_t mode = VOICE_MODE_NORMAL;
  uint8_t pitch = 0;
};

// One note or rest: value 0-84, length 1 (whole) to 64 (sixty-fourth), dots 0-3.
struct VoiceNote {
  uint8_t value;
  uint8_t length;
  uint8_t dots;
};

// One queue entry: an accent change for the notes after it, or a note.
struct VoiceEntry {
  uint8_t isAccent = 0;
  VoiceAccent accent{};
  VoiceNote note{};
};

struct PcmFree {
  void operator()(int16_t* samples) const { std::free(samples); }
};

// Samples of one render; the storage is zero-filled, so silence needs no writing.
struct PcmBuffer {
  std::unique_ptr<int16_t[], PcmFree> samples;
  size_t count = 0;
};

// The note value a transposition gives: 1-84 wrap around, a rest stays a rest.
int TransposedNoteValue(int value, int pitch);
// Frequency of note value 1-84 in hertz; 0 for a rest or a value outside.
double NoteFrequency(int value);
// Seconds a note of this length and dots lasts at the tempo; 0 for invalid arguments.
double NoteSeconds(int tempo, int length, int dots);
// Eighths of a note's time that sound in the mode (normal 7, legato 8, staccato 6).
int SoundedEighths(int mode);

// Samples the entries take, starting with the accent in force before the first of them.
size_t RenderedSampleCount(std::span<const VoiceEntry> entries, const VoiceAccent& start);
// Renders the entries into out (replacing its contents). 1, or 0 when the storage could
// not be allocated (out is then empty). Entries beyond kToneMaxSeconds are cut off.
int RenderVoice(std::span<const VoiceEntry> entries, const VoiceAccent& start, PcmBuffer& out);
