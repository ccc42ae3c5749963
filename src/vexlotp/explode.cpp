// Table-driven explode: each prefix code is resolved by one look-up in a table indexed
// by the next bits of the stream, and the input is taken eight bytes at a time into a
// 64-bit bit buffer.
#include "vexlotp/explode.h"

#include <array>
#include <bit>
#include <cstring>

#include "vexlotp/implode_codes.h"

namespace {

using namespace implode;

// A decode table entry: the symbol and the number of bits its code takes.
struct TableEntry {
  uint16_t symbol;
  uint8_t bits;
};

template <size_t TableBits, size_t Count>
constexpr std::array<TableEntry, (1u << TableBits)> BuildTable(
    const std::array<StreamCode, Count>& codes) {
  std::array<TableEntry, (1u << TableBits)> table{};
  for (size_t s = 0; s < Count; ++s)
    for (unsigned fill = codes[s].bits; fill < (1u << TableBits); fill += 1u << codes[s].length)
      table[fill] = {static_cast<uint16_t>(s), codes[s].length};
  return table;
}

constexpr auto kLiteralTable = BuildTable<kLiteralMaxBits>(kLiteralCodes);
constexpr auto kDistanceTable = BuildTable<kDistanceMaxBits>(kDistanceCodes);

// The length table gives the copy length's base and both bit counts at once.
struct LengthEntry {
  uint16_t base;
  uint8_t codeBits;
  uint8_t extraBits;
};

constexpr std::array<LengthEntry, (1u << kLengthMaxBits)> BuildLengthTable() {
  std::array<LengthEntry, (1u << kLengthMaxBits)> table{};
  const auto symbols = BuildTable<kLengthMaxBits>(kLengthCodes);
  for (size_t i = 0; i < table.size(); ++i) {
    const TableEntry e = symbols[i];
    table[i] = {kLengthBase[e.symbol], e.bits, kLengthExtraBits[e.symbol]};
  }
  return table;
}

constexpr auto kLengthTable = BuildLengthTable();

// The bits of the input, lowest first. count may go below zero: reading past the end of
// the input yields zero bits, and a negative count tells that it happened.
struct BitReader {
  const uint8_t* in;
  size_t size;
  size_t next = 0;  // first byte not yet in the buffer
  uint64_t buffer = 0;
  int count = 0;

  // Tops the buffer up to at least 56 bits while input remains.
  void Refill() {
    if (next + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, in + next, 8);
      if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
      buffer |= word << count;
      next += static_cast<size_t>((63 - count) >> 3);
      count |= 56;
      return;
    }
    while (count <= 56 && next < size) {
      buffer |= static_cast<uint64_t>(in[next++]) << count;
      count += 8;
    }
  }
  unsigned Peek(int bits) const { return static_cast<unsigned>(buffer) & ((1u << bits) - 1); }
  void Drop(int bits) {
    buffer >>= bits;
    count -= bits;
  }
  unsigned Take(int bits) {
    const unsigned v = Peek(bits);
    Drop(bits);
    return v;
  }
};

// Copies a back reference; the caller has checked that it lies inside the output.
inline void CopyBack(uint8_t* out, size_t at, size_t distance, size_t length) {
  uint8_t* to = out + at;
  const uint8_t* from = to - distance;
  if (distance >= 8) {
    // Whole words: each one reads bytes already written, so overlap is harmless. The
    // tail goes byte by byte, so nothing past the copy's end is touched.
    size_t k = 0;
    for (; k + 8 <= length; k += 8) std::memcpy(to + k, from + k, 8);
    for (; k < length; ++k) to[k] = from[k];
    return;
  }
  if (distance == 1) {
    std::memset(to, *from, length);
    return;
  }
  for (size_t k = 0; k < length; ++k) to[k] = from[k];
}

// The symbol loop, made once for each literal mode.
template <bool CodedLiterals>
ExplodeStatus DecodeSymbols(BitReader& bits, int dictionaryBits, uint8_t* out, size_t capacity, size_t& at) {
  for (;;) {
    // The longest symbol takes 30 bits; a refill gives 56 while the input lasts.
    if (bits.count < 32) {
      bits.Refill();
      if (bits.count <= 0) return EXPLODE_INPUT_END;
    }
    const int before = bits.count;
    if (bits.buffer & 1) {
      const LengthEntry len = kLengthTable[(bits.buffer >> 1) & ((1u << kLengthMaxBits) - 1)];
      bits.Drop(1 + len.codeBits);
      const size_t length = len.base + bits.Take(len.extraBits);
      if (length == kEndLength && bits.count >= 0) return EXPLODE_END_CODE;
      const TableEntry d = kDistanceTable[bits.Peek(kDistanceMaxBits)];
      bits.Drop(d.bits);
      const int lowBits = length == 2 ? 2 : dictionaryBits;
      const size_t distance = (static_cast<size_t>(d.symbol) << lowBits) + bits.Take(lowBits) + 1;
      if (bits.count < 0) return before > 7 ? EXPLODE_TRUNCATED : EXPLODE_INPUT_END;
      if (distance > at) return EXPLODE_BAD_DISTANCE;
      if (length > capacity - at) return EXPLODE_OVERFLOW;
      CopyBack(out, at, distance, length);
      at += length;
    } else {
      unsigned literal;
      if constexpr (CodedLiterals) {
        const TableEntry e = kLiteralTable[(bits.buffer >> 1) & ((1u << kLiteralMaxBits) - 1)];
        bits.Drop(1 + e.bits);
        literal = e.symbol;
      } else {
        literal = static_cast<unsigned>(bits.buffer >> 1) & 0xFF;
        bits.Drop(9);
      }
      if (bits.count < 0) return before > 7 ? EXPLODE_TRUNCATED : EXPLODE_INPUT_END;
      if (at == capacity) return EXPLODE_OVERFLOW;
      out[at++] = static_cast<uint8_t>(literal);
    }
  }
}

}  // namespace

int Explode(std::span<const uint8_t> input, std::span<uint8_t> output, ExplodeResult& result) {
  result = {};
  if (input.size() < 2 || input[0] > kLiteralModeCoded || input[1] < kMinDictionaryBits ||
      input[1] > kMaxDictionaryBits) {
    result.status = EXPLODE_BAD_HEADER;
    result.consumed = input.size() < 2 ? input.size() : 2;
    return 0;
  }
  BitReader bits{input.data() + 2, input.size() - 2};
  size_t at = 0;
  const ExplodeStatus status =
      input[0] == kLiteralModeCoded
          ? DecodeSymbols<true>(bits, input[1], output.data(), output.size(), at)
          : DecodeSymbols<false>(bits, input[1], output.data(), output.size(), at);
  result.status = status;
  result.written = at;
  // Whole bytes taken: the buffered bits not used are given back.
  const int unused = bits.count > 0 ? bits.count / 8 : 0;
  result.consumed = 2 + bits.next - static_cast<size_t>(unused);
  return status > 0 ? 1 : 0;
}

int ExplodeZeroFilled(std::span<const uint8_t> input, std::span<uint8_t> output) {
  std::memset(output.data(), 0, output.size());
  ExplodeResult result;
  return Explode(input, output, result);
}
