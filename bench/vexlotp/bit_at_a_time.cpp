/*
 * Expands a stream of literals and back-references by reading single bits, lowest bit of each byte
 * first. Two header bytes choose coded or plain literals and the number of low distance bits;
 * after them a flag bit announces each item. The code tables are turned into symbol lists once, on
 * the first call, and the decoding loop then looks up lengths, distances and coded literals in
 * them.
 */
#include "bit_at_a_time.h"

#include <array>
#include <vector>

#include "vexlotp/implode_codes.h"

namespace {

using namespace implode;

// Symbols in code order and the count of codes of each length.
struct Walk {
  std::array<int, 16> count{};
  std::vector<int> symbols;
};

template <size_t N>
Walk MakeWalk(const std::array<StreamCode, N>& codes) {
  Walk w;
  // Going by length first and symbol second gives the canonical order that Decode's index relies
  // on.
  for (int len = 1; len < 16; ++len)
    for (size_t s = 0; s < N; ++s)
      if (codes[s].length == len) {
        ++w.count[len];
        w.symbols.push_back(static_cast<int>(s));
      }
  return w;
}

struct Bits {
  std::span<const uint8_t> in;
  size_t at = 0;
  int bit = 0;
  bool Next(int& value) {
    if (at >= in.size()) return false;
    value = (in[at] >> bit) & 1;
    if (++bit == 8) {
      bit = 0;
      ++at;
    }
    return true;
  }
  bool Take(int n, unsigned& value) {
    value = 0;
    for (int i = 0; i < n; ++i) {
      int b;
      if (!Next(b)) return false;
      value |= static_cast<unsigned>(b) << i;
    }
    return true;
  }
};

// Canonical codes, sent with every bit inverted, first bit first.
int Decode(Bits& bits, const Walk& w) {
  int code = 0, first = 0, index = 0;
  for (int len = 1; len < 16; ++len) {
    int b;
    if (!bits.Next(b)) return -1;
    code |= b ^ 1;
    // first is the lowest code of this length and index its place in symbols. With one code of
    // length 2 and two of length 3, the sent bits 1 0 1 invert to 010: at length 3, code is 2,
    // first 2 and index 1, giving symbols[1].
    if (code - first < w.count[len]) return w.symbols[index + code - first];
    index += w.count[len];
    first = (first + w.count[len]) << 1;
    code <<= 1;
  }
  return -1;
}

}  // namespace

int64_t ExplodeBitAtATime(std::span<const uint8_t> input, std::span<uint8_t> output) {
  static const Walk literals = MakeWalk(kLiteralCodes);
  static const Walk lengths = MakeWalk(kLengthCodes);
  static const Walk distances = MakeWalk(kDistanceCodes);
  if (input.size() < 2 || input[0] > 1 || input[1] < 4 || input[1] > 6) return -1;
  const bool coded = input[0] == 1;
  const int dict = input[1];
  Bits bits{input.subspan(2)};
  size_t at = 0;
  for (;;) {
    int flag;
    if (!bits.Next(flag)) break;
    if (flag) {
      const int s = Decode(bits, lengths);
      unsigned extra;
      if (s < 0 || !bits.Take(kLengthExtraBits[s], extra)) break;
      const size_t length = kLengthBase[s] + extra;
      if (length == kEndLength) break;
      const int d = Decode(bits, distances);
      const int low = length == 2 ? 2 : dict;
      unsigned lowBits;
      if (d < 0 || !bits.Take(low, lowBits)) break;
      // With dict 6, d 3 and lowBits 5 the distance is 3 * 64 + 5 + 1 = 198. A length of 2 takes
      // only 2 low bits.
      const size_t distance = (static_cast<size_t>(d) << low) + lowBits + 1;
      if (distance > at || length > output.size() - at) return -1;
      // Copying byte by byte lets source and target overlap: distance 1 repeats the last byte.
      for (size_t k = 0; k < length; ++k, ++at) output[at] = output[at - distance];
    } else {
      unsigned literal;
      if (coded) {
        const int s = Decode(bits, literals);
        if (s < 0) break;
        literal = static_cast<unsigned>(s);
      } else if (!bits.Take(8, literal)) {
        break;
      }
      if (at == output.size()) return -1;
      output[at++] = static_cast<uint8_t>(literal);
    }
  }
  return static_cast<int64_t>(at);
}
