#pragma once
// Compressed bitmap records (animation pictures): N (16-bit, the stream's length), kind
// (16-bit: 0 a device-dependent bitmap with a 14-byte BITMAP header, else a
// device-independent one with a 40-byte BITMAPINFOHEADER and K colour-table entries),
// then the stream, which expands to the bitmap's rows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexlotp/byte_source.h"

constexpr size_t kBitmapHeaderSize = 14;

struct CompressedBitmap {
  int deviceDependent = 0;  // kind 0
  // Kind 0: the BITMAP header's fields.
  int16_t width = 0;
  int16_t height = 0;
  int16_t widthBytes = 0;
  uint8_t planes = 0;
  uint8_t bitsPixel = 0;
  // Other kinds: the header as stored, then the colour table (40 + 4 x K bytes).
  std::vector<uint8_t> info;
  // The expanded rows.
  std::vector<uint8_t> bits;
};

// Reads the record at the file's position and expands its rows. 1, leaving the file just
// after the record; 0 when a size in it is out of bounds, it needs more bytes than the
// file holds, or the stream does not expand into the rows the header gives.
int ReadCompressedBitmapRecord(ByteSource& file, CompressedBitmap& bitmap);
