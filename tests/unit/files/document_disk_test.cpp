// The document against what happens on the disk meanwhile: another writer, a lock held
// elsewhere, links, a file that grows while it is copied, folders and over-long names.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "store_fixture.h"

namespace {

std::string ReadBytesAsString(const std::string& path) {
  const std::vector<unsigned char> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

std::vector<std::string> questions;
std::vector<int> answers;
std::vector<std::string> saveAsNames;

int Answer(const char* text, const char*, unsigned style) {
  questions.push_back(std::to_string(style) + ":" + text);
  if (answers.empty()) return DA_CANCEL;
  const int answer = answers.front();
  answers.erase(answers.begin());
  return answer;
}

int SaveAsName(char* buffer, size_t capacity) {
  if (saveAsNames.empty()) return 0;
  std::snprintf(buffer, capacity, "%s", saveAsNames.front().c_str());
  saveAsNames.erase(saveAsNames.begin());
  return 1;
}

class DocumentDiskTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    questions.clear();
    answers.clear();
    saveAsNames.clear();
    callbacks_.ask = Answer;
    callbacks_.saveAsDialog = SaveAsName;
    InstallDocumentCallbacks(callbacks_);
  }

  // A file at name holding one event at 9:00 on 5 March 1992 with text.
  std::string MakeFile(const std::string& name, const char* text) {
    const std::string path = folder.File(name);
    CloseDocument();
    EXPECT_GE(AddEvent(kMarch5th1992, Event(9, 0, text).data()), 0);
    EXPECT_EQ(SaveAs(path), 1);
    CloseDocument();
    return path;
  }
};

const std::string ChangedQuestion(const std::string& path) {
  return std::to_string(DQ_CHANGED) + ":The event file:\n\n\"" + path +
         "\"\n\nhas been changed by another program since it was opened.  Saving replaces those "
         "changes.\n\nChoose Yes to save under another name, No to replace the file anyway, or "
         "Cancel to keep it as it is.";
}

// Another program wrote the file while it was open: Save asks, and each answer does
// what it says; without anyone to ask the save is refused.
TEST_F(DocumentDiskTest, SaveAsksBeforeReplacingAChangeMadeOnDisk) {
  const std::string path = MakeFile("book.ce", "Mine");
  const std::vector<unsigned char> mine = ReadBytes(path);
  const std::string theirs = ReadBytesAsString(MakeFile("theirs.ce", "Theirs"));
  struct Case {
    const char* what;
    std::vector<int> answers;
    bool withAsk;
    int result;
    std::string fileHolds;  // "mine", "theirs"
    bool savedElsewhere;
  };
  const Case cases[] = {
      {"cancel", {DA_CANCEL}, true, 0, "theirs", false},
      {"replace anyway", {DA_NO}, true, 1, "mine", false},
      {"save as", {DA_YES}, true, 1, "theirs", true},
      {"nobody to ask", {}, false, 0, "theirs", false},
  };
  for (const auto& c : cases) {
    WriteBytes(path, mine);
    ASSERT_EQ(Open(path), 1) << c.what;
    ASSERT_GE(AddEvent(kMarch5th1992, Event(10, 0, "Added").data()), 0);
    WriteBytes(path, std::vector<unsigned char>(theirs.begin(), theirs.end()));
    questions.clear();
    answers = c.answers;
    saveAsNames = {folder.File("elsewhere.ce")};
    DocumentCallbacks callbacks = callbacks_;
    if (!c.withAsk) callbacks.ask = nullptr;
    InstallDocumentCallbacks(callbacks);
    ClearPendingMessage();
    std::vector<std::string> shown;
    static std::vector<std::string>* sink;
    sink = &shown;
    InstallMessageReporter([](const char* text) {
      sink->push_back(text);
      return 1;
    });
    EXPECT_EQ(SaveDocument(SD_SAVE), c.result) << c.what;
    InstallMessageReporter(nullptr);
    InstallDocumentCallbacks(callbacks_);
    if (c.withAsk) {
      EXPECT_EQ(questions, std::vector<std::string>{ChangedQuestion(path)}) << c.what;
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{"The event file:\n\n\"" + path +
                                                "\"\n\nhas been changed by another program since "
                                                "it was opened and cannot be saved."})
          << c.what;
    }
    const std::string now = ReadBytesAsString(path);
    if (c.fileHolds == "theirs") {
      EXPECT_EQ(now, theirs) << c.what;
    } else {
      EXPECT_NE(now, theirs) << c.what;
    }
    EXPECT_EQ(FileExists(folder.File("elsewhere.ce").c_str()), c.savedElsewhere ? 1 : 0) << c.what;
    EXPECT_EQ(store.documentModified, c.result ? 0 : 1) << c.what;
    CloseDocument();
    FileDelete(folder.File("elsewhere.ce").c_str());
  }
}

// Written again with the same content (copied back, touched): nothing to ask.
TEST_F(DocumentDiskTest, SameContentWrittenAgainIsNoChange) {
  const std::string path = MakeFile("same.ce", "Same");
  ASSERT_EQ(Open(path), 1);
  const std::vector<unsigned char> bytes = ReadBytes(path);
  sleep(1);
  WriteBytes(path, bytes);
  ASSERT_GE(AddEvent(kMarch5th1992, Event(10, 0, "Added").data()), 0);
  EXPECT_EQ(SaveDocument(SD_SAVE), 1);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(Day(kMarch5th1992), (std::vector<std::string>{"09:00 Same", "10:00 Added"}));
  // After our own save the new content is what was read: the next save asks nothing.
  ASSERT_GE(AddEvent(kMarch5th1992, Event(11, 0, "More").data()), 0);
  EXPECT_EQ(SaveDocument(SD_SAVE), 1);
  EXPECT_TRUE(questions.empty());
}

// A lock held by another writer: opening and saving wait, then give up with the
// locked message and change nothing.
TEST_F(DocumentDiskTest, LockHeldElsewhereRefusesOpenAndSave) {
  const std::string path = MakeFile("held.ce", "Held");
  const std::string other = MakeFile("other.ce", "Other");
  ASSERT_EQ(Open(other), 1);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const std::string locked =
      "The event file:\n\n\"" + path + "\"\n\nis locked by another application and cannot be opened.";
  EXPECT_EQ(Open(path), 0);
  EXPECT_EQ(std::string(PendingMessageText()), locked);
  EXPECT_STREQ(DocumentPath(), other.c_str()) << "the open document stays";
  ClearPendingMessage();
  const std::vector<unsigned char> before = ReadBytes(path);
  ASSERT_GE(AddEvent(kMarch5th1992, Event(10, 0, "Added").data()), 0);
  saveAsNames = {path};
  answers = {DA_YES};  // replace existing file
  EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1) << "refused, then the dialog is cancelled";
  EXPECT_EQ(ReadBytes(path), before);
  close(fd);
  EXPECT_EQ(Open(path), 1) << "the lock let go, the file opens";
}

// Saving through a symbolic link writes the file it names and keeps the link; a file
// with a second name is written in place, so both names show the new events.
TEST_F(DocumentDiskTest, SavesGoThroughLinks) {
  const std::string real = MakeFile("real.ce", "Real");
  const std::string soft = folder.File("soft.ce"), hard = folder.File("hard.ce");
  ASSERT_EQ(symlink("real.ce", soft.c_str()), 0);
  ASSERT_EQ(link(real.c_str(), hard.c_str()), 0);
  struct stat before;
  ASSERT_EQ(stat(real.c_str(), &before), 0);
  for (const std::string& name : {soft, hard}) {
    ASSERT_EQ(Open(name), 1) << name;
    ASSERT_GE(AddEvent(kMarch5th1992, Event(10, 0, name == soft ? "Soft" : "Hard").data()), 0);
    ASSERT_EQ(SaveDocument(SD_SAVE), 1) << name;
    EXPECT_TRUE(questions.empty()) << "our own file through another name is no change";
    EXPECT_STREQ(DocumentPath(), name.c_str()) << "the document keeps the name it was opened by";
    CloseDocument();
  }
  struct stat after, link;
  ASSERT_EQ(lstat(soft.c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  ASSERT_EQ(stat(real.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadBytes(hard), ReadBytes(real));
  ASSERT_EQ(Open(real), 1);
  EXPECT_EQ(Day(kMarch5th1992), (std::vector<std::string>{"09:00 Real", "10:00 Hard", "10:00 Soft"}));
  EXPECT_EQ(folder.Names().size(), 3u) << "no partial file remains";
}

// A file that grows while it is opened is copied only as far as it was long, and a
// change of length during the copy is no open at all.
TEST_F(DocumentDiskTest, GrowingFileIsCopiedOnlyToItsOpenedLength) {
  const std::string path = MakeFile("grow.ce", "Grow");
  const auto size = std::filesystem::file_size(path);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // Appends 64 KB at a time; past 4 MB the file is cut back to its own length, so the
    // test never needs much disk.
    int out = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    std::vector<char> chunk(1 << 16, 'g');
    while (!stop) {
      if (write(out, chunk.data(), chunk.size()) < 0) break;
      if (lseek(out, 0, SEEK_END) > (4 << 20) && ftruncate(out, static_cast<off_t>(size)) != 0) break;
    }
    close(out);
  });
  int opened = 0, refused = 0;
  for (int i = 0; i < 20; ++i) {
    ClearPendingMessage();
    if (Open(path)) {
      ++opened;
      EXPECT_LE(std::filesystem::file_size(WorkingFilePath()), (4u << 20) + (1u << 16));
      EXPECT_EQ(Day(kMarch5th1992), std::vector<std::string>{"09:00 Grow"});
      CloseDocument();
    } else {
      ++refused;
      EXPECT_EQ(std::string(PendingMessageText()),
                "The event file:\n\n\"" + path +
                    "\"\n\nchanged while it was being read and cannot be opened.  Try again when "
                    "the other program has finished with it.");
    }
    EXPECT_EQ(temp.Names().size(), 0u) << "no working copy is left";
  }
  stop = true;
  writer.join();
  EXPECT_EQ(opened + refused, 20);
}

TEST_F(DocumentDiskTest, FoldersAndOverLongNamesAreRefusedByName) {
  const std::string good = MakeFile("good.ce", "Good");
  std::filesystem::create_directory(folder.File("x.ce"));
  ASSERT_EQ(Open(good), 1);
  const std::string isFolder =
      "The name:\n\n\"" + folder.File("x.ce") + "\"\n\nis a folder, not an event file.";
  EXPECT_EQ(Open(folder.File("x")), 0);
  EXPECT_EQ(std::string(PendingMessageText()), isFolder);
  const std::string tooLong = folder.File(std::string(1100, 'n'));
  EXPECT_EQ(SetRequestedFileName(tooLong.c_str()), 0);
  EXPECT_EQ(OpenEventFile(OEF_USER), 0);
  EXPECT_EQ(PendingMessageId(), MSG_PATH_TOO_LONG);
  EXPECT_STREQ(DocumentPath(), good.c_str()) << "the open document stays";
  ClearPendingMessage();

  std::vector<std::string> shown;
  static std::vector<std::string>* sink;
  sink = &shown;
  InstallMessageReporter([](const char* text) {
    sink->push_back(text);
    return 1;
  });
  ASSERT_GE(AddEvent(kMarch5th1992, Event(10, 0, "Added").data()), 0);
  saveAsNames = {folder.File("x.ce"), std::string(1020, 'm'), folder.File("fine.ce")};
  EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1);
  InstallMessageReporter(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], isFolder);
  EXPECT_EQ(shown[1].rfind("The file name:\n\n\"", 0), 0u) << shown[1];
  EXPECT_STREQ(DocumentPath(), folder.File("fine.ce").c_str());
}

// The document a Save As reopens from the file it has just written lists the same
// days as that file opened afresh: one event, a full day, events spread over years, a
// rule, and an empty book.
TEST_F(DocumentDiskTest, ReopenAfterSaveAsListsWhatAFreshOpenLists) {
  struct Case {
    const char* what;
    void (*fill)();
  };
  const Case cases[] = {
      {"one event", [] { AddEvent(kMarch5th1992, Event(9, 0, "One").data()); }},
      {"a full day",
       [] {
         for (int k = 0; k < 24; ++k)
           AddEvent(kMarch5th1992, Event(k, 30, ("Hour " + std::to_string(k)).c_str()).data());
       }},
      {"spread over years",
       [] {
         for (int k = 0; k < 40; ++k)
           AddEvent(kMarch5th1992 + k * 97, Event(k % 24, k % 60, ("Day " + std::to_string(k)).c_str()).data());
       }},
      {"a rule and a one-time event",
       [] {
         AddEvent(kMarch5th1992, Rule(Event(7, 0, "Run"), 0, LAST_DAY_NUMBER, 0x29).data());
         AddEvent(kMarch5th1992 + 1, Event(12, 0, "Lunch").data());
       }},
      {"empty", [] {}},
  };
  for (const auto& c : cases) {
    CloseDocument();
    c.fill();
    const std::string path = folder.File("reopen.ce");
    ASSERT_EQ(SaveAs(path), 1) << c.what;
    EXPECT_EQ(store.documentModified, 0) << c.what;
    std::vector<std::vector<std::string>> reopened, fresh;
    for (DayNumber day = kMarch5th1992 - 2; day < kMarch5th1992 + 40 * 97; day += 1)
      reopened.push_back(Day(day));
    CloseDocument();
    ASSERT_EQ(Open(path), 1) << c.what;
    for (DayNumber day = kMarch5th1992 - 2; day < kMarch5th1992 + 40 * 97; day += 1)
      fresh.push_back(Day(day));
    EXPECT_EQ(reopened, fresh) << c.what;
    CloseDocument();
    FileDelete(path.c_str());
  }
}

// A Save As reopens the file it wrote; another program writing the file after that is
// still noticed by the next save, which asks and, cancelled, leaves their file.
TEST_F(DocumentDiskTest, ChangeOnDiskAfterSaveAsIsNoticed) {
  const std::string theirs = ReadBytesAsString(MakeFile("theirs.ce", "Theirs"));
  struct Case {
    const char* what;
    bool sameLength;  // their bytes cut or padded to the length of ours
  };
  const Case cases[] = {{"other length", false}, {"same length", true}};
  for (const auto& c : cases) {
    CloseDocument();
    ASSERT_GE(AddEvent(kMarch5th1992, Event(9, 0, "Mine, a longer text").data()), 0);
    const std::string path = folder.File("mine.ce");
    ASSERT_EQ(SaveAs(path), 1) << c.what;
    std::vector<unsigned char> other(theirs.begin(), theirs.end());
    if (c.sameLength) {
      const std::vector<unsigned char> mine = ReadBytes(path);
      other = mine;
      other.back() ^= 0x5A;  // same length, one byte different
    }
    const auto savedAt = std::filesystem::last_write_time(path);
    WriteBytes(path, other);
    // Their write is given a later time than the save's, as a coarse clock may not.
    std::filesystem::last_write_time(path, savedAt + std::chrono::seconds(2));
    ASSERT_GE(AddEvent(kMarch5th1992, Event(10, 0, "Added").data()), 0);
    questions.clear();
    answers = {DA_CANCEL};
    EXPECT_EQ(SaveDocument(SD_SAVE), 0) << c.what;
    EXPECT_EQ(questions, std::vector<std::string>{ChangedQuestion(path)}) << c.what;
    EXPECT_EQ(ReadBytes(path), other) << c.what;
    CloseDocument();
    FileDelete(path.c_str());
  }
}

}  // namespace
