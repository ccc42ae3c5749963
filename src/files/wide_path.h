#pragma once
// Paths on Windows: the program keeps every path as UTF-8 text, so that any name the
// system allows passes through the portable core unchanged, and turns it to UTF-16 at
// each system call. (Event texts are another matter: they keep their single-byte form.)
// Only for the Win32 side; includes <windows.h>.
#include <windows.h>

#include <cstddef>
#include <string>

// UTF-8 to UTF-16; empty for an empty or malformed text.
inline std::wstring WidePath(const char* text) {
  if (text == nullptr || *text == '\0') return {};
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, out.data(), n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

// UTF-16 to UTF-8 into buffer. 1, or 0 with an empty buffer when it does not fit.
inline int NarrowPath(const wchar_t* text, char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, static_cast<int>(capacity),
                                    nullptr, nullptr);
  if (n <= 0) {
    buffer[0] = '\0';
    return 0;
  }
  return 1;
}

inline std::string NarrowPath(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

// A text for the screen that may hold a path: UTF-8 when it is valid UTF-8, else the
// code page's bytes (an event text, say).
inline std::wstring WideText(const char* text) {
  if (text == nullptr || *text == '\0') return {};
  std::wstring wide = WidePath(text);
  if (!wide.empty()) return wide;
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return {};
  wide.assign(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}
