/*
 * Checks the melody tables against note lists written out by hand, then plays each melody into a
 * capture device and measures the samples. Play does the rendering and returns the captured
 * samples; SampleAt, Seconds and ExpectedHz work out independently where each note should lie and
 * how high it should sound. The expected values thus come from tempo, note length and
 * transposition, not from the renderer.
 */
#include "alarms/melodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

#include "pcm_probe.h"

namespace {

struct MelodyCase {
  int sound;
  double seconds;   // nominal length from the note lists and the tempo
  int notes;
  int tempo, pitch;
  int probeNote;    // a note long enough in cycles to measure
  double probeHz;   // its pitch: value plus transposition above the low C
};

constexpr MelodyCase kMelodyCases[] = {
    {SOUND_CALL_TO_POST, 3.0, 25, 80, 3, 0, 466.164},
    {SOUND_ALARM_CLOCK, 1.6875, 27, 120, 3, 0, 4186.01},
    {SOUND_YOW, 0.140625, 9, 240, 3, 4, 932.328},
    {SOUND_REVEILLE, 2.0, 28, 120, 3, 26, 783.991},
    {SOUND_MOZART, 3.125, 25, 120, 4, 0, 329.628},
    {SOUND_VIVALDI, 5.875, 35, 120, 4, 10, 1174.66},
};

size_t SampleAt(double seconds) {
  return static_cast<size_t>(std::llround(seconds * kToneSampleRate));
}

// The tempo counts quarters a minute: at 120 a quarter lasts 0.5 seconds and a dotted one 0.75.
double Seconds(int tempo, const VoiceNote& note) {
  return 60.0 / tempo * 4.0 / note.length * (note.dots ? 1.5 : 1.0);
}

// Value 1 without transposition is the low C, and each step is a semitone: value 70 with pitch 3
// lies 72 semitones up, six octaves, at 4186.01 Hz. After 84 steps the scale starts again at the
// low C.
double ExpectedHz(int value, int pitch) {
  return 65.40639 * std::pow(2.0, ((value - 1 + pitch) % 84) / 12.0);
}

// The sound must have a melody, as the result of FindMelody is used unchecked. The close is
// counted while the scope still lives, so it has to come from PlayMelody and not from the scope's
// own clean-up.
std::vector<int16_t> Play(int sound) {
  CaptureScope scope;
  EXPECT_EQ(1, PlayMelody(*FindMelody(sound)));
  EXPECT_EQ(1, captureLog.opens);
  EXPECT_EQ(1, captureLog.plays);
  EXPECT_EQ(1, captureLog.closes);
  return captureLog.samples;
}

TEST(Melodies, OnlyTheSixMelodiesHaveNotes) {
  struct Case { int sound; bool melody; };
  constexpr Case cases[] = {{-1, false}, {0, false}, {1, true},  {2, false}, {3, true},
                            {4, true},   {5, true},  {6, true},  {7, true},  {8, false}};
  for (const Case& c : cases) EXPECT_EQ(c.melody, FindMelody(c.sound) != nullptr) << c.sound;
}

TEST(Melodies, AccentAndNoteCountOfEachMelody) {
  for (const MelodyCase& c : kMelodyCases) {
    const Melody* melody = FindMelody(c.sound);
    ASSERT_NE(nullptr, melody);
    EXPECT_EQ(c.notes, static_cast<int>(melody->notes.size())) << c.sound;
    EXPECT_EQ(c.tempo, melody->accent.tempo) << c.sound;
    EXPECT_EQ(c.pitch, melody->accent.pitch) << c.sound;
    EXPECT_EQ(VOICE_MODE_STACCATO, melody->accent.mode) << c.sound;
    EXPECT_EQ(c.sound == SOUND_CALL_TO_POST ? 128 : 255, melody->accent.volume) << c.sound;
    // The whole melody and its accent fit the queue it asks for.
    EXPECT_LE((c.notes + 1) * 6, kMelodyQueueBytes) << c.sound;
  }
}

// The note lists written out as value/length, a trailing point for a dot.
struct NoteListCase { int sound; const char* notes; };
constexpr NoteListCase kNoteLists[] = {
    {SOUND_CALL_TO_POST,
     "32/32 0/32 37/32 0/32 41/32 0/32 44/32 0/32 44/32 44/32 44/32 0/32 41/32 0/32 41/32 "
     "41/32 41/32 0/32 37/32 0/32 41/32 0/32 37/32 0/32 32/4"},
    {SOUND_ALARM_CLOCK,
     "70/32 0/32 70/32 0/32 70/32 0/32 70/32 0/32 70/32 0/32 70/32 0/32 0/32 0/32 0/32 0/32 "
     "70/32 0/32 70/32 0/32 70/32 0/32 70/32 0/32 70/32 0/32 70/32"},
    {SOUND_YOW, "20/64 26/64 32/64 38/64 44/64 50/64 56/64 62/64 68/64"},
    {SOUND_REVEILLE,
     "32/32 0/32 37/32 0/32 41/32 37/32 32/32 0/32 32/32 0/32 37/32 0/32 41/32 37/32 32/32 0/32 "
     "32/32 0/32 37/32 0/32 41/32 37/32 32/32 0/32 37/32 0/32 41/8 37/16"},
    {SOUND_MOZART,
     "25/16 37/16 40/16 44/16 40/16 37/16 40/16 37/16 32/16 37/16 28/16 37/16 "
     "25/16 37/16 40/16 44/16 40/16 37/16 40/16 37/16 32/16 37/16 28/16 37/16 25/16"},
    {SOUND_VIVALDI,
     "40/16 0/16 44/16 0/16 44/16 0/16 44/16 0/16 42/16 40/16 47/4. 0/8 47/16 45/16 44/16 0/16 "
     "44/16 0/16 44/16 0/16 42/16 40/16 47/4. 0/8 47/16 45/16 44/16 0/16 45/16 47/16 45/16 "
     "0/16 44/16 0/16 42/16"},
};

std::string Written(std::span<const VoiceNote> notes) {
  std::string text;
  for (const VoiceNote& note : notes) {
    if (!text.empty()) text += ' ';
    text += std::to_string(note.value) + "/" + std::to_string(note.length);
    if (note.dots) text += '.';
  }
  return text;
}

TEST(Melodies, NoteListsAreAsWritten) {
  for (const NoteListCase& c : kNoteLists)
    EXPECT_EQ(c.notes, Written(FindMelody(c.sound)->notes)) << c.sound;
}

TEST(Melodies, EachRendersToItsNominalDuration) {
  for (const MelodyCase& c : kMelodyCases) {
    const std::vector<int16_t> samples = Play(c.sound);
    EXPECT_NEAR(static_cast<double>(SampleAt(c.seconds)), static_cast<double>(samples.size()), 1.0)
        << c.sound;
  }
}

// Walks every note: rests are silent, each note sounds in the first three quarters of its
// time (staccato) and is silent in the last quarter, and measurable notes have the pitch
// of their value plus the melody's transposition.
TEST(Melodies, NotesSoundAtTheirPitchAndRestsAreSilent) {
  for (const MelodyCase& c : kMelodyCases) {
    const Melody& melody = *FindMelody(c.sound);
    const std::vector<int16_t> samples = Play(c.sound);
    const std::span<const int16_t> all(samples);
    // The exact time is summed and only the note boundaries are rounded, so rounding errors do not
    // pile up from note to note.
    double seconds = 0.0;
    for (size_t i = 0; i < melody.notes.size(); ++i) {
      const VoiceNote& note = melody.notes[i];
      const size_t first = SampleAt(seconds);
      seconds += Seconds(c.tempo, note);
      // Rounding can put the end of the last note one sample past the data, where subspan must not
      // reach.
      const size_t end = std::min(SampleAt(seconds), all.size());
      ASSERT_LE(first, end);
      const size_t sounded = first + (end - first) * 3 / 4;
      const auto head = all.subspan(first, sounded - first);
      if (note.value == 0) {
        EXPECT_TRUE(IsSilent(all.subspan(first, end - first))) << c.sound << " rest " << i;
        continue;
      }
      EXPECT_FALSE(IsSilent(head)) << c.sound << " note " << i;
      // Leaves out one sample at the border, where the rounding of the three quarters may differ.
      EXPECT_TRUE(IsSilent(all.subspan(sounded + 1, end - sounded - 1))) << c.sound << " note " << i;
      const double hz = ExpectedHz(note.value, c.pitch);
      // Too few cycles give no reliable pitch. In the Yow melody a note sounds for about 0.0117
      // seconds: 932 Hz gives nearly 11 cycles and is measured, 233 Hz gives under 3 and is not.
      if (head.size() * hz / kToneSampleRate >= 8.0) {
        EXPECT_NEAR(hz, MeasureFrequency(head, kToneSampleRate), hz * 0.02)
            << c.sound << " note " << i;
      }
      if (static_cast<int>(i) == c.probeNote) {
        EXPECT_NEAR(c.probeHz, MeasureFrequency(head, kToneSampleRate), c.probeHz * 0.005)
            << c.sound;
      }
    }
  }
}

TEST(Melodies, YowRisesSixSemitonesANote) {
  const Melody& yow = *FindMelody(SOUND_YOW);
  const std::vector<int16_t> samples = Play(SOUND_YOW);
  const size_t noteSamples = SampleAt(0.015625);
  double previous = 0.0;
  // The first three notes are too low to complete enough cycles in their short time. From one note
  // to the next, six semitones are half an octave, a ratio of 2 to the power 6/12, or about 1.414.
  for (size_t i = 3; i < yow.notes.size(); ++i) {
    const auto head = std::span<const int16_t>(samples).subspan(i * noteSamples, noteSamples * 3 / 4);
    const double hz = MeasureFrequency(head, kToneSampleRate);
    if (previous > 0.0) {
      EXPECT_NEAR(std::sqrt(2.0), hz / previous, 0.05) << i;
    }
    previous = hz;
  }
}

}  // namespace
