// Starts a program, waits until it has a visible top-level window and its message loop
// is idle, prints the milliseconds that took, and ends the program. Used to time the
// start-up of the program and of minimal_window.exe the same way.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

// EnumWindows hands this to the callback through its LPARAM; found starts false and is set once a
// window matches.
struct Search {
  DWORD process;
  bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // A program can own hidden windows before it shows one, so the owner alone is not enough. FALSE
  // ends the enumeration at the first match.
  if (owner == search->process && IsWindowVisible(window)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 2) {
    std::fprintf(stderr, "startup_probe PROGRAM [ARGUMENTS]\n");
    return 2;
  }
  // CreateProcessW may write to its command line, so this must be a writable array. Each append is
  // limited to the room left below 2047 characters, which keeps the terminating null inside.
  wchar_t commandLine[2048] = L"";
  for (int i = 1; i < argc; ++i) {
    std::wcsncat(commandLine, L"\"", 2047 - std::wcslen(commandLine));
    std::wcsncat(commandLine, argv[i], 2047 - std::wcslen(commandLine));
    std::wcsncat(commandLine, i + 1 < argc ? L"\" " : L"\"", 2047 - std::wcslen(commandLine));
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  // Taken before CreateProcessW, so that the result includes creating the process.
  QueryPerformanceCounter(&start);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start the program (%lu)\n", GetLastError());
    return 1;
  }
  Search search{process.dwProcessId, false};
  // The limit counts rounds, not milliseconds: one round can wait up to 50 ms for idle and then
  // sleep.
  for (int waited = 0; waited < 30000 && !search.found; ++waited) {
    WaitForInputIdle(process.hProcess, 50);
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(1);
  }
  // A visible window may still be busy, so the clock stops only after this second wait.
  WaitForInputIdle(process.hProcess, 5000);
  QueryPerformanceCounter(&end);
  std::printf("%s after %.1f ms\n", search.found ? "window up" : "no window",
              1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return search.found ? 0 : 1;
}
