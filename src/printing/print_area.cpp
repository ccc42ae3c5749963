/*
 * Computes a sheet's geometry with plain arithmetic and no device calls. ComputePrintArea must
 * come first: the rule widths, font heights, sheet mapping and border all read the area it leaves
 * in PrintGeometry. The page height, mapping and body limits also depend on headerLength and
 * footerLength, which are only read here, so the caller has to set them beforehand.
 */
#include "printing/print_area.h"

#include <algorithm>
#include <cmath>

// The product is taken in 64 bits, so it cannot overflow, and a result beyond 32 bits is clamped.
// Half the divisor is added before dividing: 250 * 2 / 3 gives (500 + 1) / 3 = 167.
int32_t PrintMulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t product = static_cast<int64_t>(a) * b;
  int64_t divisor = c;
  // Moves the sign to the product, so that the rounding below has only one sign to test.
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  const int64_t rounded = product >= 0 ? (product + divisor / 2) / divisor : (product - divisor / 2) / divisor;
  return static_cast<int32_t>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}

namespace {

int32_t Truncate(double value) {
  if (!(value == value)) return 0;  // NaN
  // Clamped before the cast, because converting an out-of-range double to an integer is undefined.
  return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// A size outside the four reads as Medium, the Print dialog's default.
int KnownSize(int size) {
  return size >= PRINT_SIZE_SMALL && size <= PRINT_SIZE_FULL_PAGE ? size : PRINT_SIZE_MEDIUM;
}

}  // namespace

int32_t AreaHundredthsWide(const PrintGeometry& g) { return Truncate(100.0 * g.areaWidthInches); }
int32_t AreaHundredthsHigh(const PrintGeometry& g) { return Truncate(100.0 * g.areaHeightInches); }

// Pixels alone are not enough: 2 pixels at 300 dpi are 0.67 hundredths, which truncate to 0 and
// would be a zero divisor in the landscape scaling.
int PrintAreaUsable(const PrintGeometry& g) {
  return g.areaWidth > 0 && g.areaHeight > 0 && AreaHundredthsWide(g) > 0 && AreaHundredthsHigh(g) > 0;
}

int ComputePrintArea(const PrintDevice& device, int size, const PrintSizeTable& sizes,
                     const PageSetupMargins& margins, PrintGeometry* g) {
  if (!g) return 0;
  g->physWidth = device.physWidth;
  g->physHeight = device.physHeight;
  g->printableWidth = device.printableWidth;
  g->printableHeight = device.printableHeight;
  g->dpiX = device.dpiX;
  g->dpiY = device.dpiY;
  // Takes the unprintable edge as equal on both sides: 2550 physical and 2400 printable pixels
  // give 75.
  g->unprintableLeft = (device.physWidth - device.printableWidth) / 2;
  g->unprintableTop = (device.physHeight - device.printableHeight) / 2;
  size = KnownSize(size);
  if (size >= PRINT_SIZE_SMALL && size <= PRINT_SIZE_LARGE) {
    // The table index relies on Small, Medium and Large having consecutive values.
    const PrintSizeInches inches = sizes[static_cast<size_t>(size - PRINT_SIZE_SMALL)];
    g->areaWidth = Truncate(device.dpiX * inches.width);
    g->areaHeight = Truncate(device.dpiY * inches.height);
    // Negative when the area is larger than the sheet: 2700 on 2550 gives -75. ComputeSheetMapping
    // limits the origin for these sizes.
    g->marginLeft = g->marginRight = (device.physWidth - g->areaWidth) / 2;
    g->marginTop = g->marginBottom = (device.physHeight - g->areaHeight) / 2;
    g->areaWidthInches = inches.width;
    g->areaHeightInches = inches.height;
  } else {
    g->marginLeft = Truncate(device.dpiX * margins.left);
    g->marginRight = Truncate(device.dpiX * margins.right);
    g->marginTop = Truncate(device.dpiY * margins.top);
    g->marginBottom = Truncate(device.dpiY * margins.bottom);
    // Margins wider than the sheet make this zero or negative, which PrintAreaUsable reports as 0.
    g->areaWidth = device.physWidth - g->marginRight - g->marginLeft;
    g->areaHeight = device.physHeight - g->marginBottom - g->marginTop;
    // A device without a resolution has no inches: the area counts as empty.
    g->areaWidthInches = device.dpiX > 0 ? static_cast<double>(g->areaWidth) / device.dpiX : 0.0;
    g->areaHeightInches = device.dpiY > 0 ? static_cast<double>(g->areaHeight) / device.dpiY : 0.0;
  }
  return PrintAreaUsable(*g);
}

int32_t PageHeight(const PrintGeometry& g) {
  return kBodyHeight + (g.headerLength > 0 ? kBandHeight : 0) + (g.footerLength > 0 ? kBandHeight : 0);
}

// Nominal 250 stays 250 with both bands, and becomes 223 on the 10000-unit page without them. A
// landscape area of 1000 by 750 hundredths then turns 250 into 333, making up for the logical
// height being mapped onto the shorter side.
int32_t PrintFontHeight(int nominalHeight, const PrintGeometry& g, int orientation, int style) {
  int32_t height = PrintMulDiv(nominalHeight, PageHeight(g), kFontHeightBase);
  const int32_t wide = AreaHundredthsWide(g), high = AreaHundredthsHigh(g);
  if (orientation == PRINT_LANDSCAPE && style != PRINT_STYLE_YEAR && wide > 0 && high > 0)
    height = PrintMulDiv(height, wide, high);
  return height;
}

void ComputeRuleWidths(int orientation, PrintGeometry* g) {
  g->thinWidth = 20;
  g->ruleWidth = 25;
  const int32_t wide = AreaHundredthsWide(*g), high = AreaHundredthsHigh(*g);
  // An empty area keeps the plain widths; a zero divisor would make them -1.
  if (orientation == PRINT_LANDSCAPE && wide > 0 && high > 0) {
    // With an area of 1000 by 750 hundredths the widths become 15 and 19, and their halves
    // truncate to 7 and 9.
    g->thinWidth = PrintMulDiv(20, high, wide);
    g->ruleWidth = PrintMulDiv(25, high, wide);
  }
  g->thinHalf = g->thinWidth / 2;
  g->ruleHalf = g->ruleWidth / 2;
}

SheetMapping ComputeSheetMapping(const PrintGeometry& g, int size) {
  SheetMapping m;
  m.windowExtY = PageHeight(g);
  // The header band lies above y = 0, so the window starts at -600 and the body keeps its
  // coordinates with or without a header.
  m.windowOrgY = g.headerLength > 0 ? -kBandHeight : 0;
  if (KnownSize(size) == PRINT_SIZE_FULL_PAGE) {
    // Margins count from the paper's edge but the device origin is the corner of the printable
    // part, hence the subtraction. A margin smaller than the unprintable edge gives a negative
    // origin here, and it is kept.
    m.viewportOrgX = g.marginLeft - g.unprintableLeft;
    m.viewportOrgY = g.marginTop - g.unprintableTop;
    m.viewportExtX = g.areaWidth;
    m.viewportExtY = g.areaHeight;
  } else {
    // An area larger than the printable part of the sheet is squeezed into it.
    m.viewportOrgX = std::max(0, g.marginLeft - g.unprintableLeft);
    m.viewportOrgY = std::max(0, g.marginTop - g.unprintableTop);
    m.viewportExtX = std::min(g.printableWidth, g.areaWidth);
    m.viewportExtY = std::min(g.printableHeight, g.areaHeight);
  }
  return m;
}

BorderPlacement ComputeBorder(const PrintGeometry& g) {
  // Not clamped as the mapping is, so the frame follows the nominal area even where that exceeds
  // the printable part.
  return {g.marginLeft - g.unprintableLeft, g.marginTop - g.unprintableTop, g.areaWidth, g.areaHeight};
}

// For a cell height of 333 the top is -41 - 425 = -466, and half the cell below that is y = -300
// again.
int32_t HeaderTextY(int32_t h250) { return -((h250 - 250) / 2) - 425; }
int32_t FooterTextY(int32_t h250) { return 10175 - (h250 - 250) / 2; }

int32_t BodyTopY(const PrintGeometry& g, int32_t h250) {
  // Without a header the body starts two thirds of a Font250 cell down: 223 gives 149. BodyBottomY
  // does the same at the foot.
  return g.headerLength > 0 ? 0 : PrintMulDiv(h250, 2, 3);
}
int32_t BodyBottomY(const PrintGeometry& g, int32_t h250) {
  return g.footerLength > 0 ? kBodyHeight : kBodyHeight - PrintMulDiv(h250, 2, 3);
}
