#pragma once
// Depth, size and every pixel of a bitmap, read back as 32-bit rows from the top, for tests
// that compare bitmaps pixel by pixel.
#include <windows.h>

#include <cstddef>
#include <vector>

struct BitmapPixels {
  int bitsPixel = 0;
  SIZE size{0, 0};
  std::vector<DWORD> rows;  // size.cx * size.cy pixels; empty when the bitmap is unreadable
};

inline BitmapPixels ReadBitmapPixels(HBITMAP bitmap) {
  BitmapPixels p;
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return p;
  p.bitsPixel = info.bmBitsPixel;
  p.size = {info.bmWidth, info.bmHeight};
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof header.bmiHeader;
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = -info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  p.rows.resize(static_cast<size_t>(info.bmWidth) * info.bmHeight);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, info.bmHeight, p.rows.data(), &header, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return p;
}
