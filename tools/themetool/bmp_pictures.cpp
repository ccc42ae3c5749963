/*
 * Converts between .bmp files and packed bitmaps. Reading checks the headers and every extent
 * against the file's size before it copies header, colour table and pixels into one gapless block;
 * writing puts a 14-byte file header in front of such a block. A separate step halves 4-bit gray
 * pixels to two bits each.
 */
#include "bmp_pictures.h"

#include "vexlotp/dib_layout.h"
#include "vexlotp/little_endian.h"

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kMaxInfoHeaderSize = 124;

// The 2-bit value of a gray palette index, or -1.
int GrayLevel(unsigned index) {
  switch (index) {
    case 0: return 0;
    case 7: return 1;
    case 8: return 2;
    case 15: return 3;
    default: return -1;
  }
}
}  // namespace

int PackedDibFromBmp(std::span<const uint8_t> file, std::vector<uint8_t>& packed, std::string& problem) {
  if (file.size() < kFileHeaderSize + kBitmapInfoHeaderSize || file[0] != 'B' || file[1] != 'M') {
    problem = "not a .bmp file";
    return 0;
  }
  const uint32_t bitsAt = ReadLe32(file.data() + 10);
  DibFields f = ReadDibFields(file.data() + kFileHeaderSize);
  if (f.size < kBitmapInfoHeaderSize || f.size > kMaxInfoHeaderSize ||
      kFileHeaderSize + f.size > file.size()) {
    problem = "bad bitmap header";
    return 0;
  }
  if (f.bitCount != 4 && f.bitCount != 8) {
    problem = "not a 4/8-bit bitmap (" + std::to_string(f.bitCount) + " bits a pixel)";
    return 0;
  }
  DibLayout layout;
  const uint32_t storedSize = f.size;
  // The layout is worked out for a plain 40-byte header, since only those 40 bytes are kept;
  // storedSize still holds the file's own header length, which is needed to find the colour table.
  f.size = kBitmapInfoHeaderSize;
  if (!DibLayoutOf(f, layout)) {
    problem = f.compression ? "compressed bitmap (only uncompressed ones are taken)" : "bad bitmap header";
    return 0;
  }
  const size_t tableAt = kFileHeaderSize + storedSize;
  // bitsAt is compared with the file size before it is subtracted from it, so the unsigned
  // difference cannot wrap.
  if (tableAt + 4 * layout.colors > file.size() || bitsAt < tableAt + 4 * layout.colors ||
      bitsAt > file.size() || layout.pixelBytes > file.size() - bitsAt) {
    problem = "truncated bitmap";
    return 0;
  }
  packed.assign(file.begin() + kFileHeaderSize, file.begin() + kFileHeaderSize + kBitmapInfoHeaderSize);
  WriteLe32(packed.data(), kBitmapInfoHeaderSize);
  WriteLe32(packed.data() + 20, static_cast<uint32_t>(layout.pixelBytes));
  packed.insert(packed.end(), file.begin() + tableAt, file.begin() + tableAt + 4 * layout.colors);
  packed.insert(packed.end(), file.begin() + bitsAt, file.begin() + bitsAt + layout.pixelBytes);
  return 1;
}

int PackGrayPixels(std::span<const uint8_t> pixels, std::vector<uint8_t>& packed) {
  packed.assign(pixels.size() / 2, 0);
  for (size_t k = 0; k < packed.size(); ++k) {
    const uint8_t first = pixels[2 * k], second = pixels[2 * k + 1];
    // The low nibble of each byte comes first and lands in the lowest bits: bytes 0x70 0xF8 give
    // levels 0, 1, 2, 3 and so 0 + 4 + 32 + 192 = 0xE4.
    const int levels[4] = {GrayLevel(first & 15), GrayLevel(first >> 4), GrayLevel(second & 15),
                           GrayLevel(second >> 4)};
    unsigned b = 0;
    for (int i = 0; i < 4; ++i) {
      if (levels[i] < 0) return 0;
      b |= static_cast<unsigned>(levels[i]) << (2 * i);
    }
    packed[k] = static_cast<uint8_t>(b);
  }
  return 1;
}

std::vector<uint8_t> BmpFromPackedDib(std::span<const uint8_t> packed, size_t bitsOffset) {
  std::vector<uint8_t> file(kFileHeaderSize + packed.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  WriteLe32(file.data() + 2, static_cast<uint32_t>(file.size()));
  // bitsOffset counts from the start of the packed bitmap, so 16 colours (40 + 64 = 104) put the
  // pixels at 118 in the file.
  WriteLe32(file.data() + 10, static_cast<uint32_t>(kFileHeaderSize + bitsOffset));
  for (size_t k = 0; k < packed.size(); ++k) file[kFileHeaderSize + k] = packed[k];
  return file;
}
