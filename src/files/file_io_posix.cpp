#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/file_io.h"
#include "files/file_io_budget.h"

namespace {

int Fd(const FileHandle& file) { return static_cast<int>(file.os); }

int CopyOut(const std::string& text, char* buffer, size_t capacity) {
  if (capacity == 0 || text.size() >= capacity) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

// Creates a unique file from a mkstemp pattern; the open descriptor or -1.
int MakeUnique(std::string& pattern) {
  int fd = mkstemp(pattern.data());
  if (fd >= 0) fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

}  // namespace

int FileOpen(const char* path, FileOpenMode mode, FileHandle& file) {
  FileClose(file);
  if (path == nullptr || *path == '\0') return 0;
  int flags = O_CLOEXEC;
  switch (mode) {
    case FOM_READ: flags |= O_RDONLY; break;
    case FOM_READWRITE: flags |= O_RDWR; break;
    case FOM_CREATE: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    default: return 0;
  }
  int fd;
  do {
    fd = open(path, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return 0;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return 0;
  }
  // A file without any write permission is read only even for the superuser, as the
  // read-only attribute is on Windows.
  if (mode == FOM_READWRITE && (info.st_mode & 0222) == 0) {
    close(fd);
    return 0;
  }
  file.os = fd;
  return 1;
}

int64_t FileRead(FileHandle& file, void* buffer, size_t size) {
  if (!file.IsOpen()) return -1;
  size_t done = 0;
  while (done < size) {
    ssize_t n = read(Fd(file), static_cast<char*>(buffer) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done ? static_cast<int64_t>(done) : -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t FileWrite(FileHandle& file, const void* buffer, size_t size) {
  if (!file.IsOpen()) return -1;
  size_t allowed = FileTakeWriteBudget(size);
  size_t done = 0;
  while (done < allowed) {
    ssize_t n = write(Fd(file), static_cast<const char*>(buffer) + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done == 0 && size > 0) return -1;
  return static_cast<int64_t>(done);
}

int64_t FileSeek(FileHandle& file, int64_t position) {
  if (!file.IsOpen() || position < 0) return -1;
  off_t at = lseek(Fd(file), static_cast<off_t>(position), SEEK_SET);
  return at < 0 ? -1 : static_cast<int64_t>(at);
}

int64_t FileTell(FileHandle& file) {
  if (!file.IsOpen()) return -1;
  off_t at = lseek(Fd(file), 0, SEEK_CUR);
  return at < 0 ? -1 : static_cast<int64_t>(at);
}

int64_t FileSize(FileHandle& file) {
  struct stat info;
  if (!file.IsOpen() || fstat(Fd(file), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

int FileSetSize(FileHandle& file, int64_t size) {
  if (!file.IsOpen() || size < 0) return 0;
  int64_t old = FileSize(file);
  if (old < 0) return 0;
  if (size > old) {
    // Claim the blocks, so that a full disk shows now and not during a later write.
    int rc = posix_fallocate(Fd(file), 0, static_cast<off_t>(size));
    if (rc == 0) return 1;
    if (rc != EOPNOTSUPP && rc != EINVAL) return 0;
  }
  return ftruncate(Fd(file), static_cast<off_t>(size)) == 0 ? 1 : 0;
}

int FileFlush(FileHandle& file) {
  if (!file.IsOpen()) return 0;
  return fsync(Fd(file)) == 0 ? 1 : 0;
}

int FileClose(FileHandle& file) {
  if (!file.IsOpen()) return 1;
  int rc = close(Fd(file));
  file.os = -1;
  return rc == 0 ? 1 : 0;
}

int FileDelete(const char* path) {
  if (path == nullptr || *path == '\0') return 0;
  return unlink(path) == 0 ? 1 : 0;
}

int FileExists(const char* path) {
  struct stat info;
  if (path == nullptr || *path == '\0') return 0;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
}

int FileFullPath(const char* path, char* buffer, size_t capacity) {
  if (path == nullptr || *path == '\0') return 0;
  if (path[0] == '/') return CopyOut(path, buffer, capacity);
  char cwd[kFilePathCapacity];
  if (getcwd(cwd, sizeof cwd) == nullptr) return 0;
  std::string full = cwd;
  if (full.empty() || full.back() != '/') full += '/';
  const char* rest = path;
  while (rest[0] == '.' && rest[1] == '/') rest += 2;
  full += rest;
  return CopyOut(full, buffer, capacity);
}

int FileCreateTemp(const char* prefix, char* buffer, size_t capacity) {
  const char* dir = std::getenv("TMPDIR");
  if (dir == nullptr || *dir == '\0') dir = "/tmp";
  std::string pattern = dir;
  if (pattern.back() != '/') pattern += '/';
  pattern += prefix ? prefix : "tm";
  pattern += "XXXXXX";
  int fd = MakeUnique(pattern);
  if (fd < 0) {
    CopyOut(pattern, buffer, capacity);
    return 0;
  }
  close(fd);
  if (!CopyOut(pattern, buffer, capacity)) {
    unlink(pattern.c_str());
    return 0;
  }
  return 1;
}

int FileCreateSibling(const char* target, FileHandle& file, char* buffer, size_t capacity) {
  FileClose(file);
  if (target == nullptr || *target == '\0') return 0;
  std::string path = target;
  size_t slash = path.rfind('/');
  size_t cut = slash == std::string::npos ? 0 : slash + 1;
  std::string pattern = path.substr(0, cut) + "." + path.substr(cut) + ".XXXXXX";
  int fd = MakeUnique(pattern);
  if (fd < 0) return 0;
  // mkstemp makes the file private; give it the target's permissions (or the usual ones).
  struct stat info;
  mode_t wanted;
  if (stat(target, &info) == 0) {
    wanted = info.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    wanted = 0666 & ~mask;
  }
  fchmod(fd, wanted);
  if (!CopyOut(pattern, buffer, capacity)) {
    close(fd);
    unlink(pattern.c_str());
    return 0;
  }
  file.os = fd;
  return 1;
}

int FileReplace(const char* source, const char* target) {
  if (source == nullptr || target == nullptr) return 0;
  if (rename(source, target) != 0) return 0;
  // Make the new directory entry itself durable.
  std::string folder = target;
  size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? "." : folder.substr(0, slash ? slash : 1);
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return 1;
}
