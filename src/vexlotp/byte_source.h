#pragma once
// What the theme file and record readers read from: an open file of the caller's (the
// program's file interface, or a Win32 handle inside the library) or bytes in memory.
#include <cstddef>
#include <cstdint>
#include <span>

struct ByteSource {
  void* context = nullptr;
  // Reads up to size bytes at the current position: the count read (0 at the end), -1 on error.
  int64_t (*read)(void* context, void* buffer, size_t size) = nullptr;
  // Moves to an absolute position: the new position or -1.
  int64_t (*seek)(void* context, int64_t position) = nullptr;
  // The current position, or -1.
  int64_t (*tell)(void* context) = nullptr;
  // The length of the whole source, or -1.
  int64_t (*size)(void* context) = nullptr;
};

// Reads exactly size bytes. 1, or 0 when fewer were there or reading failed.
int SourceReadExact(ByteSource& source, void* buffer, size_t size);
// The bytes from the current position to the end, or -1 when either is unknown.
int64_t SourceRemaining(ByteSource& source);

// Bytes in memory read as a file.
struct MemoryBytes {
  std::span<const uint8_t> bytes;
  int64_t position = 0;
};
ByteSource MemorySource(MemoryBytes& memory);
