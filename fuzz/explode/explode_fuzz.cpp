// Expands arbitrary bytes as an implode stream into an output of a size taken from the
// first two bytes; the decoder must stay inside it. Whatever decodes must decode the same
// again into a larger buffer, and what the encoder makes of the output must expand back.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <vector>

#include "vexlotp/explode.h"
#include "vexlotp/implode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t room = (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8) * 4;
  const std::span<const uint8_t> stream(data + 2, size - 2);
  std::vector<uint8_t> out(room);
  ExplodeResult r;
  const int ok = Explode(stream, out, r);
  if (r.written > room || r.consumed > stream.size()) std::abort();
  if (!ok) return 0;
  std::vector<uint8_t> wider(room + 600, 0xCC);
  ExplodeResult again;
  if (!Explode(stream, wider, again) || again.written != r.written ||
      !std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(r.written), wider.begin()))
    std::abort();
  std::vector<uint8_t> packed, back(r.written);
  if (!Implode(std::span<const uint8_t>(out.data(), r.written), stream[0] & 1, 1024 << (stream.size() % 3), packed))
    std::abort();
  if (!Explode(packed, back, again) || again.status != EXPLODE_END_CODE || again.written != r.written ||
      !std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(r.written), back.begin()))
    std::abort();
  return 0;
}
