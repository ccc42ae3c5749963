/*
 * Checks the arithmetic that leads from a printer, a size and margins to positions on the sheet.
 * ComputePrintArea fills a PrintGeometry in device pixels and inches, and the mapping, border,
 * font and rule functions then work from that same struct, so it has to be filled first. Tests of
 * bands, fonts and rules set the few fields they need by hand instead. Above the device level the
 * page is counted in logical units, 10000 for the body and 600 for each header or footer band.
 */
#include "printing/print_area.h"

#include <gtest/gtest.h>

namespace {

// A 300 dpi Letter printer with an unprintable edge of a quarter inch, upright or turned.
PrintDevice Letter300(int orientation) {
  // Turning the sheet swaps every pair of sizes. The printable part is 150 pixels smaller than the
  // sheet each way, which leaves 75 on each side: 0.25 inch * 300.
  if (orientation == PRINT_LANDSCAPE) return {3300, 2550, 3150, 2400, 300, 300};
  return {2550, 3300, 2400, 3150, 300, 300};
}

}  // namespace

TEST(PrintArea, EverySizeAndOrientationOnA300DpiLetterPrinter) {
  struct Case {
    int orientation, size;
    int32_t areaWidth, areaHeight, marginLeft, marginTop;
    SheetMapping mapping;  // window fields left at their defaults
  };
  // Small upright is 3.75 * 300 = 1125 by 6.75 * 300 = 2025 pixels. Centring gives (2550 - 1125) /
  // 2 = 712 and (3300 - 2025) / 2 = 637, with the half pixel dropped. The viewport starts at the
  // printable corner, so 75 comes off each: 637 and 562. Full page is not centred but takes the
  // default margins, 0.75 inch at the sides and 1 inch at top and bottom: 2550 - 2 * 225 = 2100
  // wide.
  const Case cases[] = {
      {PRINT_PORTRAIT, PRINT_SIZE_SMALL, 1125, 2025, 712, 637, {10000, 10000, 0, 637, 562, 1125, 2025}},
      {PRINT_PORTRAIT, PRINT_SIZE_MEDIUM, 1650, 2550, 450, 375, {10000, 10000, 0, 375, 300, 1650, 2550}},
      // Larger than the printable part: squeezed into it.
      {PRINT_PORTRAIT, PRINT_SIZE_LARGE, 2550, 3300, 0, 0, {10000, 10000, 0, 0, 0, 2400, 3150}},
      {PRINT_PORTRAIT, PRINT_SIZE_FULL_PAGE, 2100, 2700, 225, 300, {10000, 10000, 0, 150, 225, 2100, 2700}},
      {PRINT_LANDSCAPE, PRINT_SIZE_SMALL, 2025, 1125, 637, 712, {10000, 10000, 0, 562, 637, 2025, 1125}},
      {PRINT_LANDSCAPE, PRINT_SIZE_MEDIUM, 2550, 1650, 375, 450, {10000, 10000, 0, 300, 375, 2550, 1650}},
      {PRINT_LANDSCAPE, PRINT_SIZE_LARGE, 3300, 2550, 0, 0, {10000, 10000, 0, 0, 0, 3150, 2400}},
      {PRINT_LANDSCAPE, PRINT_SIZE_FULL_PAGE, 2850, 1950, 225, 300, {10000, 10000, 0, 150, 225, 2850, 1950}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " size " << c.size);
    PrintGeometry g;
    // The mapping and border below read g, so a refused area ends the test here.
    ASSERT_EQ(ComputePrintArea(Letter300(c.orientation), c.size, PrintSizeTableFor(c.orientation),
                               PageSetupMargins{}, &g), 1);
    EXPECT_EQ(g.unprintableLeft, 75);
    EXPECT_EQ(g.unprintableTop, 75);
    EXPECT_EQ(g.areaWidth, c.areaWidth);
    EXPECT_EQ(g.areaHeight, c.areaHeight);
    EXPECT_EQ(g.marginLeft, c.marginLeft);
    EXPECT_EQ(g.marginTop, c.marginTop);
    EXPECT_DOUBLE_EQ(g.areaWidthInches, c.areaWidth / 300.0);
    const SheetMapping m = ComputeSheetMapping(g, c.size);
    EXPECT_EQ(m.viewportOrgX, c.mapping.viewportOrgX);
    EXPECT_EQ(m.viewportOrgY, c.mapping.viewportOrgY);
    EXPECT_EQ(m.viewportExtX, c.mapping.viewportExtX);
    EXPECT_EQ(m.viewportExtY, c.mapping.viewportExtY);
    // The border stays round the nominal area even where the sheet was squeezed.
    const BorderPlacement border = ComputeBorder(g);
    // The border starts from the margin without the squeeze. For Large that is 0 - 75 = -75,
    // outside the printable part, with the full width of 2550.
    EXPECT_EQ(border.originX, c.marginLeft - 75);
    EXPECT_EQ(border.width, c.areaWidth);
  }
}

TEST(PrintArea, AnUnknownSizeIsMedium) {
  // 1309 and 1314 lie just outside the size ids 1310 to 1313.
  for (int size : {0, 1309, 1314, -1}) {
    PrintGeometry g, medium;
    ComputePrintArea(Letter300(PRINT_PORTRAIT), size, PrintSizeTableFor(PRINT_PORTRAIT), {}, &g);
    ComputePrintArea(Letter300(PRINT_PORTRAIT), PRINT_SIZE_MEDIUM, PrintSizeTableFor(PRINT_PORTRAIT), {}, &medium);
    EXPECT_EQ(g.areaWidth, medium.areaWidth) << size;
    EXPECT_EQ(g.marginTop, medium.marginTop) << size;
    // The mapping is handed the raw size again, so it has to fall back to Medium by itself and not
    // rely on ComputePrintArea having done so.
    EXPECT_EQ(ComputeSheetMapping(g, size).viewportOrgX, ComputeSheetMapping(medium, PRINT_SIZE_MEDIUM).viewportOrgX);
  }
}

TEST(PrintArea, A2400DpiPrinterKeepsItsSizesWhole) {
  // 20400 x 26400 pixels: beyond 16-bit fields.
  const PrintDevice device{20400, 26400, 19800, 25800, 2400, 2400};
  PrintGeometry g;
  ASSERT_EQ(ComputePrintArea(device, PRINT_SIZE_LARGE, PrintSizeTableFor(PRINT_PORTRAIT), {}, &g), 1);
  EXPECT_EQ(g.areaWidth, 20400);
  EXPECT_EQ(g.areaHeight, 26400);
  // Half of 20400 - 19800.
  EXPECT_EQ(g.unprintableLeft, 300);
  ASSERT_EQ(ComputePrintArea(device, PRINT_SIZE_FULL_PAGE, PrintSizeTableFor(PRINT_PORTRAIT), {}, &g), 1);
  // Two side margins of 0.75 inch take 2 * 1800 pixels, and two of 1 inch at top and bottom take 2
  // * 2400.
  EXPECT_EQ(g.areaWidth, 20400 - 3600);
  EXPECT_EQ(g.areaHeight, 26400 - 4800);
  const SheetMapping m = ComputeSheetMapping(g, PRINT_SIZE_FULL_PAGE);
  EXPECT_EQ(m.viewportOrgX, 1800 - 300);
  EXPECT_EQ(m.viewportExtY, 21600);
}

TEST(PrintArea, FullPageMarginsComeFromTheirTextsOrDefaults) {
  PrintGeometry g;
  // "abc" for Left counts as 0.75 inch; Top 0.5 inch.
  PageSetupMargins margins{MarginInches("abc", 0.75), MarginInches("1", 0.75), MarginInches(" .5 ", 1.0),
                           MarginInches("", 1.0)};
  ASSERT_EQ(ComputePrintArea(Letter300(PRINT_PORTRAIT), PRINT_SIZE_FULL_PAGE, PrintSizeTableFor(PRINT_PORTRAIT),
                             margins, &g), 1);
  // The margins are given in the order left, right, top, bottom. At 300 dpi they come to 0.75 *
  // 300 = 225, 1 * 300 = 300, 0.5 * 300 = 150 and the bottom default of 1 * 300 = 300, so the
  // width loses 525 and the height 450.
  EXPECT_EQ(g.marginLeft, 225);
  EXPECT_EQ(g.marginRight, 300);
  EXPECT_EQ(g.marginTop, 150);
  EXPECT_EQ(g.marginBottom, 300);
  EXPECT_EQ(g.areaWidth, 2550 - 525);
  EXPECT_EQ(g.areaHeight, 3300 - 450);
}

TEST(PrintArea, MarginsThatLeaveNoAreaAreRefusedWithoutDividingByZero) {
  struct Case {
    PageSetupMargins margins;
    PrintDevice device;
  };
  const Case cases[] = {
      {{5.0, 5.0, 1.0, 1.0}, Letter300(PRINT_PORTRAIT)},    // wider than the sheet
      {{0.75, 0.75, 6.0, 5.0}, Letter300(PRINT_PORTRAIT)},  // taller than the sheet
      {{4.25, 4.25, 1.0, 1.0}, Letter300(PRINT_PORTRAIT)},  // exactly nothing left
      {{0.75, 0.75, 1.0, 1.0}, {2550, 3300, 2400, 3150, 0, 0}},  // a device without resolution
      {{8.499, 0.0, 1.0, 1.0}, Letter300(PRINT_PORTRAIT)},   // less than a hundredth of an inch
  };
  for (const Case& c : cases) {
    // The device stays as given in both passes; orientation picks the size table and the scaling
    // further down. Landscape scales rules by height over width and fonts by width over height, so
    // a refused area could put a zero under either division.
    for (int orientation : {PRINT_PORTRAIT, PRINT_LANDSCAPE}) {
      PrintGeometry g;
      EXPECT_EQ(ComputePrintArea(c.device, PRINT_SIZE_FULL_PAGE, PrintSizeTableFor(orientation), c.margins, &g), 0);
      EXPECT_EQ(PrintAreaUsable(g), 0);
      // The arithmetic that follows still gives plain numbers.
      ComputeRuleWidths(orientation, &g);
      EXPECT_GT(g.ruleWidth, 0);
      EXPECT_GT(g.thinWidth, 0);
      EXPECT_GT(PrintFontHeight(250, g, orientation, PRINT_STYLE_WEEK), 0);
    }
  }
}

TEST(PrintArea, PageHeightBandsAndBodyLimits) {
  struct Case {
    int header, footer;
    int32_t pageHeight, topY, bottomY, h250;
  };
  // Without bands Font250 is MulDiv(250, 10000, 11200) = 223 high; with both, 250.
  const Case cases[] = {
      {0, 0, 10000, 149, 9851, 223},
      {1, 0, 10600, 0, 9842, 237},
      {0, 1, 10600, 158, 10000, 237},
      {1, 1, 11200, 0, 10000, 250},
  };
  for (const Case& c : cases) {
    PrintGeometry g;
    g.headerLength = c.header;
    g.footerLength = c.footer;
    g.areaWidthInches = 5.5;
    g.areaHeightInches = 8.5;
    // Each band adds 600 units to the 10000 of the body, whatever the length of its text. Fonts
    // shrink with the page: 250 * 10600 / 11200 gives 237 with one band.
    EXPECT_EQ(PageHeight(g), c.pageHeight);
    const int32_t h250 = PrintFontHeight(250, g, PRINT_PORTRAIT, PRINT_STYLE_MONTH);
    EXPECT_EQ(h250, c.h250);
    // Where a band is absent, the body gives up two thirds of the 250 font's height on that side:
    // 223 * 2 / 3 = 149 at the top, or 10000 - 149 = 9851 at the bottom. Where the band is
    // present, the body reaches its full limit, 0 or 10000.
    EXPECT_EQ(BodyTopY(g, h250), c.topY);
    EXPECT_EQ(BodyBottomY(g, h250), c.bottomY);
    EXPECT_EQ(ComputeSheetMapping(g, PRINT_SIZE_MEDIUM).windowExtY, c.pageHeight);
    // A header lies above the body at negative heights, so body coordinates stay the same with or
    // without it.
    EXPECT_EQ(ComputeSheetMapping(g, PRINT_SIZE_MEDIUM).windowOrgY, c.header ? -600 : 0);
  }
  // Header and footer texts are centred on -300 and 10300 whatever the font's height.
  for (int32_t h250 : {250, 223, 345, 251}) {
    // These are the middles of the bands from -600 to 0 and from 10000 to 10600. Odd heights such
    // as 223 do not halve evenly, hence the tolerance of one unit.
    EXPECT_NEAR(HeaderTextY(h250) + h250 / 2.0, -300, 1.0);
    EXPECT_NEAR(FooterTextY(h250) + h250 / 2.0, 10300, 1.0);
  }
}

TEST(PrintArea, LandscapeScalesFontsExceptOnTheYearPageAndShrinksRules) {
  PrintGeometry g;
  // Fonts and rules need only the proportion of the area's sides, so no device is involved here.
  g.areaWidthInches = 8.5;  // Medium, landscape
  g.areaHeightInches = 5.5;
  struct Case {
    int orientation, style, nominal;
    int32_t height;
  };
  const Case cases[] = {
      {PRINT_PORTRAIT, PRINT_STYLE_WEEK, 250, 223},
      {PRINT_LANDSCAPE, PRINT_STYLE_WEEK, 250, 345},  // 223 * 850 / 550
      {PRINT_LANDSCAPE, PRINT_STYLE_DAY, 400, 552},   // 357 * 850 / 550
      {PRINT_LANDSCAPE, PRINT_STYLE_YEAR, 250, 223},
      {PRINT_LANDSCAPE, PRINT_STYLE_MONTH, 150, 207},  // 134 * 850 / 550
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintFontHeight(c.nominal, g, c.orientation, c.style), c.height) << c.style << " " << c.nominal;

  ComputeRuleWidths(PRINT_PORTRAIT, &g);
  EXPECT_EQ(g.ruleWidth, 25);
  EXPECT_EQ(g.thinWidth, 20);
  // The halves are cut, not rounded: 25 gives 12, and in landscape 13 gives 6.
  EXPECT_EQ(g.ruleHalf, 12);
  EXPECT_EQ(g.thinHalf, 10);
  ComputeRuleWidths(PRINT_LANDSCAPE, &g);
  EXPECT_EQ(g.ruleWidth, 16);  // 25 * 550 / 850
  EXPECT_EQ(g.thinWidth, 13);
  EXPECT_EQ(g.ruleHalf, 8);
  EXPECT_EQ(g.thinHalf, 6);
}

TEST(PrintMulDiv, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(PrintMulDiv(250, 2, 3), 167);
  EXPECT_EQ(PrintMulDiv(-250, 2, 3), -167);
  EXPECT_EQ(PrintMulDiv(3, 1, 2), 2);
  EXPECT_EQ(PrintMulDiv(-3, 1, 2), -2);
  // A zero divisor answers -1. A result too large for 32 bits, here 10000000000, is held at
  // INT32_MAX, unlike the Windows MulDiv, which answers -1 for that too.
  EXPECT_EQ(PrintMulDiv(5, 7, 0), -1);
  EXPECT_EQ(PrintMulDiv(100000, 100000, 1), INT32_MAX);
}
