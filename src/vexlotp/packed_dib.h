#pragma once
// Packed-DIB records: kind (16-bit signed: 0, 1 or 2), N (32-bit, the compressed
// stream's length), X (32-bit, the expanded length), then the stream, which expands to
// a packed bitmap: header, colour table, pixels. Kind 2 holds its pixels at two bits
// each in a bitmap whose header says four; they are widened to palette indexes 0, 7,
// 8 and 15 after expansion.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vexlotp/byte_source.h"

constexpr size_t kPackedDibHeadSize = 10;

enum PackedDibKind : int16_t { PDK_PLAIN0 = 0, PDK_PLAIN = 1, PDK_GRAY2 = 2 };

struct PackedDib {
  std::vector<uint8_t> data;  // header, colour table and pixels: X bytes
  size_t bitsOffset = 0;      // where the pixels start in data
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
};

struct PackedDibHead {
  int16_t kind = 0;
  uint32_t compressed = 0;  // N
  uint32_t expanded = 0;    // X
};

PackedDibHead ReadPackedDibHead(const uint8_t* p);

// Reads the record at the file's position into dib. 1, or 0 when its kind is not 0-2,
// N is more than the file holds, X is out of bounds, the stream does not expand into
// X bytes or the bitmap it holds does not fit in them.
int ReadPackedDibRecord(ByteSource& file, PackedDib& dib);

// The same for a record held in memory (a resource): head, then the stream.
int ReadPackedDibBytes(std::span<const uint8_t> record, PackedDib& dib);

// Widens the 2-bit pixels at the start of pixels (pixels.size() / 2 bytes of them) to
// one byte per two pixels, in place, from the last byte to the first.
void WidenGrayPixels(std::span<uint8_t> pixels);
