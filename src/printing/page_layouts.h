#pragma once
// The printed sheets: the frame every sheet shares (header, footer, the body's limits)
// and the layout of each style, drawn on a canvas in the logical page of 10000 units.
#include "printing/page_canvas.h"
#include "printing/print_job.h"

// Selects each font and reads its metrics, the time widths, rule widths and the body's
// limits for the geometry.
SheetMetrics MeasureSheet(PageCanvas& canvas, const PrintGeometry& geometry, int orientation);

// One whole sheet of job.currentDate: header, footer and the layout of the job's style
// and format. Returns the secondHalfNext that follows it: 1 after the left sheet of a
// double page (when job.secondHalfNext was 0), 0 after its right sheet, and
// job.secondHalfNext unchanged for every other layout.
int DrawPrintSheet(PageCanvas& canvas, const PrintJob& job, const PrintGeometry& geometry);

// The layouts, for the first day of their period.
void DrawDayPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& day);
void DrawWeekPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& sunday);
void DrawWeekDoublePage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& monday, int rightHalf);
void DrawMonthPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& first);
void DrawMonthDoublePage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& first, int rightHalf);
void DrawYearPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& january);
