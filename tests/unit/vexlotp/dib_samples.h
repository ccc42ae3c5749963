#pragma once
// Packed bitmaps and records made for the record reader tests.
#include <cstdint>
#include <vector>

#include "vexlotp/implode.h"
#include "vexlotp/little_endian.h"

namespace dibs {

// A packed bitmap: 40-byte header, colors entries, then pixel rows filled by a pattern.
inline std::vector<uint8_t> Packed(int32_t width, int32_t height, uint16_t bitCount,
                                   uint32_t colorsUsed = 0, size_t colorEntries = 16) {
  const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
  const size_t rows = static_cast<size_t>(height < 0 ? -height : height);
  std::vector<uint8_t> d(40 + 4 * colorEntries + stride * rows, 0);
  WriteLe32(d.data(), 40);
  WriteLe32(d.data() + 4, static_cast<uint32_t>(width));
  WriteLe32(d.data() + 8, static_cast<uint32_t>(height));
  WriteLe16(d.data() + 12, 1);
  WriteLe16(d.data() + 14, bitCount);
  WriteLe32(d.data() + 32, colorsUsed);
  for (size_t k = 0; k < colorEntries; ++k) {
    d[40 + 4 * k] = static_cast<uint8_t>(k * 16);
    d[41 + 4 * k] = static_cast<uint8_t>(255 - k * 16);
  }
  for (size_t k = 40 + 4 * colorEntries; k < d.size(); ++k) d[k] = static_cast<uint8_t>(k * 13 / 7);
  return d;
}

// A packed-DIB record: kind, N, X, then the stream of payload (X may say more).
inline std::vector<uint8_t> Record(int16_t kind, const std::vector<uint8_t>& payload, uint32_t expanded) {
  std::vector<uint8_t> stream;
  Implode(payload, 0, 4096, stream);
  std::vector<uint8_t> r(10 + stream.size());
  WriteLe16(r.data(), static_cast<uint16_t>(kind));
  WriteLe32(r.data() + 2, static_cast<uint32_t>(stream.size()));
  WriteLe32(r.data() + 6, expanded);
  for (size_t k = 0; k < stream.size(); ++k) r[10 + k] = stream[k];
  return r;
}

}  // namespace dibs
