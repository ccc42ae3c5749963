#pragma once
// Writes implode streams symbol by symbol, so that a test can say exactly which codes a
// stream holds (any copy, also ones an encoder would never choose).
#include <cstdint>
#include <vector>

#include "vexlotp/implode_codes.h"

class StreamBuilder {
 public:
  StreamBuilder(int literalMode, int dictionaryBits) : mode_(literalMode), dict_(dictionaryBits) {
    bytes_ = {static_cast<uint8_t>(literalMode), static_cast<uint8_t>(dictionaryBits)};
  }
  StreamBuilder& Literal(uint8_t b) {
    Put(0, 1);
    if (mode_ == implode::kLiteralModeCoded)
      Put(implode::kLiteralCodes[b].bits, implode::kLiteralCodes[b].length);
    else
      Put(b, 8);
    return *this;
  }
  StreamBuilder& Literals(const char* text) {
    while (*text) Literal(static_cast<uint8_t>(*text++));
    return *this;
  }
  StreamBuilder& Length(int length) {
    const int s = implode::LengthSymbol(length);
    Put(1, 1);
    Put(implode::kLengthCodes[s].bits, implode::kLengthCodes[s].length);
    Put(static_cast<unsigned>(length - implode::kLengthBase[s]), implode::kLengthExtraBits[s]);
    return *this;
  }
  StreamBuilder& Copy(int length, unsigned distance) {
    Length(length);
    const int low = length == 2 ? 2 : dict_;
    const unsigned d = distance - 1;
    Put(implode::kDistanceCodes[d >> low].bits, implode::kDistanceCodes[d >> low].length);
    Put(d & ((1u << low) - 1), low);
    return *this;
  }
  StreamBuilder& End() { return Length(implode::kEndLength); }
  // The bytes so far, the last one padded with zero bits.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out = bytes_;
    if (count_) out.push_back(static_cast<uint8_t>(buffer_));
    return out;
  }
  // Bits written after the header.
  int BitCount() const { return static_cast<int>(bytes_.size() - 2) * 8 + count_; }

 private:
  void Put(unsigned value, int bits) {
    for (int i = 0; i < bits; ++i) {
      buffer_ |= ((value >> i) & 1u) << count_;
      if (++count_ == 8) {
        bytes_.push_back(static_cast<uint8_t>(buffer_));
        buffer_ = 0;
        count_ = 0;
      }
    }
  }
  int mode_, dict_;
  std::vector<uint8_t> bytes_;
  unsigned buffer_ = 0;
  int count_ = 0;
};
