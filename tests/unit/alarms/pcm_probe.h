#pragma once
// Measurements on rendered samples, and a voice device that records what it is given.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "alarms/voice.h"

// Frequency from the rising zero crossings of the samples (interpolated between
// samples); 0 when fewer than two crossings.
double MeasureFrequency(std::span<const int16_t> samples, int sampleRate);
// 1 when every sample is zero.
int IsSilent(std::span<const int16_t> samples);
int PeakOf(std::span<const int16_t> samples);

struct CaptureLog {
  int openResult = 1;
  int sampleRate = 0;
  int opens = 0, plays = 0, waits = 0, resets = 0, closes = 0;
  int playing = 0;  // what the device answers while samples are out
  std::vector<int16_t> samples;
};
extern CaptureLog captureLog;
extern const VoiceDevice kCaptureDevice;

// Installs the capture device with a fresh log for one test and closes the driver after.
struct CaptureScope {
  CaptureScope();
  ~CaptureScope();
  const VoiceDevice* previous;
};
