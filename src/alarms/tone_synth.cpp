/*
 * Turns a queue of notes and accents into one block of samples in two passes: the first adds up
 * the durations to size the buffer, the second writes each note at its place. Both passes apply
 * accents alike and round the running total of seconds, not the single note, so their positions
 * agree and rounding errors do not pile up.
 */
#include "alarms/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTonePeak = 20000.0;   // full volume, a little below the 16-bit limit
constexpr int kRampSamples = 88;        // 2 ms fade at both ends of a note against clicks
constexpr int kMaxHarmonic = 7;         // odd harmonics that shape the square

constexpr size_t MaxSamples() { return static_cast<size_t>(kToneSampleRate) * kToneMaxSeconds; }

size_t SamplePosition(double seconds) {
  const double position = std::round(seconds * kToneSampleRate);
  // The cap is 44100 x 120 = 5292000 samples. Notes beyond it begin and end at the same position,
  // which makes RenderVoice skip them.
  return std::min(static_cast<size_t>(position), MaxSamples());
}

// A band-limited square wave: odd harmonics below the Nyquist limit, so high notes
// do not alias into noise, and the sign of the wave matches a true square.
void RenderTone(int16_t* samples, size_t count, double frequency, int volume) {
  int highest = 1;
  // The bound is 19845 Hz: note 84, about 7902 Hz, keeps only its fundamental, since three times
  // that is already 23706 Hz.
  while (highest + 2 <= kMaxHarmonic && (highest + 2) * frequency < 0.45 * kToneSampleRate)
    highest += 2;
  // 4/pi is the Fourier factor of a square wave; the division by 1.2 makes room for the overshoot
  // of a sum cut off after a few harmonics.
  const double amplitude = kTonePeak * volume / 255.0 * (4.0 / std::numbers::pi) / 1.2;
  const double step = 2.0 * std::numbers::pi * frequency / kToneSampleRate;
  // At most a quarter of the note, so that both fades fit into a short one; below four samples
  // there is no fade.
  const size_t ramp = std::min<size_t>(kRampSamples, count / 4);
  for (size_t i = 0; i < count; ++i) {
    const double phase = step * static_cast<double>(i);
    double wave = 0.0;
    for (int k = 1; k <= highest; k += 2) wave += std::sin(k * phase) / k;
    double gain = 1.0;
    if (ramp > 0) {
      const size_t edge = std::min(i, count - 1 - i);
      if (edge < ramp) gain = static_cast<double>(edge) / static_cast<double>(ramp);
    }
    const double value = std::clamp(amplitude * wave * gain, -32767.0, 32767.0);
    samples[i] = static_cast<int16_t>(std::lround(value));
  }
}

}  // namespace

int TransposedNoteValue(int value, int pitch) {
  if (value <= 0 || value > kToneNoteValues) return 0;
  // The double remainder keeps the shift within 0-83 even for a negative pitch. Value 80 with
  // pitch 10 then gives (79 + 10) % 84 + 1 = 6.
  const int shift = ((pitch % kToneNoteValues) + kToneNoteValues) % kToneNoteValues;
  return (value - 1 + shift) % kToneNoteValues + 1;
}

double NoteFrequency(int value) {
  if (value <= 0 || value > kToneNoteValues) return 0.0;
  return kToneLowestHz * std::exp2((value - 1) / 12.0);
}

double NoteSeconds(int tempo, int length, int dots) {
  if (tempo <= 0 || length <= 0 || dots < 0 || dots > 3) return 0.0;
  // Each dot adds half of what the previous one added: 1, 1.5, 1.75, 1.875.
  const double dotFactor = 2.0 - 1.0 / static_cast<double>(1 << dots);
  // 60 / tempo is a quarter note, times 4 a whole one: at tempo 120 a dotted eighth lasts 0.5 x 4
  // / 8 x 1.5 = 0.375 s.
  return 60.0 / tempo * 4.0 / length * dotFactor;
}

int SoundedEighths(int mode) {
  switch (mode) {
    case VOICE_MODE_LEGATO: return 8;
    case VOICE_MODE_STACCATO: return 6;
    default: return 7;
  }
}

size_t RenderedSampleCount(std::span<const VoiceEntry> entries, const VoiceAccent& start) {
  VoiceAccent accent = start;
  double seconds = 0.0;
  for (const VoiceEntry& entry : entries) {
    if (entry.isAccent) {
      accent = entry.accent;
      continue;
    }
    seconds += NoteSeconds(accent.tempo, entry.note.length, entry.note.dots);
  }
  return SamplePosition(seconds);
}

int RenderVoice(std::span<const VoiceEntry> entries, const VoiceAccent& start, PcmBuffer& out) {
  out.samples.reset();
  out.count = 0;
  const size_t total = RenderedSampleCount(entries, start);
  // A queue of accents alone succeeds without samples; calloc of size zero may return null, which
  // would read as a failure.
  if (total == 0) return 1;
  out.samples.reset(static_cast<int16_t*>(std::calloc(total, sizeof(int16_t))));
  if (!out.samples) return 0;
  out.count = total;

  VoiceAccent accent = start;
  double seconds = 0.0;
  for (const VoiceEntry& entry : entries) {
    if (entry.isAccent) {
      accent = entry.accent;
      continue;
    }
    const size_t first = SamplePosition(seconds);
    seconds += NoteSeconds(accent.tempo, entry.note.length, entry.note.dots);
    const size_t end = SamplePosition(seconds);
    const double frequency = NoteFrequency(TransposedNoteValue(entry.note.value, accent.pitch));
    // The time has already been added, so a skipped rest still moves the next note back.
    if (frequency <= 0.0 || end <= first) continue;
    // Multiplied before dividing to keep precision: a quarter at tempo 120 takes 22050 samples, of
    // which 19293 sound in normal mode.
    const size_t sounded = (end - first) * SoundedEighths(accent.mode) / 8;
    RenderTone(out.samples.get() + first, sounded, frequency, accent.volume);
  }
  return 1;
}
