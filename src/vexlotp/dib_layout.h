#pragma once
// The sizes that a device-independent bitmap header implies, checked against sane
// bounds before anything of that size is allocated or read.
#include <cstddef>
#include <cstdint>

constexpr size_t kBitmapInfoHeaderSize = 40;
constexpr int32_t kMaxBitmapSide = 16384;
// No picture of a pack or an animation comes near this; a header that asks for more is
// taken as damaged rather than allocated.
constexpr size_t kMaxPictureBytes = size_t{32} << 20;

// The fields of a BITMAPINFOHEADER that the readers use.
struct DibFields {
  uint32_t size = 0;  // biSize
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
};

struct DibLayout {
  size_t colors = 0;       // K: colour table entries
  size_t stride = 0;       // bytes of one row
  size_t rows = 0;         // |height| x planes
  size_t pixelBytes = 0;   // stride x rows
};

// Reads the fields of the 40-byte header at p.
DibFields ReadDibFields(const uint8_t* p);

// The layout of a header. 1 when width, height, planes, bit count, compression and
// colour count are of a plain uncompressed bitmap within the bounds above, else 0.
int DibLayoutOf(const DibFields& fields, DibLayout& layout);
