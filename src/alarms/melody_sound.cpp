/*
 * Maps a sound number to the system beep or to a melody on the voice driver, which either plays to
 * its end or is left to sound. The number is checked before anything else, so a refused one
 * neither changes the cursor nor stops a running melody.
 */
#include "alarms/melody_sound.h"

#include <windows.h>

#include "alarms/melodies.h"
#include "alarms/voice_waveout.h"

namespace {

// waveOut unless another device (a test's capture) has been installed.
void ChooseDevice() {
  if (!CurrentVoiceDevice()) SetVoiceDevice(WaveOutVoiceDevice());
}

int IsSound(int sound) { return sound > SOUND_NONE && sound <= SOUND_LAST; }

}  // namespace

int PlayAlarmSound(int sound) {
  if (!IsSound(sound)) return 0;
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (sound == SOUND_BEEP) {
    MessageBeep(0);
  } else if (const Melody* melody = FindMelody(sound)) {
    ChooseDevice();
    PlayMelody(*melody);
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return 1;
}

int StartAlarmSound(int sound) {
  if (!IsSound(sound)) return 0;
  // Comes before the choice of sound, so a beep also cuts off a melody still sounding.
  StopMelody();
  if (sound == SOUND_BEEP) {
    MessageBeep(0);
  } else if (const Melody* melody = FindMelody(sound)) {
    ChooseDevice();
    StartMelody(*melody);
  }
  return 1;
}

int AlarmSoundPlaying() { return MelodyPlaying(); }

void StopAlarmSound() { StopMelody(); }
