#include "alarms/melody_sound.h"

#include <windows.h>

#include "alarms/melodies.h"
#include "alarms/voice_waveout.h"

int PlayAlarmSound(int sound) {
  if (sound <= SOUND_NONE || sound > SOUND_LAST) return 0;
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (sound == SOUND_BEEP) {
    MessageBeep(0);
  } else if (const Melody* melody = FindMelody(sound)) {
    // waveOut unless another device (a test's capture) has been installed.
    if (!CurrentVoiceDevice()) SetVoiceDevice(WaveOutVoiceDevice());
    PlayMelody(*melody);
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return 1;
}
