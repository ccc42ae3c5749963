#pragma once
// Printed sheets captured without a printer: as an enhanced metafile whose records are
// read back (texts with their logical positions, lines, rectangles, clip regions), and
// as a 300 dpi Letter bitmap whose pixels can be read and saved.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "printing/print_render.h"
#include "support/dib_picture.h"

// A 300 dpi Letter sheet with no unprintable edge, upright or turned.
PrintDevice Letter300Device(int orientation);

struct RecordedText {
  int32_t x, y;
  std::string text;
};

struct RecordedSheet {
  int prepared = 0;  // PreparePrintPage's result
  int result = 0;    // RenderPrintPage(2)'s
  std::vector<RecordedText> texts;
  int lines = 0;       // line segments
  int rectangles = 0;
  std::vector<RECT> clips;  // device rectangles of the selected clip regions
  int Count(const std::string& text) const;
  const RecordedText* Find(const std::string& text) const;
};

// Prepares the job for the device (mode 1), records one sheet (mode 2; the right half
// of a double page when secondHalf is 1) and cleans up (mode 3), with printJob as the
// caller set it.
RecordedSheet RecordSheet(const PrintDevice& device, int secondHalf = 0);

// A 32-bit top-down bitmap of the device's size with white paper, drawn on by one sheet.
class SheetBitmap {
 public:
  explicit SheetBitmap(const PrintDevice& device);
  // Modes 1, 2 (the right half when secondHalf is 1) and 3 into the bitmap;
  // RenderPrintPage(2)'s result.
  int Draw(int secondHalf = 0);
  bool Ink(int x, int y) const;  // not white
  int InkIn(int left, int top, int right, int bottom) const;
  int width() const { return picture_.width(); }
  int height() const { return picture_.height(); }
  // Writes a .bmp file; 1 on success.
  int Save(const std::string& path) const;

 private:
  PrintDevice device_;
  DibPicture picture_;
};
