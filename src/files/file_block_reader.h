#pragma once
// Reads small pieces of a file through one block of it held in memory: a day list, a
// record or a table entry is copied from the block, and the file is read again only
// when a piece lies outside it. Reads give exactly what seeking and reading the piece
// would give: the bytes the file holds, and zeros past its end.
#include <cstddef>
#include <cstdint>

#include "files/file_io.h"

constexpr size_t kFileBlockSize = 32 * 1024;

struct FileBlockReader {
  FileHandle* file = nullptr;
  uint8_t* block = nullptr;  // kFileBlockSize bytes, owned by the caller
  int64_t start = 0;         // file position of block[0]
  size_t length = 0;         // bytes of the file in the block
  bool reachesEnd = false;   // the block holds the file up to its end
};

// Starts reading file through block (kFileBlockSize bytes); nothing is held yet.
void FileBlockReaderStart(FileBlockReader& reader, FileHandle* file, uint8_t* block);
// Forgets the block, so that the next read goes to the file.
void FileBlockReaderForget(FileBlockReader& reader);
// Copies size bytes at position into buffer, zero-filling what the file does not hold.
void FileBlockRead(FileBlockReader& reader, int64_t position, uint8_t* buffer, size_t size);

// The bytes at position without copying them: a pointer into the block, with
// *available set to how many of the size bytes the file holds there (fewer near its
// end). nullptr (and 0) when size is larger than a block or the file cannot be read
// there; the pointer stays valid until the next read of this reader.
const uint8_t* FileBlockPeek(FileBlockReader& reader, int64_t position, size_t size, size_t* available);

// The piece read directly, one seek and one read: what the block reader must match.
void FileReadPadded(FileHandle& file, int64_t position, uint8_t* buffer, size_t size);
