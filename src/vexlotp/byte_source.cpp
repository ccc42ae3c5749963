/*
 * Gives the record readers exact reads and a count of the bytes left over any ByteSource, and
 * makes such a source from memory. The memory callbacks share the position in the caller's
 * MemoryBytes, which must outlive the source.
 */
#include "vexlotp/byte_source.h"

#include <cstring>

int SourceReadExact(ByteSource& source, void* buffer, size_t size) {
  auto* to = static_cast<uint8_t*>(buffer);
  while (size > 0) {
    // A read may give fewer bytes than asked, so the loop continues; on failure the bytes already
    // read stay consumed.
    const int64_t got = source.read(source.context, to, size);
    if (got <= 0) return 0;
    to += got;
    size -= static_cast<size_t>(got);
  }
  return 1;
}

int64_t SourceRemaining(ByteSource& source) {
  const int64_t at = source.tell(source.context);
  const int64_t size = source.size(source.context);
  if (at < 0 || size < 0 || at > size) return -1;
  return size - at;
}

namespace {

int64_t MemoryRead(void* context, void* buffer, size_t size) {
  auto& m = *static_cast<MemoryBytes*>(context);
  const int64_t total = static_cast<int64_t>(m.bytes.size());
  // MemorySeek accepts positions past the end; they read as the end here, which keeps the
  // subtraction below positive.
  if (m.position >= total) return 0;
  const size_t n = static_cast<size_t>(total - m.position) < size ? static_cast<size_t>(total - m.position) : size;
  std::memcpy(buffer, m.bytes.data() + m.position, n);
  m.position += static_cast<int64_t>(n);
  return static_cast<int64_t>(n);
}

int64_t MemorySeek(void* context, int64_t position) {
  auto& m = *static_cast<MemoryBytes*>(context);
  if (position < 0) return -1;
  m.position = position;
  return position;
}

int64_t MemoryTell(void* context) { return static_cast<MemoryBytes*>(context)->position; }

int64_t MemorySize(void* context) {
  return static_cast<int64_t>(static_cast<MemoryBytes*>(context)->bytes.size());
}

}  // namespace

ByteSource MemorySource(MemoryBytes& memory) {
  return ByteSource{&memory, MemoryRead, MemorySeek, MemoryTell, MemorySize};
}
