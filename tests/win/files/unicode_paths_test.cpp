// Names outside the ANSI code page and paths past the ordinary length limit, through the
// document, the profile and the console tool. Paths travel as UTF-8 inside the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "../shell/temp_folder.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/file_io.h"
#include "files/wide_path.h"
#include "base/pending_message.h"
#include "shell/settings.h"
#include "base/shell_state.h"

namespace {

constexpr DayNumber kMarch5th1992 = 143239;
// "日本語" and a folder "Vexlo-Ünï-日本": neither fits an ANSI code page of Western Europe,
// the first fits none of the European ones.
const std::wstring kJapanese = L"\u65E5\u672C\u8A9E";
const std::wstring kFolder = L"Vexlo-\u00DCn\u00EF-\u65E5\u672C";

std::string saveName;
int GiveSaveName(char* buffer, size_t capacity) {
  if (saveName.empty()) return 0;
  lstrcpynA(buffer, saveName.c_str(), static_cast<int>(capacity));
  saveName.clear();
  return 1;
}

bool WideFileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<uint8_t> Event(const char* text) {
  std::vector<uint8_t> buffer(kRecordBufferSize, 0);
  buffer[REC_HOUR] = 9;
  std::memcpy(buffer.data() + kRecurringHeadSize, text, std::strlen(text));
  return buffer;
}

class UnicodePaths : public testing::Test {
 protected:
  void SetUp() override {
    if (FileDayIndex == nullptr) ASSERT_EQ(InitEventStore(), 1);
    CloseDocument();
    base_ = WidePath(temp_.Path().c_str()) + L"\\" + kFolder;
    ASSERT_TRUE(CreateDirectoryW(base_.c_str(), nullptr));
    DocumentCallbacks callbacks;
    callbacks.saveAsDialog = GiveSaveName;
    InstallDocumentCallbacks(callbacks);
  }
  void TearDown() override {
    CloseDocument();
    InstallDocumentCallbacks(DocumentCallbacks{});
    ClearPendingMessage();
    RemoveAll(base_);
  }
  static void RemoveAll(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((L"\\\\?\\" + folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring full = folder + L"\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveAll(full);
        else DeleteFileW((L"\\\\?\\" + full).c_str());
      } while (FindNextFileW(find, &entry));
      FindClose(find);
    }
    RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
  }

  // Saves a document with one event as path (UTF-8) and opens it again.
  void SaveAndReopen(const std::string& path, const char* text) {
    ASSERT_GE(AddEvent(kMarch5th1992, Event(text).data()), 0);
    saveName = path;
    ASSERT_EQ(SaveDocument(SD_SAVE_AS), 1) << PendingMessageText();
    EXPECT_STREQ(DocumentPath(), path.c_str());
    CloseDocument();
    SetRequestedFileName(path.c_str());
    ASSERT_EQ(OpenEventFile(OEF_USER), 1) << PendingMessageText();
    DayList* list = GetDayEvents(kMarch5th1992);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 1);
    EXPECT_STREQ(RecordText(list->entries[0].record), text);
  }

  TempFolder temp_;
  std::wstring base_;
};

TEST_F(UnicodePaths, DocumentSavesAndOpensANameOutsideTheCodePage) {
  const std::wstring wide = base_ + L"\\" + kJapanese + L".ce";
  SaveAndReopen(NarrowPath(wide.c_str()), "Tokyo");
  EXPECT_TRUE(WideFileExists(wide)) << "the file has its own name, not question marks";
  // The name given without its extension finds it too.
  CloseDocument();
  SetRequestedFileName(NarrowPath((base_ + L"\\" + kJapanese).c_str()).c_str());
  EXPECT_EQ(OpenEventFile(OEF_USER), 1) << PendingMessageText();
}

TEST_F(UnicodePaths, PathsPastTheOrdinaryLimitSaveAndOpen) {
  std::wstring folder = base_;
  while (folder.size() < 300) {
    folder += L"\\" + std::wstring(60, L'd');
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
  }
  const std::wstring wide = folder + L"\\" + kJapanese + L".ce";
  ASSERT_GT(wide.size(), static_cast<size_t>(MAX_PATH));
  SaveAndReopen(NarrowPath(wide.c_str()), "Deep");
  EXPECT_TRUE(WideFileExists(L"\\\\?\\" + wide));
}

// The profile in a folder outside the code page keeps the event file's name whole.
TEST_F(UnicodePaths, ProfileInAFolderOutsideTheCodePage) {
  const std::wstring profile = base_ + L"\\vexlo.ini";
  const std::wstring document = base_ + L"\\" + kJapanese + L".ce";
  SaveAndReopen(NarrowPath(document.c_str()), "Kept");
  ASSERT_EQ(LoadSettingsFrom(NarrowPath(profile.c_str()).c_str()), 1);
  EXPECT_EQ(SaveShutdownSettings(), 1);
  wchar_t stored[1024] = {};
  GetPrivateProfileStringW(L"Internal", L"Event File", L"", stored, 1024, profile.c_str());
  EXPECT_EQ(std::wstring(stored), document);
  profileFileName[0] = '\0';
}

// cetool.exe takes its file names from the wide command line.
TEST_F(UnicodePaths, ConsoleToolTakesANameOutsideTheCodePage) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe = self;
  exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"cetool.exe";
  const std::wstring file = L"\"" + base_ + L"\\" + kJapanese + L".ce\"";
  auto run = [&](const std::wstring& arguments) {
    std::wstring line = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
      return ~0ul;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD status = ~0ul;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return status;
  };
  EXPECT_EQ(run(L"new " + file), 0ul);
  EXPECT_EQ(run(L"add " + file + L" 1992-03-05 09:00 Tool"), 0ul);
  EXPECT_TRUE(WideFileExists(base_ + L"\\" + kJapanese + L".ce"));
  EXPECT_EQ(run(L"days " + file + L" 1992-03-05 1992-03-05"), 0ul);
  SetRequestedFileName(NarrowPath((base_ + L"\\" + kJapanese + L".ce").c_str()).c_str());
  ASSERT_EQ(OpenEventFile(OEF_USER), 1) << PendingMessageText();
  DayList* list = GetDayEvents(kMarch5th1992);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 1);
  EXPECT_STREQ(RecordText(list->entries[0].record), "Tool");
}

}  // namespace
