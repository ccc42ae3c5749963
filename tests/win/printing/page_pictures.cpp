/*
 * Captures one printed sheet by pointing the shared printJob at a substitute device context.
 * RecordSheet draws into an enhanced metafile, closes it and has CollectRecord turn its records
 * into a RecordedSheet. SheetBitmap::Draw runs the same prepare, sheet and cleanup calls on a
 * bitmap, whose pixels Ink, InkIn and Save then read. Both clear printJob.printerDC afterwards, so
 * a caller's own context there is not kept.
 */
#include "page_pictures.h"

#include <cstdio>
#include <cstring>

#include "printing/print_job.h"

// Letter is 8.5 by 11 inches, so 8.5 x 300 = 2550 and 11 x 300 = 3300. Any value but
// PRINT_LANDSCAPE gives the upright sheet.
PrintDevice Letter300Device(int orientation) {
  if (orientation == PRINT_LANDSCAPE) return {3300, 2550, 3300, 2550, 300, 300};
  return {2550, 3300, 2550, 3300, 300, 300};
}

int RecordedSheet::Count(const std::string& text) const {
  int n = 0;
  for (const RecordedText& t : texts) n += t.text == text;
  return n;
}

// The first match in drawing order. The pointer leads into texts, so it lasts only while the sheet
// lives and texts is unchanged.
const RecordedText* RecordedSheet::Find(const std::string& text) const {
  for (const RecordedText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

namespace {

int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* sheet = reinterpret_cast<RecordedSheet*>(data);
  switch (record->iType) {
    case EMR_EXTTEXTOUTW: {
      const auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
      // offString counts bytes from the record's start, hence the byte pointer before the cast to
      // wchar_t.
      const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(r) + r->emrtext.offString);
      std::string text;
      // Keeps only the low byte of each character: U+00E9 becomes E9, but U+65E5 becomes E5.
      for (DWORD i = 0; i < r->emrtext.nChars; ++i) text += static_cast<char>(chars[i]);
      sheet->texts.push_back({r->emrtext.ptlReference.x, r->emrtext.ptlReference.y, text});
      break;
    }
    case EMR_EXTTEXTOUTA: {
      const auto* r = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
      const char* chars = reinterpret_cast<const char*>(r) + r->emrtext.offString;
      sheet->texts.push_back({r->emrtext.ptlReference.x, r->emrtext.ptlReference.y,
                              std::string(chars, r->emrtext.nChars)});
      break;
    }
    case EMR_LINETO:
      ++sheet->lines;
      break;
    case EMR_RECTANGLE:
      ++sheet->rectangles;
      break;
    case EMR_EXTSELECTCLIPRGN: {
      const auto* r = reinterpret_cast<const EMREXTSELECTCLIPRGN*>(record);
      // A record that resets clipping carries no region data, so there is no header to read.
      if (r->cbRgnData >= sizeof(RGNDATAHEADER)) {
        const auto* region = reinterpret_cast<const RGNDATA*>(r->RgnData);
        sheet->clips.push_back(region->rdh.rcBound);
      }
      break;
    }
    default:
      break;
  }
  // Zero would end the enumeration early.
  return 1;
}

}  // namespace

RecordedSheet RecordSheet(const PrintDevice& device, int secondHalf) {
  RecordedSheet sheet;
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  if (!dc) return sheet;
  printJob.printerDC = dc;
  sheet.prepared = PreparePrintPage(device);
  // Set after preparation, so the sheet is drawn with the requested half whatever preparation left
  // there.
  printJob.secondHalfNext = static_cast<int16_t>(secondHalf);
  sheet.result = RenderPrintPage(RPP_SHEET);
  RenderPrintPage(RPP_CLEANUP);
  printJob.printerDC = nullptr;
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  EnumEnhMetaFile(nullptr, file, CollectRecord, &sheet, nullptr);
  DeleteEnhMetaFile(file);
  return sheet;
}

SheetBitmap::SheetBitmap(const PrintDevice& device)
    : device_(device), picture_(device.physWidth, device.physHeight) {
  if (picture_.valid()) std::memset(picture_.bits(), 0xFF, picture_.ByteSize());
}

int SheetBitmap::Draw(int secondHalf) {
  if (!picture_.valid()) return -1;
  printJob.printerDC = picture_.dc();
  PreparePrintPage(device_);
  printJob.secondHalfNext = static_cast<int16_t>(secondHalf);
  const int result = RenderPrintPage(RPP_SHEET);
  RenderPrintPage(RPP_CLEANUP);
  printJob.printerDC = nullptr;
  // GDI may batch drawing; the flush completes it before the pixels are read directly.
  GdiFlush();
  return result;
}

bool SheetBitmap::Ink(int x, int y) const {
  return picture_.Inside(x, y) && picture_.Pixel(x, y) != 0xFFFFFF;
}

// The right and bottom edges are excluded: 0, 0, 10, 10 covers 100 pixels.
int SheetBitmap::InkIn(int left, int top, int right, int bottom) const {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += Ink(x, y);
  return n;
}

int SheetBitmap::Save(const std::string& path) const {
  if (!picture_.valid()) return 0;
  const DWORD imageSize = static_cast<DWORD>(picture_.ByteSize());
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageSize;
  const BITMAPINFOHEADER header = picture_.Header();
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  const bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&header, sizeof header, 1, out) == 1 &&
                  std::fwrite(picture_.bits(), imageSize, 1, out) == 1;
  // Closing comes first so the file is closed even after a failed write.
  return std::fclose(out) == 0 && ok;
}
