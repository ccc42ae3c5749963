/*
 * Checks the fonts that CreateShellFonts puts into the global shellFonts. FontOf gives the
 * description a font was created with, while ScreenFontHeight is used for the height found on the
 * screen. The fixture creates the set before a test and deletes it afterwards, so a test that
 * deletes it must cope with that second delete. The raster case depends on the machine's fonts and
 * is skipped where "Helv" differs.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "support/font_height.h"
#include "winbase/shell_fonts.h"

namespace {

struct HelvFont {
  LONG height;
  bool raster;
};

// Appends to the vector behind data; returning 1 keeps the enumeration going through the remaining
// sizes.
int CALLBACK CollectProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data) {
  reinterpret_cast<std::vector<HelvFont>*>(data)->push_back(
      {font->lfHeight, (type & RASTER_FONTTYPE) != 0});
  return 1;
}

std::vector<HelvFont> EnumerateHelv() {
  std::vector<HelvFont> fonts;
  HDC screen = GetDC(nullptr);
  EnumFontsA(screen, "Helv", CollectProc, reinterpret_cast<LPARAM>(&fonts));
  ReleaseDC(nullptr, screen);
  return fonts;
}

// GetObject returns the requested values, not those of the face GDI finally picks.
LOGFONTA FontOf(HFONT font) {
  LOGFONTA description{};
  EXPECT_EQ(static_cast<int>(sizeof description), GetObjectA(font, sizeof description, &description));
  return description;
}

class ShellFontsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(1, CreateShellFonts()); }
  void TearDown() override { DeleteShellFonts(); }
};

TEST_F(ShellFontsTest, RasterOnlyHelvGivesItsLowestSizeAndAFullSizeLargeFont) {
  const std::vector<HelvFont> helv = EnumerateHelv();
  // Starts false for an empty list, so a machine without "Helv" skips the test too.
  bool onlyRaster1316And20 = !helv.empty();
  for (const HelvFont& f : helv) {
    onlyRaster1316And20 &= f.raster && (f.height == 13 || f.height == 16 || f.height == 20);
  }
  if (!onlyRaster1316And20) GTEST_SKIP() << "\"Helv\" is not the raster 13/16/20 face here";

  const LOGFONTA smallChoice = FontOf(shellFonts.smallFont);
  EXPECT_EQ(13, smallChoice.lfHeight);
  EXPECT_STREQ("Helv", smallChoice.lfFaceName);
  EXPECT_EQ(13, ScreenFontHeight(shellFonts.smallFont));

  // Raster sizes stop at 20 pixels, far below the large type: the large font is the
  // views' scalable face at its full 72 pixels, bold, at its natural width.
  const LOGFONTA largeChoice = FontOf(shellFonts.largeFont);
  EXPECT_EQ(72, largeChoice.lfHeight);
  EXPECT_EQ(0, largeChoice.lfWidth);
  EXPECT_EQ(FW_BOLD, largeChoice.lfWeight);
  EXPECT_NEAR(72, ScreenFontHeight(shellFonts.largeFont), 1);
}

TEST_F(ShellFontsTest, DialogFontTakesTheBaseUnits) {
  const LONG base = GetDialogBaseUnits();
  const LOGFONTA dialog = FontOf(shellFonts.dialogFont);
  // The base units pack height above width: 0x00100008 would mean height 16 and width 8.
  EXPECT_EQ(static_cast<LONG>(HIWORD(base)), dialog.lfHeight);
  EXPECT_EQ(static_cast<LONG>(LOWORD(base)), dialog.lfWidth);
  EXPECT_EQ(FW_NORMAL, dialog.lfWeight);
  EXPECT_STREQ("Helv", dialog.lfFaceName);
}

TEST_F(ShellFontsTest, DeleteLeavesNoHandlesAndCreateAgainWorks) {
  DeleteShellFonts();
  EXPECT_EQ(nullptr, shellFonts.smallFont);
  EXPECT_EQ(nullptr, shellFonts.largeFont);
  EXPECT_EQ(nullptr, shellFonts.dialogFont);
  DeleteShellFonts();  // twice is harmless
  // Creates the set anew after two deletes; TearDown releases it.
  ASSERT_EQ(1, CreateShellFonts());
  EXPECT_NE(nullptr, shellFonts.smallFont);
}

}  // namespace
