// The decoder on hand-made streams: every length and distance code class, both literal
// modes, each dictionary size, the end code and the ways a stream can end or go wrong.
#include "vexlotp/explode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stream_builder.h"

namespace {

using implode::kLiteralModeCoded;
using implode::kLiteralModePlain;

// A stream and the bytes it must expand to, written side by side.
struct Program {
  StreamBuilder stream;
  std::vector<uint8_t> expected;

  Program(int mode, int dict) : stream(mode, dict) {}
  Program& Text(const char* text) {
    stream.Literals(text);
    for (const char* p = text; *p; ++p) expected.push_back(static_cast<uint8_t>(*p));
    return *this;
  }
  Program& Byte(uint8_t b) {
    stream.Literal(b);
    expected.push_back(b);
    return *this;
  }
  Program& Copy(int length, unsigned distance) {
    stream.Copy(length, distance);
    for (int k = 0; k < length; ++k) expected.push_back(expected[expected.size() - distance]);
    return *this;
  }
};

// Decodes into a buffer of exactly the expected size with guard bytes behind it.
ExplodeResult Decode(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out, size_t size) {
  out.assign(size + 16, 0xA5);
  ExplodeResult result;
  Explode(stream, std::span<uint8_t>(out.data(), size), result);
  for (size_t k = size; k < out.size(); ++k) EXPECT_EQ(out[k], 0xA5) << "written past the end";
  out.resize(result.written);
  return result;
}

// The example stream of the format's description: "AIAIAIAIAIAIA".
TEST(Explode, PublishedExample) {
  const std::vector<uint8_t> stream = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
  std::vector<uint8_t> out;
  const ExplodeResult r = Decode(stream, out, 13);
  EXPECT_EQ(r.status, EXPLODE_END_CODE);
  EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");
  EXPECT_EQ(r.consumed, stream.size());
}

// Every length symbol at the bottom and the top of its class, in each dictionary size
// and literal mode; 518 is the longest copy.
TEST(Explode, EveryLengthClass) {
  const int lengths[] = {2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  15,  16,
                         23, 24, 39, 40, 71, 72, 135, 136, 263, 264, 517, 518};
  for (int mode : {kLiteralModePlain, kLiteralModeCoded})
    for (int dict = 4; dict <= 6; ++dict)
      for (int length : lengths) {
        Program p(mode, dict);
        p.Text("ab").Copy(length, 2).Text("z").Copy(length, 1);
        p.stream.End();
        std::vector<uint8_t> out;
        const ExplodeResult r = Decode(p.stream.Bytes(), out, p.expected.size());
        EXPECT_EQ(r.status, EXPLODE_END_CODE) << length;
        EXPECT_EQ(out, p.expected) << "mode " << mode << " dict " << dict << " length " << length;
      }
}

// Every distance symbol at both ends of its range: copies of 2 bytes take two low bits
// (up to 256 back), longer copies as many as the dictionary has (up to its size).
TEST(Explode, EveryDistanceClass) {
  for (int dict = 4; dict <= 6; ++dict) {
    Program p(kLiteralModePlain, dict);
    for (int k = 0; k < 4096; ++k) p.Byte(static_cast<uint8_t>(k * 7 + k / 251));
    for (unsigned symbol = 0; symbol < 64; ++symbol) {
      p.Copy(2, symbol * 4 + 1).Copy(2, symbol * 4 + 4);
      const unsigned step = 1u << dict;
      p.Copy(3, symbol * step + 1).Copy(5, symbol * step + step);
    }
    p.stream.End();
    std::vector<uint8_t> out;
    const ExplodeResult r = Decode(p.stream.Bytes(), out, p.expected.size());
    EXPECT_EQ(r.status, EXPLODE_END_CODE);
    EXPECT_EQ(out, p.expected) << "dict " << dict;
  }
}

// Coded literals: every byte value has its own code.
TEST(Explode, EveryCodedLiteral) {
  Program p(kLiteralModeCoded, 6);
  for (int b = 0; b < 256; ++b) p.Byte(static_cast<uint8_t>(b));
  for (int b = 255; b >= 0; --b) p.Byte(static_cast<uint8_t>(b));
  p.stream.End();
  std::vector<uint8_t> out;
  EXPECT_EQ(Decode(p.stream.Bytes(), out, p.expected.size()).status, EXPLODE_END_CODE);
  EXPECT_EQ(out, p.expected);
}

// Copies that overlap what they write repeat a pattern of the distance's length.
TEST(Explode, OverlappingCopiesRepeatPatterns) {
  for (unsigned distance = 1; distance <= 12; ++distance) {
    Program p(kLiteralModePlain, 6);
    for (unsigned k = 0; k < distance; ++k) p.Byte(static_cast<uint8_t>('a' + k));
    p.Copy(518, distance).Copy(37, distance);
    p.stream.End();
    std::vector<uint8_t> out;
    Decode(p.stream.Bytes(), out, p.expected.size());
    EXPECT_EQ(out, p.expected) << distance;
  }
}

TEST(Explode, EndCodeStopsBeforeTrailingBytes) {
  StreamBuilder s(kLiteralModePlain, 6);
  s.Literals("xy").End();
  std::vector<uint8_t> stream = s.Bytes();
  const size_t length = stream.size();
  stream.insert(stream.end(), {0xFF, 0xFF, 0xFF});
  std::vector<uint8_t> out;
  const ExplodeResult r = Decode(stream, out, 10);
  EXPECT_EQ(r.status, EXPLODE_END_CODE);
  EXPECT_EQ(std::string(out.begin(), out.end()), "xy");
  EXPECT_EQ(r.consumed, length);
}

// How a stream without its end code finishes: at a symbol's end (only padding left),
// or inside a symbol. Both keep what was decoded.
TEST(Explode, StreamsWithoutEndCode) {
  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    ExplodeStatus status;
    std::string output;
  };
  StreamBuilder whole(kLiteralModePlain, 5);
  whole.Literals("abc").Copy(6, 3);
  StreamBuilder coded(kLiteralModeCoded, 4);
  coded.Literals("hello, world");
  StreamBuilder longCopy(kLiteralModePlain, 6);
  longCopy.Literals("abc").Copy(300, 3);
  std::vector<uint8_t> cutCopy = longCopy.Bytes();
  cutCopy.pop_back();  // the copy loses its distance
  StreamBuilder longer(kLiteralModePlain, 6);
  longer.Literals("abcdefghi");
  std::vector<uint8_t> cutLiteral = longer.Bytes();
  cutLiteral.pop_back();
  const Case cases[] = {
      {"header only", {0, 6}, EXPLODE_INPUT_END, ""},
      {"copy then padding", whole.Bytes(), EXPLODE_INPUT_END, "abcabcabc"},
      {"coded literals then padding", coded.Bytes(), EXPLODE_INPUT_END, "hello, world"},
      {"cut inside a copy", cutCopy, EXPLODE_TRUNCATED, "abc"},
      {"cut inside a literal", cutLiteral, EXPLODE_TRUNCATED, "abcdefgh"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    const ExplodeResult r = Decode(c.stream, out, 64);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.output) << c.name;
    std::vector<uint8_t> buffer(64, 0);
    ExplodeResult again;
    EXPECT_EQ(Explode(c.stream, buffer, again), 1) << c.name;
  }
}

TEST(Explode, Failures) {
  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    size_t size;
    ExplodeStatus status;
    size_t written;
  };
  StreamBuilder reachBack(kLiteralModePlain, 6);
  reachBack.Literals("abc").Copy(3, 4);
  StreamBuilder reachFirst(kLiteralModePlain, 6);
  reachFirst.Literals("abc").Copy(3, 3).End();
  StreamBuilder emptyReach(kLiteralModeCoded, 4);
  emptyReach.Copy(2, 1);
  StreamBuilder grow(kLiteralModePlain, 6);
  grow.Literals("abcd").Copy(518, 4).End();
  const Case cases[] = {
      {"empty input", {}, 16, EXPLODE_BAD_HEADER, 0},
      {"one byte", {0}, 16, EXPLODE_BAD_HEADER, 0},
      {"literal mode 2", {2, 6, 0}, 16, EXPLODE_BAD_HEADER, 0},
      {"dictionary bits 3", {0, 3, 0}, 16, EXPLODE_BAD_HEADER, 0},
      {"dictionary bits 7", {1, 7, 0}, 16, EXPLODE_BAD_HEADER, 0},
      {"copy from before the start", reachBack.Bytes(), 16, EXPLODE_BAD_DISTANCE, 3},
      {"copy from the first byte", reachFirst.Bytes(), 16, EXPLODE_END_CODE, 6},
      {"copy with no output yet", emptyReach.Bytes(), 16, EXPLODE_BAD_DISTANCE, 0},
      {"copy longer than the room", grow.Bytes(), 521, EXPLODE_OVERFLOW, 4},
      {"copy filling the room", grow.Bytes(), 522, EXPLODE_END_CODE, 522},
      {"literal beyond the room", reachFirst.Bytes(), 2, EXPLODE_OVERFLOW, 2},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    const ExplodeResult r = Decode(c.stream, out, c.size);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.written, c.written) << c.name;
  }
}

// Nothing past the last byte decoded is touched, whatever the copy's distance and length.
TEST(Explode, NothingWrittenPastTheLastByte) {
  for (unsigned distance : {1u, 3u, 8u, 9u, 20u})
    for (int length : {3, 9, 13, 20}) {
      Program p(kLiteralModePlain, 6);
      for (unsigned k = 0; k < 20; ++k) p.Byte(static_cast<uint8_t>(k + 1));
      p.Copy(length, distance);
      p.stream.End();
      std::vector<uint8_t> out(200, 0);
      ExplodeResult r;
      ASSERT_EQ(Explode(p.stream.Bytes(), out, r), 1);
      ASSERT_EQ(r.written, p.expected.size());
      EXPECT_TRUE(std::equal(p.expected.begin(), p.expected.end(), out.begin()));
      for (size_t k = r.written; k < out.size(); ++k)
        ASSERT_EQ(out[k], 0) << "distance " << distance << " length " << length << " at " << k;
    }
}

TEST(Explode, ZeroFilledLeavesTheRestZero) {
  StreamBuilder s(kLiteralModePlain, 6);
  s.Literals("abc").Copy(4, 1).End();
  std::vector<uint8_t> out(32, 0xEE);
  ASSERT_EQ(ExplodeZeroFilled(s.Bytes(), out), 1);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 7), "abccccc");
  for (size_t k = 7; k < out.size(); ++k) EXPECT_EQ(out[k], 0) << k;
  EXPECT_EQ(ExplodeZeroFilled(std::vector<uint8_t>{9, 9}, out), 0);
}

}  // namespace
