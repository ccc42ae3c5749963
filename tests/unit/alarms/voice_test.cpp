/*
 * Drives the queue-based sound calls and the melody player against a capture device that counts
 * calls and keeps the samples. The usual order is open, set accents and notes, start, then wait or
 * stop, and close; the tests also make calls out of that order and check the result codes. The
 * driver's state is shared by the whole program, so a CaptureScope at the top of a test gives it a
 * fresh start. Melodies use the same device and must respect whoever opened it.
 */
#include "alarms/voice.h"

#include <gtest/gtest.h>

#include "alarms/melodies.h"
#include "pcm_probe.h"

namespace {

TEST(VoiceDriver, QueueHoldsAsManyEntriesAsItsBytesAllow) {
  struct Case { int bytes, entries; };
  // An entry takes 6 bytes and a remainder is wasted: 65 bytes hold 10 entries, 1024 hold 170.
  constexpr Case cases[] = {{6, 1}, {60, 10}, {65, 10}, {192, 32}, {1024, 170},
                            {kVoiceMaxQueueBytes, kVoiceMaxQueueBytes / 6}};
  for (const Case& c : cases) {
    CaptureScope scope;
    ASSERT_EQ(1, OpenSound());
    ASSERT_EQ(0, SetVoiceQueueSize(1, c.bytes));
    for (int i = 0; i < c.entries; ++i) ASSERT_EQ(0, SetVoiceNote(1, 30, 64, 0)) << c.bytes;
    EXPECT_EQ(S_SERQFUL, SetVoiceNote(1, 30, 64, 0)) << c.bytes;
    EXPECT_EQ(S_SERQFUL, SetVoiceAccent(1, 120, 128, S_NORMAL, 0)) << c.bytes;
    EXPECT_EQ(c.entries, CountVoiceNotes(1)) << c.bytes;
  }
}

TEST(VoiceDriver, DefaultQueueAndAccentsShareTheRoom) {
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  // The accent takes one of the default queue's 32 places, leaving 31 for notes, yet
  // CountVoiceNotes leaves it out.
  ASSERT_EQ(0, SetVoiceAccent(1, 120, 128, S_NORMAL, 0));
  for (int i = 0; i < 31; ++i) ASSERT_EQ(0, SetVoiceNote(1, 0, 32, 0));
  EXPECT_EQ(S_SERQFUL, SetVoiceNote(1, 0, 32, 0));
  EXPECT_EQ(31, CountVoiceNotes(1));
}

TEST(VoiceDriver, QueueSizesOutsideTheLimitsAreRefused) {
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  // 5 bytes is one short of a single entry, and kVoiceMaxQueueBytes + 1 is the first size over the
  // top.
  for (int bytes : {-6, 0, 5, kVoiceMaxQueueBytes + 1, 1 << 20})
    EXPECT_EQ(S_SEROFM, SetVoiceQueueSize(1, bytes)) << bytes;
  // The queue keeps its size after a refusal.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(0, SetVoiceNote(1, 0, 32, 0));
  EXPECT_EQ(S_SERQFUL, SetVoiceNote(1, 0, 32, 0));
}

TEST(VoiceDriver, InvalidNotesAndAccentsAreRefusedAndNotQueued) {
  struct NoteCase { int voice, value, length, dots, result; };
  // Accepted values sit on the limits, such as 84 and length 64, next to refused neighbours 85 and
  // 65. Voice 1 is accepted; 0 and 2 are not.
  constexpr NoteCase notes[] = {
      {1, 0, 4, 0, 0},           {1, 84, 64, 1, 0},          {2, 30, 4, 0, S_SERDVNA},
      {0, 30, 4, 0, S_SERDVNA},  {1, 85, 4, 0, S_SERBDNT},   {1, -1, 4, 0, S_SERBDNT},
      {1, 30, 0, 0, S_SERDLN},   {1, 30, 65, 0, S_SERDLN},   {1, 30, -4, 0, S_SERDLN},
      {1, 30, 4, 4, S_SERDCC},   {1, 30, 4, -1, S_SERDCC},
  };
  struct AccentCase { int voice, tempo, volume, mode, pitch, result; };
  // Tempo runs from 32 to 255, volume from 0 to 255 and pitch from 0 to 83. The few accepted
  // entries fit the default queue, so a full queue cannot hide the expected code.
  constexpr AccentCase accents[] = {
      {1, 32, 0, S_NORMAL, 0, 0},       {1, 255, 255, S_STACCATO, 83, 0},
      {2, 120, 128, S_NORMAL, 0, S_SERDVNA}, {1, 31, 128, S_NORMAL, 0, S_SERDTP},
      {1, 256, 128, S_NORMAL, 0, S_SERDTP},  {1, 120, 256, S_NORMAL, 0, S_SERDVL},
      {1, 120, -1, S_NORMAL, 0, S_SERDVL},   {1, 120, 128, 3, 0, S_SERDMD},
      {1, 120, 128, -1, 0, S_SERDMD},        {1, 120, 128, S_LEGATO, 84, S_SERDPT},
      {1, 120, 128, S_LEGATO, -1, S_SERDPT},
  };
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  int queuedNotes = 0;
  for (const NoteCase& c : notes) {
    EXPECT_EQ(c.result, SetVoiceNote(c.voice, c.value, c.length, c.dots))
        << c.voice << " " << c.value << "/" << c.length << " " << c.dots;
    if (c.result == 0) ++queuedNotes;
    EXPECT_EQ(queuedNotes, CountVoiceNotes(1));
  }
  for (const AccentCase& c : accents)
    EXPECT_EQ(c.result, SetVoiceAccent(c.voice, c.tempo, c.volume, c.mode, c.pitch))
        << c.voice << " " << c.tempo << " " << c.volume << " " << c.mode << " " << c.pitch;
  EXPECT_EQ(queuedNotes, CountVoiceNotes(1));
}

TEST(VoiceDriver, CallsNeedAnOpenDevice) {
  CaptureScope scope;
  EXPECT_EQ(S_SERDVNA, SetVoiceQueueSize(1, 1024));
  EXPECT_EQ(S_SERDVNA, SetVoiceAccent(1, 120, 128, S_NORMAL, 0));
  EXPECT_EQ(S_SERDVNA, SetVoiceNote(1, 30, 4, 0));
  EXPECT_EQ(S_SERDVNA, StartSound());
  // Waiting, stopping and closing succeed with nothing open, unlike the calls that queue or start
  // sound.
  EXPECT_EQ(0, WaitSoundState(S_QUEUEEMPTY));
  EXPECT_EQ(0, StopSound());
  EXPECT_EQ(0, CloseSound());
  EXPECT_EQ(0, captureLog.opens + captureLog.plays + captureLog.closes);
}

TEST(VoiceDriver, OpenSoundFailsWithoutADeviceOrWhenAlreadyOpen) {
  {
    // No CaptureScope here, so the earlier device is put back by hand for the tests that follow.
    const VoiceDevice* previous = SetVoiceDevice(nullptr);
    EXPECT_EQ(S_SERDVNA, OpenSound());
    SetVoiceDevice(previous);
  }
  {
    CaptureScope scope;
    // Must follow the scope, whose fresh log would reset openResult to 1.
    captureLog.openResult = 0;
    EXPECT_EQ(S_SERDVNA, OpenSound());
    EXPECT_EQ(S_SERDVNA, SetVoiceNote(1, 30, 4, 0));
    EXPECT_EQ(0, CloseSound());
    EXPECT_EQ(0, captureLog.closes);
  }
  {
    CaptureScope scope;
    EXPECT_EQ(1, OpenSound());
    // The second open is refused by the driver before it reaches the device, so opens stays at 1.
    EXPECT_EQ(S_SERDVNA, OpenSound());
    EXPECT_EQ(1, captureLog.opens);
    EXPECT_EQ(44100, captureLog.sampleRate);
    EXPECT_EQ(0, CloseSound());
    EXPECT_EQ(1, captureLog.closes);
    EXPECT_EQ(1, OpenSound());
  }
}

TEST(VoiceDriver, StartPlaysTheQueueAndWaitReleasesIt) {
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  ASSERT_EQ(0, SetVoiceAccent(1, 120, 255, S_STACCATO, 0));
  ASSERT_EQ(0, SetVoiceNote(1, 30, 4, 0));
  ASSERT_EQ(0, SetVoiceNote(1, 0, 4, 0));
  EXPECT_EQ(0, StartSound());
  EXPECT_EQ(0, CountVoiceNotes(1));
  EXPECT_EQ(1, captureLog.plays);
  // A quarter note and a quarter rest at tempo 120 take half a second apiece, one second together.
  // The rest is rendered as samples too.
  EXPECT_EQ(static_cast<size_t>(kToneSampleRate), captureLog.samples.size());
  // The driver refuses although captureLog.playing is 0: after a start it counts as active until a
  // wait, whatever the device would answer.
  EXPECT_EQ(S_SERMACT, SetVoiceQueueSize(1, 1024));
  EXPECT_EQ(0, WaitSoundState(S_QUEUEEMPTY));
  EXPECT_EQ(1, captureLog.waits);
  EXPECT_EQ(0, SetVoiceQueueSize(1, 1024));
  // Nothing is playing any more: waiting again returns at once.
  EXPECT_EQ(0, WaitSoundState(S_QUEUEEMPTY));
  EXPECT_EQ(1, captureLog.waits);
  for (int state : {-1, 3}) EXPECT_EQ(S_SERDST, WaitSoundState(state));
}

TEST(VoiceDriver, StopFlushesWhatWasQueued) {
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  ASSERT_EQ(0, SetVoiceNote(1, 30, 4, 0));
  ASSERT_EQ(0, StopSound());
  EXPECT_EQ(0, CountVoiceNotes(1));
  // Starting an empty queue is no error, but nothing is handed to the device.
  EXPECT_EQ(0, StartSound());
  EXPECT_EQ(0, captureLog.plays);
}

TEST(VoiceDriver, AccentCarriesOverToTheNextStart) {
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  ASSERT_EQ(0, SetVoiceAccent(1, 60, 255, S_LEGATO, 0));
  ASSERT_EQ(0, SetVoiceNote(1, 10, 4, 0));
  ASSERT_EQ(0, StartSound());
  ASSERT_EQ(0, SetVoiceNote(1, 10, 4, 0));
  ASSERT_EQ(0, StartSound());
  ASSERT_EQ(2, captureLog.plays);
  // Two seconds of 110 Hz: the second start still plays at tempo 60, legato.
  ASSERT_EQ(static_cast<size_t>(2 * kToneSampleRate), captureLog.samples.size());
  EXPECT_NEAR(110.0,
              MeasureFrequency(std::span(captureLog.samples).subspan(kToneSampleRate),
                               kToneSampleRate),
              0.5);
}

TEST(VoiceDriver, ReopenedDeviceStartsWithTheDefaultQueue) {
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  ASSERT_EQ(0, SetVoiceQueueSize(1, 1024));
  ASSERT_EQ(0, CloseSound());
  ASSERT_EQ(1, OpenSound());
  // 1024 bytes would have held 170 entries; after reopening, the 33rd is refused again.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(0, SetVoiceNote(1, 0, 32, 0));
  EXPECT_EQ(S_SERQFUL, SetVoiceNote(1, 0, 32, 0));
}

TEST(VoiceDriver, MelodyOnABusyDeviceLeavesItsOwnerAlone) {
  CaptureScope scope;
  ASSERT_EQ(1, OpenSound());
  ASSERT_EQ(0, SetVoiceNote(1, 30, 4, 0));
  // Returns 1 even though the melody is not played. The owner's one queued note must survive.
  EXPECT_EQ(1, PlayMelody(*FindMelody(SOUND_MOZART)));
  EXPECT_EQ(0, captureLog.closes);
  EXPECT_EQ(1, CountVoiceNotes(1));
  EXPECT_EQ(0, captureLog.plays);
}

TEST(VoiceDriver, AStartedMelodyPlaysWithoutWaitingUntilStopped) {
  CaptureScope scope;
  // Makes the device report unfinished sound; otherwise MelodyPlaying would answer 0 straight
  // after the start.
  captureLog.playing = 1;
  ASSERT_EQ(1, StartMelody(*FindMelody(SOUND_VIVALDI)));
  // The whole melody went to the device in one piece, and nothing waited for it.
  EXPECT_EQ(1, captureLog.plays);
  // 259088 samples at 44100 a second are about 5.875 seconds.
  EXPECT_EQ(259088u, captureLog.samples.size());
  EXPECT_EQ(0, captureLog.waits);
  EXPECT_EQ(1, MelodyPlaying());
  EXPECT_EQ(1, SoundPlaying());

  // A second melody meanwhile finds the device busy and leaves the first alone.
  EXPECT_EQ(0, StartMelody(*FindMelody(SOUND_YOW)));
  EXPECT_EQ(1, captureLog.opens);
  EXPECT_EQ(1, captureLog.plays);
  EXPECT_EQ(1, MelodyPlaying());

  StopMelody();
  EXPECT_EQ(1, captureLog.resets);
  EXPECT_EQ(1, captureLog.closes);
  EXPECT_EQ(0, MelodyPlaying());
  // A repeated stop finds no melody to end and must not close the device twice.
  StopMelody();
  EXPECT_EQ(1, captureLog.closes);

  // The device is free again for the next melody.
  EXPECT_EQ(1, StartMelody(*FindMelody(SOUND_YOW)));
  EXPECT_EQ(2, captureLog.opens);
  captureLog.playing = 0;
  EXPECT_EQ(0, MelodyPlaying()) << "a melody at its end still counts as playing";
  // Reaching its end does not release the device; the stop is still needed to close it.
  StopMelody();
  EXPECT_EQ(2, captureLog.closes);
}

TEST(VoiceDriver, AMelodyThatCouldNotStartStopsNothing) {
  CaptureScope scope;
  captureLog.openResult = 0;
  EXPECT_EQ(0, StartMelody(*FindMelody(SOUND_MOZART)));
  EXPECT_EQ(0, MelodyPlaying());
  StopMelody();
  EXPECT_EQ(0, captureLog.closes);

  // Another owner's open device is not closed by a melody's stop either.
  captureLog.openResult = 1;
  ASSERT_EQ(1, OpenSound());
  EXPECT_EQ(0, StartMelody(*FindMelody(SOUND_MOZART)));
  // The failed start gave the melody no claim on the device, so this stop does nothing. The note
  // queued below proves the owner's device is still open.
  StopMelody();
  EXPECT_EQ(0, captureLog.closes);
  EXPECT_EQ(0, SetVoiceNote(1, 30, 4, 0));
}

TEST(VoiceDriver, ADeviceThatCannotTellCountsAsFinished) {
  CaptureScope scope;
  VoiceDevice silentAboutIt = kCaptureDevice;
  // The playing callback is optional. Without it MelodyPlaying answers 0, but the melody still
  // holds the device until StopMelody closes it.
  silentAboutIt.playing = nullptr;
  SetVoiceDevice(&silentAboutIt);
  ASSERT_EQ(1, StartMelody(*FindMelody(SOUND_REVEILLE)));
  EXPECT_EQ(0, MelodyPlaying());
  StopMelody();
  EXPECT_EQ(1, captureLog.closes);
}

}  // namespace
