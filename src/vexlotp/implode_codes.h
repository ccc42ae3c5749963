#pragma once
// The fixed prefix codes of the implode stream format, shared by the decoder and the
// encoder. A stream starts with two bytes: the literal mode (0: literals stored as
// plain bytes, 1: literals coded) and the dictionary bits (4, 5 or 6 for 1, 2 or 4 KiB).
// Then come symbols, each led by one bit: 0 for a literal, 1 for a copy (length code,
// its extra bits, distance code, the distance's low bits). The length 519 ends the
// stream. Bits are taken from each byte starting with the lowest.
#include <array>
#include <cstddef>
#include <cstdint>

namespace implode {

constexpr int kLiteralModePlain = 0;
constexpr int kLiteralModeCoded = 1;
constexpr int kMinDictionaryBits = 4;
constexpr int kMaxDictionaryBits = 6;

constexpr int kMinCopyLength = 2;
constexpr int kMaxCopyLength = 518;
constexpr int kEndLength = 519;
// A copy of two bytes reaches back at most 256 bytes (two low distance bits).
constexpr int kShortCopyMaxDistance = 256;

constexpr int kLiteralCount = 256;
constexpr int kLengthCount = 16;
constexpr int kDistanceCount = 64;
constexpr int kLiteralMaxBits = 13;
constexpr int kLengthMaxBits = 7;
constexpr int kDistanceMaxBits = 8;

constexpr std::array<uint16_t, kLengthCount> kLengthBase = {
    3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<uint8_t, kLengthCount> kLengthExtraBits = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Code lengths in runs: each byte is (run length - 1) << 4 | code length, symbols in order.
constexpr uint8_t kLiteralRuns[] = {
    11,  124, 8,   7,   28,  7,   188, 13,  76,  4,   10,  8,   12,  10,  12,  10,  8,
    23,  8,   9,   7,   6,   7,   8,   7,   6,   55,  8,   23,  24,  12,  11,  7,   9,
    11,  12,  6,   7,   22,  5,   7,   24,  6,   11,  9,   6,   7,   22,  7,   11,  38,
    7,   9,   8,   25,  11,  8,   11,  9,   12,  8,   12,  5,   38,  5,   38,  5,   11,
    7,   5,   6,   21,  6,   10,  53,  8,   7,   24,  10,  27,  44,  253, 253, 253, 252,
    252, 252, 13,  12,  45,  12,  45,  12,  61,  12,  45,  44,  173};
constexpr uint8_t kLengthRuns[] = {2, 35, 36, 53, 38, 23};
constexpr uint8_t kDistanceRuns[] = {2, 20, 53, 230, 247, 151, 248};

// One symbol's code as it appears in the stream: its first bit in bit 0.
struct StreamCode {
  uint16_t bits = 0;
  uint8_t length = 0;
};

// Canonical codes in order of length, then symbol, written with every bit inverted and
// the code's first bit sent first.
template <size_t Count, size_t RunCount>
constexpr std::array<StreamCode, Count> BuildCodes(const uint8_t (&runs)[RunCount]) {
  std::array<StreamCode, Count> codes{};
  size_t symbol = 0;
  for (uint8_t run : runs)
    for (int k = 0; k <= run >> 4 && symbol < Count; ++k) codes[symbol++].length = run & 15;
  int maxBits = 0;
  for (const StreamCode& c : codes) maxBits = c.length > maxBits ? c.length : maxBits;
  unsigned next = 0;
  for (int bits = 1; bits <= maxBits; ++bits) {
    for (StreamCode& c : codes) {
      if (c.length != bits) continue;
      const unsigned inverted = ~next & ((1u << bits) - 1);
      unsigned reversed = 0;
      for (int b = 0; b < bits; ++b) reversed |= ((inverted >> b) & 1u) << (bits - 1 - b);
      c.bits = static_cast<uint16_t>(reversed);
      ++next;
    }
    next <<= 1;
  }
  return codes;
}

constexpr auto kLiteralCodes = BuildCodes<kLiteralCount>(kLiteralRuns);
constexpr auto kLengthCodes = BuildCodes<kLengthCount>(kLengthRuns);
constexpr auto kDistanceCodes = BuildCodes<kDistanceCount>(kDistanceRuns);

// The length symbol of a copy length (2-519).
constexpr int LengthSymbol(int length) {
  int symbol = kLengthCount - 1;
  while (symbol > 0 && kLengthBase[symbol] > length) --symbol;
  // Lengths 2 and 3 sit in the table out of order (symbol 1 is length 2).
  if (length == 2) return 1;
  if (length == 3) return 0;
  return symbol;
}

}  // namespace implode
