#include "alarms/voice_waveout.h"

#include <windows.h>
#include <mmsystem.h>

#include <memory>

#include "winbase/system_library.h"

namespace {

constexpr DWORD kWaitMarginMs = 2000;   // beyond the sound's own length before giving up
constexpr DWORD kPollMs = 50;

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueEvent = std::unique_ptr<void, HandleCloser>;

struct WaveOutState {
  HWAVEOUT wave = nullptr;
  UniqueEvent done;          // signalled by the driver as each buffer finishes
  WAVEHDR header{};
  int prepared = 0;
  int sampleRate = 0;
  ULONGLONG lengthMs = 0;    // length of the buffer in play
};

WaveOutState waveOut;

// winmm.dll is loaded when the first sound is opened rather than with the program: it
// brings four more system libraries with it, and nothing before the first alarm needs
// any of them. Once loaded it stays for the rest of the run.
struct WaveOutCalls {
  decltype(waveOutOpen)* open = nullptr;
  decltype(waveOutClose)* close = nullptr;
  decltype(waveOutPrepareHeader)* prepareHeader = nullptr;
  decltype(waveOutUnprepareHeader)* unprepareHeader = nullptr;
  decltype(waveOutWrite)* write = nullptr;
  decltype(waveOutReset)* reset = nullptr;
};

WaveOutCalls calls;

// 1 when every call is bound; 0 (and nothing bound) when the library or a call is missing.
int BindWaveOutCalls() {
  if (calls.open) return 1;
  HMODULE library = LoadSystemLibrary(L"winmm.dll");
  if (!library) return 0;
  WaveOutCalls bound;
  bound.open = BindCall<decltype(waveOutOpen)>(library, "waveOutOpen");
  bound.close = BindCall<decltype(waveOutClose)>(library, "waveOutClose");
  bound.prepareHeader = BindCall<decltype(waveOutPrepareHeader)>(library, "waveOutPrepareHeader");
  bound.unprepareHeader = BindCall<decltype(waveOutUnprepareHeader)>(library, "waveOutUnprepareHeader");
  bound.write = BindCall<decltype(waveOutWrite)>(library, "waveOutWrite");
  bound.reset = BindCall<decltype(waveOutReset)>(library, "waveOutReset");
  if (!bound.open || !bound.close || !bound.prepareHeader || !bound.unprepareHeader || !bound.write ||
      !bound.reset) {
    FreeLibrary(library);
    return 0;
  }
  calls = bound;
  return 1;
}

int HeaderDone() {
  return (*static_cast<volatile DWORD*>(&waveOut.header.dwFlags) & WHDR_DONE) != 0;
}

void ResetWaveOut() {
  if (!waveOut.wave) return;
  calls.reset(waveOut.wave);
  if (waveOut.prepared) calls.unprepareHeader(waveOut.wave, &waveOut.header, sizeof(WAVEHDR));
  waveOut.prepared = 0;
}

int OpenWaveOut(int sampleRate) {
  if (waveOut.wave || !BindWaveOutCalls()) return 0;
  UniqueEvent done(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  if (!done) return 0;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  HWAVEOUT wave = nullptr;
  if (calls.open(&wave, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done.get()), 0,
                 CALLBACK_EVENT) != MMSYSERR_NOERROR)
    return 0;
  waveOut.wave = wave;
  waveOut.done = std::move(done);
  waveOut.sampleRate = sampleRate;
  return 1;
}

int PlayWaveOut(const int16_t* samples, size_t count) {
  if (!waveOut.wave || waveOut.prepared || count == 0 || count > MAXDWORD / 2) return 0;
  waveOut.header = WAVEHDR{};
  waveOut.header.lpData = reinterpret_cast<LPSTR>(const_cast<int16_t*>(samples));
  waveOut.header.dwBufferLength = static_cast<DWORD>(count * 2);
  if (calls.prepareHeader(waveOut.wave, &waveOut.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
    return 0;
  waveOut.prepared = 1;
  if (calls.write(waveOut.wave, &waveOut.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    ResetWaveOut();
    return 0;
  }
  waveOut.lengthMs = count * 1000ull / static_cast<ULONGLONG>(waveOut.sampleRate);
  return 1;
}

// Waits for the buffer to come back, but never longer than its length and a margin:
// a device that stops reporting must not hang the program.
int WaitWaveOut() {
  if (!waveOut.wave || !waveOut.prepared) return 1;
  const ULONGLONG deadline = GetTickCount64() + waveOut.lengthMs + kWaitMarginMs;
  while (!HeaderDone()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return 0;
    const ULONGLONG left = deadline - now;
    WaitForSingleObject(waveOut.done.get(), left < kPollMs ? static_cast<DWORD>(left) : kPollMs);
  }
  return 1;
}

int WaveOutPlaying() { return waveOut.wave && waveOut.prepared && !HeaderDone(); }

void CloseWaveOut() {
  if (!waveOut.wave) return;
  ResetWaveOut();
  calls.close(waveOut.wave);
  waveOut.wave = nullptr;
  waveOut.done.reset();
}

constexpr VoiceDevice kWaveOutDevice = {OpenWaveOut,  PlayWaveOut,  WaitWaveOut,
                                        ResetWaveOut, CloseWaveOut, WaveOutPlaying};

}  // namespace

const VoiceDevice* WaveOutVoiceDevice() { return &kWaveOutDevice; }
