#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "files/file_io.h"

#include "support/temp_folder.h"

namespace {

struct ToolRun {
  DWORD status;
  std::string out;
};

// Runs cetool.exe from the runner's folder with a command line, capturing its output.
ToolRun Cetool(const std::string& arguments) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string exe = self;
  exe = exe.substr(0, exe.find_last_of('\\') + 1) + "cetool.exe";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {~0u, ""};
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::string line = "\"" + exe + "\" " + arguments;
  BOOL started = CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, TRUE,
                                CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  ToolRun result{~0u, ""};
  if (started) {
    char buffer[4096];
    DWORD got;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got) result.out.append(buffer, got);
    WaitForSingleObject(process.hProcess, 30000);
    GetExitCodeProcess(process.hProcess, &result.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(readEnd);
  return result;
}

TEST(CetoolWin, ConsoleToolListsWhatItAdded) {
  TempFolder folder;
  const std::string file = "\"" + folder.File("w.ce") + "\"";
  EXPECT_EQ(Cetool("new " + file).status, 0u);
  EXPECT_EQ(Cetool("add " + file + " 1992-03-05 12:30 \"Lunch\\twith Ann\" --alarm 3 --icon 2").status, 0u);
  EXPECT_EQ(Cetool("add " + file + " 1992-03-02 07:00 ToolRun --rule 1992-03-02 1992-03-31 41 2 0 0").status, 0u);
  ToolRun days = Cetool("days " + file + " 1992-03-01 1992-03-05");
  EXPECT_EQ(days.status, 0u);
  EXPECT_EQ(days.out,
            "1992-03-02 07:00 R - 0 0 ToolRun\n"
            "1992-03-05 07:00 R - 0 0 ToolRun\n"
            "1992-03-05 12:30 O A 3 2 Lunch\\twith Ann\n");
  EXPECT_EQ(Cetool("").status, 2u);
  ToolRun missing = Cetool("days \"" + folder.File("none") + "\" 1992-03-01 1992-03-05");
  EXPECT_EQ(missing.status, 1u);
  EXPECT_NE(missing.out.find("does not exist."), std::string::npos) << missing.out;
}

// The Windows cetool writes a calendar file beside the event file (through its
// temporary name) and reads it back into a new event file with the same events; a
// malformed calendar file names its line and leaves the event file alone.
TEST(CetoolWin, CalendarFileRoundTrip) {
  TempFolder folder;
  const std::string a = "\"" + folder.File("a b.ce") + "\"", ics = "\"" + folder.File("a b.ics") + "\"",
                    b = "\"" + folder.File("b.ce") + "\"";
  ASSERT_EQ(Cetool("new " + a).status, 0u);
  ASSERT_EQ(Cetool("add " + a + " 2024-03-05 12:30 \"Lunch\\twith Ann, Bob\" --alarm 3 --icon 2").status, 0u);
  ASSERT_EQ(Cetool("add " + a + " 2024-01-01 07:00 Fortnight --rule 2024-01-01 2025-06-30 0x2a 0x15 1 0").status, 0u);
  ToolRun exported = Cetool("export-ics " + a + " " + ics + " 2024-01-01 2024-12-31");
  ASSERT_EQ(exported.status, 0u) << exported.out;
  EXPECT_EQ(exported.out, "exported: 1 one-time event, 1 recurring event with a rule\n");
  FileHandle file;
  ASSERT_EQ(FileOpen(folder.File("a b.ics").c_str(), FOM_READ, file), 1);
  std::string text(static_cast<size_t>(FileSize(file)), '\0');
  ASSERT_EQ(FileRead(file, text.data(), text.size()), static_cast<int64_t>(text.size()));
  EXPECT_NE(text.find("RRULE:FREQ=WEEKLY;INTERVAL=2;WKST=MO;BYDAY=MO,WE,FR;UNTIL=20250630T070000\r\n"),
            std::string::npos)
      << text;
  ToolRun imported = Cetool("import-ics " + ics + " " + b + " --from 2024-01-01 --to 2024-12-31");
  ASSERT_EQ(imported.status, 0u) << imported.out;
  EXPECT_EQ(imported.out, "imported: 1 one-time event, 1 recurring event\n");
  EXPECT_EQ(Cetool("days " + b + " 2024-01-01 2024-12-31").out, Cetool("days " + a + " 2024-01-01 2024-12-31").out);
  const std::string bad = folder.File("bad.ics");
  FileHandle badFile;
  ASSERT_EQ(FileOpen(bad.c_str(), FOM_CREATE, badFile), 1);
  ASSERT_EQ(FileWrite(badFile, "BEGIN:VCALENDAR\r\nSUMMARY\r\n", 25), 25);
  FileClose(badFile);
  ToolRun refused = Cetool("import-ics \"" + bad + "\" " + b);
  EXPECT_EQ(refused.status, 1u);
  EXPECT_NE(refused.out.find("line 2: no colon after the name of SUMMARY"), std::string::npos) << refused.out;
}

// A writer that holds the file's lock makes cetool wait and then refuse; two cetools
// adding at once never lose an add that reported success, and one that was refused
// changed nothing, so trying it again until it lands leaves every add in the file once.
// How often the two collide depends on the machine's load, so the refusals are not
// counted: only that each is the locked message and that nothing is lost or doubled.
TEST(CetoolWin, SecondWriterIsRefusedOrWaitsItsTurn) {
  TempFolder folder;
  const std::string path = folder.File("busy.ce");
  const std::string file = "\"" + path + "\"";
  ASSERT_EQ(Cetool("new " + file).status, 0u);
  {
    FileLock lock;
    ASSERT_EQ(FileLockAcquire(path.c_str(), 0, lock), 1);
    ToolRun refused = Cetool("add " + file + " 1992-03-05 10:00 Refused");
    EXPECT_EQ(refused.status, 1u);
    EXPECT_NE(refused.out.find("is locked by another application"), std::string::npos) << refused.out;
  }
  constexpr int kAdds = 6;
  constexpr int kTries = 40;
  // Both streams start together, once both threads are running.
  HANDLE start = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(start, nullptr);
  int landed[2] = {0, 0};
  auto adder = [&](int stream) {
    WaitForSingleObject(start, INFINITE);
    for (int i = 0; i < kAdds; ++i) {
      const std::string date = "2000-0" + std::to_string(stream + 1) + "-1" + std::to_string(i);
      for (int attempt = 0; attempt < kTries; ++attempt) {
        ToolRun r = Cetool("add " + file + " " + date + " 09:00 A" + std::to_string(i));
        if (r.status == 0) {
          ++landed[stream];
          break;
        }
        EXPECT_EQ(r.status, 1u) << r.out;
        EXPECT_NE(r.out.find("is locked"), std::string::npos) << r.out;
        if (r.status != 1) break;
      }
    }
  };
  std::thread first(adder, 0), second(adder, 1);
  SetEvent(start);
  first.join();
  second.join();
  CloseHandle(start);
  EXPECT_EQ(landed[0], kAdds);
  EXPECT_EQ(landed[1], kAdds);
  ToolRun days = Cetool("days " + file + " 2000-01-01 2000-02-28");
  EXPECT_EQ(days.status, 0u);
  std::string expected;
  for (int stream = 0; stream < 2; ++stream)
    for (int i = 0; i < kAdds; ++i)
      expected += "2000-0" + std::to_string(stream + 1) + "-1" + std::to_string(i) + " 09:00 O - 0 0 A" +
                  std::to_string(i) + "\n";
  EXPECT_EQ(days.out, expected);
}

}  // namespace
