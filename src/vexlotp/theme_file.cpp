/*
 * Reads a theme file's header and index range, and moves the file to an index's record through the
 * offset table. PointFileToTheme gets the range from ReadDateRange, which seeks back afterwards,
 * so the position it then saves is still the caller's. ReadThemeHeader does not go back to where
 * the file stood.
 */
#include "vexlotp/theme_file.h"

#include <cstring>

#include "vexlotp/little_endian.h"

int ReadDateRange(ByteSource& file, uint32_t* first, uint32_t* last) {
  const int64_t kept = file.tell(file.context);
  if (kept < 0) return 0;
  uint8_t range[8];
  const int ok = file.seek(file.context, kThemeRangeOffset) == kThemeRangeOffset &&
                 SourceReadExact(file, range, sizeof range);
  // Done before ok is tested, so a failed read also goes back.
  file.seek(file.context, kept);
  if (!ok) return 0;
  if (first) *first = ReadLe32(range);
  if (last) *last = ReadLe32(range + 4);
  return 1;
}

int PointFileToTheme(ByteSource& file, uint32_t index) {
  uint32_t first = 0, last = 0;
  if (!ReadDateRange(file, &first, &last)) return 0;
  if (index < first || index > last) return 0;
  const int64_t size = file.size(file.context);
  const int64_t kept = file.tell(file.context);
  // Widening before the multiplication keeps it from wrapping at 32 bits. With first 100, index
  // 103 has its entry at 776 + 4 * 3 = 788.
  const int64_t entry = kThemeTableOffset + 4 * static_cast<int64_t>(index - first);
  if (size < 0 || kept < 0 || entry + 4 > size) return 0;
  uint8_t bytes[4];
  if (file.seek(file.context, entry) != entry || !SourceReadExact(file, bytes, 4)) {
    file.seek(file.context, kept);
    return 0;
  }
  const int64_t offset = ReadLe32(bytes);
  if (offset < kThemeTableOffset || offset >= size || file.seek(file.context, offset) != offset) {
    file.seek(file.context, kept);
    return 0;
  }
  return 1;
}

int ReadThemeHeader(ByteSource& file, ThemeHeader& header) {
  uint8_t bytes[kThemeTableOffset];
  if (file.seek(file.context, 0) != 0 || !SourceReadExact(file, bytes, sizeof bytes)) return 0;
  std::memcpy(header.tag, bytes + kThemeTagOffset, kThemeTagSize);
  std::memcpy(header.version, bytes + kThemeVersionOffset, kThemeVersionSize);
  header.first = ReadLe32(bytes + kThemeRangeOffset);
  header.last = ReadLe32(bytes + kThemeRangeOffset + 4);
  return 1;
}
