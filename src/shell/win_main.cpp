#include <windows.h>

#include "shell/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  if (!StartProgram(instance, commandLine, showCommand)) return 0;
  return RunMessageLoop();
}
