// Reads arbitrary bytes as compressed bitmap records, one after another, until one
// fails; each accepted record must end inside the input, after the one before it.
#include <cstdint>
#include <cstdlib>

#include "vexlotp/compressed_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryBytes memory{std::span<const uint8_t>(data, size)};
  ByteSource file = MemorySource(memory);
  int64_t previous = 0;
  for (int k = 0; k < 16; ++k) {
    CompressedBitmap bitmap;
    if (!ReadCompressedBitmapRecord(file, bitmap)) break;
    if (memory.position <= previous || memory.position > static_cast<int64_t>(size)) std::abort();
    if (!bitmap.deviceDependent && bitmap.info.size() < 40) std::abort();
    previous = memory.position;
  }
  return 0;
}
