/*
 * Draws event lines for the page layouts, each as a time split around its separator and a
 * description cut to the column. DrawCellEvents holds the day's event list locked while it reads
 * and draws lines, and keeps its clip, font and alignment changes inside one canvas Save and
 * Restore.
 */
#include "printing/cell_events.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "calendar/intl_settings.h"
#include "printing/fit_event_text.h"
#include "printing/print_event_line.h"

TextMeasure CanvasMeasure(PageCanvas& canvas) {
  return {&canvas, [](void* context, const char* text, int count) {
            return static_cast<PageCanvas*>(context)->Width(text, count);
          }};
}

// Leaves the canvas left-aligned at the same vertical reference, and DrawEventDescription relies
// on that because it sets no alignment itself.
void DrawEventTime(PageCanvas& canvas, int32_t x, int32_t y, const PrintEventLine& line, int vertical) {
  std::array<char, 16> text{};
  int n = std::snprintf(text.data(), text.size(), "    %s%s", line.hourText.data(), intlSettings.timeSeparator);
  canvas.Align(PTA_RIGHT | vertical);
  canvas.Text(x, y, text.data(), n);
  n = std::snprintf(text.data(), text.size(), "%s ", line.minuteText.data());
  canvas.Align(PTA_LEFT | vertical);
  canvas.Text(x, y, text.data(), n);
}

void DrawEventDescription(PageCanvas& canvas, int32_t x, int32_t y, const char* format,
                          const PrintEventLine& line, int32_t width, int32_t bound) {
  if (!line.description[0]) return;
  std::array<char, 80> text{};
  const int n = std::snprintf(text.data(), text.size(), format, line.description.data());
  const int count = FitEventText(text.data(), n, text.size(), width, bound, CanvasMeasure(canvas));
  canvas.Text(x, y, text.data(), count);
}

void DrawCellEvents(PageCanvas& canvas, const CellEvents& cell) {
  const int c = LockDayEvents(cell.day);
  if (c == 0) {
    // The lock is released on this early way out too, so each LockDayEvents has its
    // UnlockDayEvents.
    UnlockDayEvents();
    return;
  }
  const int lines = c < cell.maxLines ? c : cell.maxLines;
  const bool overflow = c > cell.maxLines;
  canvas.Save();
  canvas.Clip(cell.clipLeft, cell.clipTop, cell.clipRight, cell.clipBottom);
  canvas.Font(FONT_150);
  const int32_t x = cell.u + cell.a7;
  int32_t y = cell.firstY;
  for (int i = 0; i < lines; ++i) {
    PrintEventLine line;
    GetPrintEventLine(i, &line);
    DrawEventTime(canvas, x, y, line, cell.vertical);
    DrawEventDescription(canvas, x + cell.e, y, " %s ", line, cell.P, cell.B);
    y += cell.L;
  }
  if (overflow) {
    canvas.Font(cell.overflowFont);
    canvas.Align(PTA_BASELINE | PTA_CENTER);
    canvas.Opaque(false);
    // Here y is the next free line. With firstY 100, L 20 and three lines drawn it is 160, so the
    // mark goes to 170 or 150.
    canvas.Text(cell.u + cell.H / 2 - cell.O, cell.overflowBelow ? y + cell.L / 2 : y - cell.L / 2, "...", 3);
  }
  canvas.Restore();
  UnlockDayEvents();
}
