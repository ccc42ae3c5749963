// Time to render each melody's samples, which the alarm pays before its first note.
#include <benchmark/benchmark.h>

#include <vector>

#include "alarms/melodies.h"
#include "alarms/tone_synth.h"

// The entries are built once outside the timed loop, the melody's accent first and then its notes
// in order, so only rendering is timed.
static void RenderMelody(benchmark::State& state) {
  const Melody& melody = *FindMelody(static_cast<int>(state.range(0)));
  std::vector<VoiceEntry> entries;
  VoiceEntry accent;
  accent.isAccent = 1;
  accent.accent = melody.accent;
  entries.push_back(accent);
  for (const VoiceNote& note : melody.notes) {
    VoiceEntry entry;
    entry.note = note;
    entries.push_back(entry);
  }
  for (auto _ : state) {
    // Declared inside the loop so that no pass reuses the previous one's samples.
    PcmBuffer pcm;
    benchmark::DoNotOptimize(RenderVoice(entries, VoiceAccent{}, pcm));
    benchmark::DoNotOptimize(pcm.samples.get());
  }
}
// DenseRange includes both ends; every id registered here must have a melody.
BENCHMARK(RenderMelody)
    ->Arg(SOUND_CALL_TO_POST)
    ->DenseRange(SOUND_ALARM_CLOCK, SOUND_LAST)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
