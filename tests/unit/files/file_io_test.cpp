#include "files/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "temp_dir.h"

namespace {

TEST(FileIo, WriteSeekReadAndSize) {
  TempDir dir;
  std::string name = dir.File("a.bin");
  FileHandle file;
  ASSERT_EQ(FileOpen(name.c_str(), FOM_CREATE, file), 1);
  EXPECT_EQ(FileWrite(file, "hello world", 11), 11);
  EXPECT_EQ(FileSize(file), 11);
  EXPECT_EQ(FileSeek(file, 6), 6);
  char buffer[16] = {};
  EXPECT_EQ(FileRead(file, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "world");
  EXPECT_EQ(FileRead(file, buffer, sizeof buffer), 0) << "at the end a read gives 0";
  EXPECT_EQ(FileSeek(file, -1), -1);
  EXPECT_EQ(FileSetSize(file, 4096), 1);
  EXPECT_EQ(FileSize(file), 4096);
  EXPECT_EQ(FileSetSize(file, 5), 1);
  EXPECT_EQ(FileSize(file), 5);
  EXPECT_EQ(FileFlush(file), 1);
  EXPECT_EQ(FileClose(file), 1);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(FileRead(file, buffer, 1), -1) << "a closed handle reads nothing";
}

TEST(FileIo, OpenModesAndExistence) {
  TempDir dir;
  std::string name = dir.File("b.ce");
  FileHandle file;
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READ, file), 0);
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READWRITE, file), 0);
  EXPECT_EQ(FileExists(name.c_str()), 0);
  ASSERT_EQ(FileOpen(name.c_str(), FOM_CREATE, file), 1);
  FileClose(file);
  EXPECT_EQ(FileExists(name.c_str()), 1);
  EXPECT_EQ(FileExists(dir.path.string().c_str()), 0) << "a folder is not a file";
  EXPECT_EQ(FileOpen(dir.path.string().c_str(), FOM_READ, file), 0);
  chmod(name.c_str(), 0444);
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READWRITE, file), 0) << "read only, even for root";
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READ, file), 1);
  FileClose(file);
  EXPECT_EQ(FileDelete(name.c_str()), 1);
  EXPECT_EQ(FileExists(name.c_str()), 0);
  EXPECT_EQ(FileDelete(name.c_str()), 0);
}

TEST(FileIo, HandleClosesWhenItGoesAway) {
  TempDir dir;
  std::string name = dir.File("c.bin");
  intptr_t raw;
  {
    FileHandle file;
    ASSERT_EQ(FileOpen(name.c_str(), FOM_CREATE, file), 1);
    FileHandle moved = std::move(file);
    EXPECT_FALSE(file.IsOpen());
    raw = moved.os;
  }
  FileHandle probe;
  probe.os = raw;
  EXPECT_EQ(FileSize(probe), -1) << "the descriptor was closed";
  probe.os = -1;
}

TEST(FileIo, TemporaryFilesAndAtomicReplace) {
  TempDir dir;
  std::string target = dir.File("doc.ce");
  WriteBytes(target, {'o', 'l', 'd'});

  FileHandle sibling;
  char siblingName[kFilePathCapacity];
  ASSERT_EQ(FileCreateSibling(target.c_str(), sibling, siblingName, sizeof siblingName), 1);
  EXPECT_EQ(std::string(siblingName).rfind(dir.path.string() + "/", 0), 0u)
      << "the new file lies in the target's folder: " << siblingName;
  EXPECT_EQ(FileWrite(sibling, "new!", 4), 4);
  FileClose(sibling);
  EXPECT_EQ(ReadBytes(target), (std::vector<unsigned char>{'o', 'l', 'd'}));
  ASSERT_EQ(FileReplace(siblingName, target.c_str()), 1);
  EXPECT_EQ(ReadBytes(target), (std::vector<unsigned char>{'n', 'e', 'w', '!'}));
  EXPECT_EQ(FileExists(siblingName), 0);
  EXPECT_EQ(FileReplace(siblingName, target.c_str()), 0) << "a missing source fails";

  setenv("TMPDIR", dir.path.string().c_str(), 1);
  char tempName[kFilePathCapacity];
  ASSERT_EQ(FileCreateTemp("ce", tempName, sizeof tempName), 1);
  unsetenv("TMPDIR");
  EXPECT_EQ(FileExists(tempName), 1);
  EXPECT_EQ(std::string(tempName).rfind(dir.path.string() + "/ce", 0), 0u) << tempName;
  char tooSmall[8];
  EXPECT_EQ(FileCreateTemp("ce", tooSmall, sizeof tooSmall), 0);
}

TEST(FileIo, FullPathOfRelativeAndAbsoluteNames) {
  char full[kFilePathCapacity];
  ASSERT_EQ(FileFullPath("/x/y.ce", full, sizeof full), 1);
  EXPECT_STREQ(full, "/x/y.ce");
  char cwd[kFilePathCapacity];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(FileFullPath("./diary.ce", full, sizeof full), 1);
  EXPECT_EQ(std::string(full), std::string(cwd) + "/diary.ce");
  EXPECT_EQ(FileFullPath("diary.ce", full, 4), 0);
  EXPECT_EQ(FileFullPath("", full, sizeof full), 0);
}

TEST(FileIo, WriteBudgetActsAsFullDisk) {
  TempDir dir;
  FileHandle file;
  ASSERT_EQ(FileOpen(dir.File("d.bin").c_str(), FOM_CREATE, file), 1);
  FileSetWriteBudget(6);
  EXPECT_EQ(FileWrite(file, "abcd", 4), 4);
  EXPECT_EQ(FileWrite(file, "efgh", 4), 2) << "a short write where the budget ends";
  EXPECT_EQ(FileWrite(file, "ijkl", 4), -1);
  FileSetWriteBudget(-1);
  EXPECT_EQ(FileWrite(file, "ijkl", 4), 4);
  EXPECT_EQ(FileSize(file), 10);
}

}  // namespace
