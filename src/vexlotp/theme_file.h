#pragma once
// Theme files: a 768-byte header (the pack's tag at 4, the version at 762), the range of
// indexes at 768 (first, last), then for each index the absolute offset of its record.
// Integers are little-endian; indexes are compared as unsigned 32-bit values.
#include <cstdint>

#include "vexlotp/byte_source.h"

constexpr int64_t kThemeTagOffset = 4;
constexpr int kThemeTagSize = 9;  // eight characters and a NUL
constexpr int64_t kThemeVersionOffset = 762;
constexpr int kThemeVersionSize = 6;  // "01.00" and a NUL
constexpr int64_t kThemeRangeOffset = 768;
constexpr int64_t kThemeTableOffset = 776;
constexpr int64_t kThemeHeaderSize = 768;

// Reads the index range into first and last (either may be null). 1 when both values
// were read, else 0 with the outputs untouched. The file position is kept in both cases.
int ReadDateRange(ByteSource& file, uint32_t* first, uint32_t* last);

// Positions the file at the record of index. 1, or 0 when the range cannot be read, the
// index lies outside it, its table entry lies beyond the file's end or the offset found
// there does not point into the file after the table's start; on 0 the position is kept.
int PointFileToTheme(ByteSource& file, uint32_t index);

// The header fields that readers compare, with the range.
struct ThemeHeader {
  char tag[kThemeTagSize] = {};
  char version[kThemeVersionSize] = {};
  uint32_t first = 0;
  uint32_t last = 0;
};

// Reads the header from the start of the file. 1, or 0 when the file is shorter than the
// header and range.
int ReadThemeHeader(ByteSource& file, ThemeHeader& header);
