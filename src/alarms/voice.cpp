/*
 * Drives one voice from a single global state: the setters check their arguments and queue
 * entries, StartSound renders the whole queue to samples and hands them to the device, and waiting
 * or stopping releases them. The order is open, queue size if wanted, accents and notes, start,
 * wait or stop, close. The last queued accent outlives its queue, so a tempo set before one start
 * still holds for the notes of the next.
 */
#include "alarms/voice.h"

#include <array>

namespace {

constexpr size_t kMaxEntries = kVoiceMaxQueueBytes / kVoiceEntryBytes;

struct VoiceState {
  const VoiceDevice* device = nullptr;      // installed; used from the next OpenSound
  const VoiceDevice* openDevice = nullptr;  // the device between OpenSound and CloseSound
  // Counted in entries, not bytes: 192 / 6 = 32 until SetVoiceQueueSize changes it.
  size_t capacity = kVoiceDefaultQueueBytes / kVoiceEntryBytes;
  size_t queued = 0;
  std::array<VoiceEntry, kMaxEntries> queue{};
  VoiceAccent queueAccent{};   // the accent in force before the first queued entry
  VoiceAccent lastAccent{};    // the accent in force after the last queued entry
  PcmBuffer sound;             // samples the device is playing
  int playing = 0;
};

VoiceState driver;

void ReleaseSound() {
  // The reset must precede the freeing below, because the device reads the samples in place until
  // then.
  if (driver.openDevice && driver.playing) driver.openDevice->reset();
  driver.playing = 0;
  driver.sound.samples.reset();
  driver.sound.count = 0;
}

int Queue(const VoiceEntry& entry) {
  if (driver.queued >= driver.capacity) return S_SERQFUL;
  driver.queue[driver.queued++] = entry;
  return 0;
}

}  // namespace

const VoiceDevice* SetVoiceDevice(const VoiceDevice* device) {
  const VoiceDevice* previous = driver.device;
  driver.device = device;
  return previous;
}

const VoiceDevice* CurrentVoiceDevice() { return driver.device; }

int OpenSound() {
  if (driver.openDevice || !driver.device) return S_SERDVNA;
  if (!driver.device->open(kToneSampleRate)) return S_SERDVNA;
  driver.openDevice = driver.device;
  driver.capacity = kVoiceDefaultQueueBytes / kVoiceEntryBytes;
  driver.queued = 0;
  driver.queueAccent = VoiceAccent{};
  driver.lastAccent = VoiceAccent{};
  return 1;
}

int CloseSound() {
  if (!driver.openDevice) return 0;
  // Must run while openDevice is still set, since ReleaseSound resets the device through that
  // pointer.
  StopSound();
  driver.openDevice->close();
  driver.openDevice = nullptr;
  return 0;
}

int SetVoiceQueueSize(int voice, int bytes) {
  if (!driver.openDevice || voice != 1) return S_SERDVNA;
  if (driver.playing) return S_SERMACT;
  if (bytes < kVoiceEntryBytes || bytes > kVoiceMaxQueueBytes) return S_SEROFM;
  // Only whole entries count: 1024 bytes give room for 170.
  driver.capacity = static_cast<size_t>(bytes) / kVoiceEntryBytes;
  driver.queued = 0;
  // An accent among the dropped entries stays in force for the notes queued next.
  driver.queueAccent = driver.lastAccent;
  return 0;
}

int SetVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) {
  if (!driver.openDevice || voice != 1) return S_SERDVNA;
  if (tempo < kVoiceMinTempo || tempo > kVoiceMaxTempo) return S_SERDTP;
  if (volume < 0 || volume > 255) return S_SERDVL;
  if (mode < S_NORMAL || mode > S_STACCATO) return S_SERDMD;
  if (pitch < 0 || pitch > kVoiceMaxPitch) return S_SERDPT;
  VoiceEntry entry;
  entry.isAccent = 1;
  entry.accent = VoiceAccent{static_cast<uint8_t>(tempo), static_cast<uint8_t>(volume),
                             static_cast<uint8_t>(mode), static_cast<uint8_t>(pitch)};
  const int result = Queue(entry);
  // Updated only once the entry is queued, so an accent refused by a full queue does not affect
  // later notes.
  if (result == 0) driver.lastAccent = entry.accent;
  return result;
}

int SetVoiceNote(int voice, int value, int length, int dots) {
  if (!driver.openDevice || voice != 1) return S_SERDVNA;
  if (value < 0 || value > kToneNoteValues) return S_SERBDNT;
  if (length < 1 || length > kVoiceShortestLength) return S_SERDLN;
  if (dots < 0 || dots > kVoiceMaxDots) return S_SERDCC;
  VoiceEntry entry;
  entry.note = VoiceNote{static_cast<uint8_t>(value), static_cast<uint8_t>(length),
                         static_cast<uint8_t>(dots)};
  return Queue(entry);
}

int CountVoiceNotes(int voice) {
  if (voice != 1) return S_SERDVNA;
  int notes = 0;
  for (size_t i = 0; i < driver.queued; ++i)
    if (!driver.queue[i].isAccent) ++notes;
  return notes;
}

int StartSound() {
  if (!driver.openDevice) return S_SERDVNA;
  if (driver.queued == 0) return 0;
  // RenderVoice frees the old samples first, so the device has to be finished with them before it
  // is called.
  if (driver.playing) WaitSoundState(S_QUEUEEMPTY);
  const std::span<const VoiceEntry> entries(driver.queue.data(), driver.queued);
  const int rendered = RenderVoice(entries, driver.queueAccent, driver.sound);
  // The queue counts as used up even when rendering failed; a retry needs its notes queued again.
  driver.queued = 0;
  driver.queueAccent = driver.lastAccent;
  if (!rendered) return S_SEROFM;
  if (driver.sound.count == 0) return 0;
  driver.playing = driver.openDevice->play(driver.sound.samples.get(), driver.sound.count);
  // A device that refuses the samples is no error to the caller: they are freed and the result is
  // still 0, with silence.
  if (!driver.playing) ReleaseSound();
  return 0;
}

int WaitSoundState(int state) {
  if (state < S_QUEUEEMPTY || state > S_ALLTHRESHOLD) return S_SERDST;
  if (driver.openDevice && driver.playing) {
    driver.openDevice->wait();
    // Runs whether the wait succeeded or timed out; after a timeout the reset cuts off whatever
    // still sounds.
    ReleaseSound();
  }
  return 0;
}

int SoundPlaying() {
  if (!driver.openDevice || !driver.playing || !driver.openDevice->playing) return 0;
  return driver.openDevice->playing() ? 1 : 0;
}

int StopSound() {
  ReleaseSound();
  driver.queued = 0;
  // The flushed entries are never rendered, so their last accent is carried over here.
  driver.queueAccent = driver.lastAccent;
  return 0;
}
