#pragma once
// The page canvas on a device context: the job's fonts and pens selected by name, text
// in the code page's bytes, clips as device regions.
#include <windows.h>

#include <array>

#include "printing/page_canvas.h"

using PrintFonts = std::array<HFONT, PRINT_FONT_COUNT>;
using PrintPens = std::array<HPEN, PRINT_PEN_COUNT>;

class GdiPageCanvas final : public PageCanvas {
 public:
  GdiPageCanvas(HDC dc, const PrintFonts& fonts, const PrintPens& pens) : dc_(dc), fonts_(fonts), pens_(pens) {}
  void Font(PrintFont font) override;
  void Pen(PrintPen pen) override;
  void Align(int flags) override;
  void Opaque(bool opaque) override;
  PrintFontMetrics Metrics() override;
  int32_t Width(const char* text, int count) override;
  void Text(int32_t x, int32_t y, const char* text, int count) override;
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override;
  void Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Save() override;
  void Restore() override;
  void Clip(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int32_t NotesHeight(const char* text, int32_t width) override;
  void Notes(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text) override;

 private:
  HDC dc_;
  const PrintFonts& fonts_;
  const PrintPens& pens_;
};
