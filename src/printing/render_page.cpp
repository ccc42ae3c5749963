/*
 * Prints a job's sheets through one entry point with three modes. The prepare mode measures the
 * printer DC, fills printGeometry and makes the fonts and pens; the sheet mode maps logical units
 * onto the paper, draws one sheet and keeps in printJob.secondHalfNext what DrawPrintSheet
 * returned; the cleanup mode deletes the GDI objects. Prepare has to come before the first sheet,
 * because a sheet without a usable area draws nothing, and cleanup after the last, because the
 * objects outlive the calls.
 */
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "printing/gdi_page_canvas.h"
#include "printing/page_layouts.h"
#include "printing/page_setup_profile.h"
#include "printing/print_job.h"
#include "printing/print_render.h"
#include "resources/caldesk_ids.h"
#include "resources/vexlo_ids.h"
#include "vexlo/vexlo.h"

namespace {

// The job's fonts and pens, from mode 1 to mode 3.
struct PrintResources {
  PrintFonts fonts{};
  PrintPens pens{};
  int areaUsable = 0;
};
PrintResources resources;

// Handles are nulled and areaUsable is zeroed, so a second call does nothing and DrawSheet draws
// nothing until the next prepare.
void DeleteResources() {
  for (HFONT& font : resources.fonts) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
  for (HPEN& pen : resources.pens) {
    if (pen) DeleteObject(pen);
    pen = nullptr;
  }
  resources.areaUsable = 0;
}

// A solid black pen with flat ends, of a logical width.
HPEN MakePen(DWORD style, int32_t width) {
  LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush, 0, nullptr);
  // When the geometric pen cannot be made, a plain pen of the same style and width takes its
  // place, without the flat ends asked for.
  return pen ? pen : CreatePen(static_cast<int>(style), width, RGB(0, 0, 0));
}

void CreateResources() {
  const char* face = UTILGETSTRING(IDS_PRINT_FACE);
  for (int f = 0; f < PRINT_FONT_COUNT; ++f) {
    const int32_t height = PrintFontHeight(kPrintFonts[f].nominalHeight, printGeometry, printJob.orientation,
                                           printJob.style);
    resources.fonts[f] = CreateFontA(height, 0, 0, 0, kPrintFonts[f].weight, FALSE, FALSE, FALSE, 0,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                     VARIABLE_PITCH | FF_SWISS, face ? face : "");
  }
  // Width 0 gives a pen one device pixel wide under every mapping, while the other pens' widths
  // scale with the sheet's logical units.
  resources.pens[PEN_HAIRLINE] = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  resources.pens[PEN_THIN] = MakePen(PS_SOLID, printGeometry.thinWidth);
  resources.pens[PEN_RULE] = MakePen(PS_SOLID, printGeometry.ruleWidth);
  resources.pens[PEN_FRAME] = MakePen(PS_INSIDEFRAME, printGeometry.ruleWidth);
}

// The profile holds the text in Unicode; the sheet draws in the code page's bytes, as
// the events' texts are.
void ReadBandText(uint16_t key, std::array<char, kPageSetupTextCapacity>& text, int32_t& length) {
  constexpr size_t kLimit = kPageSetupTextCapacity - 1;  // characters and bytes
  std::array<char, 4 * kPageSetupTextCapacity> utf8{};
  ReadPageSetupText(key, "", utf8.data(), utf8.size());
  std::array<wchar_t, 4 * kPageSetupTextCapacity> wide{};
  if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), -1, wide.data(), static_cast<int>(wide.size())) <= 0) wide[0] = 0;
  // Caps the text at C - 1 UTF-16 units for a capacity of C, so that even at 4 bytes each the
  // result and its terminator fit the 4 * C bytes of ansi.
  wide[kLimit] = L'\0';
  std::array<char, 4 * kPageSetupTextCapacity> ansi{};
  if (WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr) <= 0)
    ansi[0] = '\0';
  length = static_cast<int32_t>(std::min(std::strlen(ansi.data()), kLimit));
  std::memcpy(text.data(), ansi.data(), static_cast<size_t>(length));
  text[static_cast<size_t>(length)] = '\0';
}

int DrawSheet() {
  HDC dc = printJob.printerDC;
  if (!dc || !resources.areaUsable) return printJob.secondHalfNext;
  const SheetMapping map = ComputeSheetMapping(printGeometry, printJob.size);
  const int saved = SaveDC(dc);
  // The mode comes first: GDI ignores the extents set below unless the mapping mode is anisotropic
  // or isotropic.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, map.windowExtX, map.windowExtY, nullptr);
  SetViewportExtEx(dc, map.viewportExtX, map.viewportExtY, nullptr);
  SetViewportOrgEx(dc, map.viewportOrgX, map.viewportOrgY, nullptr);
  SetWindowOrgEx(dc, 0, map.windowOrgY, nullptr);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  GdiPageCanvas canvas(dc, resources.fonts, resources.pens);
  const int next = DrawPrintSheet(canvas, printJob, printGeometry);
  // Brings back the mapping the border relies on and takes the job's fonts and pens out of the DC,
  // since a selected pen cannot be deleted.
  RestoreDC(dc, saved);
  if (printJob.showBorder) {
    // A frame exactly round the nominal print area, in device pixels.
    const BorderPlacement border = ComputeBorder(printGeometry);
    const int beforeBorder = SaveDC(dc);
    SetViewportOrgEx(dc, border.originX, border.originY, nullptr);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // Rectangle leaves out its right and bottom edge, so a width of 100 covers columns 0 to 99.
    Rectangle(dc, 0, 0, border.width, border.height);
    RestoreDC(dc, beforeBorder);
  }
  printJob.secondHalfNext = static_cast<int16_t>(next);
  return next;
}

}  // namespace

PrintDevice QueryPrintDevice(HDC dc) {
  PrintDevice device;
  if (!dc) return device;
  device.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  device.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  device.physWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  device.physHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  device.printableWidth = GetDeviceCaps(dc, HORZRES);
  device.printableHeight = GetDeviceCaps(dc, VERTRES);
  if (device.physWidth > 0 && device.physHeight > 0) return device;
  // Not a printer: a bitmap's size, or the surface's.
  BITMAP bitmap{};
  HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
  // For a memory DC, HORZRES and VERTRES describe the device it is compatible with, so the size
  // comes from the selected bitmap.
  if (GetObjectType(dc) == OBJ_MEMDC && selected && GetObject(selected, sizeof bitmap, &bitmap)) {
    device.printableWidth = bitmap.bmWidth;
    device.printableHeight = bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight;
  }
  device.physWidth = device.printableWidth;
  device.physHeight = device.printableHeight;
  return device;
}

// The old objects go first so that a repeated prepare leaks nothing, the geometry is reset before
// the band texts and the area are filled in, and the fonts and pens come last because their sizes
// are read from it.
int PreparePrintPage(const PrintDevice& device) {
  DeleteResources();
  printGeometry = PrintGeometry{};
  ReadBandText(IDS_HEADER_KEY, printGeometry.headerText, printGeometry.headerLength);
  ReadBandText(IDS_FOOTER_KEY, printGeometry.footerText, printGeometry.footerLength);
  const PageSetupMargins margins =
      printJob.size == PRINT_SIZE_FULL_PAGE ? ReadPageSetupMargins() : PageSetupMargins{};
  resources.areaUsable = ComputePrintArea(device, printJob.size, printJob.sizeTable, margins, &printGeometry);
  ComputeRuleWidths(printJob.orientation, &printGeometry);
  CreateResources();
  printJob.secondHalfNext = 0;
  return resources.areaUsable;
}

int RenderPrintPage(int mode) {
  switch (mode) {
    case RPP_PREPARE:
      PreparePrintPage(QueryPrintDevice(printJob.printerDC));
      return printJob.secondHalfNext;
    case RPP_SHEET:
      return DrawSheet();
    case RPP_CLEANUP:
      DeleteResources();
      return printJob.secondHalfNext;
    default:
      return printJob.secondHalfNext;
  }
}
