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
// 1 when path names an existing folder.
int FileIsFolder(const char* path);
// The absolute form of path in buffer. 1, or 0 when it does not fit.
int FileFullPath(const char* path, char* buffer, size_t capacity);
// The absolute name of the file that path finally refers to, following symbolic links
// (a name that does not exist yet is made absolute as it is). 1, or 0 when it does not
// fit or the links go round in a circle.
int FileResolveLinks(const char* path, char* buffer, size_t capacity);

// Temporary files of the program have one short name of fixed length, "~vx", six (four
// on Windows) letters or digits and ".tmp", so that a folder full of long names still
// has room for them and leftovers can be told from other files.
constexpr size_t kTempNameLength = 13;
// Creates a new working file in the temporary folder, opens it for reading and writing
// and puts its full path in buffer. While the handle is open the file is marked as in
// use, so that FileRemoveLeftovers leaves it alone. 1, or 0 with the name that was
// tried in buffer (for the message).
int FileCreateTemp(FileHandle& file, char* buffer, size_t capacity);
// Creates a new empty file with a temporary name in the folder of target (so that it
// can later replace target in one step), opens it for writing, marks it in use and puts
// its path in buffer. 1, or 0 when it cannot be made or its path does not fit.
int FileCreateSibling(const char* target, FileHandle& file, char* buffer, size_t capacity);
// Replaces target by the finished file source in one step (rename natively,
// MoveFileExW with replace and write-through on Windows). 1 or 0; on failure target
// is unchanged and source still exists.
int FileReplace(const char* source, const char* target);
// Removes the program's temporary files in folder (the temporary folder when null)
// whose process has gone: no live handle marks them in use and they have not been
// written for a while. The number removed.
int FileRemoveLeftovers(const char* folder);

// What identifies a file's content cheaply: its length and its last write time (in
// the platform's units).
struct FileStamp {
  int64_t size = -1;
  int64_t modified = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of an open file. 1 or 0.
int FileGetStamp(FileHandle& file, FileStamp& stamp);
// How many names the open file has (hard links); 0 when it cannot be told.
int FileLinkCount(FileHandle& file);

// An exclusive lock on a file, held while an operation reads, changes and writes it,
// so that two writers never work from the same old content. Natively flock on the
// file (checked to still be the file the name refers to once the lock is held), on
// Windows a named mutex of the file's final path, so that the file can still be
// replaced by rename while the lock is held. A dead owner's lock is gone with it.
struct FileLock {
  intptr_t os = -1;
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();
  bool IsHeld() const { return os != -1; }
};
// How long a second writer waits for the lock before giving up.
constexpr int kLockWaitMilliseconds = 2000;
// Takes the lock of the file path (waiting up to waitMilliseconds). 1 when held, or
// when path does not exist (there is nothing to protect yet); 0 when another holder
// kept it all that time.
int FileLockAcquire(const char* path, int waitMilliseconds, FileLock& lock);
void FileLockRelease(FileLock& lock);

// Test hook: after this many more bytes have been written in total, writes fail as on
// a full disk; a negative value (the default) removes the limit.
void FileSetWriteBudget(int64_t bytes);
