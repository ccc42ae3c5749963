#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alarms/melodies.h"
#include "alarms/melody_sound.h"
#include "alarms/voice.h"
#include "alarms/voice_waveout.h"

namespace {

std::vector<int16_t> captured;
int captureOpens = 0;

int CaptureOpen(int) { return ++captureOpens, 1; }
int CapturePlay(const int16_t* samples, size_t count) {
  captured.insert(captured.end(), samples, samples + count);
  return 1;
}
int CaptureWait() { return 1; }
void CaptureReset() {}
void CaptureClose() {}
constexpr VoiceDevice kCapture = {CaptureOpen, CapturePlay, CaptureWait, CaptureReset, CaptureClose};

// Puts the installed device back after each test, so the program's waveOut device
// choice is not disturbed by a capture.
class AlarmSound : public testing::Test {
 protected:
  void SetUp() override { previous_ = SetVoiceDevice(CurrentVoiceDevice()); }
  void TearDown() override { SetVoiceDevice(previous_); }
  const VoiceDevice* previous_ = nullptr;
};

TEST_F(AlarmSound, SoundsOutsideOneToSevenDoNothing) {
  const VoiceDevice* before = SetVoiceDevice(&kCapture);
  captureOpens = 0;
  for (int sound : {0, -1, 8, 100, -32768}) EXPECT_EQ(0, PlayAlarmSound(sound)) << sound;
  EXPECT_EQ(0, captureOpens);
  SetVoiceDevice(before);
}

TEST_F(AlarmSound, BeepReturnsWithoutTheVoiceDriver) {
  const VoiceDevice* before = SetVoiceDevice(&kCapture);
  captureOpens = 0;
  EXPECT_EQ(1, PlayAlarmSound(SOUND_BEEP));
  EXPECT_EQ(0, captureOpens);
  SetVoiceDevice(before);
}

TEST_F(AlarmSound, EachMelodyReachesTheDeviceAtItsLength) {
  struct Case { int sound; size_t samples; };
  constexpr Case cases[] = {{SOUND_CALL_TO_POST, 132300}, {SOUND_ALARM_CLOCK, 74419},
                            {SOUND_YOW, 6202},            {SOUND_REVEILLE, 88200},
                            {SOUND_MOZART, 137813},       {SOUND_VIVALDI, 259088}};
  const VoiceDevice* before = SetVoiceDevice(&kCapture);
  for (const Case& c : cases) {
    captured.clear();
    EXPECT_EQ(1, PlayAlarmSound(c.sound)) << c.sound;
    EXPECT_NEAR(static_cast<double>(c.samples), static_cast<double>(captured.size()), 1.0)
        << c.sound;
  }
  SetVoiceDevice(before);
}

// Under Wine without audio waveOutOpen fails: the melody is silent and the call returns.
TEST_F(AlarmSound, MelodyOnTheSystemDeviceReturns) {
  SetVoiceDevice(nullptr);
  EXPECT_EQ(1, PlayAlarmSound(SOUND_YOW));
  EXPECT_EQ(WaveOutVoiceDevice(), CurrentVoiceDevice());
  EXPECT_EQ(1, PlayAlarmSound(SOUND_MOZART));
  // The driver is closed again, so the next melody can open it.
  EXPECT_EQ(S_SERDVNA, SetVoiceNote(1, 30, 4, 0));
}

TEST_F(AlarmSound, WaveOutDeviceOpensOnlyWhenTheSystemHasOne) {
  const VoiceDevice* device = WaveOutVoiceDevice();
  const int opened = device->open(kToneSampleRate);
  if (waveOutGetNumDevs() == 0) {
    EXPECT_EQ(0, opened);
  }
  if (!opened) return;
  // A tenth of a second of silence plays and comes back within the bounded wait.
  std::vector<int16_t> silence(kToneSampleRate / 10);
  EXPECT_EQ(1, device->play(silence.data(), silence.size()));
  EXPECT_EQ(0, device->play(silence.data(), silence.size()));
  EXPECT_EQ(1, device->wait());
  device->reset();
  device->close();
}

}  // namespace

namespace {

// A WAV file as ALSA's file device writes it, reduced to its first channel.
struct HeardSound {
  int rate = 0;
  std::vector<double> samples;
  bool complete = false;   // the header's data size was filled in: the device was closed
};

uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

// 16-bit or 32-bit integer PCM, or 32-bit float; anything else leaves rate 0.
HeardSound ParseWav(const std::vector<unsigned char>& bytes) {
  HeardSound heard;
  if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) || memcmp(bytes.data() + 8, "WAVE", 4))
    return heard;
  int format = 0, channels = 0, bits = 0, rate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const uint32_t size = Le(chunk + 4, 4);
    if (!memcmp(chunk, "fmt ", 4) && at + 24 <= bytes.size()) {
      format = static_cast<int>(Le(chunk + 8, 2));
      channels = static_cast<int>(Le(chunk + 10, 2));
      rate = static_cast<int>(Le(chunk + 12, 4));
      bits = static_cast<int>(Le(chunk + 22, 2));
    } else if (!memcmp(chunk, "data", 4)) {
      const int width = bits / 8;
      if (channels < 1 || rate < 1 || (width != 2 && width != 4)) return heard;
      heard.complete = size > 0 && size <= bytes.size() - at - 8;
      // Until the device closes, the sizes are zero: the data runs to the end of the file.
      const size_t end = heard.complete ? at + 8 + size : bytes.size();
      const size_t frame = static_cast<size_t>(width) * channels;
      for (size_t p = at + 8; p + frame <= end; p += frame) {
        const unsigned char* s = bytes.data() + p;
        double value = 0;
        if (format == 3 && width == 4) {
          float f;
          memcpy(&f, s, 4);
          value = f;
        } else if (width == 2) {
          value = static_cast<int16_t>(Le(s, 2)) / 32768.0;
        } else {
          value = static_cast<int32_t>(Le(s, 4)) / 2147483648.0;
        }
        heard.samples.push_back(value);
      }
      heard.rate = rate;
      return heard;
    }
    at += 8 + size + (size & 1);
  }
  return heard;
}

// The pitch of a stretch of sound from the upward crossings of zero, found with a little
// hysteresis and placed between samples; 0 when fewer than two periods are found.
double MeasuredHz(const HeardSound& heard, double from, double to) {
  const size_t first = static_cast<size_t>(from * heard.rate);
  const size_t last = std::min(heard.samples.size(), static_cast<size_t>(to * heard.rate));
  constexpr double kHysteresis = 0.02;
  bool below = false;
  double firstCrossing = -1, lastCrossing = -1;
  int crossings = 0;
  for (size_t i = first + 1; i < last; ++i) {
    const double a = heard.samples[i - 1], b = heard.samples[i];
    if (b < -kHysteresis) below = true;
    if (below && a < 0 && b >= 0) {
      const double at = (static_cast<double>(i) - 1 + a / (a - b)) / heard.rate;
      if (firstCrossing < 0) firstCrossing = at;
      lastCrossing = at;
      ++crossings;
      below = false;
    }
  }
  if (crossings < 3) return 0;
  return (crossings - 1) / (lastCrossing - firstCrossing);
}

double Loudest(const HeardSound& heard, double from, double to) {
  double loudest = 0;
  const size_t last = std::min(heard.samples.size(), static_cast<size_t>(to * heard.rate));
  for (size_t i = static_cast<size_t>(std::max(0.0, from) * heard.rate); i < last; ++i)
    loudest = std::max(loudest, std::abs(heard.samples[i]));
  return loudest;
}

// The test command points the whole Wine session's ALSA output at a WAV file (a copy of
// alsa.conf named by ALSA_CONFIG_PATH, with pcm.!default of type file) and names that
// file's Unix path in VEXLO_SOUND_WAV. A melody played through the system's waveOut
// device must arrive there whole: each note at its time, at its pitch, for the part of
// its time the articulation sounds it, and silence between. Skipped only outside the
// test command, where no file is named.
TEST_F(AlarmSound, MelodyReachesTheSoundDeviceAtItsLengthAndPitch) {
  char unixPath[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("VEXLO_SOUND_WAV", unixPath, sizeof unixPath) ||
      unixPath[0] != '/')
    GTEST_SKIP() << "VEXLO_SOUND_WAV is not set";
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  DeleteFileA(path.c_str());
  ASSERT_GT(waveOutGetNumDevs(), 0u) << "the routed ALSA device is not seen by Wine";

  // Played to its end as the Event Editor's test plays it, or started and left to
  // sound as the Alarm dialog does, and released after its end.
  struct Case { int sound; const char* name; bool started; };
  for (const Case c : {Case{SOUND_MOZART, "Mozart", false}, Case{SOUND_VIVALDI, "Vivaldi", false},
                       Case{SOUND_MOZART, "Mozart, started", true}}) {
    SCOPED_TRACE(c.name);
    SetVoiceDevice(WaveOutVoiceDevice());
    if (c.started) {
      ASSERT_EQ(1, StartAlarmSound(c.sound));
      EXPECT_EQ(1, AlarmSoundPlaying()) << "returned only after the melody";
      for (int i = 0; i < 200 && AlarmSoundPlaying(); ++i) Sleep(50);
      EXPECT_EQ(0, AlarmSoundPlaying());
      StopAlarmSound();
    } else {
      ASSERT_EQ(1, PlayAlarmSound(c.sound));
    }
    // The file is complete when the device has been closed after the last note.
    HeardSound heard;
    for (int i = 0; i < 200 && !heard.complete; ++i) {
      heard = ParseWav(ReadWholeFile(path));
      if (!heard.complete) Sleep(50);
    }
    ASSERT_TRUE(heard.complete) << path;
    ASSERT_GT(heard.rate, 0);

    // The melody starts with the first sound in the file.
    size_t onset = 0;
    while (onset < heard.samples.size() && std::abs(heard.samples[onset]) < 0.05) ++onset;
    ASSERT_LT(onset, heard.samples.size()) << "the file holds only silence";
    const double start = static_cast<double>(onset) / heard.rate;

    // Expected times and pitches, worked out here from the melody's table: a quarter note
    // lasts 60/tempo seconds, staccato sounds 6 eighths of a note, note value 1 is C at
    // 65.40639 Hz and each value above it a semitone higher, the accent transposes.
    const Melody* melody = FindMelody(c.sound);
    ASSERT_NE(nullptr, melody);
    ASSERT_EQ(VOICE_MODE_STACCATO, melody->accent.mode);
    const double quarter = 60.0 / melody->accent.tempo;
    double at = 0, lastSoundEnd = 0;
    int index = 0;
    for (const VoiceNote& note : melody->notes) {
      const double length = quarter * 4.0 / note.length * (2.0 - 1.0 / (1 << note.dots));
      const double sounded = length * 6 / 8;
      const double t = start + at;
      if (note.value == 0) {
        EXPECT_LT(Loudest(heard, t + 0.1 * length, t + 0.9 * length), 0.01)
            << "rest " << index << " at " << at << " s is not silent";
      } else {
        const int value = (note.value - 1 + melody->accent.pitch) % 84 + 1;
        const double hz = 65.40639 * std::pow(2.0, (value - 1) / 12.0);
        const double measured = MeasuredHz(heard, t + 0.2 * sounded, t + 0.8 * sounded);
        EXPECT_NEAR(hz, measured, hz * 0.01)
            << "note " << index << " at " << at << " s (value " << value << ")";
        EXPECT_LT(Loudest(heard, t + sounded + 0.2 * (length - sounded),
                          t + sounded + 0.8 * (length - sounded)), 0.01)
            << "note " << index << " at " << at << " s sounds beyond its staccato part";
        lastSoundEnd = at + sounded;
      }
      at += length;
      ++index;
    }
    // Nothing is cut off at the end and nothing sounds after the melody.
    const double heardSeconds = static_cast<double>(heard.samples.size()) / heard.rate - start;
    EXPECT_GT(heardSeconds, lastSoundEnd - 0.005);
    EXPECT_LT(Loudest(heard, start + lastSoundEnd + 0.01, heardSeconds + start + 1), 0.01);
  }
}

}  // namespace
