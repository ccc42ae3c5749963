#pragma once
// The sheet's arithmetic: the print area of each size on a device, the logical page
// of 10000 units across and 10000 high (plus 600 for each of header and footer), the
// font heights and rule widths, and the mapping of the page onto the device.
#include <cstdint>

#include "printing/page_setup_values.h"
#include "printing/print_job.h"

// What the device reports: physical page, printable area, resolution.
struct PrintDevice {
  int32_t physWidth = 0, physHeight = 0;
  int32_t printableWidth = 0, printableHeight = 0;
  int32_t dpiX = 0, dpiY = 0;
};

constexpr int32_t kPageWidth = 10000;
constexpr int32_t kBodyHeight = 10000;
constexpr int32_t kBandHeight = 600;       // header or footer band
constexpr int32_t kFontHeightBase = 11200;  // nominal heights are 11200ths of the page

// a * b / c rounded to the nearest, halves away from zero; -1 when c is 0.
int32_t PrintMulDiv(int32_t a, int32_t b, int32_t c);

// Fills the device fields and the print area of the size (Small, Medium and Large
// centred on the sheet from the size table, Full Page inside the margins; any other
// size counts as Medium). Returns 1
// when the area has room to print (wider and taller than a hundredth of an inch), 0
// when the margins or the device leave none: the sheet then must not be drawn.
int ComputePrintArea(const PrintDevice& device, int size, const PrintSizeTable& sizes,
                     const PageSetupMargins& margins, PrintGeometry* geometry);
int PrintAreaUsable(const PrintGeometry& geometry);

// Hundredths of an inch of the area, truncated: the factors of the landscape scaling.
int32_t AreaHundredthsWide(const PrintGeometry& geometry);
int32_t AreaHundredthsHigh(const PrintGeometry& geometry);

// 10000, 10600 or 11200 by the header and footer present.
int32_t PageHeight(const PrintGeometry& geometry);

// The logical height of a font of the nominal height: scaled to the page height, and in
// landscape (except on the Year page) by the area's width-to-height ratio.
int32_t PrintFontHeight(int nominalHeight, const PrintGeometry& geometry, int orientation, int style);

// thinWidth and ruleWidth (20 and 25, shrunk in landscape by the height-to-width ratio)
// with their halves.
void ComputeRuleWidths(int orientation, PrintGeometry* geometry);

// Where the logical page lands on the device for one sheet.
struct SheetMapping {
  int32_t windowExtX = kPageWidth, windowExtY = kBodyHeight;
  int32_t windowOrgY = 0;  // -600 with a header
  int32_t viewportOrgX = 0, viewportOrgY = 0;
  int32_t viewportExtX = 0, viewportExtY = 0;
};
SheetMapping ComputeSheetMapping(const PrintGeometry& geometry, int size);

// The device origin of the border, a frame exactly round the nominal print area.
struct BorderPlacement {
  int32_t originX, originY, width, height;
};
BorderPlacement ComputeBorder(const PrintGeometry& geometry);

// Top of the header and footer texts in Font250 of cell height h250: centred on
// y = -300 and y = 10300.
int32_t HeaderTextY(int32_t h250);
int32_t FooterTextY(int32_t h250);
// The limits of the body: topY and bottomY.
int32_t BodyTopY(const PrintGeometry& geometry, int32_t h250);
int32_t BodyBottomY(const PrintGeometry& geometry, int32_t h250);
