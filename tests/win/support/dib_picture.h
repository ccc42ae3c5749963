#pragma once
// A 32-bit top-down DIB section selected into its own memory DC: something to draw into
// without a screen or a printer, whose pixels can then be read directly.
#include <windows.h>

#include <cstddef>
#include <cstdint>

class DibPicture {
 public:
  DibPicture(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader = Header();
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    if (bits_) old_ = SelectObject(dc_, bitmap_);
  }
  ~DibPicture() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  DibPicture(const DibPicture&) = delete;
  DibPicture& operator=(const DibPicture&) = delete;

  bool valid() const { return bits_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  HDC dc() const { return dc_; }
  // The pixels, row after row from the top: width() * height() of them.
  uint32_t* bits() const { return bits_; }
  size_t ByteSize() const { return static_cast<size_t>(width_) * height_ * 4; }
  bool Inside(int x, int y) const { return bits_ && x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The pixel as 0x00RRGGBB; only for a point Inside the picture.
  uint32_t Pixel(int x, int y) const { return bits_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF; }
  // What a .bmp file of the picture says of its pixels.
  BITMAPINFOHEADER Header() const {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = -height_;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};
