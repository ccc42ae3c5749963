/*
 * Runs the file layer against real files, mostly inside a TempDir that a test makes for itself,
 * and checks return codes, sizes and bytes. Plain POSIX calls such as chmod, symlink, link, rename
 * and utimensat set up the states that the layer is then asked about. In these checks the
 * yes-or-no calls give 1 or 0, while reads, writes and seeks give a count or position, or -1 on
 * failure. TMPDIR and the write budget belong to the whole process, so a test that sets one must
 * put it back before it ends.
 */
#include "files/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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
  // The zero fill supplies the terminator for the string comparison: reading from offset 6 of 11
  // bytes stores just the 5 of "world".
  char buffer[16] = {};
  EXPECT_EQ(FileRead(file, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "world");
  EXPECT_EQ(FileRead(file, buffer, sizeof buffer), 0) << "at the end a read gives 0";
  EXPECT_EQ(FileSeek(file, -1), -1);
  // Setting the size works both ways: 11 bytes grow to 4096, then shrink to 5.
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
  // Reading and read-write both need an existing file; neither creates one, which the existence
  // check below confirms.
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READ, file), 0);
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READWRITE, file), 0);
  EXPECT_EQ(FileExists(name.c_str()), 0);
  ASSERT_EQ(FileOpen(name.c_str(), FOM_CREATE, file), 1);
  FileClose(file);
  EXPECT_EQ(FileExists(name.c_str()), 1);
  EXPECT_EQ(FileExists(dir.path.string().c_str()), 0) << "a folder is not a file";
  EXPECT_EQ(FileOpen(dir.path.string().c_str(), FOM_READ, file), 0);
  // For root the system itself would allow the write open, so the refusal has to come from a look
  // at the file's mode bits.
  chmod(name.c_str(), 0444);
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READWRITE, file), 0) << "read only, even for root";
  EXPECT_EQ(FileOpen(name.c_str(), FOM_READ, file), 1);
  FileClose(file);
  // Deleting succeeds although the file is read only, because POSIX asks for write permission on
  // the folder, not on the file.
  EXPECT_EQ(FileDelete(name.c_str()), 1);
  EXPECT_EQ(FileExists(name.c_str()), 0);
  EXPECT_EQ(FileDelete(name.c_str()), 0);
}

TEST(FileIo, HandleClosesWhenItGoesAway) {
  TempDir dir;
  std::string name = dir.File("c.bin");
  // Declared outside the block so that the descriptor number outlives both handles.
  intptr_t raw;
  {
    FileHandle file;
    ASSERT_EQ(FileOpen(name.c_str(), FOM_CREATE, file), 1);
    // The move must leave the source empty; otherwise both destructors would close the same
    // descriptor.
    FileHandle moved = std::move(file);
    EXPECT_FALSE(file.IsOpen());
    raw = moved.os;
  }
  FileHandle probe;
  // The probe borrows a number it never opened. It is set back to -1 afterwards so that its own
  // destructor does not try to close that number.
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
  // Writing and closing the sibling leaves the target's old bytes alone; the content changes only
  // at FileReplace.
  EXPECT_EQ(ReadBytes(target), (std::vector<unsigned char>{'o', 'l', 'd'}));
  ASSERT_EQ(FileReplace(siblingName, target.c_str()), 1);
  EXPECT_EQ(ReadBytes(target), (std::vector<unsigned char>{'n', 'e', 'w', '!'}));
  // The replace uses up the sibling's name, which is why repeating the same call then fails.
  EXPECT_EQ(FileExists(siblingName), 0);
  EXPECT_EQ(FileReplace(siblingName, target.c_str()), 0) << "a missing source fails";

  setenv("TMPDIR", dir.path.string().c_str(), 1);
  char tempName[kFilePathCapacity];
  FileHandle temp;
  ASSERT_EQ(FileCreateTemp(temp, tempName, sizeof tempName), 1);
  EXPECT_TRUE(temp.IsOpen());
  EXPECT_EQ(FileWrite(temp, "x", 1), 1) << "the working file comes open for writing";
  unsetenv("TMPDIR");
  EXPECT_EQ(FileExists(tempName), 1);
  EXPECT_EQ(std::string(tempName).rfind(dir.path.string() + "/~vx", 0), 0u) << tempName;
  // Eight bytes cannot hold the path of a temporary file, so the call must fail and also leave the
  // handle closed.
  char tooSmall[8];
  FileHandle other;
  EXPECT_EQ(FileCreateTemp(other, tooSmall, sizeof tooSmall), 0);
  EXPECT_FALSE(other.IsOpen());
}

// The temporary name has one short length whatever the target's name is, so that a
// folder whose names are as long as the system allows still takes it.
TEST(FileIo, SiblingNameIsShortAndFixed) {
  TempDir dir;
  for (size_t length : {4u, 100u, 248u, 255u}) {
    // Three characters go to ".ce", so the whole name has the given length; 255 is the usual limit
    // for one name on Linux file systems.
    const std::string target = dir.File(std::string(length - 3, 'n') + ".ce");
    WriteBytes(target, {'o'});
    FileHandle sibling;
    char name[kFilePathCapacity];
    ASSERT_EQ(FileCreateSibling(target.c_str(), sibling, name, sizeof name), 1) << length;
    const std::string made = name;
    // The expected size is the folder, one slash and the fixed name, so the target's length does
    // not enter into it.
    EXPECT_EQ(made.size(), dir.path.string().size() + 1 + kTempNameLength) << made;
    EXPECT_EQ(made.substr(made.size() - 4), ".tmp");
    FileClose(sibling);
    ASSERT_EQ(FileReplace(name, target.c_str()), 1) << length;
    FileDelete(target.c_str());
  }
}

// A leftover goes when its owner has gone: nobody holds it open and it has not been
// written for a while. A file in use, a fresh one and other people's files stay.
TEST(FileIo, LeftoversOfDeadOwnersAreRemoved) {
  TempDir dir;
  setenv("TMPDIR", dir.path.string().c_str(), 1);
  char held[kFilePathCapacity], dropped[kFilePathCapacity], fresh[kFilePathCapacity];
  FileHandle heldFile, droppedFile, freshFile;
  ASSERT_EQ(FileCreateTemp(heldFile, held, sizeof held), 1);
  ASSERT_EQ(FileCreateTemp(droppedFile, dropped, sizeof dropped), 1);
  ASSERT_EQ(FileCreateTemp(freshFile, fresh, sizeof fresh), 1);
  unsetenv("TMPDIR");
  FileClose(droppedFile);
  FileClose(freshFile);
  // Each of these has only half of a temporary name: one has the "~vx" start with the wrong
  // ending, the other has ".tmp" without the start. Both halves must match before a file may be
  // removed.
  const std::string foreign = dir.File("~vxABCDEF.txt"), user = dir.File("notes.tmp");
  WriteBytes(foreign, {'f'});
  WriteBytes(user, {'u'});
  // Backdating by 60 seconds makes a file old enough to remove. The fresh file is left out of the
  // loop, so its age alone separates it from the dropped one, as the open handle alone separates
  // the held one.
  struct timespec old[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
  for (const char* name : {static_cast<const char*>(held), static_cast<const char*>(dropped),
                           foreign.c_str(), user.c_str()})
    utimensat(AT_FDCWD, name, old, 0);
  EXPECT_EQ(FileRemoveLeftovers(dir.path.string().c_str()), 1);
  EXPECT_EQ(FileExists(dropped), 0);
  EXPECT_EQ(FileExists(held), 1) << "its owner is alive";
  EXPECT_EQ(FileExists(fresh), 1) << "just made";
  EXPECT_EQ(FileExists(foreign.c_str()), 1);
  EXPECT_EQ(FileExists(user.c_str()), 1);
}

TEST(FileIo, LinksResolveToTheFileTheyName) {
  TempDir dir;
  const std::string real = dir.File("real.ce"), link = dir.File("link.ce"),
                    chain = dir.File("chain.ce"), dangling = dir.File("dangling.ce"),
                    loop = dir.File("loop.ce");
  WriteBytes(real, {'r'});
  // A relative link text counts from the link's own folder, not from the working directory, so the
  // result must be the full path of real.ce.
  ASSERT_EQ(symlink("real.ce", link.c_str()), 0);
  ASSERT_EQ(symlink(link.c_str(), chain.c_str()), 0);
  // Nothing named later.ce exists, yet resolving succeeds: the answer is where the link leads, not
  // whether a file is there.
  ASSERT_EQ(symlink("later.ce", dangling.c_str()), 0);
  // This link names itself, so resolving has to give up instead of following it for ever.
  ASSERT_EQ(symlink("loop.ce", loop.c_str()), 0);
  struct Case {
    std::string path;
    int ok;
    std::string final;
  };
  const Case cases[] = {
      {real, 1, real},
      {link, 1, real},
      {chain, 1, real},
      {dangling, 1, dir.File("later.ce")},
      {dir.File("new.ce"), 1, dir.File("new.ce")},
      {loop, 0, ""},
  };
  for (const auto& c : cases) {
    char final[kFilePathCapacity] = {};
    EXPECT_EQ(FileResolveLinks(c.path.c_str(), final, sizeof final), c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(std::string(final), c.final) << c.path;
    }
  }
  FileHandle file;
  ASSERT_EQ(FileOpen(real.c_str(), FOM_READ, file), 1);
  EXPECT_EQ(FileLinkCount(file), 1);
  // The second name is made while the handle is open, so the count must be read afresh from the
  // file, not remembered from the open.
  ASSERT_EQ(::link(real.c_str(), dir.File("hard.ce").c_str()), 0);
  EXPECT_EQ(FileLinkCount(file), 2);
}

TEST(FileIo, FoldersAreTold) {
  TempDir dir;
  // The folder carries the document extension, so the answer cannot be taken from the name.
  std::filesystem::create_directory(dir.File("x.ce"));
  WriteBytes(dir.File("y.ce"), {'y'});
  EXPECT_EQ(FileIsFolder(dir.File("x.ce").c_str()), 1);
  EXPECT_EQ(FileIsFolder(dir.File("y.ce").c_str()), 0);
  EXPECT_EQ(FileIsFolder(dir.File("z.ce").c_str()), 0);
  EXPECT_EQ(FileExists(dir.File("x.ce").c_str()), 0);
}

// A second holder waits, then gives up; once the first lets go it gets the lock. A
// file replaced under a waiting holder is locked again under its new identity.
TEST(FileIo, LockIsExclusiveBetweenHolders) {
  TempDir dir;
  const std::string file = dir.File("l.ce");
  WriteBytes(file, {'l'});
  FileLock first, second;
  ASSERT_EQ(FileLockAcquire(file.c_str(), 0, first), 1);
  EXPECT_TRUE(first.IsHeld());
  // Both holders live in one process, so the lock must belong to the holder. A classic POSIX
  // record lock belongs to the process and would let the second one in.
  EXPECT_EQ(FileLockAcquire(file.c_str(), 50, second), 0);
  EXPECT_FALSE(second.IsHeld());
  FileLockRelease(first);
  EXPECT_EQ(FileLockAcquire(file.c_str(), 0, second), 1);
  // Replaced while held: a newcomer locks the new file, not the old one.
  WriteBytes(dir.File("n.ce"), {'n'});
  // The rename puts another file under the same path while the second holder still locks the old
  // one, so the first gets its lock without waiting.
  ASSERT_EQ(rename(dir.File("n.ce").c_str(), file.c_str()), 0);
  EXPECT_EQ(FileLockAcquire(file.c_str(), 0, first), 1);
  FileLockRelease(first);
  FileLockRelease(second);
  FileLock none;
  // Success here does not mean that a lock is held; a caller that needs to know must ask IsHeld.
  EXPECT_EQ(FileLockAcquire(dir.File("missing.ce").c_str(), 0, none), 1);
  EXPECT_FALSE(none.IsHeld()) << "nothing to lock yet";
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
  // An empty name is refused instead of being taken as the current directory.
  EXPECT_EQ(FileFullPath("", full, sizeof full), 0);
}

TEST(FileIo, WriteBudgetActsAsFullDisk) {
  TempDir dir;
  FileHandle file;
  ASSERT_EQ(FileOpen(dir.File("d.bin").c_str(), FOM_CREATE, file), 1);
  // Of the 6 bytes allowed, the first write takes 4 and the second gets the remaining 2, so the
  // third fails. After -1 lifts the limit 4 more go in, which makes 4 + 2 + 4 = 10.
  FileSetWriteBudget(6);
  EXPECT_EQ(FileWrite(file, "abcd", 4), 4);
  EXPECT_EQ(FileWrite(file, "efgh", 4), 2) << "a short write where the budget ends";
  EXPECT_EQ(FileWrite(file, "ijkl", 4), -1);
  FileSetWriteBudget(-1);
  EXPECT_EQ(FileWrite(file, "ijkl", 4), 4);
  EXPECT_EQ(FileSize(file), 10);
}

}  // namespace
