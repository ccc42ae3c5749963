/*
 * Draws one sheet of a print job. MeasureSheet gathers font metrics, text widths and geometry, the
 * header and footer are drawn next, and then the layout chosen by style and format draws the body
 * from those same measurements. The result says whether the right half of a double page is still
 * to be drawn.
 */
#include <array>
#include <cstdio>

#include "calendar/intl_settings.h"
#include "printing/layout_common.h"
#include "printing/page_layouts.h"

using namespace print_layout;

SheetMetrics MeasureSheet(PageCanvas& canvas, const PrintGeometry& geometry, int orientation) {
  SheetMetrics m;
  // Metrics are read for the font selected last, so each font is selected first. The FONT_250
  // entry must be filled before the body's top and bottom are worked out from it below.
  for (int f = 0; f < PRINT_FONT_COUNT; ++f) {
    canvas.Font(static_cast<PrintFont>(f));
    m.font[f] = canvas.Metrics();
  }
  std::array<char, 8> time{};
  // With ":" as the separator the sample is "22:" and n is 3.
  const int n = std::snprintf(time.data(), time.size(), "22%s", intlSettings.timeSeparator);
  canvas.Font(FONT_150);
  m.a7 = canvas.Width(time.data(), n);
  m.e = canvas.Width("22", 2);
  canvas.Font(FONT_200_BOLD);
  m.a7b = canvas.Width(time.data(), n);
  m.eb = canvas.Width("22", 2);
  m.R = geometry.ruleWidth;
  m.R2 = geometry.ruleHalf;
  m.T = geometry.thinWidth;
  m.T2 = geometry.thinHalf;
  m.topY = BodyTopY(geometry, m[FONT_250].height);
  m.bottomY = BodyBottomY(geometry, m[FONT_250].height);
  m.orientation = orientation;
  return m;
}

namespace {

// A band text centred across the print area.
void DrawBandText(PageCanvas& canvas, const char* text, int length, int32_t y) {
  canvas.Font(FONT_250);
  canvas.Align(PTA_LEFT | PTA_TOP);
  canvas.Opaque(true);
  // A text 100 units wider than the page starts at -50 and so overhangs equally on both sides.
  canvas.Text((kPageWidth - canvas.Width(text, length)) / 2, y, text, length);
}

}  // namespace

int DrawPrintSheet(PageCanvas& canvas, const PrintJob& job, const PrintGeometry& geometry) {
  const SheetMetrics m = MeasureSheet(canvas, geometry, job.orientation);
  const int32_t h250 = m[FONT_250].height;
  // This save pairs with the restore after the footer, so the clip for the bands does not reach
  // the body.
  canvas.Save();
  // A band text wider than the area is cut at both sides by the area's edges, rather
  // than running on into the sheet's margins.
  if (geometry.headerLength > 0 || geometry.footerLength > 0)
    canvas.Clip(0, -kBandHeight, kPageWidth, kBodyHeight + kBandHeight);
  if (geometry.headerLength > 0)
    DrawBandText(canvas, geometry.headerText.data(), geometry.headerLength, HeaderTextY(h250));
  if (geometry.footerLength > 0)
    DrawBandText(canvas, geometry.footerText.data(), geometry.footerLength, FooterTextY(h250));
  canvas.Restore();

  const bool single = job.format != PRINT_FORMAT_DOUBLE;
  const CalendarDate& date = job.currentDate;
  int next = job.secondHalfNext;
  canvas.Save();
  switch (job.style) {
    case PRINT_STYLE_DAY:
      if (single) DrawDayPage(canvas, m, date);
      break;
    case PRINT_STYLE_WEEK:
      if (single) {
        DrawWeekPage(canvas, m, date);
      } else {
        DrawWeekDoublePage(canvas, m, date, job.secondHalfNext);
        // Flag 0 draws the left half and returns 1; flag 1 draws the right half and returns 0.
        next = job.secondHalfNext ? 0 : 1;
      }
      break;
    case PRINT_STYLE_MONTH:
      if (single) {
        DrawMonthPage(canvas, m, date);
      } else {
        DrawMonthDoublePage(canvas, m, date, job.secondHalfNext);
        next = job.secondHalfNext ? 0 : 1;
      }
      break;
    case PRINT_STYLE_YEAR:
      if (single) DrawYearPage(canvas, m, date);
      break;
    default:
      break;
  }
  canvas.Restore();
  return next;
}
