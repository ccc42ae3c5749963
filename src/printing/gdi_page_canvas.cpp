/*
 * Carries out the page canvas calls on a GDI device context. Drawing state such as font, pen,
 * alignment and clip lives in the device context itself, so Save and Restore cover all of it and
 * may be nested.
 */
#include "printing/gdi_page_canvas.h"

namespace {

// Measuring and drawing notes share these flags, so the measured height matches the drawn text.
// DT_NOPREFIX keeps "&" as a plain character.
constexpr UINT kNotesFlags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

}  // namespace

void GdiPageCanvas::Font(PrintFont font) {
  // A missing font leaves the previous one selected.
  if (fonts_[font]) SelectObject(dc_, fonts_[font]);
}

void GdiPageCanvas::Pen(PrintPen pen) {
  if (pens_[pen]) SelectObject(dc_, pens_[pen]);
}

void GdiPageCanvas::Align(int flags) { SetTextAlign(dc_, static_cast<UINT>(flags)); }

void GdiPageCanvas::Opaque(bool opaque) { SetBkMode(dc_, opaque ? OPAQUE : TRANSPARENT); }

PrintFontMetrics GdiPageCanvas::Metrics() {
  TEXTMETRICA tm{};
  // Failure gives zero metrics, which callers must be ready to divide by.
  if (!GetTextMetricsA(dc_, &tm)) return {};
  return {tm.tmHeight, tm.tmInternalLeading, tm.tmAveCharWidth, tm.tmMaxCharWidth};
}

int32_t GdiPageCanvas::Width(const char* text, int count) {
  SIZE size{};
  if (count <= 0 || !GetTextExtentPoint32A(dc_, text, count, &size)) return 0;
  return size.cx;
}

void GdiPageCanvas::Text(int32_t x, int32_t y, const char* text, int count) {
  if (count > 0) TextOutA(dc_, x, y, text, count);
}

void GdiPageCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  MoveToEx(dc_, x0, y0, nullptr);
  LineTo(dc_, x1, y1);
}

void GdiPageCanvas::Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rectangle(dc_, left, top, right, bottom);
}

void GdiPageCanvas::Save() { SaveDC(dc_); }

// -1 means the most recently saved state.
void GdiPageCanvas::Restore() { RestoreDC(dc_, -1); }

void GdiPageCanvas::Clip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  POINT corners[2] = {{left, top}, {right, bottom}};
  // Clip regions are in device units, while callers pass logical ones.
  LPtoDP(dc_, corners, 2);
  HRGN region = CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  if (!region) return;
  // The device context keeps a copy of the region.
  SelectClipRgn(dc_, region);
  DeleteObject(region);
}

int32_t GdiPageCanvas::NotesHeight(const char* text, int32_t width) {
  RECT box{0, 0, width, 0};
  // DT_CALCRECT draws nothing and only extends the box downwards.
  DrawTextA(dc_, text, -1, &box, kNotesFlags | DT_CALCRECT);
  return box.bottom - box.top;
}

void GdiPageCanvas::Notes(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text) {
  RECT box{left, top, right, bottom};
  DrawTextA(dc_, text, -1, &box, kNotesFlags);
}
