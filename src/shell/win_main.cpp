#include <windows.h>

#include <string>

#include "files/wide_path.h"
#include "shell/main_window.h"

// The wide entry point: the command line reaches the program as UTF-8, the form every
// path has inside it, whatever the system's code page.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
  const std::string line = NarrowPath(commandLine ? commandLine : L"");
  if (!StartProgram(instance, line.c_str(), showCommand)) return 0;
  return RunMessageLoop();
}
