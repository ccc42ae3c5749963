#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>

#include "book/book.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "views/day_view_fixture.h"
#include "views/month_mode.h"
#include "views/theme_mode.h"
#include "views/year_mode.h"
#include "shell/program_parts.h"

namespace {

// What a view asks of a font and what GDI makes of it on the screen: a font that comes
// out lower, higher or lighter than asked shows the wrong type (a 72-pixel day number
// drawn at 20, a 9-pixel number at 8).
struct FontCase {
  std::string use;
  HFONT font;
  int height;  // cell height asked for, in pixels
  int weight;
};

TEXTMETRICA ScreenMetrics(HFONT font) {
  TEXTMETRICA metrics{};
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics;
}

class ViewFonts : public BookViewsTest {};

TEST_F(ViewFonts, EveryViewFontComesOutAtTheHeightAndWeightItAsks) {
  RegisterThemeModeView();
  RegisterYearModeView();
  shell.currentMode = MODE_DAY;
  Build();
  BuildEveryView();
  const BookGeometry& book = BookMetrics();
  const int h0 = book.bookHeight;
  const MonthFonts month = MonthViewFonts();
  const YearFonts year = YearViewFonts();
  LOGFONTA small{};
  ASSERT_NE(0, GetObjectA(shellFonts.smallFont, sizeof small, &small));
  const LONG base = GetDialogBaseUnits();

  const FontCase cases[] = {
      {"Theme day number (large font)", shellFonts.largeFont, 72, FW_BOLD},
      {"Month title", month.title, MulDiv(h0, 80, 1000), FW_BOLD},
      {"Month weekdays and day numbers", month.day, MulDiv(h0, 25, 1000), FW_BOLD},
      {"Year weekday initials", year.header, MulDiv(h0, 20, 1000), FW_NORMAL},
      {"Year month names and numbers", year.number, MulDiv(h0, 25, 1000), FW_BOLD},
      {"Day and Week lines, tab captions (small font)", shellFonts.smallFont, small.lfHeight, FW_NORMAL},
      {"Alarm notes (dialog font)", shellFonts.dialogFont, HIWORD(base), FW_NORMAL},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.use);
    ASSERT_NE(nullptr, c.font);
    LOGFONTA asked{};
    ASSERT_NE(0, GetObjectA(c.font, sizeof asked, &asked));
    EXPECT_EQ(c.height, asked.lfHeight);
    EXPECT_EQ(c.weight, asked.lfWeight);
    const TEXTMETRICA got = ScreenMetrics(c.font);
    // Outline faces scale to the asked cell height within a pixel of rounding.
    EXPECT_NEAR(c.height, got.tmHeight, 1) << "face " << asked.lfFaceName;
    EXPECT_EQ(c.weight, got.tmWeight) << "face " << asked.lfFaceName;
  }
}

}  // namespace

namespace {

// Distinct colours of a text drawn black on white in the font: 2 for plain black and
// white pixels, more where the edges are smoothed.
int ShadesOf(HFONT font, const char* text) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 200;
  info.bmiHeader.biHeight = -40;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    DeleteDC(dc);
    return 0;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 200, 40, WHITENESS);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 2, 2, text, static_cast<int>(std::strlen(text)));
  GdiFlush();
  std::set<uint32_t> shades;
  const auto* pixels = static_cast<const uint32_t*>(bits);
  for (int i = 0; i < 200 * 40; ++i) shades.insert(pixels[i] & 0xFFFFFF);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return static_cast<int>(shades.size());
}

// The Year and Month views' small type (7 to 9 pixels) reads only when it is smoothed:
// drawn in black and white pixels alone, "4" looks like "+" and "December" like
// "Decemaer". The test prefix maps the views' face as the program's prefix does.
TEST_F(ViewFonts, SmallTypeOfYearAndMonthIsSmoothed) {
  RegisterYearModeView();
  shell.currentMode = MODE_DAY;
  Build();
  BuildEveryView();
  const MonthFonts month = MonthViewFonts();
  const YearFonts year = YearViewFonts();
  const struct {
    const char* use;
    HFONT font;
    const char* text;
  } cases[] = {
      {"Year weekday initials", year.header, "S M T W T F S"},
      {"Year month names and numbers", year.number, "December 4 14 24"},
      {"Month weekdays and day numbers", month.day, "Wednesday 4 14"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(nullptr, c.font) << c.use;
    EXPECT_GT(ShadesOf(c.font, c.text), 2) << c.use;
  }
}

}  // namespace
