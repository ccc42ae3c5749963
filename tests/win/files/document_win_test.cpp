/*
 * Exercises saving, opening and closing of the event document against real files, checking bytes,
 * attributes and link counts through the Windows API. The document and the event store are global,
 * so the fixture closes any open document around each test and swaps the message box and the save
 * dialog for stubs. Events go in through AddLunch, SaveDocument writes them out, and Bytes and
 * FilesIn then inspect the disk independently of the document code.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/file_io.h"
#include "base/pending_message.h"

namespace {

// The stubs below are free functions, so they exchange data with the tests through these globals.
// SetUp empties shown but not saveName, so a test assigns saveName before it saves with
// SD_SAVE_AS.
std::vector<std::string> shown;
std::string saveName;

int Remember(const char* text) {
  shown.push_back(text);
  return 1;
}

// An empty saveName returns 0, as if no name had been chosen.
int GiveSaveName(char* buffer, size_t capacity) {
  if (saveName.empty()) return 0;
  lstrcpynA(buffer, saveName.c_str(), static_cast<int>(capacity));
  return 1;
}

std::string Bytes(const std::string& path) {
  FileHandle file;
  if (!FileOpen(path.c_str(), FOM_READ, file)) return "<none>";
  std::string bytes(static_cast<size_t>(FileSize(file)), '\0');
  FileRead(file, bytes.data(), bytes.size());
  return bytes;
}

// Counts directory entries that are not folders, which also skips "." and "..". A partial file
// left behind by a save raises the count.
int FilesIn(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
  int n = 0;
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return n;
}

class DocumentWin : public testing::Test {
 protected:
  void SetUp() override {
    if (store.FileDayIndex == nullptr) ASSERT_EQ(InitEventStore(), 1);
    // Closing comes before shown is cleared, so a message caused by an earlier document cannot be
    // counted against the new test.
    CloseDocument();
    shown.clear();
    InstallMessageReporter(Remember);
    DocumentCallbacks callbacks;
    callbacks.saveAsDialog = GiveSaveName;
    InstallDocumentCallbacks(callbacks);
  }
  // Runs before the fixture's members are destroyed, so the document is closed while the temporary
  // folder still exists.
  void TearDown() override {
    CloseDocument();
    InstallDocumentCallbacks(DocumentCallbacks{});
    InstallMessageReporter(nullptr);
    ClearPendingMessage();
  }

  // The zeroed buffer supplies the terminator after the five copied letters. Tests read the event
  // back under the same day number, 143239.
  static void AddLunch() {
    uint8_t b[kRecordBufferSize] = {};
    b[REC_HOUR] = 12;
    std::memcpy(b + kRecurringHeadSize, "Lunch", 5);
    ASSERT_GE(AddEvent(143239, b), 0);
  }

  TempFolder folder;
};

TEST_F(DocumentWin, SaveWritesBesideTheTargetAndReopensFromTheTemporaryFolder) {
  const std::string path = folder.File("diary.ce");
  AddLunch();
  // The name is given without an extension, and the document path is expected to end in .ce.
  saveName = folder.File("diary");
  ASSERT_EQ(SaveDocument(SD_SAVE_AS), 1) << (shown.empty() ? "" : shown.back());
  EXPECT_STREQ(DocumentPath(), path.c_str());
  EXPECT_EQ(FilesIn(folder.Path()), 1) << "only the event file, no partial file";
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  EXPECT_EQ(std::string(WorkingFilePath()).rfind(temp, 0), 0u) << WorkingFilePath();
  EXPECT_EQ(Bytes(WorkingFilePath()), Bytes(path));
  DayList* list = GetDayEvents(143239);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 1);
  EXPECT_STREQ(RecordText(list->entries[0].record), "Lunch");
  // Copied now because the name is still needed after the document is closed.
  const std::string working = WorkingFilePath();
  CloseDocument();
  EXPECT_EQ(GetFileAttributesA(working.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DocumentWin, ReadOnlyFileOpensWithWarningAndKeepsItsBytes) {
  const std::string path = folder.File("ro.ce");
  AddLunch();
  saveName = path;
  ASSERT_EQ(SaveDocument(SD_SAVE_AS), 1);
  CloseDocument();
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string before = Bytes(path);

  SetRequestedFileName(path.c_str());
  ASSERT_EQ(OpenEventFile(OEF_USER), 1);
  const std::string readOnly =
      "The event file:\n\n\"" + path + "\"\n\nis marked \"read only\" and cannot be modified.";
  // Opening succeeds and leaves the warning pending, whereas the refused save delivers the same
  // text through the reporter.
  EXPECT_EQ(std::string(PendingMessageText()), readOnly);
  AddLunch();
  EXPECT_EQ(SaveDocument(SD_SAVE), 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), readOnly);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(FilesIn(folder.Path()), 1);
  // Windows does not delete a file marked read-only, so the attribute is dropped before the folder
  // is cleaned up.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DocumentWin, FailedWriteLeavesTheTargetAndNoPartialFile) {
  const std::string path = folder.File("keep.ce");
  AddLunch();
  saveName = path;
  ASSERT_EQ(SaveDocument(SD_SAVE_AS), 1);
  const std::string before = Bytes(path);
  AddLunch();
  FileSetWriteBudget(270);
  EXPECT_EQ(SaveDocument(SD_SAVE), 0);
  // The budget is not tied to a handle, so it is lifted here for the retry below and for later
  // tests. The document must still count as modified for that retry to write the second lunch.
  FileSetWriteBudget(-1);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(FilesIn(folder.Path()), 1);
  EXPECT_EQ(store.documentModified, 1);
  EXPECT_EQ(SaveDocument(SD_SAVE), 1);
  EXPECT_NE(Bytes(path), before);
}

// A file with a second name is written in place: both names show the saved events, and
// the file keeps its identity.
TEST_F(DocumentWin, SaveThroughOneOfTwoHardLinksKeepsBothNames) {
  const std::string path = folder.File("one.ce"), other = folder.File("two.ce");
  AddLunch();
  saveName = path;
  ASSERT_EQ(SaveDocument(SD_SAVE_AS), 1);
  CloseDocument();
  ASSERT_TRUE(CreateHardLinkA(other.c_str(), path.c_str(), nullptr));
  SetRequestedFileName(other.c_str());
  ASSERT_EQ(OpenEventFile(OEF_USER), 1);
  AddLunch();
  ASSERT_EQ(SaveDocument(SD_SAVE), 1) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Bytes(path), Bytes(other));
  // Access 0 is enough to query the file's information. Had the save renamed a new file over
  // two.ce, one.ce would keep its old bytes and report a single link instead of 2.
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  ASSERT_TRUE(GetFileInformationByHandle(file, &info));
  CloseHandle(file);
  EXPECT_EQ(info.nNumberOfLinks, 2u);
  CloseDocument();
  SetRequestedFileName(path.c_str());
  ASSERT_EQ(OpenEventFile(OEF_USER), 1);
  DayList* list = GetDayEvents(143239);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 2);
  EXPECT_EQ(FilesIn(folder.Path()), 2) << "no partial file remains";
}

}  // namespace
