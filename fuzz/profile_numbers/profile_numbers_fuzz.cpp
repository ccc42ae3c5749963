// Profile and dialog number texts: ParseBoundedInt, ParseBoundedReal and the colour
// parser over arbitrary bytes. The first bytes choose the mode, bounds, rejection and
// buffer capacity; the rest is the text, placed in a heap block of exactly that capacity
// so that any write or read past it is caught.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/number_parse.h"
#include "base/profile_values.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Parameters {
  int mode;
  int minimum;
  int maximum;
  int reject;
  size_t capacity;
  bool withFallback;
};

Parameters ReadParameters(const uint8_t*& data, size_t& size) {
  Parameters p{};
  uint8_t header[6] = {};
  const size_t taken = size < sizeof header ? size : sizeof header;
  std::memcpy(header, data, taken);
  data += taken;
  size -= taken;
  p.mode = header[0] & 3;
  p.reject = (header[0] >> 2) & 1;
  p.withFallback = (header[0] >> 3) & 1;
  p.minimum = static_cast<int16_t>(header[1] | header[2] << 8);
  p.maximum = static_cast<int16_t>(header[3] | header[4] << 8);
  p.capacity = 1 + header[5] % 64;
  return p;
}

// A text block of exactly capacity bytes holding the input, NUL-terminated when it fits
// and left unterminated otherwise.
std::vector<char> TextBlock(const uint8_t* data, size_t size, size_t capacity) {
  std::vector<char> block(capacity);
  const size_t copied = size < capacity ? size : capacity;
  std::memcpy(block.data(), data, copied);
  if (copied < capacity) block[copied] = '\0';
  return block;
}

bool Terminated(const std::vector<char>& block) {
  return std::memchr(block.data(), '\0', block.size()) != nullptr;
}

void FuzzInt(const Parameters& p, const uint8_t* data, size_t size) {
  std::vector<char> block = TextBlock(data, size, p.capacity);
  const char* fallback = p.withFallback ? "1000" : nullptr;
  int result = 0;
  const int returned = ParseBoundedInt(block.data(), block.size(), fallback, &result, 7, p.mode,
                                       p.minimum, p.maximum, p.reject);
  Check(returned == 0 || returned == 1);
  if (returned == 0) Check(result == 7);
  Check(Terminated(block) || !fallback);
  if (returned == 1 && p.mode == BOUND_BOTH && p.minimum <= p.maximum && result != 7) {
    Check(result >= p.minimum && result <= p.maximum);
  }
}

void FuzzReal(const Parameters& p, const uint8_t* data, size_t size) {
  std::vector<char> block = TextBlock(data, size, p.capacity);
  double result = 0;
  const int returned = ParseBoundedReal(block.data(), block.size(), p.withFallback ? ".75" : nullptr,
                                        &result, 0.75, p.mode, p.minimum / 8.0, p.maximum / 8.0,
                                        p.reject);
  Check(returned == 0 || returned == 1);
  Check(std::isfinite(result));
}

void FuzzColor(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const uint32_t color = ParseColorValue(text.data(), 0x00808080u);
  Check((color & 0xFF000000u) == 0);
  InitialModeFromText(text.data());
  const int mode = StartModeFromSetting(INITIAL_MODE_LAST, text.data());
  Check(mode >= 0 && mode < MODE_COUNT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Parameters p = ReadParameters(data, size);
  FuzzInt(p, data, size);
  FuzzReal(p, data, size);
  FuzzColor(data, size);
  return 0;
}
