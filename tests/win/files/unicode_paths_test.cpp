// Names outside the ANSI code page and paths past the ordinary length limit, through the
// document, the profile and the console tool. Paths travel as UTF-8 inside the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "dialogs/file_dialogs.h"
#include "files/document.h"
#include "resources/caldesk_ids.h"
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
    if (store.FileDayIndex == nullptr) ASSERT_EQ(InitEventStore(), 1);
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
  shell.profileFileName[0] = '\0';
}

// Runs a console tool from the runner's folder with a wide command line; its exit status.
DWORD RunTool(const wchar_t* tool, const std::wstring& arguments) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe = self;
  exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + tool;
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
}

// cetool.exe takes its file names from the wide command line.
TEST_F(UnicodePaths, ConsoleToolTakesANameOutsideTheCodePage) {
  const std::wstring file = L"\"" + base_ + L"\\" + kJapanese + L".ce\"";
  auto run = [](const std::wstring& arguments) { return RunTool(L"cetool.exe", arguments); };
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

// themetool.exe too: a stream compressed into and expanded from files whose names fit no
// code page comes back whole, in a folder outside the code page.
TEST_F(UnicodePaths, ThemeToolTakesNamesOutsideTheCodePage) {
  const std::string bytes = "Mirthly Mirthly Mirthly theme data, theme data, theme data.";
  const std::wstring in = base_ + L"\\" + kJapanese + L".bin";
  const std::wstring packed = base_ + L"\\" + kJapanese + L"-\u00FC.imp";
  const std::wstring back = base_ + L"\\" + kJapanese + L"-\u00E9.bin";
  HANDLE file = CreateFileW(in.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  auto quoted = [](const std::wstring& path) { return L"\"" + path + L"\""; };
  EXPECT_EQ(RunTool(L"themetool.exe", L"implode " + quoted(in) + L" " + quoted(packed)), 0ul);
  EXPECT_TRUE(WideFileExists(packed));
  EXPECT_EQ(RunTool(L"themetool.exe", L"explode " + quoted(packed) + L" " + quoted(back)), 0ul);
  file = CreateFileW(back.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::string read(bytes.size() + 16, '\0');
  DWORD got = 0;
  ReadFile(file, read.data(), static_cast<DWORD>(read.size()), &got, nullptr);
  CloseHandle(file);
  read.resize(got);
  EXPECT_EQ(read, bytes);
}

// Plays the user's part in a file dialog: a thread timer runs one step per tick once
// the dialog with caption is up, and cancels it when the steps are done.
class DialogSteps {
 public:
  DialogSteps(const wchar_t* caption, std::vector<std::function<void(HWND)>> steps)
      : caption_(caption), steps_(std::move(steps)) {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 40, Tick);
  }
  ~DialogSteps() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogSteps* self = active_;
    if (!self) return;
    HWND dialog = FindWindowW(L"#32770", self->caption_);
    if (!dialog || !IsWindowVisible(dialog)) return;
    if (self->next_ == self->steps_.size()) {
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    self->steps_[self->next_++](dialog);
  }
  static inline DialogSteps* active_ = nullptr;
  const wchar_t* caption_;
  std::vector<std::function<void(HWND)>> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

std::wstring Field(HWND dialog) {
  wchar_t text[1024] = {};
  GetDlgItemTextW(dialog, IDC_FD_NAME, text, 1024);
  return text;
}

void TypeWide(HWND dialog, const std::wstring& text) {
  HWND field = GetDlgItem(dialog, IDC_FD_NAME);
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
  SendMessageW(field, WM_CHAR, VK_BACK, 0);
  for (wchar_t c : text) SendMessageW(field, WM_CHAR, c, 0);
}

bool ListHolds(HWND dialog, int listId, const std::wstring& item) {
  const LRESULT count = SendDlgItemMessageW(dialog, listId, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t text[1024] = {};
    SendDlgItemMessageW(dialog, listId, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    if (lstrcmpiW(text, item.c_str()) == 0) return true;
  }
  return false;
}

// File Open lists the file under its own name and hands back what is typed; Save As
// shows a target of that name and hands it back whole.
TEST_F(UnicodePaths, FileDialogsListShowAndReturnNamesOutsideTheCodePage) {
  const std::wstring name = kJapanese + L".ce";
  const std::string path = NarrowPath((base_ + L"\\" + name).c_str());
  ASSERT_GE(AddEvent(kMarch5th1992, Event("Listed").data()), 0);
  saveName = path;
  ASSERT_EQ(SaveDocument(SD_SAVE_AS), 1) << PendingMessageText();
  CloseDocument();
  wchar_t previous[MAX_PATH + 1] = {};
  GetCurrentDirectoryW(MAX_PATH + 1, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(base_.c_str()));

  bool listed = false;
  std::wstring shownDirectory;
  char chosen[1024] = {};
  {
    DialogSteps steps(L"File Open", {
        [&](HWND dialog) {
          listed = ListHolds(dialog, IDC_FD_FILES, name);
          wchar_t label[1024] = {};
          GetDlgItemTextW(dialog, IDC_FD_DIRECTORY, label, 1024);
          shownDirectory = label;
        },
        [&](HWND dialog) { TypeWide(dialog, name); },
        [&](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); },
    });
    EXPECT_EQ(RunFileOpenDialog(chosen, sizeof chosen), 1);
  }
  EXPECT_TRUE(listed);
  EXPECT_EQ(lstrcmpiW(shownDirectory.c_str(), base_.c_str()), 0) << NarrowPath(shownDirectory.c_str());
  EXPECT_EQ(lstrcmpiW(WidePath(chosen).c_str(), name.c_str()), 0) << chosen;

  std::wstring shown;
  char target[1024] = {};
  lstrcpynA(target, path.c_str(), sizeof target);
  {
    DialogSteps steps(L"File Save As", {
        [&](HWND dialog) { shown = Field(dialog); },
        [&](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); },
    });
    EXPECT_EQ(RunFileSaveAsDialog(target, sizeof target), 1);
  }
  EXPECT_EQ(lstrcmpiW(shown.c_str(), name.c_str()), 0) << "the target's own name, in its folder";
  EXPECT_EQ(lstrcmpiW(WidePath(target).c_str(), name.c_str()), 0) << target;
  SetCurrentDirectoryW(previous);
}

// The program itself: a file named outside the code page on its wide command line, and
// its profile in a folder of such a name, opened and kept at the end.
TEST_F(UnicodePaths, ProgramOpensTheCommandLineFileAndKeepsItInTheProfile) {
  const std::wstring document = base_ + L"\\" + kJapanese + L".ce";
  const std::wstring profile = base_ + L"\\vexlo.ini";
  SaveAndReopen(NarrowPath(document.c_str()), "Started");
  CloseDocument();
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe = self;
  exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"caldesk.exe";
  wchar_t previousIni[1024] = {};
  const DWORD hadIni = GetEnvironmentVariableW(L"VEXLO_INI", previousIni, 1024);
  SetEnvironmentVariableW(L"VEXLO_INI", profile.c_str());
  std::wstring line = L"\"" + exe + L"\" \"" + document + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableW(L"VEXLO_INI", hadIni ? previousIni : nullptr);
  ASSERT_TRUE(started);
  // The main window's caption names the file once it is open.
  HWND main = nullptr;
  std::wstring caption;
  for (int i = 0; i < 300 && caption.find(kJapanese) == std::wstring::npos; ++i) {
    Sleep(50);
    main = FindWindowW(L"VexloPlanner", nullptr);
    wchar_t text[512] = {};
    // Read as it is stored: asking the window would go through its ANSI procedure.
    if (main) InternalGetWindowText(main, text, 512);
    caption = text;
  }
  EXPECT_NE(main, nullptr);
  EXPECT_EQ(caption, L"Vexlo Datebook - " + kJapanese + L".ce");
  if (main) PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  wchar_t stored[1024] = {};
  GetPrivateProfileStringW(L"Internal", L"Event File", L"", stored, 1024, profile.c_str());
  EXPECT_EQ(std::wstring(stored), document);
}

}  // namespace
