// Reads arbitrary bytes as a packed-DIB record, from memory and as a file; both ways
// must agree, and an accepted record's pixels must lie inside its expanded block.
#include <cstdint>
#include <cstdlib>

#include "vexlotp/dib_layout.h"
#include "vexlotp/packed_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> record(data, size);
  PackedDib a, b;
  const int fromBytes = ReadPackedDibBytes(record, a);
  MemoryBytes memory{record};
  ByteSource file = MemorySource(memory);
  const int fromFile = ReadPackedDibRecord(file, b);
  if (fromBytes != fromFile) std::abort();
  if (!fromBytes) return 0;
  if (a.data != b.data || a.bitsOffset != b.bitsOffset) std::abort();
  DibLayout layout;
  if (!DibLayoutOf(ReadDibFields(a.data.data()), layout) || a.bitsOffset + layout.pixelBytes > a.data.size())
    std::abort();
  return 0;
}
