#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/file_io.h"
#include "../shell/temp_folder.h"

namespace {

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
  EXPECT_EQ(siblingName.rfind(folder.Path() + "\\", 0), 0u) << siblingName;
  ASSERT_EQ(FileWrite(file, "new!", 4), 4);
  ASSERT_EQ(FileFlush(file), 1);
  FileClose(file);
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
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileIoWin, TempFileSizeAndFullPath) {
  char temp[kFilePathCapacity];
  ASSERT_EQ(FileCreateTemp("ce", temp, sizeof temp), 1);
  EXPECT_EQ(FileExists(temp), 1);
  FileHandle file;
  ASSERT_EQ(FileOpen(temp, FOM_READWRITE, file), 1);
  EXPECT_EQ(FileSetSize(file, 5000), 1);
  EXPECT_EQ(FileSize(file), 5000);
  EXPECT_EQ(FileTell(file), 0) << "setting the size keeps the position";
  FileClose(file);
  EXPECT_EQ(FileDelete(temp), 1);

  char full[kFilePathCapacity];
  ASSERT_EQ(FileFullPath("diary.ce", full, sizeof full), 1);
  EXPECT_NE(std::string(full).find(":\\"), std::string::npos) << full;
}

}  // namespace
