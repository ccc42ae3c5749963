/*
 * Implements the file interface on POSIX calls, with an open file kept as a descriptor in
 * FileHandle::os and -1 for closed. The opening and creating calls first close what the handle
 * held, so a failed one leaves it closed. Replacing a file in one step takes FileCreateSibling,
 * then the writing, then FileReplace. flock does two separate jobs: on temporary files it tells
 * FileRemoveLeftovers that the owner is alive, and in FileLockAcquire it keeps two writers off one
 * file. Both locks last as long as their descriptor, so closing it releases them.
 */
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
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

// Copies the whole text with its terminator or nothing at all: five characters need a capacity of
// at least six. On 0 the buffer is untouched.
int CopyOut(const std::string& text, char* buffer, size_t capacity) {
  if (capacity == 0 || text.size() >= capacity) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

constexpr char kTempPrefix[] = "~vx";
constexpr char kTempSuffix[] = ".tmp";
// Files that were written this recently may belong to a process that has just made
// them and not yet marked them in use.
constexpr time_t kLeftoverAgeSeconds = 10;

// The result ends in a slash, since MakeUnique puts the file name straight behind it. An unset or
// empty TMPDIR gives "/tmp/".
std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

// Creates a file "~vxXXXXXX.tmp" in folder (ending in "/"), marked in use by a lock on
// its descriptor; the descriptor or -1, the name in pattern.
int MakeUnique(const std::string& folder, std::string& pattern) {
  pattern = folder + kTempPrefix + "XXXXXX" + kTempSuffix;
  // The suffix length leaves out the terminating zero, so it is 4, and mkstemps fills in the six X
  // before it. With the prefix that makes 3 + 6 + 4 = 13, the length IsTempName looks for.
  int fd = mkstemps(pattern.data(), static_cast<int>(sizeof kTempSuffix - 1));
  if (fd < 0) return -1;
  // A flock belongs to the open file and not to the process: a program started with exec that
  // inherited the descriptor would keep the file marked in use after its owner had gone.
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

bool IsTempName(const char* name) {
  const size_t n = std::strlen(name);
  // The length is tested first, which keeps name + n - 4 inside the string for short names.
  return n == kTempNameLength && std::strncmp(name, kTempPrefix, 3) == 0 &&
         std::strcmp(name + n - 4, kTempSuffix) == 0;
}

// nanosleep writes the time still left back into pause, so a signal does not cut the wait short.
// 1500 milliseconds become 1 second and 500000000 nanoseconds.
void Sleep(int milliseconds) {
  struct timespec pause = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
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
  // Folders, pipes and devices are turned away here, because seeking and sizes need a regular
  // file.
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

// Repeats read until size bytes came, the file ended or an error struck. An error after some bytes
// gives the count so far, so a short count alone does not prove the end of the file.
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
  // Only the granted bytes are written, which looks like a full disk to the caller: with 10 left,
  // a write of 30 gives 10 and the next one -1.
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

// Growing reserves the blocks from the start of the file; shrinking, or an unchanged size, goes
// straight to ftruncate. Neither moves the current position.
int FileSetSize(FileHandle& file, int64_t size) {
  if (!file.IsOpen() || size < 0) return 0;
  int64_t old = FileSize(file);
  if (old < 0) return 0;
  if (size > old) {
    // Claim the blocks, so that a full disk shows now and not during a later write.
    int rc = posix_fallocate(Fd(file), 0, static_cast<off_t>(size));
    if (rc == 0) return 1;
    // posix_fallocate returns its error instead of setting errno. These two can mean that the file
    // system cannot reserve space; ftruncate then still sets the length, only without the claim.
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
  // Marked closed even when close reports an error: the number may already belong to another file,
  // which a second close would hit.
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

int FileIsFolder(const char* path) {
  struct stat info;
  if (path == nullptr || *path == '\0') return 0;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}

// Leading "./" is dropped, but ".." and links stay: with "/home" as the current folder,
// "././a/../b" becomes "/home/a/../b". The file need not exist.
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

int FileResolveLinks(const char* path, char* buffer, size_t capacity) {
  char full[kFilePathCapacity];
  if (!FileFullPath(path, full, sizeof full)) return 0;
  std::string name = full;
  // Follow the chain by hand, so that a link to a file that does not exist yet still
  // names the file a save should create.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      char real[PATH_MAX];
      if (realpath(name.c_str(), real) != nullptr) return CopyOut(real, buffer, capacity);
      // Only the folder can be resolved: the name itself does not exist yet.
      size_t slash = name.rfind('/');
      // name is absolute, so a slash is found. At index 0 the folder is the root itself, which
      // substr would turn into an empty string.
      std::string folder = slash == 0 ? "/" : name.substr(0, slash);
      if (realpath(folder.c_str(), real) == nullptr) return CopyOut(name, buffer, capacity);
      std::string joined = real;
      if (joined.back() != '/') joined += '/';
      return CopyOut(joined + name.substr(slash + 1), buffer, capacity);
    }
    char link[PATH_MAX];
    ssize_t n = readlink(name.c_str(), link, sizeof link - 1);
    if (n <= 0) return 0;
    link[n] = '\0';
    if (link[0] == '/') {
      name = link;
    } else {
      // A relative link counts from the folder that holds it: "/a/b" pointing to "../c" gives
      // "/a/../c", which realpath tidies at the end of the chain.
      name = name.substr(0, name.rfind('/') + 1) + link;
    }
    if (name.size() >= kFilePathCapacity) return 0;
  }
  return 0;
}

int FileCreateTemp(FileHandle& file, char* buffer, size_t capacity) {
  FileClose(file);
  std::string pattern;
  int fd = MakeUnique(TempFolder(), pattern);
  if (fd < 0) {
    CopyOut(pattern, buffer, capacity);
    return 0;
  }
  // The file exists by now, so a path that does not fit means removing it again; the caller would
  // have no name to delete it by.
  if (!CopyOut(pattern, buffer, capacity)) {
    close(fd);
    unlink(pattern.c_str());
    return 0;
  }
  file.os = fd;
  return 1;
}

int FileCreateSibling(const char* target, FileHandle& file, char* buffer, size_t capacity) {
  FileClose(file);
  if (target == nullptr || *target == '\0') return 0;
  std::string path = target;
  size_t slash = path.rfind('/');
  std::string pattern;
  // A target without a slash gives an empty folder, so the new name is relative just as target is.
  // Staying in one folder matters because rename does not work across file systems.
  int fd = MakeUnique(slash == std::string::npos ? "" : path.substr(0, slash + 1), pattern);
  if (fd < 0) return 0;
  // mkstemp makes the file private; give it the target's permissions (or the usual ones).
  struct stat info;
  mode_t wanted;
  if (stat(target, &info) == 0) {
    wanted = info.st_mode & 07777;
  } else {
    // umask can be read only by setting it, hence the second call that puts it back. A mask of 022
    // gives 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    wanted = 0666 & ~mask;
  }
  // Owner write is added even when the target lacks it: 0444 becomes 0644.
  fchmod(fd, wanted | S_IWUSR);
  if (!CopyOut(pattern, buffer, capacity)) {
    close(fd);
    unlink(pattern.c_str());
    return 0;
  }
  file.os = fd;
  return 1;
}

int FileRemoveLeftovers(const char* folder) {
  std::string where = folder != nullptr && *folder ? folder : TempFolder();
  if (where.back() != '/') where += '/';
  DIR* dir = opendir(where.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  const time_t now = time(nullptr);
  while (struct dirent* entry = readdir(dir)) {
    if (!IsTempName(entry->d_name)) continue;
    const std::string name = where + entry->d_name;
    // Opened only to examine the file and ask for its lock. O_NOFOLLOW refuses a symbolic link, so
    // that its target is not judged in its place.
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat info;
    // A live owner holds the lock; a file just made may not carry it yet.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        now - info.st_mtime >= kLeftoverAgeSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        unlink(name.c_str()) == 0)
      ++removed;
    close(fd);
  }
  closedir(dir);
  return removed;
}

int FileGetStamp(FileHandle& file, FileStamp& stamp) {
  struct stat info;
  if (!file.IsOpen() || fstat(Fd(file), &info) != 0) return 0;
  stamp.size = static_cast<int64_t>(info.st_size);
  // Nanoseconds since 1970: 2 seconds and 5 nanoseconds give 2000000005.
  stamp.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return 1;
}

int FileLinkCount(FileHandle& file) {
  struct stat info;
  if (!file.IsOpen() || fstat(Fd(file), &info) != 0) return 0;
  return static_cast<int>(info.st_nlink);
}

FileLock::~FileLock() { FileLockRelease(*this); }

void FileLockRelease(FileLock& lock) {
  if (!lock.IsHeld()) return;
  close(static_cast<int>(lock.os));
  lock.os = -1;
}

// Polls with an attempt that does not block, since flock has no time limit of its own. A missing
// file gives 1 with nothing held, so IsHeld, not the result, tells whether there is a lock.
int FileLockAcquire(const char* path, int waitMilliseconds, FileLock& lock) {
  FileLockRelease(lock);
  if (path == nullptr || *path == '\0') return 0;
  constexpr int kPollMilliseconds = 10;
  for (int waited = 0;; waited += kPollMilliseconds) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 1 : 0;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us may have put a new file in the old one's place: the lock
      // counts only when it is on the file the name now refers to.
      struct stat held, named;
      // Device and inode together identify a file. If a FileReplace came between open and flock,
      // held shows the old inode and named the new one, and the lock would guard a file the name
      // no longer leads to.
      if (fstat(fd, &held) == 0 && stat(path, &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        lock.os = fd;
        return 1;
      }
      close(fd);
      continue;
    }
    close(fd);
    if (waited >= waitMilliseconds) return 0;
    Sleep(kPollMilliseconds);
  }
}

int FileReplace(const char* source, const char* target) {
  if (source == nullptr || target == nullptr) return 0;
  if (rename(source, target) != 0) return 0;
  // Make the new directory entry itself durable.
  std::string folder = target;
  size_t slash = folder.rfind('/');
  // The folder of "a/b" is "a", that of "/b" is "/" and that of "b" is ".".
  folder = slash == std::string::npos ? "." : folder.substr(0, slash ? slash : 1);
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    // The result is not looked at: the rename has already taken place, so the answer stays 1.
    fsync(dirFd);
    close(dirFd);
  }
  return 1;
}
