#pragma once
// A bitmap resource read in place, as LoadBitmap would read it, without making a bitmap:
// its pixels can be set straight into a bitmap that is selected already. Under Wine,
// LoadBitmap makes a bitmap through the display driver and selects it to fill it, and
// each of those asks the driver whether the screen has changed.
#include <windows.h>

#include <cstdint>
#include <span>

struct BitmapResource {
  const BITMAPINFO* info = nullptr;
  const void* bits = nullptr;
  SIZE size{0, 0};
};

// The bitmap resource id of module; an empty one when there is none or it is not a colour
// bitmap (4 to 32 bits a pixel) of uncompressed rows, stored from the bottom up, that fit in
// the resource.
BitmapResource FindBitmapResource(HINSTANCE module, int id);
// The same for the bytes of a bitmap resource.
BitmapResource ReadBitmapResource(std::span<const uint8_t> data);

// Sets the bitmap's pixels at (x, y) of dc, as a copy of the loaded bitmap would put them.
inline void SetBitmapResourceBits(HDC dc, int x, int y, const BitmapResource& bitmap) {
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(bitmap.size.cx), static_cast<DWORD>(bitmap.size.cy), 0, 0, 0,
                    static_cast<UINT>(bitmap.size.cy), bitmap.bits, bitmap.info, DIB_RGB_COLORS);
}
