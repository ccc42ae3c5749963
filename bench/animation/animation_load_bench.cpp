// Reading and checking an animation file of each kind, from memory. The peer is the
// decoding the reader cannot avoid: the sprite scene's picture records read by the
// support library's record reader alone, and the flip-book's streams expanded by the
// explode decoder alone. The figure to compare is BM_ReadSpriteScene / BM_PeerSpritePictures
// and BM_ReadFlipBook / BM_PeerFlipBookStreams: what the checks add to the decoding.
#include <benchmark/benchmark.h>

#include "animation/animation_file.h"
#include "bench_scenes.h"
#include "vexlotp/byte_source.h"
#include "vexlotp/explode.h"

namespace {

const std::vector<uint8_t>& SpriteFile() {
  static const std::vector<uint8_t> file = bench_scenes::SpriteScene("BENCHPAK");
  return file;
}
const std::vector<uint8_t>& FlipFile() {
  static const std::vector<uint8_t> file = bench_scenes::FlipBook("BENCHPAK");
  return file;
}

void BM_ReadSpriteScene(benchmark::State& state) {
  for (auto _ : state) {
    AnimationData data;
    if (ReadAnimationFile(SpriteFile(), "BENCHPAK", data) != ARS_OK) state.SkipWithError("refused");
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SpriteFile().size()));
}
BENCHMARK(BM_ReadSpriteScene);

void BM_PeerSpritePictures(benchmark::State& state) {
  AnimationData layout;
  ReadAnimationFile(SpriteFile(), "BENCHPAK", layout);
  const size_t first = 802 + 54 * layout.objects.size() + 18 * layout.steps.size() + 9 * layout.pictures.size();
  const size_t records = layout.pictures.size() * 2 + 1;  // pictures, their masks, the background
  for (auto _ : state) {
    MemoryBytes memory{SpriteFile(), static_cast<int64_t>(first)};
    ByteSource source = MemorySource(memory);
    for (size_t k = 0; k < records; ++k) {
      CompressedBitmap bitmap;
      if (!ReadCompressedBitmapRecord(source, bitmap)) state.SkipWithError("record");
      benchmark::DoNotOptimize(bitmap);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SpriteFile().size()));
}
BENCHMARK(BM_PeerSpritePictures);

void BM_ReadFlipBook(benchmark::State& state) {
  for (auto _ : state) {
    AnimationData data;
    if (ReadAnimationFile(FlipFile(), "BENCHPAK", data) != ARS_OK) state.SkipWithError("refused");
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FlipFile().size()));
}
BENCHMARK(BM_ReadFlipBook);

void BM_PeerFlipBookStreams(benchmark::State& state) {
  AnimationData layout;
  ReadAnimationFile(FlipFile(), "BENCHPAK", layout);
  const DiffBody& b = layout.diff;
  std::vector<uint8_t> bits(b.bufferSize), expanded(b.workSize - kDiffFrameSize);
  const std::span<const uint8_t> file(FlipFile());
  for (auto _ : state) {
    ExplodeZeroFilled(file.subspan(b.firstOffset, b.firstLength), bits);
    for (const DiffFrame& f : b.frames) ExplodeZeroFilled(file.subspan(f.streamOffset, f.packedLength), expanded);
    benchmark::DoNotOptimize(bits);
    benchmark::DoNotOptimize(expanded);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FlipFile().size()));
}
BENCHMARK(BM_PeerFlipBookStreams);

}  // namespace

BENCHMARK_MAIN();
