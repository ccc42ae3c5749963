// The program's start-up, main window and close procedure, run in-process against the
// real windows: each test starts the program as WinMain would, answers its boxes from a
// helper thread, and closes it again.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/event_file.h"
#include "files/file_io.h"
#include "resources/caldesk_ids.h"
#include "book/book.h"
#include "shell/main_window.h"
#include "book/mode_views.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "shell/single_instance.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/window_text.h"
#include "support/box_answerer.h"
#include "printing/print_fixture.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"

namespace {

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// alike. The untitled case of the close tests relies on that, since its path never gets a file
// from the test.
std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  // ReadFile reports the end of a file as success with zero bytes, so the loop tests both.
  // Appending got bytes keeps the stale rest of the buffer out: 5000 bytes arrive as 4096 and then
  // 904.
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

// An empty event file, written by the program's own writer from an empty store.
void WriteEmptyEventFile(const std::string& path) {
  // Works on the one global store and frees it at the end, so it has to run before Start; during a
  // run it would empty the program's own store. A failing ASSERT leaves only this helper, not the
  // calling test.
  ASSERT_TRUE(InitEventStore());
  ClearEventStore();
  FileHandle file;
  ASSERT_TRUE(FileOpen(path.c_str(), FOM_CREATE, file));
  ASSERT_TRUE(WriteEventFile(file, path.c_str()));
  FileClose(file);
  FreeEventStore();
}

// A one-time event of today, added as the Event Editor would: its record buffer holds
// the text at the recurring layout's offset whatever the kind.
void AddEventToday(const char* text) {
  // Bytes not set below stay zero. The text is copied with its NUL and without a length check, so
  // it must fit into what kRecurringHeadSize leaves of the buffer.
  std::vector<uint8_t> record(kRecordBufferSize, 0);
  record[REC_HOUR] = 9;
  record[REC_MINUTE] = 30;
  std::memcpy(record.data() + kRecurringHeadSize, text, std::strlen(text) + 1);
  // Same order as an edit: open the transaction, back up the day, change it, close the
  // transaction.
  ASSERT_TRUE(BeginEditTransaction());
  ASSERT_TRUE(BackupDay(shell.currentDay));
  ASSERT_GE(AddEvent(shell.currentDay, record.data()), 0);
  EndEditTransaction();
  // The callers need a modified document: the Save command and the question on closing both depend
  // on it.
  ASSERT_TRUE(store.documentModified);
}

// Gives each test its own folder and profile. A test writes its event files and the profile first,
// then calls Start, because start-up reads both.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override { run_.Prepare(Profile(), folder_.Path()); }

  // gtest calls this even when an ASSERT has ended the test early, so the run is also restored
  // after a failed start.
  void TearDown() override { run_.Restore(); }

  std::string Profile() const { return folder_.File("vexlo.ini"); }

  void WriteProfile(const std::string& text) { WriteWholeFile(Profile(), text); }

  // Returns zero when the start fails, so callers wrap it in ASSERT_TRUE to stop there.
  int Start(const std::string& commandLine) {
    const int started =
        StartProgram(GetModuleHandleA(nullptr), commandLine.c_str(), SW_SHOWNORMAL);
    // ADD_FAILURE only records the reason; unlike ASSERT it may stand in a function that returns a
    // value.
    if (!started) ADD_FAILURE() << "start failed, pending: " << PendingMessageText();
    return started;
  }

  static std::string Caption() { return WindowText(shellWindows.mainWindow); }

  // Declared before run_, so it is destroyed after it and the folder outlasts the run that uses
  // it.
  TempFolder folder_;
  ProgramRun run_;
};

TEST_F(MainWindowTest, OpensTheFileTheProfileNames) {
  const std::string file = folder_.File("named.ce");
  WriteEmptyEventFile(file);
  WriteProfile("[Internal]\r\nEvent File=" + file + "\r\n");
  // Needed before Start, because a box would block this thread. With an empty script an unexpected
  // box is cancelled instead of hanging the test, and then shows up in Seen.
  BoxAnswerer answerer({});
  ASSERT_TRUE(Start(""));
  EXPECT_EQ("Vexlo Datebook - named.ce", Caption());
  EXPECT_STRCASEEQ(file.c_str(), DocumentPath());
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(MainWindowTest, CommandLineFileWinsOverTheProfileQuotedOrNot) {
  const std::string named = folder_.File("named.ce");
  const std::string spaced = folder_.File("my plans.ce");
  WriteEmptyEventFile(named);
  WriteEmptyEventFile(spaced);
  WriteProfile("[Internal]\r\nEvent File=" + named + "\r\n");
  // The three forms are a quoted path, the same path bare with its space, and a name without
  // folder or extension; each must end at my plans.ce.
  for (const std::string& commandLine : {"\"" + spaced + "\"", spaced, std::string("my plans")}) {
    BoxAnswerer answerer({});
    ASSERT_TRUE(Start(commandLine)) << commandLine;
    EXPECT_EQ("Vexlo Datebook - my plans.ce", Caption()) << commandLine;
    EXPECT_TRUE(answerer.Seen().empty()) << commandLine;
    // The program has to be closed before the next pass can start it in the same process. The
    // messages still queued are dispatched, and the library is initialised again for the next
    // start.
    RunCloseProcedure(WM_CLOSE, 0);
    DispatchLeftMessages();
    UTILINITIALIZE(GetModuleHandleA(nullptr));
  }
}

TEST_F(MainWindowTest, MissingDefaultFileStartsUntitledWithoutAMessage) {
  // The section has no Event File key, so start-up falls back to its default file, which this
  // folder does not hold.
  WriteProfile("[Internal]\r\n");
  BoxAnswerer answerer({});
  ASSERT_TRUE(Start(""));
  EXPECT_EQ("Vexlo Datebook - (Untitled)", Caption());
  EXPECT_STREQ("", DocumentPath());
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(MainWindowTest, DefaultFileInTheWorkingFolderOpensQuietly) {
  // The only difference from the test before is that main.ce exists, so it must be opened although
  // the profile does not name it.
  WriteEmptyEventFile(folder_.File("main.ce"));
  WriteProfile("[Internal]\r\n");
  BoxAnswerer answerer({});
  ASSERT_TRUE(Start(""));
  EXPECT_EQ("Vexlo Datebook - main.ce", Caption());
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(MainWindowTest, DamagedFileGivesItsMessageAndAnUntitledDocument) {
  const std::string damaged = folder_.File("damaged.ce");
  WriteWholeFile(damaged, std::string(300, '\x5A'));
  WriteProfile("[Internal]\r\nEvent File=" + damaged + "\r\n");
  // Exactly one box is expected, the error message, and it is answered with OK.
  BoxAnswerer answerer({IDOK});
  ASSERT_TRUE(Start(""));
  EXPECT_EQ("Vexlo Datebook - (Untitled)", Caption());
  const auto seen = answerer.Seen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Error", seen[0].caption);
  EXPECT_NE(std::string::npos, seen[0].text.find("damaged.ce")) << seen[0].text;
  // A failed open must leave the file's bytes as they were.
  EXPECT_EQ(std::string(300, '\x5A'), ReadWholeFile(damaged));
}

TEST_F(MainWindowTest, WindowKeepsTheBookSize) {
  WriteProfile("[Internal]\r\n");
  ASSERT_TRUE(Start(""));
  const SIZE fixed = MainWindowOuterSize();
  ASSERT_GT(fixed.cx, 0);
  ASSERT_GT(fixed.cy, 0);
  // Zeroed first, so the sizes checked below must come from the window's answer.
  MINMAXINFO info{};
  SendMessageA(shellWindows.mainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(fixed.cx, info.ptMinTrackSize.x);
  EXPECT_EQ(fixed.cy, info.ptMaxTrackSize.y);
  EXPECT_EQ(fixed.cx, info.ptMaxSize.x);
  // SWP_NOMOVE makes the two zeros for the position meaningless; only the size of 200 by 150 is
  // asked for, and the window must keep its fixed one.
  SetWindowPos(shellWindows.mainWindow, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
  RECT rect;
  GetWindowRect(shellWindows.mainWindow, &rect);
  EXPECT_EQ(fixed.cx, rect.right - rect.left);
  EXPECT_EQ(fixed.cy, rect.bottom - rect.top);
  const LONG style = GetWindowLongA(shellWindows.mainWindow, GWL_STYLE);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
}

TEST_F(MainWindowTest, MenuGreysWhatCannotBeDone) {
  WriteProfile("[Internal]\r\n");
  ASSERT_TRUE(Start(""));
  HMENU menu = GetMenu(shellWindows.mainWindow);
  auto greyed = [menu](UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  // Windows sends this message when a menu is about to open. No menu opens here, so the test sends
  // it itself, and again after the edit, to have the greying brought up to date.
  SendMessageA(shellWindows.mainWindow, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  EXPECT_TRUE(greyed(IDM_FILE_SAVE));
  EXPECT_FALSE(greyed(IDM_FILE_SAVE_AS));
  EXPECT_FALSE(greyed(IDM_FILE_NEW));
  EXPECT_FALSE(greyed(IDM_FILE_EXIT));
  AddEventToday("Lunch");
  SendMessageA(shellWindows.mainWindow, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  EXPECT_FALSE(greyed(IDM_FILE_SAVE));
}

// The printer commands follow WIN.INI at start-up and after every change of the
// settings: greyed, never removed, while no printer can take them.
TEST_F(MainWindowTest, PrinterCommandsFollowThePrinterSettings) {
  WinIniGuard winIni;
  // Written before Start, so that the start-up's own check already finds these settings. A device
  // value reads name, driver, port, and here the port is None.
  winIni.SetPrinter("Vexlo Test Desk", "HPPCL,None");
  winIni.SetDevice("Vexlo Test Desk,HPPCL,None");
  WriteProfile("[Internal]\r\n");
  ASSERT_TRUE(Start(""));
  HMENU menu = GetMenu(shellWindows.mainWindow);
  // Sends WM_INITMENU before each look, so the answer reflects the settings as they are now.
  auto state = [menu](UINT id) {
    SendMessageA(shellWindows.mainWindow, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    const UINT flags = GetMenuState(menu, id, MF_BYCOMMAND);
    // GetMenuState gives -1 for a command that is not in the menu. That value has every bit set,
    // so without this test a removed command would pass as greyed.
    if (flags == static_cast<UINT>(-1)) return "missing";
    return (flags & MF_GRAYED) ? "greyed" : "enabled";
  };
  EXPECT_STREQ("greyed", state(IDM_FILE_PRINT));  // the start-up's test: the default is on "None"
  EXPECT_STREQ("greyed", state(IDM_FILE_PAGE_SETUP));
  EXPECT_STREQ("enabled", state(IDM_FILE_PRINTER_SETUP));  // PDF is installed
  struct Case {
    const char* device;
    const char* pdf;  // the PDF printer's value in "devices"
    const char *print, *pageSetup, *printerSetup;
  };
  // Print and Page Setup follow the default device, Printer Setup follows the installed printers.
  // In the last row the default is still the PDF device, so the first two stay enabled, while no
  // installed printer has a port and Printer Setup is greyed.
  const Case cases[] = {
      {kPdfDevice, "wineps.drv,CUPS:PDF", "enabled", "enabled", "enabled"},
      {"None", "wineps.drv,CUPS:PDF", "greyed", "greyed", "enabled"},
      {"Vexlo Test Desk,HPPCL,None", "wineps.drv,None", "greyed", "greyed", "greyed"},
      {kPdfDevice, "wineps.drv,None", "enabled", "enabled", "greyed"},
  };
  for (const Case& c : cases) {
    winIni.SetDevice(c.device);
    winIni.SetPrinter("PDF", c.pdf);
    // Sent only after both values are written, because the program looks at the settings again on
    // this message. The rows share one running program, so each also tests the change from the row
    // before.
    SendMessageA(shellWindows.mainWindow, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("windows"));
    EXPECT_STREQ(c.print, state(IDM_FILE_PRINT)) << c.device << " / " << c.pdf;
    EXPECT_STREQ(c.pageSetup, state(IDM_FILE_PAGE_SETUP)) << c.device << " / " << c.pdf;
    EXPECT_STREQ(c.printerSetup, state(IDM_FILE_PRINTER_SETUP)) << c.device << " / " << c.pdf;
    EXPECT_EQ(MSG_NONE, PendingMessageId()) << c.device;  // the tests' messages are cleared
  }
}

// One way through the close procedure. The two results are separate because answering No ends the
// program without saving.
struct CloseCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bool named;               // the document has a file (else untitled)
  bool readOnly;            // that file cannot be written
  std::vector<int> answers;  // to "Save changes?", then to what follows
  bool programEnds;
  // Checked only for a named document, since an untitled one has no file to compare.
  bool fileGainsTheEvent;
};

class CloseProcedureTest : public MainWindowTest,
                           public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseProcedureTest, UnsavedChanges) {
  const CloseCase& c = GetParam();
  const std::string file = folder_.File("planner.ce");
  if (c.named) {
    WriteEmptyEventFile(file);
    WriteProfile("[Internal]\r\nEvent File=" + file + "\r\n");
  } else {
    WriteProfile("[Internal]\r\n");
  }
  ASSERT_TRUE(Start(""));
  // Set after the start, so that opening goes as usual and only the later save fails.
  if (c.readOnly) SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
  // Read before the edit, as the state the file is compared with; empty for an untitled document.
  const std::string before = ReadWholeFile(file);
  AddEventToday("Dentist");

  BoxAnswerer answerer(c.answers);
  // The boxes run inside this call and it returns when closing is decided, so Seen is complete
  // afterwards.
  const LRESULT result = SendMessageA(shellWindows.mainWindow, WM_CLOSE, 0, 0);
  const auto seen = answerer.Seen();
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ("Vexlo Datebook", seen[0].caption);
  EXPECT_EQ("Save changes to event file?", seen[0].text);

  // A nonzero result and a cleared window handle must agree on whether the program has ended.
  EXPECT_EQ(c.programEnds, result != 0);
  EXPECT_EQ(c.programEnds, shellWindows.mainWindow == nullptr);
  if (!c.programEnds) {
    EXPECT_TRUE(store.documentModified) << "the changes must stay";
  }
  if (c.named) {
    if (c.fileGainsTheEvent) {
      EXPECT_NE(before, ReadWholeFile(file));
    } else {
      EXPECT_EQ(before, ReadWholeFile(file));
    }
  }
  // Windows refuses to delete a read-only file, so the attribute is cleared again at the end.
  if (c.readOnly) SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The two-answer cases meet a second window: the failing save shows a message that gets OK, and
// the untitled document brings up Save As, which is cancelled. In both the program stays and keeps
// its changes.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, CloseProcedureTest,
    testing::Values(
        CloseCase{"CancelStays", true, false, {IDCANCEL}, false, false},
        CloseCase{"NoDropsTheChanges", true, false, {IDNO}, true, false},
        CloseCase{"YesSavesAndEnds", true, false, {IDYES}, true, true},
        CloseCase{"YesWithAFailingSaveStays", true, true, {IDYES, IDOK}, false, false},
        CloseCase{"YesThenCancelledSaveAsStays", false, false, {IDYES, IDCANCEL}, false, false}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, EndingWindowsAsksAndEndSessionClosesTheDocument) {
  const std::string file = folder_.File("planner.ce");
  WriteEmptyEventFile(file);
  WriteProfile("[Internal]\r\nEvent File=" + file + "\r\n");
  ASSERT_TRUE(Start(""));
  AddEventToday("Dentist");
  {
    BoxAnswerer answerer({IDCANCEL});
    // Zero tells Windows that the session must not end, which is what Cancel at the save question
    // means.
    EXPECT_EQ(0, SendMessageA(shellWindows.mainWindow, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(1u, answerer.Seen().size());
  }
  EXPECT_NE(nullptr, shellWindows.mainWindow);
  // Kept as a copy, because WorkingFilePath is expected to be empty once the session ends.
  const std::string working = WorkingFilePath();
  ASSERT_FALSE(working.empty());
  SendMessageA(shellWindows.mainWindow, WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(working, WorkingFilePath()) << "wParam 0: Windows goes on, nothing happens";
  // No answerer runs here, so this step must not ask anything, although the event is still
  // unsaved. The working file has to be gone and the event file's path stored in the profile.
  SendMessageA(shellWindows.mainWindow, WM_ENDSESSION, TRUE, 0);
  EXPECT_STREQ("", WorkingFilePath());
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(working.c_str()));
  char saved[MAX_PATH] = {};
  GetPrivateProfileStringA("Internal", "Event File", "", saved, MAX_PATH, Profile().c_str());
  EXPECT_STRCASEEQ(file.c_str(), saved);
}

TEST_F(MainWindowTest, SecondCopyHandsItsFileToTheFirst) {
  const std::string first = folder_.File("first.ce");
  const std::string second = folder_.File("second.ce");
  WriteEmptyEventFile(first);
  WriteEmptyEventFile(second);
  WriteProfile("[Internal]\r\nEvent File=" + first + "\r\n");
  ASSERT_TRUE(Start(""));
  EXPECT_EQ("Vexlo Datebook - first.ce", Caption());
  // The running copy is the program started above in this same process. The caption is checked
  // right after the call, so the file must be open by the time it returns.
  EXPECT_TRUE(HandOverToRunningCopy(second.c_str()));
  EXPECT_EQ("Vexlo Datebook - second.ce", Caption());
  // An empty path opens nothing and asks nothing.
  BoxAnswerer answerer({});
  EXPECT_TRUE(HandOverToRunningCopy(""));
  EXPECT_EQ("Vexlo Datebook - second.ce", Caption());
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(MainWindowTest, OpenFileRequestsFromOtherProgramsAreChecked) {
  const std::string file = folder_.File("other.ce");
  WriteEmptyEventFile(file);
  WriteProfile("[Internal]\r\n");
  ASSERT_TRUE(Start(""));
  // A request of another kind, or without data, is refused and changes nothing.
  COPYDATASTRUCT foreign{0x1234, static_cast<DWORD>(file.size() + 1),
                         const_cast<char*>(file.c_str())};
  // The path is valid and its length includes the NUL, so the unknown kind alone must cause the
  // refusal.
  EXPECT_FALSE(SendMessageA(shellWindows.mainWindow, WM_COPYDATA, 0,
                            reinterpret_cast<LPARAM>(&foreign)));
  EXPECT_EQ("Vexlo Datebook - (Untitled)", Caption());
  // A path without its terminating NUL is read only as far as the data goes.
  std::string unterminated = file;
  // The size leaves out the NUL, so the receiver may not count on finding one within the data.
  COPYDATASTRUCT cut{COPYDATA_OPENFILE, static_cast<DWORD>(unterminated.size()),
                     unterminated.data()};
  EXPECT_TRUE(SendMessageA(shellWindows.mainWindow, WM_COPYDATA, 0,
                           reinterpret_cast<LPARAM>(&cut)));
  EXPECT_EQ("Vexlo Datebook - other.ce", Caption());
}

TEST_F(MainWindowTest, ExitCommandClosesThroughTheCloseProcedure) {
  WriteProfile("[Internal]\r\n");
  ASSERT_TRUE(Start(""));
  // Posted, not sent, so that the command arrives through the message loop below as a menu choice
  // would.
  PostMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_FILE_EXIT, 0);
  MSG message;
  int quit = 0;
  // Bounds the wait: 500 rounds with a 10 ms sleep give the program about five seconds to quit.
  for (int i = 0; i < 500 && !quit; ++i) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT belongs to no window and PeekMessageA returns it like other messages, so it is
      // caught before dispatching.
      if (message.message == WM_QUIT) {
        quit = 1;
        break;
      }
      DispatchMessageA(&message);
    }
    if (!quit) Sleep(10);
  }
  EXPECT_TRUE(quit);
  EXPECT_EQ(nullptr, shellWindows.mainWindow);
  char mode[16] = {};
  GetPrivateProfileStringA("Internal", "Mode", "", mode, sizeof mode, Profile().c_str());
  // A stored mode shows that the exit also wrote the shutdown settings.
  EXPECT_STRNE("", mode);
}

}  // namespace
