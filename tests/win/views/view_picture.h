#pragma once
// A view drawn into a 32-bit bitmap of its client size through WM_PRINTCLIENT, so its
// pixels can be read without a screen.
#include <windows.h>

#include <cstdint>

#include "support/dib_picture.h"

class ViewPicture {
 public:
  // fill: the colour of every pixel before the view draws.
  explicit ViewPicture(HWND view, COLORREF fill = RGB(0, 0, 0)) : picture_(ClientWidth(view), ClientHeight(view)) {
    if (!picture_.valid()) return;
    const RECT client{0, 0, picture_.width(), picture_.height()};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(picture_.dc(), &client, brush);
    DeleteObject(brush);
    SendMessageA(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture_.dc()), PRF_CLIENT);
    GdiFlush();
  }

  bool valid() const { return picture_.valid(); }
  int width() const { return picture_.width(); }
  int height() const { return picture_.height(); }
  COLORREF at(int x, int y) const {
    if (!picture_.Inside(x, y)) return CLR_INVALID;
    const uint32_t p = picture_.Pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Pixels of (left, top) to (right, bottom) that differ from colour.
  int CountOther(int left, int top, int right, int bottom, COLORREF colour) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += at(x, y) != colour;
    }
    return count;
  }

 private:
  static int ClientWidth(HWND view) {
    RECT client{};
    GetClientRect(view, &client);
    return client.right;
  }
  static int ClientHeight(HWND view) {
    RECT client{};
    GetClientRect(view, &client);
    return client.bottom;
  }
  DibPicture picture_;
};
