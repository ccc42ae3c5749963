#pragma once
// What every theme pack's library does alike with its picture window: the class registered
// in the program's instance under a name from the pack's string table, the window made
// over the picture rectangle, a bitmap copied into it, shown or hidden as the pack becomes
// active, and all of it given back at the end. Header-only, since the packs link none of
// the program's code; each pack keeps its own entry points and window procedure.
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "winbase/shared_cursor.h"

// A string of the pack's module as text ("" when missing).
inline std::string PackModuleString(HINSTANCE module, UINT id) {
  char text[256] = "";
  if (LoadStringA(module, id, text, sizeof text) <= 0) return {};
  return text;
}

// The profile section TPINITIALIZE was handed, cut to fit and always ended; none gives "".
template <size_t N>
void CopyPackSection(std::array<char, N>& name, const char* section) {
  name.fill('\0');
  if (section) std::strncpy(name.data(), section, N - 1);
}

// Registers className in the host's instance for procedure and makes the picture window
// with style over picture as child childId of theme; no picture makes none. When either
// fails the class is given back and nullptr returned.
inline HWND CreatePackPicture(HWND theme, HINSTANCE host, const std::string& className, WNDPROC procedure,
                              const RECT* picture, int16_t childId, DWORD style) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = host;
  wc.hCursor = SharedArrowCursor();
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = className.c_str();
  if (className.empty() || !RegisterClassA(&wc)) return nullptr;
  HWND window = nullptr;
  if (picture) {
    window = CreateWindowExA(0, className.c_str(), "", style, picture->left, picture->top,
                             picture->right - picture->left, picture->bottom - picture->top, theme,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(childId)), host, nullptr);
  }
  if (!window) UnregisterClassA(className.c_str(), host);
  return window;
}

// The picture window destroyed, when there is one, and its class given back.
inline void DestroyPackPicture(HWND& window, const std::string& className, HINSTANCE host) {
  if (window) DestroyWindow(window);
  window = nullptr;
  UnregisterClassA(className.c_str(), host);
}

// The whole bitmap copied to dc with its top left corner at (left, top).
inline void BlitPackBitmap(HDC dc, HBITMAP picture, const BITMAP& size, int left, int top) {
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(dc, left, top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

// TPSETACTIVE's work: the picture window shown and repainted (its background erased as
// erase says), or hidden.
inline void ShowPackPicture(HWND window, int16_t active, BOOL erase) {
  if (!window) return;
  if (active) {
    ShowWindow(window, SW_SHOW);
    InvalidateRect(window, nullptr, erase);
  } else {
    ShowWindow(window, SW_HIDE);
  }
}
