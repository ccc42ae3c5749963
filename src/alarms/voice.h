#pragma once
// The voice sound driver's calls (one voice, number 1), played by the tone synthesizer
// through an output device that the program installs: waveOut on Windows, a capture
// buffer in tests. Results follow the driver: 0 or a count for success, S_SER* errors.
#include <cstddef>
#include <cstdint>

#include "alarms/tone_synth.h"

// Windows' own headers define these names with the same values.
#ifndef S_SERDVNA
constexpr int S_QUEUEEMPTY = 0, S_THRESHOLD = 1, S_ALLTHRESHOLD = 2;
constexpr int S_NORMAL = VOICE_MODE_NORMAL, S_LEGATO = VOICE_MODE_LEGATO,
              S_STACCATO = VOICE_MODE_STACCATO;

constexpr int S_SERDVNA = -1;   // device not available (none, busy, or not opened)
constexpr int S_SEROFM = -2;    // out of memory, or a queue size out of range
constexpr int S_SERMACT = -3;   // music active
constexpr int S_SERQFUL = -4;   // queue full
constexpr int S_SERBDNT = -5;   // invalid note value
constexpr int S_SERDLN = -6;    // invalid note length
constexpr int S_SERDCC = -7;    // invalid dot count
constexpr int S_SERDTP = -8;    // invalid tempo
constexpr int S_SERDVL = -9;    // invalid volume
constexpr int S_SERDMD = -10;   // invalid mode
constexpr int S_SERDPT = -12;   // invalid pitch
constexpr int S_SERDST = -16;   // invalid state
#endif

constexpr int kVoiceEntryBytes = 6;          // queue room one note or accent takes
constexpr int kVoiceDefaultQueueBytes = 192;
constexpr int kVoiceMaxQueueBytes = 32766;
constexpr int kVoiceMinTempo = 32, kVoiceMaxTempo = 255;
constexpr int kVoiceMaxPitch = 83;
constexpr int kVoiceShortestLength = 64;
constexpr int kVoiceMaxDots = 3;

// Where rendered samples go. open gets the sample rate (16-bit mono) and returns 1 when
// the device is ready; play starts the samples and returns at once, the samples staying
// valid until reset or close; wait returns once they have played (1) or after a bounded
// time (0); reset stops at once and lets go of the samples; playing is 1 while started
// samples still sound (none: a device whose play has finished by the time it returns).
struct VoiceDevice {
  int (*open)(int sampleRate);
  int (*play)(const int16_t* samples, size_t count);
  int (*wait)();
  void (*reset)();
  void (*close)();
  int (*playing)() = nullptr;
};

// Installs the device the next OpenSound uses (null: none, so every melody is silent).
// Returns the one installed before.
const VoiceDevice* SetVoiceDevice(const VoiceDevice* device);
const VoiceDevice* CurrentVoiceDevice();

// Opens the device: the number of voices (1), or S_SERDVNA when there is no device,
// it cannot be opened, or it is open already. The queue starts at 192 bytes.
int OpenSound();
// Stops the sound and releases the device. 0.
int CloseSound();
// Resizes voice 1's queue and empties it. 0; S_SERMACT while playing; S_SEROFM for a
// size that holds no note or exceeds kVoiceMaxQueueBytes.
int SetVoiceQueueSize(int voice, int bytes);
// Queues an accent for the notes that follow. 0 or an S_SER* error.
int SetVoiceAccent(int voice, int tempo, int volume, int mode, int pitch);
// Queues a note (value 1-84) or a rest (value 0). 0 or an S_SER* error.
int SetVoiceNote(int voice, int value, int length, int dots);
// Notes waiting in voice 1's queue (accents not counted); S_SERDVNA for another voice.
int CountVoiceNotes(int voice);
// Renders the queue and starts playing it; a sound already playing ends first. 0, or
// S_SERDVNA when closed, S_SEROFM when the samples could not be allocated.
int StartSound();
// Returns when the queue is empty and the last note has ended (every state waits for
// that, since a started queue plays as one piece). 0, or S_SERDST for a bad state.
int WaitSoundState(int state);
// Stops at once and flushes the queue. 0.
int StopSound();
// 1 while the queue StartSound began is still sounding, else 0.
int SoundPlaying();
