#include "files/file_block_reader.h"

#include <algorithm>
#include <cstring>

void FileReadPadded(FileHandle& file, int64_t position, uint8_t* buffer, size_t size) {
  std::memset(buffer, 0, size);
  if (position < 0 || FileSeek(file, position) != position) return;
  FileRead(file, buffer, size);
}

void FileBlockReaderStart(FileBlockReader& reader, FileHandle* file, uint8_t* block) {
  reader.file = file;
  reader.block = block;
  FileBlockReaderForget(reader);
}

void FileBlockReaderForget(FileBlockReader& reader) {
  reader.start = 0;
  reader.length = 0;
  reader.reachesEnd = false;
}

namespace {

// Whether the block answers the piece: it holds it, or holds the file up to its end
// from a point at or before the piece.
bool Holds(const FileBlockReader& reader, int64_t position, size_t size) {
  if (reader.length == 0 && !reader.reachesEnd) return false;
  if (position < reader.start) return false;
  const int64_t end = reader.start + static_cast<int64_t>(reader.length);
  return position + static_cast<int64_t>(size) <= end || reader.reachesEnd;
}

void CopyOut(const FileBlockReader& reader, int64_t position, uint8_t* buffer, size_t size) {
  const int64_t end = reader.start + static_cast<int64_t>(reader.length);
  size_t available = 0;
  if (position < end) {
    available = static_cast<size_t>(end - position);
    if (available > size) available = size;
    std::memcpy(buffer, reader.block + (position - reader.start), available);
  }
  std::memset(buffer + available, 0, size - available);
}

// The block read anew from position, until it is full or the file ends (a short read is
// not yet the end); false when the file cannot be sought there (nothing is held then).
bool Refill(FileBlockReader& reader, int64_t position) {
  FileBlockReaderForget(reader);
  if (FileSeek(*reader.file, position) != position) return false;
  size_t got = 0;
  while (got < kFileBlockSize) {
    const int64_t n = FileRead(*reader.file, reader.block + got, kFileBlockSize - got);
    if (n <= 0) {
      reader.reachesEnd = n == 0;
      break;
    }
    got += static_cast<size_t>(n);
  }
  reader.start = position;
  reader.length = got;
  return true;
}

// Whether the refill stopped on a read error before size bytes came.
bool ReadFailedShort(const FileBlockReader& reader, size_t size) {
  return !reader.reachesEnd && reader.length < size;
}

// Makes the block hold the piece, reading the file from position when it does not; false
// when the file cannot be read there (nothing is held then).
bool Fill(FileBlockReader& reader, int64_t position, size_t size) {
  if (Holds(reader, position, size)) return true;
  if (!Refill(reader, position)) return false;
  if (ReadFailedShort(reader, size)) {
    FileBlockReaderForget(reader);
    return false;
  }
  return true;
}

}  // namespace

const uint8_t* FileBlockPeek(FileBlockReader& reader, int64_t position, size_t size, size_t* available) {
  *available = 0;
  if (reader.file == nullptr || reader.block == nullptr || size > kFileBlockSize || position < 0 ||
      !Fill(reader, position, size))
    return nullptr;
  const int64_t end = reader.start + static_cast<int64_t>(reader.length);
  if (position < end) *available = std::min(size, static_cast<size_t>(end - position));
  return reader.block + (position - reader.start);
}

void FileBlockRead(FileBlockReader& reader, int64_t position, uint8_t* buffer, size_t size) {
  if (reader.file == nullptr || reader.block == nullptr || size > kFileBlockSize || position < 0) {
    if (reader.file != nullptr) FileReadPadded(*reader.file, position, buffer, size);
    else std::memset(buffer, 0, size);
    return;
  }
  if (!Holds(reader, position, size)) {
    if (!Refill(reader, position)) {
      std::memset(buffer, 0, size);
      return;
    }
    if (ReadFailedShort(reader, size)) {
      // A read error: give what arrived, as a direct read would, and hold nothing.
      CopyOut(reader, position, buffer, size);
      FileBlockReaderForget(reader);
      return;
    }
  }
  CopyOut(reader, position, buffer, size);
}
