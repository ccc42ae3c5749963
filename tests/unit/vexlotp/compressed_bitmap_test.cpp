// Compressed bitmap records of both forms: their rows expanded, the file left after each
// record, and hostile sizes refused before they are used.
#include "vexlotp/compressed_bitmap.h"

#include <gtest/gtest.h>

#include <vector>

#include "vexlotp/implode.h"
#include "vexlotp/little_endian.h"

namespace {

// Builds compressed bitmap records byte by byte, reads them with ReadCompressedBitmapRecord and
// checks the rows, the header data and the position afterwards. Rows makes pixel bytes, Stream
// compresses them, and DeviceRecord or IndependentRecord puts a header in front, so a test can
// make the header disagree with the stream. The reader must return 1 for a good record and 0 for
// one it refuses.
std::vector<uint8_t> Rows(size_t size) {
  std::vector<uint8_t> rows(size);
  // Every seventh byte holds the low byte of its position, so shifted rows do not compare equal;
  // the constant between them compresses well.
  for (size_t k = 0; k < size; ++k) rows[k] = static_cast<uint8_t>(k % 7 == 0 ? k : 0x33);
  return rows;
}

std::vector<uint8_t> Stream(const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> stream;
  Implode(rows, 0, 4096, stream);
  return stream;
}

// Kind 0: N, kind, the 14-byte BITMAP header, the stream.
std::vector<uint8_t> DeviceRecord(int16_t width, int16_t height, int16_t widthBytes, uint8_t planes,
                                  uint8_t bits, const std::vector<uint8_t>& stream) {
  // 18 is N and kind at 2 bytes each plus the 14-byte header. Kind, the type word at 4 and the
  // last four header bytes stay zero.
  std::vector<uint8_t> r(18, 0);
  // N has 16 bits here, so the stream must stay below 65536 bytes or the cast cuts its size.
  WriteLe16(&r[0], static_cast<uint16_t>(stream.size()));
  WriteLe16(&r[6], static_cast<uint16_t>(width));
  WriteLe16(&r[8], static_cast<uint16_t>(height));
  WriteLe16(&r[10], static_cast<uint16_t>(widthBytes));
  r[12] = planes;
  r[13] = bits;
  r.insert(r.end(), stream.begin(), stream.end());
  return r;
}

// Other kinds: N, kind, the 40-byte header, K colours, the stream.
std::vector<uint8_t> IndependentRecord(uint16_t kind, int32_t width, int32_t height, uint16_t bits,
                                       uint32_t colorsUsed, size_t colors, const std::vector<uint8_t>& stream) {
  // colors sets how many entries are really stored and colorsUsed what the header claims, so the
  // two can be set apart.
  std::vector<uint8_t> r(44 + 4 * colors, 0);
  WriteLe16(&r[0], static_cast<uint16_t>(stream.size()));
  WriteLe16(&r[2], kind);
  WriteLe32(&r[4], 40);
  WriteLe32(&r[8], static_cast<uint32_t>(width));
  WriteLe32(&r[12], static_cast<uint32_t>(height));
  WriteLe16(&r[16], 1);
  WriteLe16(&r[18], bits);
  WriteLe32(&r[36], colorsUsed);
  // The first byte of each entry is its own number, which lets a test see that the table was
  // copied from the right place.
  for (size_t k = 0; k < colors; ++k) r[44 + 4 * k] = static_cast<uint8_t>(k);
  r.insert(r.end(), stream.begin(), stream.end());
  return r;
}

TEST(CompressedBitmap, BothFormsBackToBack) {
  // The first bitmap has 2 planes of 20 rows of 6 bytes: 40 one-bit pixels need 5, rounded up to
  // an even count. The second has rows of 23 * 4 = 92 bits, padded to 12 bytes.
  const std::vector<uint8_t> ddbRows = Rows(2 * 20 * 6), dibRows = Rows(12 * 30);
  std::vector<uint8_t> file = DeviceRecord(40, 20, 6, 2, 1, Stream(ddbRows));
  const size_t firstEnd = file.size();
  const std::vector<uint8_t> second = IndependentRecord(1, 23, 30, 4, 0, 16, Stream(dibRows));
  file.insert(file.end(), second.begin(), second.end());
  MemoryBytes memory{file};
  ByteSource source = MemorySource(memory);
  CompressedBitmap a, b;
  ASSERT_EQ(ReadCompressedBitmapRecord(source, a), 1);
  // The reader must stop exactly at the end of the first record, since the second read starts from
  // this position.
  EXPECT_EQ(memory.position, static_cast<int64_t>(firstEnd));
  EXPECT_TRUE(a.deviceDependent);
  EXPECT_EQ(a.width, 40);
  EXPECT_EQ(a.height, 20);
  EXPECT_EQ(a.planes, 2);
  EXPECT_EQ(a.bits, ddbRows);
  ASSERT_EQ(ReadCompressedBitmapRecord(source, b), 1);
  EXPECT_EQ(memory.position, static_cast<int64_t>(file.size()));
  EXPECT_FALSE(b.deviceDependent);
  ASSERT_EQ(b.info.size(), 40u + 64u);
  // Entry 5 of the colour table starts at 40 + 4 * 5 = 60 and must still hold its number.
  EXPECT_EQ(b.info[40 + 4 * 5], 5);
  EXPECT_EQ(b.bits, dibRows);
}

// K from biClrUsed, or from the bit count; 24-bit bitmaps have none.
TEST(CompressedBitmap, ColourTableSizes) {
  struct Case {
    uint16_t bits;
    uint32_t colorsUsed;
    size_t colors;
    size_t stride;
  };
  // A colorsUsed of 0 means 2^bits entries up to 8 bits. Strides are for 12 pixels rounded up to 4
  // bytes: 4 bits give 48 bits, so 8 bytes; 24 bits give 36 bytes.
  for (const Case& c : {Case{1, 0, 2, 4}, Case{4, 0, 16, 8}, Case{4, 5, 5, 8}, Case{8, 0, 256, 12}, Case{8, 20, 20, 12},
                        Case{24, 0, 0, 36}, Case{24, 3, 3, 36}}) {
    const std::vector<uint8_t> rows = Rows(c.stride * 4);
    // Kind 7 shows that a kind other than 0 or 1 is also read with the 40-byte header.
    const std::vector<uint8_t> file = IndependentRecord(7, 12, 4, c.bits, c.colorsUsed, c.colors, Stream(rows));
    MemoryBytes memory{file};
    ByteSource source = MemorySource(memory);
    CompressedBitmap b;
    ASSERT_EQ(ReadCompressedBitmapRecord(source, b), 1) << c.bits << " " << c.colorsUsed;
    EXPECT_EQ(b.info.size(), 40 + 4 * c.colors);
    EXPECT_EQ(b.bits, rows);
  }
}

TEST(CompressedBitmap, RecordsThatAreRefused) {
  const std::vector<uint8_t> rows = Rows(12 * 30);
  const std::vector<uint8_t> stream = Stream(rows);
  std::vector<uint8_t> longN = IndependentRecord(1, 23, 30, 4, 0, 16, stream);
  // N now promises 65535 bytes, far more than follow.
  WriteLe16(&longN[0], 0xFFFF);
  std::vector<uint8_t> cutTable = IndependentRecord(1, 23, 30, 8, 0, 256, stream);
  // A table of 256 colours needs 1024 bytes after the first 44; only 500 are left.
  cutTable.resize(44 + 500);
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
  };
  // The stream expands to 360 bytes, but 29 rows of 12 hold only 348. The height of -2^31 has no
  // positive counterpart in 32 bits. The 5-bit record carries all 32 colours, so its table matches
  // its bit count. In kind 0, a width of 400 needs 50 bytes a row, not 6.
  const Case cases[] = {
      {"empty", {}},
      {"head only", {4, 0, 1, 0}},
      {"N beyond the file", longN},
      {"colour table beyond the file", cutTable},
      {"stream expands beyond the rows", IndependentRecord(1, 23, 29, 4, 0, 16, stream)},
      {"width 0", IndependentRecord(1, 0, 30, 4, 0, 16, stream)},
      {"width of 2^31 - 1", IndependentRecord(1, 0x7FFFFFFF, 30, 4, 0, 16, stream)},
      {"height of -2^31", IndependentRecord(1, 23, INT32_MIN, 4, 0, 16, stream)},
      {"rows of 64 GiB", IndependentRecord(1, 16384, 16384, 32, 0, 0, stream)},
      {"5 bits a pixel", IndependentRecord(1, 23, 30, 5, 0, 32, stream)},
      {"300 colours used", IndependentRecord(1, 23, 30, 8, 300, 300, stream)},
      {"20 colours of a 4-bit bitmap", IndependentRecord(1, 23, 30, 4, 20, 20, stream)},
      {"kind 0 width 0", DeviceRecord(0, 20, 6, 1, 1, stream)},
      {"kind 0 negative height", DeviceRecord(40, -20, 6, 1, 1, stream)},
      {"kind 0 rows narrower than the width", DeviceRecord(400, 20, 6, 1, 1, stream)},
      {"kind 0 odd row bytes", DeviceRecord(40, 20, 7, 1, 1, stream)},
      {"kind 0 planes 0", DeviceRecord(40, 20, 6, 0, 1, stream)},
      {"kind 0 planes 200", DeviceRecord(40, 20, 6, 200, 1, stream)},
      {"kind 0 3 bits a pixel", DeviceRecord(40, 20, 16, 1, 3, stream)},
  };
  for (const Case& c : cases) {
    MemoryBytes memory{c.record};
    ByteSource source = MemorySource(memory);
    CompressedBitmap b;
    EXPECT_EQ(ReadCompressedBitmapRecord(source, b), 0) << c.name;
  }
}

}  // namespace
