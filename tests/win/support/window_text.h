#pragma once
// A window's text as the suites compare it, up to 1023 bytes.
#include <windows.h>

#include <string>

inline std::string WindowText(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}
