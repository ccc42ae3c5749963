#pragma once
// The document's process-wide state, shared by the modules of the document.
#include <array>
#include <cstdint>

#include "files/document.h"
#include "files/file_io.h"

using PathBuffer = std::array<char, kFilePathCapacity>;

struct DocumentState {
  PathBuffer documentPath{};       // full path of the open event file; empty when untitled
  PathBuffer requestedFileName{};  // what the next OpenEventFile opens
  PathBuffer saveTarget{};         // what the next save writes
  FileHandle workingFile;          // the temporary copy the store reads
  PathBuffer workingPath{};
  std::array<uint8_t, 256> keptHeader{};  // the opened file's header
  bool requestedTooLong = false;   // requestedFileName was given longer than it holds
  // What was opened: the final name (links followed) and how its content looked, so
  // that a save can tell a change made since by another program.
  PathBuffer openedFinalPath{};
  FileStamp openedStamp{};
  uint64_t openedHash = 0;
  FileLock lock;                   // held while the file is read or written
  PathBuffer lockedPath{};         // the final name the lock is on
  bool keepLock = false;
  DocumentCallbacks callbacks;
};

extern DocumentState document;

// Copies text into a path buffer, cutting it to fit; 1 when it fitted.
int CopyPath(PathBuffer& to, const char* text);
// The file name part of a path (after the last "\" or "/").
const char* FileNamePart(const char* path);
