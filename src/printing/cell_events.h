#pragma once
// Drawing event lines: the time of an event, its shortened description, and all the
// events of one calendar cell inside the cell's clip.
#include <cstdint>

#include "calendar/day_number.h"
#include "printing/page_canvas.h"
#include "printing/print_job.h"

// The canvas as the measure of FitEventText.
struct TextMeasure;
TextMeasure CanvasMeasure(PageCanvas& canvas);

// Draws the hour right-aligned so that the time separator ends at x, and the minutes
// from x, aligned at their top or on the baseline (PTA_TOP, PTA_BASELINE).
void DrawEventTime(PageCanvas& canvas, int32_t x, int32_t y, const PrintEventLine& line, int vertical);

// Draws format (one %s) with the description, shortened to width and bound, at (x, y)
// in the selected font and alignment; nothing for an empty description.
void DrawEventDescription(PageCanvas& canvas, int32_t x, int32_t y, const char* format,
                          const PrintEventLine& line, int32_t width, int32_t bound);

// One cell of a layout: where its event lines go and what marks those left out.
struct CellEvents {
  DayNumber day = 0;
  int32_t u = 0;        // the cell's text origin
  int32_t H = 0;        // column width
  int32_t O = 0;        // inset
  int32_t L = 0;        // line pitch
  int32_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  int32_t firstY = 0;   // Y0: top or baseline of the first line
  int maxLines = 0;     // k
  int vertical = PTA_TOP;
  PrintFont overflowFont = FONT_150;
  int overflowBelow = 1;  // "..." half a line below (1) or above (0) the next free line
  int32_t e = 0;        // description offset from the time, widened by the inset
  int32_t a7 = 0;       // time width: the separator ends at u + a7
  int32_t P = 0;        // description width
  int32_t B = 0;        // description bound in characters
};

// The day's events, at most maxLines of them, clipped to the cell, with "..." when
// some are left out.
void DrawCellEvents(PageCanvas& canvas, const CellEvents& cell);

// Lines that a cell with room for `slots` lines may hold: at least 0.
constexpr int LinesFor(int slots) { return slots > 0 ? slots : 0; }
