// Implode: hash chains find, at every position, the nearest earlier occurrence for each
// copy length; a forward pass over the positions then keeps, for each position, the
// cheapest way (in bits, from the fixed codes) of writing everything before it. The
// cheapest path to the end is written out.
#include "vexlotp/implode.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "vexlotp/implode_codes.h"

namespace {

using namespace implode;

constexpr int kHashBits = 16;
// How many earlier occurrences are tried at each position.
constexpr int kChainDepth = 32;
// A copy at least this long is taken as it is: the positions it covers are not weighed
// one by one (long runs in pictures would otherwise cost hundreds of lengths a byte).
constexpr size_t kTakeLength = 24;

struct BitWriter {
  std::vector<uint8_t>& out;
  uint64_t buffer = 0;
  int count = 0;

  void Put(unsigned value, int bits) {
    buffer |= static_cast<uint64_t>(value) << count;
    count += bits;
    while (count >= 8) {
      out.push_back(static_cast<uint8_t>(buffer));
      buffer >>= 8;
      count -= 8;
    }
  }
  void Flush() {
    if (count > 0) out.push_back(static_cast<uint8_t>(buffer));
    buffer = 0;
    count = 0;
  }
};

// Bits of a copy's length part (flag, code, extra bits) for each length 2-519.
constexpr std::array<uint8_t, kEndLength + 1> BuildLengthCost() {
  std::array<uint8_t, kEndLength + 1> cost{};
  for (int length = kMinCopyLength; length <= kEndLength; ++length) {
    const int s = LengthSymbol(length);
    cost[length] = static_cast<uint8_t>(1 + kLengthCodes[s].length + kLengthExtraBits[s]);
  }
  return cost;
}
constexpr auto kLengthCost = BuildLengthCost();

size_t MatchLength(const uint8_t* a, const uint8_t* b, size_t limit) {
  size_t n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little)
        return n + static_cast<size_t>(__builtin_ctzll(x ^ y) >> 3);
      break;
    }
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

inline unsigned Hash3(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
  return (v * 2654435761u) >> (32 - kHashBits);
}

// The way the cheapest path reaches a position: a literal (length 0) or a copy.
struct Step {
  uint16_t length;
  uint16_t distance;
};

}  // namespace

int DictionaryBitsOfSize(int dictionarySize) {
  switch (dictionarySize) {
    case 1024: return 4;
    case 2048: return 5;
    case 4096: return 6;
    default: return 0;
  }
}

int Implode(std::span<const uint8_t> input, int literalMode, int dictionarySize,
            std::vector<uint8_t>& output) {
  const int dictionaryBits = DictionaryBitsOfSize(dictionarySize);
  if (dictionaryBits == 0 || (literalMode != kLiteralModePlain && literalMode != kLiteralModeCoded))
    return 0;
  const bool coded = literalMode == kLiteralModeCoded;
  const uint8_t* in = input.data();
  const size_t n = input.size();

  std::array<uint8_t, kLiteralCount> literalCost;
  for (int b = 0; b < kLiteralCount; ++b)
    literalCost[b] = static_cast<uint8_t>(1 + (coded ? kLiteralCodes[b].length : 8));
  auto distanceCost = [&](size_t length, size_t distance) {
    const int low = length == 2 ? 2 : dictionaryBits;
    return kDistanceCodes[(distance - 1) >> low].length + low;
  };

  constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  std::vector<uint32_t> head(size_t{1} << kHashBits, kNone);
  std::vector<uint32_t> pairHead(size_t{1} << 16, kNone);
  std::vector<uint32_t> chain(n, kNone);
  std::vector<uint32_t> price(n + 1, std::numeric_limits<uint32_t>::max());
  std::vector<Step> step(n + 1, Step{0, 0});
  price[0] = 0;

  // Nearest distance found for each longer length, in order of growing length.
  std::array<uint16_t, kMaxCopyLength + 1> found{};
  std::array<uint16_t, kMaxCopyLength + 1> foundLength{};

  for (size_t i = 0; i < n; ++i) {
    // Literal.
    const uint32_t here = price[i];
    if (here + literalCost[in[i]] < price[i + 1]) {
      price[i + 1] = here + literalCost[in[i]];
      step[i + 1] = {0, 0};
    }
    if (i + 1 >= n) continue;
    const unsigned pair = in[i] | in[i + 1] << 8;
    const bool hasTriple = i + 2 < n;
    const unsigned key = hasTriple ? Hash3(in + i) : 0;
    const size_t limit = n - i < kMaxCopyLength ? n - i : kMaxCopyLength;
    int candidates = 0;
    size_t best = 1;
    auto consider = [&](uint32_t at) {
      const size_t distance = i - at;
      if (best >= 2 && in[at + best] != in[i + best]) return;
      const size_t length = MatchLength(in + at, in + i, limit);
      if (length <= best || (length == 2 && distance > kShortCopyMaxDistance)) return;
      found[candidates] = static_cast<uint16_t>(distance);
      foundLength[candidates] = static_cast<uint16_t>(length);
      ++candidates;
      best = length;
    };
    // The nearest occurrence of the two bytes comes first: no copy of any length can
    // start nearer. Longer copies come from the chain of three-byte hashes.
    const uint32_t nearest = pairHead[pair];
    if (nearest != kNone && i - nearest <= static_cast<size_t>(dictionarySize)) consider(nearest);
    if (hasTriple) {
      int depth = kChainDepth;
      for (uint32_t at = head[key]; at != kNone && depth-- > 0 && best < limit; at = chain[at]) {
        if (i - at > static_cast<size_t>(dictionarySize)) break;
        if (at != nearest) consider(at);
      }
      chain[i] = head[key];
      head[key] = static_cast<uint32_t>(i);
    }
    pairHead[pair] = static_cast<uint32_t>(i);
    if (best >= kTakeLength) {
      const size_t distance = found[candidates - 1];
      const uint32_t cost = here + kLengthCost[best] + distanceCost(best, distance);
      if (cost < price[i + best]) {
        price[i + best] = cost;
        step[i + best] = {static_cast<uint16_t>(best), static_cast<uint16_t>(distance)};
      }
      // The covered positions still join the chains, for the copies after them.
      for (size_t k = i + 1; k < i + best && k + 1 < n; ++k) {
        if (k + 2 < n) {
          const unsigned h = Hash3(in + k);
          chain[k] = head[h];
          head[h] = static_cast<uint32_t>(k);
        }
        pairHead[in[k] | in[k + 1] << 8] = static_cast<uint32_t>(k);
      }
      i += best - 1;
      continue;
    }
    // Every length up to each candidate's, with the nearest distance that reaches it.
    size_t length = 2;
    for (int c = 0; c < candidates; ++c) {
      const size_t distance = found[c];
      for (; length <= foundLength[c]; ++length) {
        if (length == 2 && distance > kShortCopyMaxDistance) continue;
        const uint32_t cost = here + kLengthCost[length] + distanceCost(length, distance);
        if (cost < price[i + length]) {
          price[i + length] = cost;
          step[i + length] = {static_cast<uint16_t>(length), static_cast<uint16_t>(distance)};
        }
      }
    }
  }

  // Walk the cheapest path back from the end, then write it forward.
  std::vector<Step> path;
  for (size_t at = n; at > 0;) {
    const Step s = step[at];
    path.push_back(s);
    at -= s.length ? s.length : 1;
  }
  output.clear();
  output.reserve(n / 2 + 16);
  output.push_back(static_cast<uint8_t>(literalMode));
  output.push_back(static_cast<uint8_t>(dictionaryBits));
  BitWriter bits{output};
  size_t at = 0;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (it->length == 0) {
      const uint8_t b = in[at++];
      if (coded) {
        bits.Put(static_cast<unsigned>(kLiteralCodes[b].bits) << 1, 1 + kLiteralCodes[b].length);
      } else {
        bits.Put(static_cast<unsigned>(b) << 1, 9);
      }
      continue;
    }
    const int length = it->length;
    const int s = LengthSymbol(length);
    bits.Put(1u | static_cast<unsigned>(kLengthCodes[s].bits) << 1, 1 + kLengthCodes[s].length);
    bits.Put(static_cast<unsigned>(length - kLengthBase[s]), kLengthExtraBits[s]);
    const int low = length == 2 ? 2 : dictionaryBits;
    const unsigned d = it->distance - 1u;
    const int ds = static_cast<int>(d >> low);
    bits.Put(kDistanceCodes[ds].bits, kDistanceCodes[ds].length);
    bits.Put(d & ((1u << low) - 1), low);
    at += static_cast<size_t>(length);
  }
  const int endSymbol = LengthSymbol(kEndLength);
  bits.Put(1u | static_cast<unsigned>(kLengthCodes[endSymbol].bits) << 1,
           1 + kLengthCodes[endSymbol].length);
  bits.Put(kEndLength - kLengthBase[endSymbol], kLengthExtraBits[endSymbol]);
  bits.Flush();
  return 1;
}
