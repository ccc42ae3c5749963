// Reads arbitrary bytes as an animation file, its tag taken from the bytes themselves
// and, for inputs with an even first byte, a readable version written in, so that the
// bodies are reached. A file the reader accepts is then run the way the player runs it:
// every step's take-over and cel cycle, and every difference frame expanded and patched
// into a frame buffer of the file's size; none of that may fail or reach outside.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "animation/animation_file.h"
#include "animation/sprite_motion.h"
#include "vexlotp/explode.h"

namespace {

void RunSprite(AnimationData& d) {
  SpriteClock clock;
  for (int tick = 0; tick < 2000; ++tick) {
    const SpriteTickEvent e = AdvanceSpriteClock(d, clock);
    if (e == STE_END) return;
    AnimStep& s = d.steps.at(clock.step);
    if (e == STE_BEGIN) {
      ApplyTakeOver(d, clock.step);
      if (s.stepFlags & ASF_UNTILANY && s.objectCount > 0)
        s.duration = static_cast<uint16_t>(DurationFromMotion(s.stepFlags, d.objects.at(s.objects[0]), 640, 480));
    }
    ++clock.tick;
    for (int i = 0; i < s.objectCount; ++i) {
      AnimObject& o = d.objects.at(static_cast<size_t>(s.objects.at(i)));
      if (o.celCount > kMaxObjectCels) std::abort();
      const int picture = CurrentCelPicture(o);
      if (picture >= static_cast<int>(d.pictures.size())) std::abort();
      (void)StripsOfMove(o.width, o.height, o.dx, o.dy);
      AdvanceCel(o);
    }
  }
}

void RunDiff(const AnimationData& d) {
  const DiffBody& b = d.diff;
  std::vector<uint8_t> bits(b.bufferSize);
  if (!ExplodeZeroFilled(std::span<const uint8_t>(d.file).subspan(b.firstOffset, b.firstLength), bits)) std::abort();
  std::vector<uint8_t> expanded(b.workSize > kDiffFrameSize ? b.workSize - kDiffFrameSize : 0);
  for (const DiffFrame& f : b.frames) {
    if (f.streamOffset + f.packedLength > d.file.size()) std::abort();
    if (f.right > b.frameWidth || f.last > b.frameHeight) std::abort();
    std::fill(expanded.begin(), expanded.end(), uint8_t{0});
    if (f.packedLength &&
        !ExplodeZeroFilled(std::span<const uint8_t>(d.file).subspan(f.streamOffset, f.packedLength), expanded))
      std::abort();
    if (!ApplyDiffPatches(expanded, f.patchCount, bits)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  char tag[10] = {};
  if (size >= 13) std::memcpy(tag, data + 4, 9);
  if (size >= 768 && data[0] % 2 == 0) std::memcpy(&file[762], "01.05", 6);
  AnimationData animation;
  if (ReadAnimationFile(std::move(file), tag, animation) != ARS_OK) return 0;
  if (animation.header.flags & ANF_DIFF)
    RunDiff(animation);
  else
    RunSprite(animation);
  return 0;
}
