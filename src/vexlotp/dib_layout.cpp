/*
 * Decodes a bitmap header and derives the table and pixel sizes that readers allocate by. A
 * refused header may leave layout partly written.
 */
#include "vexlotp/dib_layout.h"

#include "vexlotp/little_endian.h"

DibFields ReadDibFields(const uint8_t* p) {
  DibFields f;
  f.size = ReadLe32(p);
  f.width = static_cast<int32_t>(ReadLe32(p + 4));
  f.height = static_cast<int32_t>(ReadLe32(p + 8));
  f.planes = ReadLe16(p + 12);
  f.bitCount = ReadLe16(p + 14);
  f.compression = ReadLe32(p + 16);
  f.colorsUsed = ReadLe32(p + 32);
  return f;
}

int DibLayoutOf(const DibFields& f, DibLayout& layout) {
  if (f.width < 1 || f.width > kMaxBitmapSide) return 0;
  if (f.height == 0 || f.height < -kMaxBitmapSide || f.height > kMaxBitmapSide) return 0;
  if (f.planes != 1 || f.compression != 0) return 0;
  switch (f.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return 0;
  }
  // Up to 8 bits, a zero colorsUsed means the full table, 16 entries for 4 bits; deeper bitmaps
  // have a table only when colorsUsed is set.
  const size_t full = f.bitCount <= 8 ? size_t{1} << f.bitCount : 0;
  if (f.colorsUsed > 256 || (full && f.colorsUsed > full)) return 0;
  layout.colors = f.colorsUsed ? f.colorsUsed : full;
  // Rows are padded to 32 bits: 10 pixels of 24 bits take (240 + 31) / 32 * 4 = 32 bytes.
  layout.stride = ((static_cast<size_t>(f.width) * f.bitCount + 31) / 32) * 4;
  layout.rows = static_cast<size_t>(f.height < 0 ? -f.height : f.height) * f.planes;
  if (layout.stride * layout.rows > kMaxPictureBytes) return 0;
  layout.pixelBytes = layout.stride * layout.rows;
  return 1;
}
