// cetool beside other writers and odd names: a second writer waits for the lock or is
// refused, never loses an add; read-only files, links, long names, over-long paths and
// folders are treated as the program's Save treats them.
#include <sys/file.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cetool_fixture.h"

namespace {

const std::string kLocked = "\"\n\nis locked by another application and cannot be opened.\n";
const std::string kReadOnly = "\"\n\nis marked \"read only\" and cannot be modified.\n";

size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

using CetoolWritersTest = CetoolTest;

// Another program holds the file's lock: cetool waits a little, then refuses with the
// locked message and leaves the file; a lock let go within the wait is waited for.
TEST_F(CetoolWritersTest, SecondWriterWaitsThenIsRefused) {
  const std::string f = File("held.ce");
  Ok({"new", f});
  Ok({"add", f, "1992-03-05", "10:00", "First"});
  const std::string before = Slurp(f);
  int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC);  // the children must not share it
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const auto started = std::chrono::steady_clock::now();
  Result r = Run({"add", f, "1992-03-05", "11:00", "Second"});
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "The event file:\n\n\"" + f + kLocked);
  EXPECT_GE(waited, std::chrono::milliseconds(1500)) << "a second writer waits before it gives up";
  EXPECT_EQ(Slurp(f), before);

  pid_t child = Start({"add", f, "1992-03-05", "12:00", "Third"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  close(fd);
  Result late = Finish(child);
  EXPECT_EQ(late.status, 0) << late.err;
  EXPECT_EQ(Run({"days", f, "1992-03-05", "1992-03-05"}).out,
            "1992-03-05 10:00 O - 0 0 First\n1992-03-05 12:00 O - 0 0 Third\n");
  EXPECT_EQ(Leftovers({"held.ce"}), 0u);
}

// Two streams of adds on one file at the same time: every add that reports success is
// in the file, and every other one was refused as locked.
TEST_F(CetoolWritersTest, ParallelAddsAreAllKept) {
  const std::string f = File("busy.ce");
  Ok({"new", f});
  constexpr int kAdds = 25;
  int succeeded[2] = {0, 0};
  std::string refusals[2];
  auto adder = [&](int stream) {
    for (int i = 0; i < kAdds; ++i) {
      const std::string date = "2000-0" + std::to_string(stream + 1) + "-" + (i < 9 ? "0" : "") +
                               std::to_string(i + 1);
      const std::string tag = std::to_string(stream) + "-" + std::to_string(i);
      Result r = Finish(Start({"add", f, date, "09:00", "A" + tag}, tag), tag);
      if (r.status == 0) {
        ++succeeded[stream];
      } else if (r.err.find(kLocked) == std::string::npos) {
        refusals[stream] += r.err;
      }
    }
  };
  std::thread first(adder, 0), second(adder, 1);
  first.join();
  second.join();
  EXPECT_EQ(refusals[0] + refusals[1], "") << "the only failure allowed is the lock";
  Result r = Run({"days", f, "2000-01-01", "2000-02-29"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out), static_cast<size_t>(succeeded[0] + succeeded[1])) << r.out;
  EXPECT_GT(succeeded[0] + succeeded[1], kAdds) << "waiting writers mostly get their turn";
}

// Every writing command honours the read-only mark as Save does; the file is left.
TEST_F(CetoolWritersTest, ReadOnlyFileRefusesEveryWritingCommand) {
  const std::string f = File("ro.ce"), out = File("ro-out.ce");
  Ok({"new", f});
  Ok({"add", f, "1992-03-05", "10:00", "Kept"});
  Ok({"new", out});
  for (const std::string& name : {f, out}) std::filesystem::permissions(name, std::filesystem::perms::owner_read);
  const std::string before = Slurp(f), outBefore = Slurp(out);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"add", f, "1992-03-05", "11:00", "More"}, "The event file:\n\n\"" + f + kReadOnly},
      {{"replace", f, "1992-03-05", "0", "11:00", "Other"}, "The event file:\n\n\"" + f + kReadOnly},
      {{"delete", f, "1992-03-05", "0"}, "The event file:\n\n\"" + f + kReadOnly},
      {{"resave", f, out}, "The event file:\n\n\"" + out + kReadOnly},
      {{"resave", f, f}, "The event file:\n\n\"" + f + kReadOnly},
      {{"new", f}, "cetool: " + f + " exists already\n"},
  };
  for (const auto& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
    EXPECT_EQ(Slurp(f), before) << c.args[0];
    EXPECT_EQ(Slurp(out), outBefore) << c.args[0];
  }
  EXPECT_EQ(Leftovers({"ro.ce", "ro-out.ce"}), 0u);
}

// A symbolic link stays a link and the file it names gets the events; a file with a
// second hard link keeps its identity, so both names show the new content.
TEST_F(CetoolWritersTest, LinksAreWrittenThroughNotReplaced) {
  const std::string real = File("real.ce"), soft = File("soft.ce"), hard = File("hard.ce");
  Ok({"new", real});
  ASSERT_EQ(symlink("real.ce", soft.c_str()), 0);
  ASSERT_EQ(link(real.c_str(), hard.c_str()), 0);
  struct stat before;
  ASSERT_EQ(stat(real.c_str(), &before), 0);
  Ok({"add", soft, "1992-03-05", "10:00", "Through the link"});
  Ok({"add", hard, "1992-03-05", "11:00", "Through the other name"});
  Ok({"resave", real, soft});
  struct stat after, link;
  ASSERT_EQ(lstat(soft.c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link is still a link";
  ASSERT_EQ(stat(real.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "a file with two names is written in place";
  EXPECT_EQ(after.st_nlink, 2u);
  const std::string expected =
      "1992-03-05 10:00 O - 0 0 Through the link\n1992-03-05 11:00 O - 0 0 Through the other name\n";
  for (const std::string& name : {real, soft, hard})
    EXPECT_EQ(Run({"days", name, "1992-03-05", "1992-03-05"}).out, expected) << name;
  EXPECT_EQ(Leftovers({"real.ce", "soft.ce", "hard.ce"}), 0u);
}

// Names as long as the system allows can be saved: the temporary name is short.
TEST_F(CetoolWritersTest, LongestNamesOpenAndSave) {
  for (size_t length : {248u, 250u, 255u}) {
    const std::string name = std::string(length - 3, 'L') + ".ce";
    const std::string f = File(name.c_str());
    Ok({"new", f});
    Ok({"add", f, "1992-03-05", "10:00", "Long"});
    EXPECT_EQ(Run({"days", f, "1992-03-05", "1992-03-05"}).out, "1992-03-05 10:00 O - 0 0 Long\n");
    EXPECT_EQ(Leftovers({name.c_str()}), 0u) << length;
    std::filesystem::remove(f);
  }
}

// A path longer than the program takes is refused by name, never cut to the name of
// another file whose events would then be listed or changed.
TEST_F(CetoolWritersTest, OverLongPathIsRefusedNotCut) {
  // Folders of 200 characters until the path of a file is exactly 1023 characters.
  std::string folder = dir_.string();
  while (folder.size() + 1 + 200 + 1 + 10 < 1023) {
    folder += "/" + std::string(200, 'd');
    std::filesystem::create_directory(folder);
  }
  const std::string fits = folder + "/" + std::string(1023 - folder.size() - 1 - 3, 'f') + ".ce";
  ASSERT_EQ(fits.size(), 1023u);
  Ok({"new", fits});
  Ok({"add", fits, "1992-03-05", "10:00", "Fits"});
  EXPECT_EQ(Run({"days", fits, "1992-03-05", "1992-03-05"}).out, "1992-03-05 10:00 O - 0 0 Fits\n");
  const std::string before = Slurp(fits);
  const std::string longer = fits + "xx.ce";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"days", longer, "1992-03-05", "1992-03-05"},
        std::vector<std::string>{"add", longer, "1992-03-05", "11:00", "Lost"},
        std::vector<std::string>{"resave", fits, longer}}) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_EQ(r.err.rfind("The file name:\n\n\"", 0), 0u) << args[0] << ": " << r.err;
    EXPECT_EQ(Slurp(fits), before) << args[0];
  }
}

TEST_F(CetoolWritersTest, FolderNamedLikeAnEventFileIsCalledAFolder) {
  const std::string folder = File("x.ce");
  std::filesystem::create_directory(folder);
  Ok({"new", File("y.ce")});
  const std::string message = "The name:\n\n\"" + folder + "\"\n\nis a folder, not an event file.\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"days", folder, "1992-03-05", "1992-03-05"},
        std::vector<std::string>{"days", File("x"), "1992-03-05", "1992-03-05"},
        std::vector<std::string>{"resave", File("y.ce"), folder}}) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, message) << args[0];
  }
}

}  // namespace
