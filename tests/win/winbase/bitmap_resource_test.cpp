/*
 * Builds bitmap resources in memory, sound and damaged ones, and checks which of them
 * ReadBitmapResource accepts. Bytes turns a Layout into raw data, and the test compares the
 * returned pointers with addresses inside that buffer. Accepted bitmaps must point into the buffer
 * itself, and refused ones must give null for both pointers.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "winbase/bitmap_resource.h"

namespace {

// The bytes of a bitmap resource: a header, colours and rows, each part as given.
struct Layout {
  // The defaults make a valid bitmap, so each case names only what differs. Three pixels of 4 bits
  // take 12 bits, and rows are padded to 4 bytes.
  LONG width = 3, height = 2;
  WORD bits = 4;
  DWORD compression = BI_RGB;
  DWORD coloursUsed = 0;
  WORD planes = 1;
  size_t colourEntries = 16;  // RGBQUADs after the header (masks included)
  size_t rowBytes = 4;        // bytes of each row written
  long cut = 0;               // bytes taken off the end
};

// The header and the data are set independently, so a header can promise more than the buffer
// holds. By default the size is 40 + 16 * 4 + 2 * 4 = 112 bytes.
std::vector<uint8_t> Bytes(const Layout& l) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = l.width;
  header.biHeight = l.height;
  header.biPlanes = l.planes;
  header.biBitCount = l.bits;
  header.biCompression = l.compression;
  header.biClrUsed = l.coloursUsed;
  // A negative height marks rows stored from the top down; the number of rows is its absolute
  // value.
  const LONG rows = l.height < 0 ? -l.height : l.height;
  std::vector<uint8_t> bytes(sizeof header + l.colourEntries * sizeof(RGBQUAD) + l.rowBytes * rows, 0x5a);
  std::memcpy(bytes.data(), &header, sizeof header);
  bytes.resize(bytes.size() - l.cut);
  return bytes;
}

TEST(BitmapResource, ColourBitmapsAreReadInPlaceAndEverythingElseIsRefused) {
  struct Case {
    const char* what;
    Layout layout;
    long bitsAt;  // offset of the rows, -1 when refused
  };
  // True colour rows take 3 * 3 = 9 bytes, padded to 12. With BI_BITFIELDS three 4-byte masks
  // follow the header, so the rows start at 40 + 12 = 52.
  const Case cases[] = {
      {"16 colours", {}, 40 + 16 * 4},
      {"4 of 16 colours used", {.coloursUsed = 4, .colourEntries = 4}, 40 + 4 * 4},
      {"256 colours", {.bits = 8, .colourEntries = 256}, 40 + 256 * 4},
      {"true colour", {.bits = 24, .colourEntries = 0, .rowBytes = 12}, 40},
      {"32 bits with masks", {.bits = 32, .compression = BI_BITFIELDS, .colourEntries = 3, .rowBytes = 12}, 52},
      {"rows cut short", {.cut = 1}, -1},
      {"colours cut short", {.colourEntries = 8, .rowBytes = 0}, -1},
      {"header only half there", {.colourEntries = 0, .rowBytes = 0, .cut = 20}, -1},
      {"rows from the top down", {.height = -2}, -1},
      {"monochrome", {.bits = 1, .colourEntries = 2}, -1},
      {"run-length coded", {.bits = 8, .compression = BI_RLE8, .colourEntries = 256}, -1},
      {"more colours than 256", {.coloursUsed = 100000}, -1},
      {"no width", {.width = 0}, -1},
      {"no height", {.height = 0}, -1},
      {"two planes", {.planes = 2}, -1},
      {"a width whose rows overflow", {.width = 0x7fffffff, .bits = 32, .colourEntries = 0}, -1},
  };
  for (const Case& c : cases) {
    // The buffer must outlive the result, which points into it.
    const std::vector<uint8_t> bytes = Bytes(c.layout);
    const BitmapResource read = ReadBitmapResource(bytes);
    if (c.bitsAt < 0) {
      EXPECT_EQ(nullptr, read.info) << c.what;
      EXPECT_EQ(nullptr, read.bits) << c.what;
      continue;
    }
    EXPECT_EQ(static_cast<const void*>(bytes.data()), read.info) << c.what;
    EXPECT_EQ(static_cast<const void*>(bytes.data() + c.bitsAt), read.bits) << c.what;
    EXPECT_EQ(c.layout.width, read.size.cx) << c.what;
    EXPECT_EQ(c.layout.height, read.size.cy) << c.what;
  }
  EXPECT_EQ(nullptr, ReadBitmapResource({}).info) << "nothing at all";
}

}  // namespace
