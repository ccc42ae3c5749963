/*
 * Checks DirectoryExists against real folders, files and drives. Besides the answer, the tests
 * compare the process state before and after: the current directory and the error mode must come
 * back unchanged.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "winbase/directory_test.h"
#include "support/temp_folder.h"

namespace {

// An unused drive letter, or 0 when every letter is mapped.
char UnusedDriveLetter() {
  // Bit 0 stands for drive A, so Q is bit 16. The search ends at Y because Z: is expected to
  // exist.
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'Y'; ++letter) {
    if (!(drives & (1u << (letter - 'A')))) return letter;
  }
  return 0;
}

TEST(ShellDirectoryExists, TellsDirectoriesAndLeavesTheCurrentDirectory) {
  TempFolder folder;
  CreateDirectoryA(folder.File("sub").c_str(), nullptr);
  HANDLE file = CreateFileA(folder.File("plain.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  CloseHandle(file);

  // Names are matched without regard to case. The cast matters because tolower is undefined for
  // negative char values.
  std::string lower = folder.File("sub");
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  struct Case {
    std::string path;
    int expected;
  };
  const Case cases[] = {
      {folder.Path(), 1},
      {folder.File("sub"), 1},
      {lower, 1},
      {folder.File("sub") + "\\", 1},
      {folder.File("missing"), 0},
      {folder.File("missing\\deeper"), 0},
      {folder.File("plain.txt"), 0},
      {"", 0},
      {"Z:", 1},            // Wine's Z: is the root of the Unix file system
      {"z:", 1},
      {"Z:\\", 1},
      {std::string(2000, 'a'), 0},
  };
  CurrentDirectoryGuard guard;
  const std::string before = CurrentDirectory();
  for (const Case& c : cases) {
    // The flag for showing errors must not change the answer.
    for (int showErrors : {0, 1}) {
      EXPECT_EQ(c.expected, DirectoryExists(c.path.c_str(), showErrors)) << c.path.substr(0, 80);
      EXPECT_EQ(before, CurrentDirectory()) << c.path.substr(0, 80);
    }
  }
  EXPECT_EQ(0, DirectoryExists(nullptr, 0));
}

TEST(ShellDirectoryExists, DriveCurrentDirectoryIsTestedAndKept) {
  TempFolder folder;
  CurrentDirectoryGuard guard;
  // A drive letter without a backslash means the current directory on that drive, so "C:" now
  // names the temporary folder.
  ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
  const std::string drive = folder.Path().substr(0, 2);  // e.g. "C:"
  EXPECT_EQ(1, DirectoryExists(drive.c_str(), 0));
  EXPECT_EQ(folder.Path(), CurrentDirectory());
  EXPECT_EQ(1, DirectoryExists("Z:\\tmp", 0));  // another drive: still no change here
  EXPECT_EQ(folder.Path(), CurrentDirectory());
}

TEST(ShellDirectoryExists, MissingDriveFailsQuietlyAndRestoresErrorMode) {
  const char letter = UnusedDriveLetter();
  if (!letter) GTEST_SKIP() << "no unused drive letter";
  // The error mode belongs to the whole process, so a probe that changed it and did not restore it
  // would affect everything run later.
  const UINT before = GetErrorMode();
  const std::string drive = std::string(1, letter) + ":";
  EXPECT_EQ(0, DirectoryExists(drive.c_str(), 0));
  EXPECT_EQ(0, DirectoryExists((drive + "\\VEXLO").c_str(), 0));
  EXPECT_EQ(before, GetErrorMode());
}

}  // namespace
