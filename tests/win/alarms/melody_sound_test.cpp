#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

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

// With the whole Wine session's ALSA output pointed at a WAV file (ALSA_CONFIG_PATH naming
// a copy of alsa.conf with pcm.!default of type file), VEXLO_SOUND_WAV names that file's
// Unix path and the melody must arrive there at its length. Skipped otherwise.
TEST_F(AlarmSound, MelodyArrivesInTheAlsaFile) {
  char unixPath[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("VEXLO_SOUND_WAV", unixPath, sizeof unixPath) ||
      unixPath[0] != '/')
    GTEST_SKIP() << "VEXLO_SOUND_WAV is not set";
  SetVoiceDevice(WaveOutVoiceDevice());
  ASSERT_EQ(1, PlayAlarmSound(SOUND_MOZART));

  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
  std::vector<unsigned char> bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  const BOOL ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  ASSERT_TRUE(ok);
  ASSERT_GT(read, 44u);
  ASSERT_EQ(0, memcmp(bytes.data(), "RIFF", 4));
  ASSERT_EQ(0, memcmp(bytes.data() + 8, "WAVEfmt ", 8));
  DWORD byteRate = 0;
  memcpy(&byteRate, bytes.data() + 28, 4);
  ASSERT_GT(byteRate, 0u);
  // The header's sizes are filled in only when ALSA closes the file: measure the file.
  const double seconds = (read - 44) / static_cast<double>(byteRate);
  EXPECT_GT(seconds, 3.0);
  EXPECT_LT(seconds, 4.5);
  size_t loud = 0;
  for (size_t i = 44; i + 1 < read; i += 2)
    if (std::abs(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8)) > 1000) ++loud;
  EXPECT_GT(loud, read / 8);
}

}  // namespace
