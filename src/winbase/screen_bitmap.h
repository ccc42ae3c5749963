#pragma once
// Bitmaps in the pixel format of a screen or window display context, made without the
// display driver where that gives the same bitmap. CreateCompatibleBitmap on such a context,
// and asking it for its depth, each go through the driver (tens of microseconds under Wine);
// on a true-colour screen a 32-bit bitmap from CreateBitmap is plain memory and behaves the
// same once selected into a memory context made compatible with that display context.
// Contents start black either way. For memory or printer contexts use CreateCompatibleBitmap.
#include <windows.h>

// The depth to make plain bitmaps in for screen, or 0 when they must come from the driver
// (16 bits and below, where the driver's own layout or palette may differ from
// CreateBitmap's). Asking is a trip to the driver: ask once for a batch of bitmaps.
inline int PlainBitmapBits(HDC screen) {
  return GetDeviceCaps(screen, BITSPIXEL) == 32 && GetDeviceCaps(screen, PLANES) == 1 ? 32 : 0;
}

inline HBITMAP CreateScreenFormatBitmap(HDC screen, int plainBits, int width, int height) {
  return plainBits ? CreateBitmap(width, height, 1, static_cast<UINT>(plainBits), nullptr)
                   : CreateCompatibleBitmap(screen, width, height);
}
