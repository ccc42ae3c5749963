// A program killed while it holds a document leaves its working copy behind; the next
// start removes it (its owner is gone) and keeps the copies of a program that still runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

std::vector<std::string> WorkingCopies(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\~vx*.tmp").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.push_back(entry.cFileName);
  while (FindNextFileA(find, &entry));
  FindClose(find);
  return names;
}

// The main window of process id once its caption names the open file, or null.
HWND MainWindowOf(DWORD processId) {
  for (HWND window = FindWindowA("VexloPlanner", nullptr); window;
       window = FindWindowExA(nullptr, window, "VexloPlanner", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t caption[256] = {};
    InternalGetWindowText(window, caption, 256);
    if (owner == processId && wcsstr(caption, L"kept.ce")) return window;
  }
  return nullptr;
}

// Starts caldesk.exe on file with its temporary folder and profile in folder; waits
// until its main window is up. The process handle, or null.
HANDLE StartProgram(const std::string& folder, const std::string& file) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string exe = self;
  exe = exe.substr(0, exe.find_last_of('\\') + 1) + "caldesk.exe";
  SetEnvironmentVariableA("TMP", folder.c_str());
  SetEnvironmentVariableA("TEMP", folder.c_str());
  char previousIni[1024] = {};
  const DWORD hadIni = GetEnvironmentVariableA("VEXLO_INI", previousIni, sizeof previousIni);
  SetEnvironmentVariableA("VEXLO_INI", (folder + "\\vexlo.ini").c_str());
  std::string line = "\"" + exe + "\" \"" + file + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableA("VEXLO_INI", hadIni ? previousIni : nullptr);
  SetEnvironmentVariableA("TMP", nullptr);
  SetEnvironmentVariableA("TEMP", nullptr);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  for (int i = 0; i < 400 && !MainWindowOf(process.dwProcessId); ++i) Sleep(50);
  return process.hProcess;
}

void MakeOld(const std::string& path) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER old{{now.dwLowDateTime, now.dwHighDateTime}};
  old.QuadPart -= 60ULL * 10000000;
  FILETIME then{old.LowPart, old.HighPart};
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  SetFileTime(h, nullptr, nullptr, &then);
  CloseHandle(h);
}

TEST(LeftoversWin, NextStartRemovesTheWorkingCopyOfAKilledProgram) {
  TempFolder folder;
  const std::string file = folder.File("kept.ce");
  // The smallest event file: its header, no days, no recurring events.
  std::string bytes(260, '\0');
  bytes[0] = static_cast<char>(240);
  std::memcpy(&bytes[4], "EVNTBOOK", 8);
  bytes[14] = 1;                       // day table at 256
  bytes[17] = 2; bytes[18] = 1;        // recurring index at 258
  bytes[240] = 1;
  for (int i = 242; i < 248; ++i) bytes[i] = static_cast<char>(0xCC);
  bytes[248] = 7;
  std::memcpy(&bytes[250], "01.00", 5);
  HANDLE out = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  DWORD put = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(out);

  HANDLE first = StartProgram(folder.Path(), file);
  ASSERT_NE(first, nullptr);
  const std::vector<std::string> left = WorkingCopies(folder.Path());
  ASSERT_EQ(left.size(), 1u) << "the running program holds one working copy";
  TerminateProcess(first, 9);
  WaitForSingleObject(first, 10000);
  CloseHandle(first);
  ASSERT_EQ(WorkingCopies(folder.Path()), left) << "a killed program leaves its copy behind";
  MakeOld(folder.Path() + "\\" + left[0]);

  HANDLE second = StartProgram(folder.Path(), file);
  ASSERT_NE(second, nullptr);
  const std::vector<std::string> now = WorkingCopies(folder.Path());
  EXPECT_EQ(now.size(), 1u) << "only the new program's own copy is left";
  for (const std::string& name : now) EXPECT_NE(name, left[0]);
  if (HWND main = MainWindowOf(GetProcessId(second))) PostMessageA(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(second, 20000) != WAIT_OBJECT_0) TerminateProcess(second, 1);
  CloseHandle(second);
  EXPECT_TRUE(WorkingCopies(folder.Path()).empty()) << "a program that ends removes its copy";
}

}  // namespace
