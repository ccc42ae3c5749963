/*
 * Replaces the sound device in tests: its functions count their calls and append the played
 * samples to one global log. A CaptureScope installs it with an empty log and puts the former
 * device back at its end. The functions after it judge captured samples by pitch, silence and
 * peak.
 */
#include "pcm_probe.h"

#include <algorithm>
#include <cstdlib>

#include "alarms/melodies.h"

CaptureLog captureLog;

namespace {

int CaptureOpen(int sampleRate) {
  ++captureLog.opens;
  captureLog.sampleRate = sampleRate;
  return captureLog.openResult;
}
int CapturePlay(const int16_t* samples, size_t count) {
  ++captureLog.plays;
  captureLog.samples.insert(captureLog.samples.end(), samples, samples + count);
  return 1;
}
int CaptureWait() {
  ++captureLog.waits;
  return 1;
}
void CaptureReset() { ++captureLog.resets; }
void CaptureClose() { ++captureLog.closes; }
int CapturePlaying() { return captureLog.playing; }

}  // namespace

const VoiceDevice kCaptureDevice = {CaptureOpen, CapturePlay, CaptureWait, CaptureReset,
                                    CaptureClose, CapturePlaying};

CaptureScope::CaptureScope() : previous(SetVoiceDevice(&kCaptureDevice)) {
  captureLog = CaptureLog{};
}

// Stops and closes while the capture device is still installed; after the swap these calls would
// reach the former device.
CaptureScope::~CaptureScope() {
  StopMelody();
  CloseSound();
  SetVoiceDevice(previous);
}

double MeasureFrequency(std::span<const int16_t> samples, int sampleRate) {
  double first = -1.0, last = -1.0;
  int crossings = 0;
  int previousIndex = -1;
  for (size_t i = 0; i < samples.size(); ++i) {
    // Zeros are skipped, so a rise through them still counts once, placed by interpolating between
    // the nonzero neighbours.
    if (samples[i] == 0) continue;
    if (previousIndex >= 0 && samples[previousIndex] < 0 && samples[i] > 0) {
      const double a = samples[previousIndex], b = samples[i];
      const double at = previousIndex + (i - previousIndex) * (-a / (b - a));
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
    previousIndex = static_cast<int>(i);
  }
  if (crossings < 2) return 0.0;
  // The crossings enclose one cycle fewer than their number, hence at least two are needed.
  return (crossings - 1) * static_cast<double>(sampleRate) / (last - first);
}

int IsSilent(std::span<const int16_t> samples) {
  for (int16_t s : samples)
    if (s != 0) return 0;
  return 1;
}

int PeakOf(std::span<const int16_t> samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}
