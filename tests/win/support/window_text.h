#pragma once
// A window's text as the suites compare it, and the text a message box shows, each up to
// 1023 bytes.
#include <windows.h>

#include <string>

inline std::string WindowText(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline std::string MessageBoxText(HWND box) {
  char text[1024] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}
