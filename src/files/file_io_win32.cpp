/*
 * Implements the file interface on the wide Windows API. Paths come in as UTF-8, pass through Wide
 * on their way to the system and, where one is handed back, through NarrowPath. FileOpen and
 * CreateUniqueIn do not share deletion, and that has two effects: FileRemoveLeftovers cannot
 * delete a working file whose owner is alive, and FileReplace may have to wait until others have
 * closed the target. Writers exclude each other through a mutex named after the file's final path,
 * so the lock itself keeps no handle on the file.
 */
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>

#include "files/file_io.h"
#include "files/file_io_budget.h"
#include "files/wide_path.h"

namespace {

// INVALID_HANDLE_VALUE is -1 as a pointer, the same value that marks a closed FileHandle, so the
// cast needs no special case.
HANDLE Handle(const FileHandle& file) { return reinterpret_cast<HANDLE>(file.os); }

// A UTF-8 path for the system: full paths too long for the ordinary limit are given in
// the long form (a "\\?\" prefix), which takes names up to the file interface's limit.
std::wstring Wide(const char* text) {
  std::wstring wide = WidePath(text);
  const bool absolute = wide.size() > 2 && ((wide[1] == L':' && (wide[2] == L'\\' || wide[2] == L'/')) ||
                                            (wide[0] == L'\\' && wide[1] == L'\\'));
  // MAX_PATH is 260, so an absolute path gets the long form from 248 characters on. Relative paths
  // and those already in that form go through as they are.
  if (!absolute || wide.size() < MAX_PATH - 12 || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  wchar_t full[kFilePathCapacity + 8];
  // The long form switches off the system's own tidying of names, so "/", "." and ".." have to be
  // resolved before the prefix goes on.
  DWORD n = GetFullPathNameW(wide.c_str(), kFilePathCapacity + 8, full, nullptr);
  if (n == 0 || n >= kFilePathCapacity + 8) return wide;
  // \\srv\d\a becomes \\?\UNC\srv\d\a: the two leading backslashes are skipped, because the UNC
  // prefix stands in for them.
  if (full[0] == L'\\' && full[1] == L'\\') return L"\\\\?\\UNC\\" + std::wstring(full + 2);
  return L"\\\\?\\" + std::wstring(full);
}

int Narrow(const wchar_t* text, char* buffer, size_t capacity) { return NarrowPath(text, buffer, capacity); }

std::wstring FolderOf(const std::wstring& path) {
  size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return L".";
  return path.substr(0, cut + 1);
}

constexpr wchar_t kTempPrefix[] = L"~vx";
constexpr size_t kWindowsTempNameLength = 11;  // "~vx", four hex digits, ".tmp"
// Files written this recently may belong to a process that has not opened them yet.
constexpr int64_t kLeftoverAge100ns = 10LL * 10000000;

// Case is ignored, as Windows does in file names. The length test comes first, so that name + n -
// 4 stays inside the string.
bool IsTempName(const wchar_t* name) {
  const size_t n = wcslen(name);
  return n == kWindowsTempNameLength && _wcsnicmp(name, kTempPrefix, 3) == 0 &&
         _wcsicmp(name + n - 4, L".tmp") == 0;
}

// The high half is widened before the shift, which would otherwise lose it: high 1 and low 5 give
// 4294967301. The unit is 100 nanoseconds, as in kLeftoverAge100ns.
int64_t Ticks(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                              time.dwLowDateTime);
}

// The name a file is finally known by: links followed, "\\?\" taken off.
std::wstring FinalName(const std::wstring& path) {
  // Access 0 is enough to ask for the name and needs no right to the content. Sharing everything
  // keeps this brief look from getting in the way of others, and the backup flag lets a folder be
  // opened too.
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  wchar_t name[kFilePathCapacity + 8];
  DWORD n = GetFinalPathNameByHandleW(h, name, kFilePathCapacity + 8, FILE_NAME_NORMALIZED);
  CloseHandle(h);
  if (n == 0 || n >= kFilePathCapacity + 8) return {};
  std::wstring final(name, n);
  // The prefix has 8 characters and gives way to two backslashes: \\?\UNC\srv\d becomes \\srv\d.
  // It is tested before the shorter prefix, which would match it as well and leave "UNC\srv\d".
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + final.substr(8);
  if (final.rfind(L"\\\\?\\", 0) == 0) return final.substr(4);
  return final;
}

// Creates "~vxHHHH.tmp" (four hex digits, so every name has one length) in folder
// (UTF-8, ending in a separator or empty), open for reading and writing; without
// FILE_SHARE_DELETE no other process can remove it while it is open, which marks it in
// use. GetTempFileNameW is not used: its names vary in length and it stops at the
// ordinary path limit.
int CreateUniqueIn(const std::string& folder, FileHandle& file, char* buffer, size_t capacity) {
  // Clock and process number only spread the starting points, so that processes seldom go for the
  // same name. What makes the name unique is CREATE_NEW, which fails when the file exists.
  unsigned next = (GetTickCount() ^ (GetCurrentProcessId() << 4)) & 0xFFFF;
  // Goes through the 65536 possible names once, with FFFF followed by 0000. The continue below
  // still runs the step to the next name.
  for (unsigned tries = 0; tries < 0x10000; ++tries, next = (next + 1) & 0xFFFF) {
    char leaf[16];
    std::snprintf(leaf, sizeof leaf, "~vx%04X.tmp", next);
    const std::string name = folder + leaf;
    // Checked before the file is made, so a path that does not fit leaves nothing behind to
    // remove.
    if (name.size() >= capacity) return 0;
    HANDLE h = CreateFileW(Wide(name.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // A name that is taken leads to the next one. Other errors end the search, since a missing
      // folder, for example, would fail 65536 times over.
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return 0;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    file.os = reinterpret_cast<intptr_t>(h);
    return 1;
  }
  return 0;
}

}  // namespace

int FileOpen(const char* path, FileOpenMode mode, FileHandle& file) {
  FileClose(file);
  std::wstring wide = Wide(path);
  if (wide.empty()) return 0;
  DWORD access = GENERIC_READ;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case FOM_READ: break;
    case FOM_READWRITE: {
      // Refused by Windows anyway; tested here so that it holds for every account.
      DWORD attributes = GetFileAttributesW(wide.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
      access |= GENERIC_WRITE;
      break;
    }
    case FOM_CREATE: access |= GENERIC_WRITE; disposition = CREATE_ALWAYS; break;
    default: return 0;
  }
  // CREATE_ALWAYS empties an existing file at this point, before the check of the file type.
  HANDLE h = CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  // A name such as NUL opens a device, which has no length or position to work with, so what is
  // not a disk file is closed again.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return 0;
  }
  file.os = reinterpret_cast<intptr_t>(h);
  return 1;
}

int64_t FileRead(FileHandle& file, void* buffer, size_t size) {
  if (!file.IsOpen()) return -1;
  size_t done = 0;
  while (done < size) {
    // ReadFile counts in 32 bits, so a large read goes in pieces of at most 256 MiB: 600 MiB are
    // read as 256, 256 and 88.
    DWORD chunk = size - done > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size - done);
    DWORD got = 0;
    // Bytes that have already come are reported instead of the error, so -1 means that this call
    // read nothing.
    if (!ReadFile(Handle(file), static_cast<char*>(buffer) + done, chunk, &got, nullptr))
      return done ? static_cast<int64_t>(done) : -1;
    if (got == 0) break;
    done += got;
  }
  return static_cast<int64_t>(done);
}

int64_t FileWrite(FileHandle& file, const void* buffer, size_t size) {
  if (!file.IsOpen()) return -1;
  // The budget is taken once for the whole call, before it is cut into pieces. A smaller grant
  // ends as a short count, and a grant of 0 for a write that wanted bytes as -1.
  size_t allowed = FileTakeWriteBudget(size);
  size_t done = 0;
  while (done < allowed) {
    DWORD chunk =
        allowed - done > 0x10000000 ? 0x10000000 : static_cast<DWORD>(allowed - done);
    DWORD put = 0;
    if (!WriteFile(Handle(file), static_cast<const char*>(buffer) + done, chunk, &put,
                   nullptr) ||
        put == 0)
      break;
    done += put;
  }
  if (done == 0 && size > 0) return -1;
  return static_cast<int64_t>(done);
}

int64_t FileSeek(FileHandle& file, int64_t position) {
  if (!file.IsOpen() || position < 0) return -1;
  LARGE_INTEGER to, at;
  to.QuadPart = position;
  if (!SetFilePointerEx(Handle(file), to, &at, FILE_BEGIN)) return -1;
  return at.QuadPart;
}

int64_t FileTell(FileHandle& file) {
  if (!file.IsOpen()) return -1;
  LARGE_INTEGER zero{}, at;
  if (!SetFilePointerEx(Handle(file), zero, &at, FILE_CURRENT)) return -1;
  return at.QuadPart;
}

int64_t FileSize(FileHandle& file) {
  LARGE_INTEGER size;
  if (!file.IsOpen() || !GetFileSizeEx(Handle(file), &size)) return -1;
  return size.QuadPart;
}

// SetEndOfFile cuts or extends the file at the current position, so the position is moved there
// and then put back. After a cut to 100 bytes from position 500 it is 500 again, past the new end.
int FileSetSize(FileHandle& file, int64_t size) {
  if (!file.IsOpen() || size < 0) return 0;
  int64_t keep = FileTell(file);
  LARGE_INTEGER to;
  to.QuadPart = size;
  int ok = SetFilePointerEx(Handle(file), to, nullptr, FILE_BEGIN) && SetEndOfFile(Handle(file));
  if (keep >= 0) FileSeek(file, keep);
  return ok ? 1 : 0;
}

int FileFlush(FileHandle& file) {
  if (!file.IsOpen()) return 0;
  return FlushFileBuffers(Handle(file)) ? 1 : 0;
}

int FileClose(FileHandle& file) {
  if (!file.IsOpen()) return 1;
  BOOL ok = CloseHandle(Handle(file));
  // Cleared even when closing failed, so that the destructor does not close the same value again
  // after the system may have given it to something else.
  file.os = -1;
  return ok ? 1 : 0;
}

int FileDelete(const char* path) {
  std::wstring wide = Wide(path);
  return !wide.empty() && DeleteFileW(wide.c_str()) ? 1 : 0;
}

int FileExists(const char* path) {
  std::wstring wide = Wide(path);
  if (wide.empty()) return 0;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)
             ? 1
             : 0;
}

int FileFullPath(const char* path, char* buffer, size_t capacity) {
  // WidePath and not Wide, because the result goes back to the caller and should not gain the
  // long-form prefix. The path is worked out from its text, so the file need not exist.
  std::wstring wide = WidePath(path);
  if (wide.empty()) return 0;
  wchar_t full[kFilePathCapacity];
  DWORD n = GetFullPathNameW(wide.c_str(), kFilePathCapacity, full, nullptr);
  if (n == 0 || n >= kFilePathCapacity) return 0;
  return Narrow(full, buffer, capacity);
}

int FileIsFolder(const char* path) {
  std::wstring wide = Wide(path);
  if (wide.empty()) return 0;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int FileResolveLinks(const char* path, char* buffer, size_t capacity) {
  char full[kFilePathCapacity];
  if (!FileFullPath(path, full, sizeof full)) return 0;
  std::wstring final = FinalName(Wide(full));
  // FinalName has to open the file, so a name that does not exist yet is answered with its
  // absolute form.
  if (final.empty()) return Narrow(Wide(full).c_str(), buffer, capacity);
  return Narrow(final.c_str(), buffer, capacity);
}

int FileCreateTemp(FileHandle& file, char* buffer, size_t capacity) {
  FileClose(file);
  wchar_t folder[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  // When the folder does not fit, GetTempPathW returns the size it needs, which is above MAX_PATH,
  // and the buffer holds no usable path.
  if (n == 0 || n > MAX_PATH) return 0;
  const std::string where = NarrowPath(folder);
  if (CreateUniqueIn(where, file, buffer, capacity)) return 1;
  // The question marks stand for the four digits, since up to 65536 names may have been tried.
  // When even this does not fit, buffer is left as it was.
  const std::string tried = where + "~vx????.tmp";
  if (tried.size() < capacity) std::memcpy(buffer, tried.c_str(), tried.size() + 1);
  return 0;
}

int FileCreateSibling(const char* target, FileHandle& file, char* buffer, size_t capacity) {
  FileClose(file);
  if (target == nullptr || *target == '\0') return 0;
  std::string folder = target;
  const size_t cut = folder.find_last_of("\\/");
  // The separator stays on, because CreateUniqueIn appends the name directly: "d\a.dat" gives
  // "d\". A bare name gives an empty folder and so a file in the current one.
  folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
  return CreateUniqueIn(folder, file, buffer, capacity);
}

int FileRemoveLeftovers(const char* folderPath) {
  std::wstring folder;
  if (folderPath != nullptr && *folderPath) {
    folder = Wide(folderPath);
  } else {
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) return 0;
    folder = temp;
  }
  if (folder.empty()) return 0;
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  WIN32_FIND_DATAW found;
  // The star takes any number of characters, and the system may match short 8.3 names too, so
  // IsTempName tests what is found before anything is deleted.
  HANDLE search = FindFirstFileW((folder + kTempPrefix + L"*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  FILETIME nowTime;
  GetSystemTimeAsFileTime(&nowTime);
  const int64_t now = Ticks(nowTime);
  int removed = 0;
  do {
    // In a do loop continue goes to the condition, so FindNextFileW still moves on to the next
    // entry.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsTempName(found.cFileName))
      continue;
    if (now - Ticks(found.ftLastWriteTime) < kLeftoverAge100ns) continue;
    // An owner that is alive keeps its handle open, and the deletion is refused.
    if (DeleteFileW((folder + found.cFileName).c_str())) ++removed;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return removed;
}

int FileGetStamp(FileHandle& file, FileStamp& stamp) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.IsOpen() || !GetFileInformationByHandle(Handle(file), &info)) return 0;
  stamp.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) |
                                    info.nFileSizeLow);
  // Counted in 100-nanosecond units, unlike the nanoseconds of the POSIX side, so stamps can be
  // compared only with others from the same platform.
  stamp.modified = Ticks(info.ftLastWriteTime);
  return 1;
}

int FileLinkCount(FileHandle& file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.IsOpen() || !GetFileInformationByHandle(Handle(file), &info)) return 0;
  return static_cast<int>(info.nNumberOfLinks);
}

FileLock::~FileLock() { FileLockRelease(*this); }

void FileLockRelease(FileLock& lock) {
  if (!lock.IsHeld()) return;
  HANDLE mutex = reinterpret_cast<HANDLE>(lock.os);
  // A mutex belongs to the thread that took it, so a FileLock has to be released or destroyed on
  // the thread that acquired it.
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  lock.os = -1;
}

int FileLockAcquire(const char* path, int waitMilliseconds, FileLock& lock) {
  FileLockRelease(lock);
  std::wstring wide = Wide(path);
  if (wide.empty()) return 0;
  // Returns 1 with os still -1: IsHeld tells this case from a lock that was really taken.
  if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
  // A link and the file it leads to must end at the same mutex; hashing the name as given would
  // let two writers in side by side.
  std::wstring final = FinalName(wide);
  if (final.empty()) final = wide;
  // Names differ only in case on Windows; the mutex is named after a hash of the
  // upper-case final name.
  uint64_t hash = 14695981039346656037ULL;
  for (wchar_t c : final) {
    // Overflow wraps modulo 2 to the 64th, which is intended. Programs that share files must
    // compute the same value, or they would wait on different mutexes. Two paths that happen to
    // share a hash merely wait for each other.
    hash ^= static_cast<uint16_t>(std::towupper(c));
    hash *= 1099511628211ULL;
  }
  wchar_t name[64];
  swprintf(name, 64, L"Local\\VexloEventFile-%016llx", static_cast<unsigned long long>(hash));
  // Opens the mutex if another process has already made it. FALSE asks for no ownership yet, so
  // that it is taken through the timed wait below in both cases.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
  if (mutex == nullptr) return 0;
  DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(waitMilliseconds));
  // An abandoned mutex belonged to a process that died: the lock is ours now.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return 0;
  }
  lock.os = reinterpret_cast<intptr_t>(mutex);
  return 1;
}

int FileReplace(const char* source, const char* target) {
  std::wstring from = Wide(source), to = Wide(target);
  if (from.empty() || to.empty()) return 0;
  // Another process that looks at the target (its attributes, its final name) holds it
  // open for a moment, and a file that is open cannot be replaced: try again for a while.
  for (int waited = 0;; waited += 10) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return 1;
    const DWORD error = GetLastError();
    // Only the two errors an open target can cause are worth another try. With pauses of 10 up to
    // 2000 that makes at most 201 tries and 200 pauses, about two seconds in all or somewhat more.
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || waited >= 2000)
      return 0;
    Sleep(10);
  }
}
