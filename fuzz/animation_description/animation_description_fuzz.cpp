// Reads arbitrary text as an animation description. Every picture it names is one of a
// few small bitmaps (4 and 8 bits, bottom-up and top-down), chosen by the name's length,
// so that keys, masks and frames meet real pictures. A description that is accepted has
// every name resolved: cels, step objects and take-over sources point into their tables.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "animation_description.h"
#include "animation_format.h"

namespace {

std::vector<uint8_t> Dib(int32_t width, int32_t height, uint16_t bits) {
  const size_t colours = size_t{1} << bits;
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  const size_t rows = static_cast<size_t>(height < 0 ? -height : height);
  std::vector<uint8_t> dib(40 + 4 * colours + stride * rows, 0);
  std::memcpy(&dib[0], "\x28\0\0\0", 4);
  std::memcpy(&dib[4], &width, 4);
  std::memcpy(&dib[8], &height, 4);
  dib[12] = 1;
  std::memcpy(&dib[14], &bits, 2);
  for (size_t k = 0; k < colours; ++k) {
    dib[40 + 4 * k] = static_cast<uint8_t>(k * 37);
    dib[41 + 4 * k] = static_cast<uint8_t>(k == colours - 1 ? 255 : k * 11);
    dib[42 + 4 * k] = static_cast<uint8_t>(k == colours - 1 ? 255 : 0);
    if (k == colours - 1) dib[40 + 4 * k] = 255;
  }
  for (size_t k = 40 + 4 * colours; k < dib.size(); ++k) dib[k] = static_cast<uint8_t>(k * 7 % (bits == 4 ? 256 : 251));
  return dib;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const BitmapLoader load = [](const std::string& path, DescribedBitmap& bitmap, std::string& problem) {
    switch (path.size() % 5) {
      case 0: problem = "cannot open"; return 0;
      case 1: return DescribeBitmap(Dib(12, 6, 4), bitmap, problem);
      case 2: return DescribeBitmap(Dib(12, -6, 4), bitmap, problem);
      case 3: return DescribeBitmap(Dib(7, 5, 8), bitmap, problem);
      default: return DescribeBitmap(Dib(12, 6, 4), bitmap, problem);
    }
  };
  AnimationDescription d;
  std::string problem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!ReadAnimationDescription(text, "fuzz.txt", load, d, problem)) {
    if (problem.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
  }
  for (const DescribedObject& o : d.objects) {
    if (o.cels.size() > kMaxCels) std::abort();
    for (uint8_t cel : o.cels)
      if (cel >= d.pictures.size()) std::abort();
    if ((o.objectFlags & kObjectTakeAny) &&
        (o.sourceStep >= d.steps.size() || o.sourcePosition >= d.steps[o.sourceStep].objects.size()))
      std::abort();
  }
  for (const DescribedStep& s : d.steps) {
    if (s.objects.size() > kMaxStepObjects || s.duration == 0 || s.period == 0) std::abort();
    for (int8_t o : s.objects)
      if (o < 0 || static_cast<size_t>(o) >= d.objects.size()) std::abort();
  }
  if (d.kind == DESCRIBED_DIFF && d.frames.empty()) std::abort();
  return 0;
}
