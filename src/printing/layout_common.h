#pragma once
// What the page layouts share: safe divisions, the title line, names and day numbers,
// and the columns and ruled boxes that event lines stand in.
#include <array>
#include <cstdio>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "printing/cell_events.h"
#include "printing/page_canvas.h"
#include "printing/print_area.h"

namespace print_layout {

// a / b, or 0 when b is not positive: counts and pitches of a page too small for its
// fonts come out as 0 instead of a division by zero.
constexpr int32_t Per(int32_t a, int32_t b) { return b > 0 ? a / b : 0; }

// top1: the top of the first box, under the title line.
inline int32_t FirstBoxTop(const SheetMetrics& m) {
  return m.topY + 2 * m[FONT_400].internalLeading + m[FONT_400].height;
}

// e widened by the inset, as the description's offset from the time.
inline int32_t WidenedE(int32_t e, int32_t O) { return e + PrintMulDiv(O, 4, 3); }

using Name = std::array<char, 64>;

inline Name WeekdayName(int weekday, int form) {
  Name name{};
  GetWeekdayName(weekday, form, name.data(), name.size());
  return name;
}

// "Sat/Sun": the head of the column that Saturday and Sunday share.
inline Name WeekendHead() {
  std::array<char, 30> saturday{}, sunday{};
  GetWeekdayName(5, NAME_FORM_SHORT, saturday.data(), saturday.size());
  GetWeekdayName(6, NAME_FORM_SHORT, sunday.data(), sunday.size());
  Name head{};
  std::snprintf(head.data(), head.size(), "%s/%s", saturday.data(), sunday.data());
  return head;
}

inline Name MonthNameOf(int month) {
  Name name{};
  GetMonthName(month, NAME_FORM_FULL, name.data(), name.size());
  return name;
}

inline void PutText(PageCanvas& canvas, int32_t x, int32_t y, const char* text) {
  int n = 0;
  while (text[n]) ++n;
  canvas.Text(x, y, text, n);
}

// "%i " with the day of the month (from 1) of a day number.
inline void DrawDayNumber(PageCanvas& canvas, int32_t x, int32_t y, int dayOfMonth) {
  std::array<char, 8> text{};
  const int n = std::snprintf(text.data(), text.size(), "%i ", dayOfMonth);
  canvas.Text(x, y, text.data(), n);
}

inline CalendarDate DateOf(DayNumber day) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  return date;
}

// The title line of a single page, centred over the sheet.
inline void DrawCentredTitle(PageCanvas& canvas, const SheetMetrics& m, const char* title, bool opaque) {
  canvas.Font(FONT_400);
  canvas.Align(PTA_CENTER | PTA_TOP);
  canvas.Opaque(opaque);
  PutText(canvas, 5000, m.topY, title);
}

// The left edge of a double page's boxes: the binding side has the wider margin.
inline int32_t DoublePageLeft(const SheetMetrics& m, int rightHalf) {
  const int32_t ave400 = m[FONT_400].aveCharWidth;
  return rightHalf ? 2 * ave400 : ave400;
}

// A column H wide of event lines in the small font: the inset O, the description's
// offset e from the time, and the description's width P and bound B.
struct EventColumn {
  int32_t H, O, e, P, B;
};

inline EventColumn SmallEventColumn(const SheetMetrics& m, int32_t H) {
  EventColumn c{};
  c.H = H;
  c.O = m[FONT_250].aveCharWidth / 2;
  c.e = WidenedE(m.e, c.O);
  c.P = H - 2 * c.O - c.e - m.a7;
  c.B = Per(c.P, m[FONT_150].maxCharWidth);
  return c;
}

// The events of a day whose lines start at u, L apart, clipped at the column's right
// inset; the caller places the clip's top and bottom and the first line.
inline CellEvents EventsInColumn(const EventColumn& column, const SheetMetrics& m, DayNumber day, int32_t u,
                                 int32_t L) {
  CellEvents cell;
  cell.day = day;
  cell.u = u;
  cell.H = column.H;
  cell.O = column.O;
  cell.L = L;
  cell.clipLeft = u;
  cell.clipRight = u + column.H - column.O / 2 - column.O;
  cell.e = column.e;
  cell.a7 = m.a7;
  cell.P = column.P;
  cell.B = column.B;
  return cell;
}

// The events of a day in a ruled box from top to top + height, standing on the rules
// from the third one down, with the mark for those left out above the next free line.
inline CellEvents EventsOnRules(const EventColumn& column, const SheetMetrics& m, DayNumber day, int32_t u, int32_t L,
                                int32_t top, int32_t height, int maxLines, PrintFont overflowFont) {
  CellEvents cell = EventsInColumn(column, m, day, u, L);
  cell.clipTop = top + 2 * L;
  cell.clipBottom = top + height;
  cell.firstY = top + 3 * L;
  cell.maxLines = maxLines;
  cell.vertical = PTA_BASELINE;
  cell.overflowFont = overflowFont;
  cell.overflowBelow = 0;
  return cell;
}

// How many lines of the small font rule a box K high: an even count, so that the box
// can hold two days of half as many lines each.
inline int32_t EvenRuleCount(const SheetMetrics& m, int32_t K) {
  const PrintFontMetrics& f150 = m[FONT_150];
  int32_t M = Per(f150.height / 2 + K - f150.internalLeading, f150.height);
  if (M % 2 != 0) M -= 1;
  return M;
}

// The rules between the M lines of a box whose column starts at x, inset on both sides.
inline void DrawRules(PageCanvas& canvas, int32_t x, int32_t top, const EventColumn& column, int32_t M, int32_t L) {
  for (int i = 1; i < M; ++i) canvas.Line(x + column.O, top + i * L, x + column.H - column.O, top + i * L);
}

}  // namespace print_layout
