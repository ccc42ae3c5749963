/*
 * Checks the synthesiser that turns a list of note and accent entries into 16-bit samples. Small
 * builders make the entries, RenderVoice fills a PcmBuffer, and the probes measure frequency, peak
 * or silence over stretches of it. Rendered lists open with an accent entry, so the VoiceAccent{}
 * passed as the starting state does not decide the results. The pitch and length arithmetic is
 * also tested directly, without rendering.
 */
#include "alarms/tone_synth.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>

#include "pcm_probe.h"

namespace {

// The casts narrow to a byte, so 256 would silently become 0; arguments must already lie in 0 to
// 255.
VoiceEntry Accent(int tempo, int volume, int mode, int pitch) {
  VoiceEntry entry;
  entry.isAccent = 1;
  entry.accent = {static_cast<uint8_t>(tempo), static_cast<uint8_t>(volume),
                  static_cast<uint8_t>(mode), static_cast<uint8_t>(pitch)};
  return entry;
}

// Leaves isAccent at its default, which has to mean a note. Value 0 makes a rest.
VoiceEntry Note(int value, int length, int dots = 0) {
  VoiceEntry entry;
  entry.note = {static_cast<uint8_t>(value), static_cast<uint8_t>(length),
                static_cast<uint8_t>(dots)};
  return entry;
}

// The span borrows the buffer's storage, so pcm must outlive it.
std::span<const int16_t> Samples(const PcmBuffer& pcm) { return {pcm.samples.get(), pcm.count}; }

TEST(ToneSynth, TranspositionWrapsWithinTheSevenOctaves) {
  struct Case { int value, pitch, expected; };
  // Sums above 84 wrap by 84: 82+3 is 85 and becomes 1, 84+83 is 167 and becomes 83. A rest stays
  // 0 whatever the pitch, and values outside 0 to 84 also give 0.
  constexpr Case cases[] = {
      {1, 0, 1},   {84, 0, 84},  {32, 3, 35},  {81, 3, 84}, {82, 3, 1},
      {84, 83, 83}, {70, 3, 73}, {0, 5, 0},    {85, 0, 0},  {-1, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, TransposedNoteValue(c.value, c.pitch)) << c.value << "+" << c.pitch;
}

TEST(ToneSynth, NoteLengthsFollowTempoAndDots) {
  struct Case { int tempo, length, dots; double seconds; };
  // A quarter at tempo 120 lasts 60/120 = 0.5 s; one dot makes it 0.75 and two 0.875. Zero tempo
  // or length and dot counts of 4 or -1 give 0 seconds.
  constexpr Case cases[] = {
      {120, 4, 0, 0.5},     {120, 4, 1, 0.75},     {120, 4, 2, 0.875},   {120, 1, 0, 2.0},
      {80, 32, 0, 0.09375}, {80, 4, 0, 0.75},      {240, 64, 0, 0.015625}, {120, 8, 0, 0.25},
      {0, 4, 0, 0.0},       {120, 0, 0, 0.0},      {120, 4, 4, 0.0},     {120, 4, -1, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(c.seconds, NoteSeconds(c.tempo, c.length, c.dots))
        << c.tempo << " " << c.length << " " << c.dots;
}

// A one-second legato note at each value: its measured pitch is one semitone per value
// above a low C, with the transposition added.
TEST(ToneSynth, PitchOfARenderedNoteMatchesValuePlusTransposition) {
  struct Case { int value, pitch; double hertz; };
  constexpr Case cases[] = {
      {1, 0, 65.406},   {13, 0, 130.813}, {10, 0, 110.0},   {46, 0, 880.0},
      {32, 3, 466.164}, {25, 4, 329.628}, {70, 3, 4186.01}, {84, 1, 65.406},
      {80, 10, 87.307}, {84, 0, 7902.13},
  };
  for (const Case& c : cases) {
    // At tempo 60 a quarter lasts one second, hence exactly kToneSampleRate samples. Legato keeps
    // it sounding throughout, so no silent tail lowers the crossing count.
    const std::array entries = {Accent(60, 255, VOICE_MODE_LEGATO, c.pitch), Note(c.value, 4)};
    PcmBuffer pcm;
    ASSERT_EQ(1, RenderVoice(entries, VoiceAccent{}, pcm));
    ASSERT_EQ(static_cast<size_t>(kToneSampleRate), pcm.count);
    const double measured = MeasureFrequency(Samples(pcm), kToneSampleRate);
    // Neighbouring semitones lie about 6% apart, so a 0.3% tolerance cannot accept the wrong note.
    EXPECT_NEAR(c.hertz, measured, c.hertz * 0.003) << c.value << "+" << c.pitch;
  }
}

TEST(ToneSynth, EachModeSoundsItsShareOfTheNoteAndIsSilentAfter) {
  struct Case { int mode, eighths; };
  constexpr Case cases[] = {
      {VOICE_MODE_STACCATO, 6}, {VOICE_MODE_NORMAL, 7}, {VOICE_MODE_LEGATO, 8}};
  for (const Case& c : cases) {
    const std::array entries = {Accent(120, 255, c.mode, 0), Note(40, 4)};
    PcmBuffer pcm;
    ASSERT_EQ(1, RenderVoice(entries, VoiceAccent{}, pcm));
    const size_t noteSamples = kToneSampleRate / 2;
    ASSERT_EQ(noteSamples, pcm.count);
    // Staccato sounds 6/8 of the note, normal 7/8 and legato all of it. For legato the tail
    // checked for silence is empty, and IsSilent has to accept that.
    const size_t sounded = noteSamples * c.eighths / 8;
    const auto all = Samples(pcm);
    EXPECT_TRUE(IsSilent(all.subspan(sounded))) << c.mode;
    // Loud right up to the fade at the end of the sounding part.
    EXPECT_GT(PeakOf(all.subspan(sounded - 400, 300)), 15000) << c.mode;
    EXPECT_GT(PeakOf(all.subspan(0, 400)), 15000) << c.mode;
  }
}

TEST(ToneSynth, RestsAreSilentAndTakeTheirTime) {
  const std::array entries = {Accent(120, 255, VOICE_MODE_LEGATO, 0), Note(30, 8), Note(0, 8),
                              Note(0, 4, 1), Note(30, 8)};
  PcmBuffer pcm;
  ASSERT_EQ(1, RenderVoice(entries, VoiceAccent{}, pcm));
  const size_t eighth = kToneSampleRate / 4;
  // In eighths: one note, one rest, three for the dotted quarter rest and one note, six in all.
  // The silent stretch is therefore four eighths long.
  ASSERT_EQ(eighth * 6, pcm.count);
  const auto all = Samples(pcm);
  EXPECT_FALSE(IsSilent(all.subspan(0, eighth)));
  EXPECT_TRUE(IsSilent(all.subspan(eighth, eighth * 4)));
  EXPECT_FALSE(IsSilent(all.subspan(eighth * 5)));
}

TEST(ToneSynth, AnAccentChangesOnlyTheNotesAfterIt) {
  const std::array entries = {Accent(120, 255, VOICE_MODE_LEGATO, 0), Note(10, 4),
                              Accent(60, 255, VOICE_MODE_LEGATO, 12), Note(10, 4)};
  PcmBuffer pcm;
  ASSERT_EQ(1, RenderVoice(entries, VoiceAccent{}, pcm));
  const size_t half = kToneSampleRate / 2;
  // The first quarter takes half a second at tempo 120, the second a whole one at tempo 60. Its
  // pitch of 12 raises value 10 by an octave, from 110 to 220 Hz.
  ASSERT_EQ(half * 3, pcm.count);
  const auto all = Samples(pcm);
  EXPECT_NEAR(110.0, MeasureFrequency(all.subspan(0, half), kToneSampleRate), 0.5);
  EXPECT_NEAR(220.0, MeasureFrequency(all.subspan(half), kToneSampleRate), 0.5);
}

int PeakAtVolume(int volume) {
  const std::array entries = {Accent(120, volume, VOICE_MODE_LEGATO, 0), Note(37, 4)};
  PcmBuffer pcm;
  // gtest's ASSERT macros need a void function, so a failed render is reported as -1, which cannot
  // be mistaken for the 0 of silence.
  if (!RenderVoice(entries, VoiceAccent{}, pcm)) return -1;
  return PeakOf(Samples(pcm));
}

TEST(ToneSynth, VolumeScalesTheAmplitudeInProportion) {
  const int full = PeakAtVolume(255);
  EXPECT_GT(full, 12000);
  // Staying below 32767 shows that the loudest note does not reach the sample limit, where
  // clipping would spoil the proportion.
  EXPECT_LT(full, 32767);
  struct Case { int volume; };
  constexpr Case cases[] = {{1}, {64}, {128}, {200}};
  for (const Case& c : cases)
    EXPECT_NEAR(full * c.volume / 255.0, PeakAtVolume(c.volume), full * 0.01 + 1) << c.volume;
  EXPECT_EQ(0, PeakAtVolume(0));
}

TEST(ToneSynth, NotesStartAndEndWithoutAClick) {
  const std::array entries = {Accent(120, 255, VOICE_MODE_STACCATO, 0), Note(60, 16), Note(60, 16)};
  PcmBuffer pcm;
  ASSERT_EQ(1, RenderVoice(entries, VoiceAccent{}, pcm));
  const auto all = Samples(pcm);
  const size_t sixteenth = kToneSampleRate / 8;
  for (size_t start : {size_t{0}, sixteenth}) {
    EXPECT_LT(std::abs(all[start]), 500);
    // The last sounding sample of a staccato note, just before its silent quarter begins.
    EXPECT_LT(std::abs(all[start + sixteenth * 6 / 8 - 1]), 500);
  }
}

TEST(ToneSynth, EmptyQueueAndOverlongQueueStayWithinBounds) {
  PcmBuffer pcm;
  EXPECT_EQ(1, RenderVoice({}, VoiceAccent{}, pcm));
  EXPECT_EQ(0u, pcm.count);

  // 200 dotted whole notes at the slowest tempo would last far longer than the limit.
  std::array<VoiceEntry, 201> entries{};
  entries[0] = Accent(32, 255, VOICE_MODE_NORMAL, 0);
  // At tempo 32 a whole note lasts 7.5 s and three dots stretch it to 14.0625 s, so the queue asks
  // for 2812.5 s. Rendering still succeeds, cut off at kToneMaxSeconds.
  for (size_t i = 1; i < entries.size(); ++i) entries[i] = Note(40, 1, 3);
  EXPECT_EQ(static_cast<size_t>(kToneSampleRate) * kToneMaxSeconds,
            RenderedSampleCount(entries, VoiceAccent{}));
  ASSERT_EQ(1, RenderVoice(entries, VoiceAccent{}, pcm));
  EXPECT_EQ(static_cast<size_t>(kToneSampleRate) * kToneMaxSeconds, pcm.count);
}

}  // namespace
