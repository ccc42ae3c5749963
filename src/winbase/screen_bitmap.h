#pragma once
// Bitmaps in the pixel format of a screen or window display context, made without the
// display driver where that gives the same bitmap. CreateCompatibleBitmap on such a context,
// and asking it for its depth, each go through the driver (tens of microseconds under Wine);
// on a true-colour screen a 32-bit device-independent bitmap is plain memory and draws and
// copies the same. It is also selected into a memory context without asking the driver for
// the context's depth, which a device-dependent bitmap costs at every selection.
// Contents start black either way. For memory or printer contexts use CreateCompatibleBitmap.
#include <windows.h>

// The depth to make plain bitmaps in for screen, or 0 when they must come from the driver
// (16 bits and below, where the driver's own layout or palette may differ from a plain
// bitmap's). Asking is a trip to the driver: ask once for a batch of bitmaps.
inline int PlainBitmapBits(HDC screen) {
  return GetDeviceCaps(screen, BITSPIXEL) == 32 && GetDeviceCaps(screen, PLANES) == 1 ? 32 : 0;
}

inline HBITMAP CreateScreenFormatBitmap(HDC screen, int plainBits, int width, int height) {
  if (!plainBits) return CreateCompatibleBitmap(screen, width, height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(plainBits);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}
