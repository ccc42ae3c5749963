// The encoder's streams expand back to their input, in every literal mode and
// dictionary size, over inputs that reach its corners.
#include "vexlotp/implode.h"

#include <gtest/gtest.h>

#include <vector>

#include "sample_data.h"
#include "vexlotp/explode.h"
#include "vexlotp/implode_codes.h"

namespace {

// The cast wraps sums above 255. With period 300 the sum reaches 65 + 299 = 364, so offsets 256 to
// 299 of each period repeat the bytes of offsets 0 to 43, a shorter match 256 back beside the full
// one 300 back.
std::vector<uint8_t> Periodic(size_t size, size_t period) {
  std::vector<uint8_t> out(size);
  for (size_t k = 0; k < size; ++k) out[k] = static_cast<uint8_t>('A' + k % period);
  return out;
}

// Long stretches of one byte, then pieces of text far apart, so that copies reach the
// dictionary's edge and beyond it.
std::vector<uint8_t> FarRepeats() {
  // Both text blocks use seed 11 and are identical. The second starts 300 + 5000 = 5300 bytes
  // after the first, which is out of reach even for the 4096-byte dictionary.
  std::vector<uint8_t> out = sample::Text(300, 11);
  out.resize(out.size() + 5000, 0);
  const std::vector<uint8_t> again = sample::Text(300, 11);
  out.insert(out.end(), again.begin(), again.end());
  // Repeating the first 40 bytes right after a block of `gap` random bytes puts the match exactly
  // `gap` back. For each dictionary size the list has a distance just inside, one on the edge and
  // one just past it.
  for (size_t gap : {1020, 1024, 1025, 2047, 2048, 2049, 4095, 4096, 4097}) {
    const std::vector<uint8_t> r = sample::Random(gap, static_cast<uint32_t>(gap));
    out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), r.begin(), r.begin() + 40);
  }
  return out;
}

struct Input {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<Input> Inputs() {
  std::vector<uint8_t> allBytes(256);
  for (int b = 0; b < 256; ++b) allBytes[b] = static_cast<uint8_t>(b);
  return {
      {"empty", {}},
      {"one byte", {0x42}},
      {"two bytes", {7, 7}},
      {"every byte value", allBytes},
      {"zeros", std::vector<uint8_t>(100000, 0)},
      {"period 2", Periodic(3000, 2)},
      {"period 3", Periodic(3000, 3)},
      {"period 7", Periodic(5000, 7)},
      {"period 300", Periodic(9000, 300)},
      {"text", sample::Text(60000)},
      {"picture", sample::Picture(268, 334)},
      {"random", sample::Random(20000)},
      {"far repeats", FarRepeats()},
  };
}

TEST(Implode, RoundTripsEveryModeAndDictionary) {
  for (const Input& input : Inputs())
    for (int mode : {implode::kLiteralModePlain, implode::kLiteralModeCoded})
      for (int size : {1024, 2048, 4096}) {
        std::vector<uint8_t> stream;
        ASSERT_EQ(Implode(input.bytes, mode, size, stream), 1);
        // The two header bytes are indexed next, so a shorter stream has to stop the test here.
        ASSERT_GE(stream.size(), 2u);
        EXPECT_EQ(stream[0], mode);
        EXPECT_EQ(stream[1], DictionaryBitsOfSize(size));
        // Sized to the exact answer, so `written` shows a short expansion, while `consumed` shows
        // bytes left over after the end code.
        std::vector<uint8_t> back(input.bytes.size());
        ExplodeResult r;
        ASSERT_EQ(Explode(stream, back, r), 1) << input.name;
        EXPECT_EQ(r.status, EXPLODE_END_CODE) << input.name;
        EXPECT_EQ(r.consumed, stream.size()) << input.name;
        EXPECT_EQ(r.written, input.bytes.size()) << input.name;
        EXPECT_EQ(back, input.bytes) << input.name << " mode " << mode << " size " << size;
      }
}

// Repeats shrink to a small part of their size; random bytes grow by at most the
// literal flag bits.
TEST(Implode, CompressesRepeatsAndBoundsGrowth) {
  std::vector<uint8_t> stream;
  ASSERT_EQ(Implode(std::vector<uint8_t>(100000, 0), 0, 4096, stream), 1);
  EXPECT_LT(stream.size(), 100000u / 150);
  const std::vector<uint8_t> random = sample::Random(20000);
  ASSERT_EQ(Implode(random, 0, 4096, stream), 1);
  // A plain literal costs one flag bit and eight data bits, so 20000 bytes may take 22500. The
  // extra 4 leave room for the header and the end code.
  EXPECT_LE(stream.size(), random.size() * 9 / 8 + 4);
}

TEST(Implode, RefusesModesAndSizesNotOfTheFormat) {
  std::vector<uint8_t> stream = {1, 2, 3};
  const std::vector<uint8_t> input = {1, 2, 3};
  EXPECT_EQ(Implode(input, 2, 4096, stream), 0);
  EXPECT_EQ(Implode(input, -1, 4096, stream), 0);
  EXPECT_EQ(Implode(input, 0, 512, stream), 0);
  EXPECT_EQ(Implode(input, 0, 8192, stream), 0);
  EXPECT_EQ(Implode(input, 1, 4095, stream), 0);
}

}  // namespace
