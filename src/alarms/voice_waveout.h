#pragma once
// The voice driver's output on Windows: 16-bit mono PCM through waveOut.
#include "alarms/voice.h"

// The device table; open fails at once when the system has no wave output device.
const VoiceDevice* WaveOutVoiceDevice();
