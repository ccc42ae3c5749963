/*
 * Checks the file layer directly on Windows: replacing a file through a sibling, read-only files,
 * temporary files, removal of leftovers and locking. Each test works on files it creates itself,
 * and most then look at the result by name, through Contents or FileExists. Several results depend
 * on whether a handle is still open, so the place of each FileClose is part of what is being
 * tested.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/file_io.h"
#include "support/temp_folder.h"

namespace {

// Reads at most 63 bytes, enough for the short texts used here. The two marker strings keep a
// failed open and a failed read distinct from an empty file.
std::string Contents(const std::string& path) {
  FileHandle file;
  if (!FileOpen(path.c_str(), FOM_READ, file)) return "<none>";
  char buffer[64] = {};
  int64_t n = FileRead(file, buffer, sizeof buffer - 1);
  return n < 0 ? "<error>" : std::string(buffer, static_cast<size_t>(n));
}

TEST(FileIoWin, ReplaceAndSiblingInTheTargetsFolder) {
  TempFolder folder;
  const std::string target = folder.File("doc.ce");
  FileHandle file;
  ASSERT_EQ(FileOpen(target.c_str(), FOM_CREATE, file), 1);
  ASSERT_EQ(FileWrite(file, "old", 3), 3);
  FileClose(file);

  char sibling[kFilePathCapacity];
  ASSERT_EQ(FileCreateSibling(target.c_str(), file, sibling, sizeof sibling), 1);
  std::string siblingName = sibling;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
  // rename within one folder stays on one volume.
  EXPECT_EQ(siblingName.rfind(folder.Path() + "\\", 0), 0u) << siblingName;
  ASSERT_EQ(FileWrite(file, "new!", 4), 4);
  ASSERT_EQ(FileFlush(file), 1);
  FileClose(file);
  // Writing, flushing and closing the sibling must leave the target untouched; only FileReplace
  // makes the new content visible, and it uses up the sibling's name.
  EXPECT_EQ(Contents(target), "old");
  ASSERT_EQ(FileReplace(sibling, target.c_str()), 1);
  EXPECT_EQ(Contents(target), "new!");
  EXPECT_EQ(FileExists(sibling), 0);
}

TEST(FileIoWin, ReadOnlyAttributeRefusesWriting) {
  TempFolder folder;
  const std::string target = folder.File("ro.ce");
  FileHandle file;
  ASSERT_EQ(FileOpen(target.c_str(), FOM_CREATE, file), 1);
  FileClose(file);
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(FileOpen(target.c_str(), FOM_READWRITE, file), 0);
  EXPECT_EQ(FileOpen(target.c_str(), FOM_READ, file), 1);
  FileClose(file);
  // Makes the file deletable again for the folder's cleanup.
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileIoWin, TempFileSizeAndFullPath) {
  char temp[kFilePathCapacity];
  FileHandle file;
  ASSERT_EQ(FileCreateTemp(file, temp, sizeof temp), 1);
  EXPECT_EQ(FileExists(temp), 1);
  const std::string name = std::string(temp).substr(std::string(temp).find_last_of('\\') + 1);
  // Eleven characters in all: the prefix ~vx and eight more.
  EXPECT_EQ(name.size(), 11u) << name;
  EXPECT_EQ(name.rfind("~vx", 0), 0u) << name;
  EXPECT_EQ(FileSetSize(file, 5000), 1);
  EXPECT_EQ(FileSize(file), 5000);
  EXPECT_EQ(FileTell(file), 0) << "setting the size keeps the position";
  EXPECT_EQ(FileDelete(temp), 0) << "a working file in use cannot be removed by another";
  FileClose(file);
  EXPECT_EQ(FileDelete(temp), 1);

  char full[kFilePathCapacity];
  // A relative name must come back with a drive, hence the search for a colon followed by a
  // backslash.
  ASSERT_EQ(FileFullPath("diary.ce", full, sizeof full), 1);
  EXPECT_NE(std::string(full).find(":\\"), std::string::npos) << full;
}

// Leftovers go when nobody holds them open and they have not been written for a while.
TEST(FileIoWin, LeftoversOfDeadOwnersAreRemoved) {
  TempFolder folder;
  const std::string target = folder.File("doc.ce");
  char held[kFilePathCapacity], dropped[kFilePathCapacity];
  FileHandle heldFile, droppedFile;
  ASSERT_EQ(FileCreateSibling(target.c_str(), heldFile, held, sizeof held), 1);
  ASSERT_EQ(FileCreateSibling(target.c_str(), droppedFile, dropped, sizeof dropped), 1);
  FileClose(droppedFile);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // FILETIME counts units of 100 nanoseconds, so 60 times 10000000 is one minute. The two halves
  // are joined into 64 bits first so that the subtraction borrows correctly from the high part.
  ULARGE_INTEGER old{{now.dwLowDateTime, now.dwHighDateTime}};
  old.QuadPart -= 60ULL * 10000000;
  FILETIME then{old.LowPart, old.HighPart};
  // Both files get the same old write time, which leaves the open handle as the only difference
  // between them. The sharing flags let the held file be opened a second time.
  for (const char* name : {static_cast<const char*>(held), static_cast<const char*>(dropped)}) {
    HANDLE h = CreateFileA(name, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    SetFileTime(h, nullptr, nullptr, &then);
    CloseHandle(h);
  }
  // The result is the number of files removed: dropped goes, held stays although it is just as
  // old.
  EXPECT_EQ(FileRemoveLeftovers(folder.Path().c_str()), 1);
  EXPECT_EQ(FileExists(dropped), 0);
  EXPECT_EQ(FileExists(held), 1);
}

// The lock of a file is exclusive between threads and processes and lasts until it is
// let go; it does not stop the file from being replaced by rename.
TEST(FileIoWin, LockIsExclusiveAndAllowsReplace) {
  TempFolder folder;
  const std::string target = folder.File("locked.ce");
  FileHandle file;
  ASSERT_EQ(FileOpen(target.c_str(), FOM_CREATE, file), 1);
  FileClose(file);
  FileLock lock;
  ASSERT_EQ(FileLockAcquire(target.c_str(), 0, lock), 1);
  ASSERT_TRUE(lock.IsHeld());
  // The initial -1 tells a thread that never reported apart from a refused lock, which gives 0.
  struct Attempt {
    std::string path;
    int result = -1;
  } attempt{target};
  // Captures nothing, so it converts to the plain function pointer CreateThread takes; its data
  // arrives through the void pointer instead. The attempt outlives the thread because the test
  // waits before reading the result.
  auto tryLock = [](void* data) -> DWORD {
    auto* a = static_cast<Attempt*>(data);
    FileLock other;
    a->result = FileLockAcquire(a->path.c_str(), 100, other);
    return 0;
  };
  HANDLE thread = CreateThread(nullptr, 0, tryLock, &attempt, 0, nullptr);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  EXPECT_EQ(attempt.result, 0) << "another holder waits, then gives up";

  char sibling[kFilePathCapacity];
  ASSERT_EQ(FileCreateSibling(target.c_str(), file, sibling, sizeof sibling), 1);
  FileClose(file);
  EXPECT_EQ(FileReplace(sibling, target.c_str()), 1) << "the lock does not hold the file open";
  FileLockRelease(lock);
  // The same attempt runs again after the release, so its result must change from 0 to 1. This
  // shows that the held lock caused the earlier refusal, and that replacing the file did not upset
  // later locking.
  thread = CreateThread(nullptr, 0, tryLock, &attempt, 0, nullptr);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  EXPECT_EQ(attempt.result, 1);
}

}  // namespace
