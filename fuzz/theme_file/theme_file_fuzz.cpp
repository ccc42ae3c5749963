// Reads arbitrary bytes as a theme file: the header, then for indexes at and around the
// range's ends and a few inside it, positions the file at the index's record and reads
// the packed-DIB record there. A failed positioning keeps the file position.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vexlotp/packed_dib.h"
#include "vexlotp/theme_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryBytes memory{std::span<const uint8_t>(data, size)};
  ByteSource file = MemorySource(memory);
  ThemeHeader header;
  if (!ReadThemeHeader(file, header)) return 0;
  const uint32_t indexes[] = {header.first - 1, header.first, header.first + 1, header.first + 7,
                              header.last - 1,  header.last,  header.last + 1,  0, 0xFFFFFFFFu};
  for (uint32_t index : indexes) {
    memory.position = 11;
    if (!PointFileToTheme(file, index)) {
      if (memory.position != 11) std::abort();
      continue;
    }
    if (index < header.first || index > header.last || memory.position < kThemeTableOffset ||
        memory.position >= static_cast<int64_t>(size))
      std::abort();
    PackedDib dib;
    if (ReadPackedDibRecord(file, dib) &&
        (dib.bitsOffset > dib.data.size() || dib.width < 1 || dib.height == 0))
      std::abort();
  }
  uint32_t first = 0, last = 0;
  if (!ReadDateRange(file, &first, &last) || first != header.first || last != header.last) std::abort();
  return 0;
}
