#pragma once
// The small file interface of the core: what the program once did with OpenFile,
// _lread, _lwrite, _llseek and _lclose. POSIX underneath natively, CreateFileW on
// Windows (ANSI paths are converted to wide there). Operations return 1 or a count
// on success and 0 or -1 on failure; nothing throws.
#include <cstddef>
#include <cstdint>

// Room for a full path; longer than the 128 characters OpenFile once allowed.
constexpr size_t kFilePathCapacity = 1024;

// How a file is opened.
enum FileOpenMode : int {
  FOM_READ = 0,       // existing file, read only
  FOM_READWRITE = 2,  // existing file, read and write
  FOM_CREATE = 3,     // create or truncate, read and write
};

// An open file. Owns its system handle and closes it when it goes away.
struct FileHandle {
  intptr_t os = -1;

  FileHandle() = default;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept : os(other.os) { other.os = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle();

  bool IsOpen() const { return os != -1; }
};

// Opens path in the given mode into file (closing what it held). 1 or 0.
int FileOpen(const char* path, FileOpenMode mode, FileHandle& file);
// Reads up to size bytes at the current position; the count read (0 at the end), -1 on error.
int64_t FileRead(FileHandle& file, void* buffer, size_t size);
// Writes size bytes at the current position; the count written, -1 on error.
int64_t FileWrite(FileHandle& file, const void* buffer, size_t size);
// Moves to an absolute position; the new position or -1.
int64_t FileSeek(FileHandle& file, int64_t position);
// The current position or -1.
int64_t FileTell(FileHandle& file);
// The length of the file or -1.
int64_t FileSize(FileHandle& file);
// Extends or truncates the file to size bytes (space is claimed on the disk). 1 or 0.
int FileSetSize(FileHandle& file, int64_t size);
// Commits written data to the disk. 1 or 0.
int FileFlush(FileHandle& file);
// Closes the file; 1, or 0 when closing reported an error. Closing a closed handle gives 1.
int FileClose(FileHandle& file);

// Removes a file. 1 or 0.
int FileDelete(const char* path);
// 1 when path names an existing file (not a folder).
int FileExists(const char* path);
// The absolute form of path in buffer. 1, or 0 when it does not fit.
int FileFullPath(const char* path, char* buffer, size_t capacity);
// Creates a new empty file with a unique name in the temporary folder, starting with
// prefix (two letters), and puts its full path in buffer. 1, or 0 with the name that
// was tried in buffer (for the message).
int FileCreateTemp(const char* prefix, char* buffer, size_t capacity);
// Creates a new empty file with a unique name in the folder of target (so that it can
// later replace target atomically), opens it for writing and puts its path in buffer.
int FileCreateSibling(const char* target, FileHandle& file, char* buffer, size_t capacity);
// Replaces target by the finished file source in one step (rename natively,
// MoveFileExW with replace and write-through on Windows). 1 or 0; on failure target
// is unchanged and source still exists.
int FileReplace(const char* source, const char* target);

// Test hook: after this many more bytes have been written in total, writes fail as on
// a full disk; a negative value (the default) removes the limit.
void FileSetWriteBudget(int64_t bytes);
