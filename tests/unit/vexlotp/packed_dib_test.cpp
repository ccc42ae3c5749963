// Packed-DIB records of kinds 0-2: expansion, the widening of kind 2's gray pixels, and
// every size in a record checked before it is trusted.
#include "vexlotp/packed_dib.h"

#include <gtest/gtest.h>

#include <vector>

#include "dib_samples.h"
#include "vexlotp/dib_layout.h"

namespace {

// The same block is wrapped as either kind and must come out byte for byte equal. The pixel offset
// is the 40-byte header plus 16 palette entries of 4 bytes.
TEST(PackedDib, PlainKindsExpandAsStored) {
  const std::vector<uint8_t> packed = dibs::Packed(215, 182, 4);
  for (int16_t kind : {0, 1}) {
    const std::vector<uint8_t> record = dibs::Record(kind, packed, static_cast<uint32_t>(packed.size()));
    PackedDib dib;
    ASSERT_EQ(ReadPackedDibBytes(record, dib), 1) << kind;
    EXPECT_EQ(dib.data, packed);
    EXPECT_EQ(dib.bitsOffset, 40u + 64u);
    EXPECT_EQ(dib.width, 215);
    EXPECT_EQ(dib.height, 182);
    EXPECT_EQ(dib.bitCount, 4);
  }
}

// The placeholder pictures' expanded sizes follow from their dimensions.
TEST(PackedDib, ExpandedSizesOfFourBitPictures) {
  struct Case {
    int32_t width, height;
    size_t expanded;
  };
  // Rows are padded to 4 bytes. For 215 pixels of 4 bits, (860 + 31) / 32 = 27 words make 108
  // bytes a row; 182 rows give 19656, and the 104 bytes of header and palette bring it to 19760.
  for (const Case& c : {Case{215, 182, 19760}, Case{214, 268, 29048}, Case{268, 334, 45528}}) {
    EXPECT_EQ(dibs::Packed(c.width, c.height, 4).size(), c.expanded) << c.width;
  }
}

TEST(PackedDib, GrayPixelsWidenToFourPaletteIndexes) {
  // Widening works in place: the first four bytes hold the 2-bit pixels and the last four are only
  // room to grow. Each pair maps 0, 1, 2, 3 to 0, 7, 8, 15, and the low half of a byte goes to the
  // first output byte. 0xE4 has the low pairs 01 00, giving 0x70, and the high pairs 11 10, giving
  // 0xF8.
  std::vector<uint8_t> pixels = {0xE4, 0x00, 0xFF, 0x1B, 0, 0, 0, 0};
  WidenGrayPixels(pixels);
  const std::vector<uint8_t> expected = {0x70, 0xF8, 0x00, 0x00, 0xFF, 0xFF, 0x8F, 0x07};
  EXPECT_EQ(pixels, expected);
}

// A kind 2 record stores half the pixel bytes; its X is that of the same bitmap as
// kind 1, and the widened pixels are the palette indexes 0, 7, 8, 15.
TEST(PackedDib, GrayRecordExpandsToTheSizeOfAPlainOne) {
  const std::vector<uint8_t> full = dibs::Packed(214, 268, 4);
  const size_t bits = 40 + 64, pixels = full.size() - bits;
  // Header and palette are kept whole and only the pixel part is halved, while X stays the full
  // size. The two byte values alternate in a pattern of three, so a byte widened into the wrong
  // place shows up.
  std::vector<uint8_t> half(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(bits));
  for (size_t k = 0; k < pixels / 2; ++k) half.push_back(k % 3 ? 0xE4 : 0x1B);
  const std::vector<uint8_t> record = dibs::Record(2, half, static_cast<uint32_t>(full.size()));
  PackedDib dib;
  ASSERT_EQ(ReadPackedDibBytes(record, dib), 1);
  ASSERT_EQ(dib.data.size(), full.size());
  for (size_t k = 0; k < pixels / 2; ++k) {
    const bool e4 = k % 3 != 0;
    EXPECT_EQ(dib.data[bits + 2 * k], e4 ? 0x70 : 0x8F) << k;
    EXPECT_EQ(dib.data[bits + 2 * k + 1], e4 ? 0xF8 : 0x07) << k;
  }
}

TEST(PackedDib, RecordsThatAreRefused) {
  const std::vector<uint8_t> packed = dibs::Packed(16, 8, 4);
  const uint32_t x = static_cast<uint32_t>(packed.size());
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
  };
  // This one is not among the refused cases. N, at offset 2, counts the bytes after the 10-byte
  // head, so it is rewritten to match the shortened stream; otherwise the record would fail for
  // its length instead of reaching the decoder.
  std::vector<uint8_t> cutStream = dibs::Record(1, packed, x);
  cutStream.pop_back();
  WriteLe32(cutStream.data() + 2, static_cast<uint32_t>(cutStream.size() - 10));
  std::vector<uint8_t> longN = dibs::Record(1, packed, x);
  WriteLe32(longN.data() + 2, 0xFFFFFFF0u);
  // Each block below changes one field of a valid bitmap header, so a refusal can be traced to
  // that field: width at 4, height at 8, planes at 12, bits a pixel at 14, colours used at 32,
  // header size at 0.
  std::vector<uint8_t> wideHeader = packed;
  WriteLe32(wideHeader.data() + 4, 100000);
  std::vector<uint8_t> tallHeader = packed;
  WriteLe32(tallHeader.data() + 8, 0x80000000u);
  std::vector<uint8_t> oddBits = packed;
  WriteLe16(oddBits.data() + 14, 3);
  std::vector<uint8_t> manyColors = packed;
  WriteLe32(manyColors.data() + 32, 1000);
  std::vector<uint8_t> planes = packed;
  WriteLe16(planes.data() + 12, 2);
  std::vector<uint8_t> bigHeader = packed;
  WriteLe32(bigHeader.data(), 0x7FFFFFFF);
  std::vector<uint8_t> eightBit = dibs::Packed(16, 8, 8, 0, 256);
  // A valid block here is 104 + 8 rows of 8 bytes, so x is 168. Taking 8 bytes off both block and
  // X keeps the two in agreement, and only the height in the header then asks for a row that is
  // missing.
  const Case cases[] = {
      {"kind 3", dibs::Record(3, packed, x)},
      {"kind -1", dibs::Record(-1, packed, x)},
      {"head cut short", {1, 0, 5, 0}},
      {"N beyond the record", longN},
      {"X of 4 GiB", dibs::Record(1, packed, 0xFFFFFFFFu)},
      {"X smaller than a header", dibs::Record(1, packed, 39)},
      {"stream expands beyond X", dibs::Record(1, packed, x - 1)},
      {"pixels do not fit X", dibs::Record(1, std::vector<uint8_t>(packed.begin(), packed.end() - 8), x - 8)},
      {"width out of bounds", dibs::Record(1, wideHeader, x)},
      {"height out of bounds", dibs::Record(1, tallHeader, x)},
      {"3 bits a pixel", dibs::Record(1, oddBits, x)},
      {"1000 colours", dibs::Record(1, manyColors, x)},
      {"two planes", dibs::Record(1, planes, x)},
      {"header size beyond X", dibs::Record(1, bigHeader, x)},
      {"kind 2 of an 8-bit bitmap", dibs::Record(2, eightBit, static_cast<uint32_t>(eightBit.size()))},
  };
  for (const Case& c : cases) {
    PackedDib dib;
    EXPECT_EQ(ReadPackedDibBytes(c.record, dib), 0) << c.name;
  }
  // A stream cut inside its last symbol keeps what it decoded; the rest is zero.
  PackedDib dib;
  ASSERT_EQ(ReadPackedDibBytes(cutStream, dib), 1);
  EXPECT_EQ(dib.data.size(), packed.size());
}

// A stream that ends short of X leaves the rest of the block zero.
TEST(PackedDib, ShortStreamLeavesTheRestZero) {
  const std::vector<uint8_t> packed = dibs::Packed(16, 8, 4);
  // 120 bytes are the header, the palette and the first two rows of 8 bytes. The other six rows,
  // 48 bytes, must be zero.
  std::vector<uint8_t> head(packed.begin(), packed.begin() + 120);
  PackedDib dib;
  ASSERT_EQ(ReadPackedDibBytes(dibs::Record(1, head, static_cast<uint32_t>(packed.size())), dib), 1);
  for (size_t k = 120; k < dib.data.size(); ++k) ASSERT_EQ(dib.data[k], 0) << k;
}

// Two records back to back in a file are read one after the other.
TEST(PackedDib, RecordsFromAFile) {
  // The records differ in kind, size and bit depth, so data or an offset carried over from the
  // first would show in the second.
  const std::vector<uint8_t> a = dibs::Packed(20, 10, 4), b = dibs::Packed(9, 31, 8, 0, 256);
  std::vector<uint8_t> file = dibs::Record(1, a, static_cast<uint32_t>(a.size()));
  const std::vector<uint8_t> second = dibs::Record(0, b, static_cast<uint32_t>(b.size()));
  file.insert(file.end(), second.begin(), second.end());
  MemoryBytes memory{file};
  ByteSource source = MemorySource(memory);
  PackedDib first, next;
  // There is no seek between the reads: the first has to leave the source exactly at the start of
  // the second record.
  ASSERT_EQ(ReadPackedDibRecord(source, first), 1);
  ASSERT_EQ(ReadPackedDibRecord(source, next), 1);
  EXPECT_EQ(first.data, a);
  EXPECT_EQ(next.data, b);
  EXPECT_EQ(next.bitsOffset, 40u + 1024u);
  // Three bytes off the end touch only the second record, so the first must still read and just
  // the second fail.
  file.resize(file.size() - 3);
  MemoryBytes cut{file};
  ByteSource cutSource = MemorySource(cut);
  ASSERT_EQ(ReadPackedDibRecord(cutSource, first), 1);
  EXPECT_EQ(ReadPackedDibRecord(cutSource, next), 0);
}

}  // namespace
