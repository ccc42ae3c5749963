/*
 * Lays out the one-sheet month, the two-sheet month and the year. The month pages take the length
 * and first weekday from FactsOf, turn them into a grid of day numbers, and let DrawCellEvents
 * fill the cells. The one-sheet month runs Sunday first with as many rows as it needs, whereas the
 * two-sheet month runs Monday first and always has five. The year page shows dates only and works
 * in two passes, first sizing its rows of months and then drawing them.
 */
#include <algorithm>
#include <array>
#include <cstdio>

#include "base/string_source.h"
#include "printing/cell_events.h"
#include "printing/layout_common.h"
#include "printing/page_layouts.h"
#include "printing/print_titles.h"
#include "resources/caldesk_ids.h"

using namespace print_layout;

namespace {

struct MonthFacts {
  int n;            // days in the month
  int wd;           // weekday of the 1st, 0 = Monday
  DayNumber first;  // the 1st
  DayNumber last;
};

// Days of the month count from 0 in CalendarDate, so day 0 is the 1st. The weekday is read from a
// date rebuilt out of the day number, so the weekday field of the date passed in does not matter.
MonthFacts FactsOf(const CalendarDate& date) {
  CalendarDate first = date;
  first.day = 0;
  MonthFacts f{};
  f.n = DaysInMonth(first.month, first.year);
  f.first = DateToDayNumber(&first);
  f.wd = DateOf(f.first).weekday;
  f.last = f.first + f.n - 1;
  return f;
}

}  // namespace

void DrawMonthPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& date) {
  const int32_t R = m.R, R2 = m.R2;
  const PrintFontMetrics& f250 = m[FONT_250];
  const PrintFontMetrics& f150 = m[FONT_150];
  const MonthFacts facts = FactsOf(date);
  std::array<char, 96> title{};
  FormatMonthTitle(date, title.data(), title.size());
  DrawCentredTitle(canvas, m, title.data(), true);

  canvas.Pen(PEN_FRAME);
  const int32_t D = m[FONT_400].aveCharWidth;
  const int32_t W0 = 10000 - 2 * m[FONT_400].aveCharWidth;
  // What seven equal columns cannot share is cut from the frame, and half of it is added on the
  // left. W0 9800 and R 10 leave 9720, remainder 4, so E is 9796 and H is 1388.
  const int32_t r = (W0 - 8 * R) % 7;
  const int32_t E = W0 - r;
  const int32_t left = D + r / 2;
  const int32_t top1 = FirstBoxTop(m);
  canvas.Rect(left, top1, left + E, m.bottomY);

  canvas.Font(FONT_250);
  canvas.Align(PTA_CENTER | PTA_TOP);
  const int32_t H = (E - 8 * R) / 7;
  const int form = m.orientation == PRINT_LANDSCAPE ? NAME_FORM_FULL : NAME_FORM_SHORT;
  for (int c = 0; c < 7; ++c)
    PutText(canvas, left + R + H / 2 + c * (H + R), top1 + R + f250.internalLeading,
            WeekdayName((c + 6) % 7, form).data());

  const int32_t J = top1 + R + 2 * f250.internalLeading + f250.height;
  // Empty cells before the 1st in a week starting on Sunday: a month starting on Monday (0) has
  // one, and one starting on Sunday (6) has none.
  const int f = (facts.wd + 1) % 7;
  // Rounds up to whole weeks. A month of 31 days from a Saturday has f 6 and needs 43 / 7 = 6
  // rows; 28 days from a Sunday need 34 / 7 = 4.
  const int rows = (facts.n + f + 6) / 7;
  const int32_t K = (m.bottomY - J - (rows + 1) * R) / rows;
  for (int p = 0; p < rows; ++p) {
    const int32_t y = J + p * (K + R) + R2;
    canvas.Line(left + R2, y, left + E - R2, y);
  }
  // A column rule stops where the cells on both its sides have ended, and does not
  // enter the empty cells before the 1st.
  for (int c = 1; c <= 6; ++c) {
    const int32_t x = left + c * (H + R) + R2;
    const int32_t y0 = c >= f ? J : J + K + R;
    // Number of rows the rule passes. With 31 days and f 3, rule 2 starts in the second row and
    // runs 32 / 7 = 4 rows, while rule 6 starts at the top and runs 1 + 28 / 7 = 5.
    const int32_t span = (c >= f ? 1 : 0) + (facts.n + f - c) / 7;
    canvas.Line(x, y0 + R2, x, y0 + R2 + (K + R) * span);
  }

  const int32_t dX = K - f250.internalLeading - f250.height;
  // Rounded to the nearest whole line, after which the pitch spreads those lines over the height
  // below the day number.
  const int32_t M = Per(f150.height / 2 + dX, f150.height);
  const int32_t L = Per(dX, M);
  const EventColumn column = SmallEventColumn(m, H);
  canvas.Font(FONT_150);

  for (int p = 0; p < rows; ++p) {
    for (int c = 0; c < 7; ++c) {
      const DayNumber day = facts.first - f + 7 * p + c;
      // Cells before the 1st and after the last day stay blank, with neither number nor events.
      if (day < facts.first || day > facts.last) continue;
      canvas.Font(FONT_250_BOLD);
      canvas.Align(PTA_LEFT | PTA_TOP);
      canvas.Opaque(false);
      const int32_t u = left + R + column.O + c * (H + R);
      const int32_t v = J + R + f250.internalLeading + p * (K + R);
      DrawDayNumber(canvas, u, v, static_cast<int>(day - facts.first) + 1);
      CellEvents cell = EventsInColumn(column, m, day, u, L);
      cell.clipTop = v + f250.height;
      cell.clipBottom = v + K - f250.internalLeading;
      cell.firstY = v + f250.height;
      // The last line is kept for the mark: with M 6, five events are drawn and "..." stands in
      // the middle of the sixth line.
      cell.maxLines = LinesFor(M - 1);
      cell.vertical = PTA_TOP;
      cell.overflowFont = FONT_150;
      cell.overflowBelow = 1;
      DrawCellEvents(canvas, cell);
    }
  }
}

namespace {

// The ruled cell of a double-page month: its day number, and its events on the lines
// from the third one down; `shift` moves both into the lower half of the cell.
struct RuledCell {
  int32_t u, v, L;
  EventColumn column;
};

// Days of the neighbouring months are drawn too, with their own number and events, and only the
// plain font sets them apart from the bold days of this month.
void DrawRuledCellDay(PageCanvas& canvas, const SheetMetrics& m, const RuledCell& cell, const MonthFacts& facts,
                      DayNumber day, int32_t shift, int32_t height, int maxLines) {
  const PrintFontMetrics& f250 = m[FONT_250];
  const bool inMonth = day >= facts.first && day <= facts.last;
  canvas.Font(inMonth ? FONT_250_BOLD : FONT_250);
  canvas.Align(PTA_LEFT | PTA_TOP);
  DrawDayNumber(canvas, cell.u, cell.v + shift, DateOf(day).day + 1);
  // Takes the leading back off to reach the top of the cell or of its lower half, from which the
  // rules are counted.
  const int32_t base = cell.v - f250.internalLeading + shift;
  DrawCellEvents(canvas, EventsOnRules(cell.column, m, day, cell.u, cell.L, base, height, maxLines, FONT_150));
}

}  // namespace

// Both sheets derive the same grid from the same date, so their rows match: the left one holds
// Monday to Wednesday, the right one Thursday, Friday and the shared weekend column.
void DrawMonthDoublePage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& date, int rightHalf) {
  const int32_t R = m.R, R2 = m.R2;
  const PrintFontMetrics& f250 = m[FONT_250];
  const int32_t ave400 = m[FONT_400].aveCharWidth;
  const MonthFacts facts = FactsOf(date);
  // Monday-first grid of five rows from the Monday on or before the 1st.
  const DayNumber g = facts.first - facts.wd;

  std::array<char, 96> title{};
  canvas.Font(FONT_400);
  canvas.Opaque(true);
  if (!rightHalf) {
    FormatMonthName(date.month, title.data(), title.size());
    canvas.Align(PTA_LEFT | PTA_TOP);
    PutText(canvas, ave400, m.topY, title.data());
  } else {
    FormatYearTitle(date.year, title.data(), title.size());
    canvas.Align(PTA_RIGHT | PTA_TOP);
    PutText(canvas, 10000 - ave400, m.topY, title.data());
  }

  canvas.Pen(PEN_FRAME);
  const int32_t D = DoublePageLeft(m, rightHalf);
  const int32_t E = 10000 - 3 * ave400;
  const int32_t top1 = FirstBoxTop(m);
  canvas.Rect(D, top1, D + E, m.bottomY);
  canvas.Rect(D, top1 + 2 * f250.internalLeading + R + f250.height, D + E, m.bottomY);

  const int32_t H = (E - 4 * R) / 3;
  // Headings need their own font, centring and transparent text; Restore returns to the state set
  // for the title.
  canvas.Save();
  canvas.Font(FONT_250);
  canvas.Align(PTA_CENTER | PTA_TOP);
  canvas.Opaque(false);
  for (int c = 0; c < 3; ++c) {
    Name head{};
    if (rightHalf && c == 2)
      head = WeekendHead();
    else
      head = WeekdayName((rightHalf ? 3 : 0) + c, NAME_FORM_FULL);
    PutText(canvas, D + R + c * (H + R) + H / 2, top1 + R + f250.internalLeading, head.data());
    if (c >= 1) {
      const int32_t x = D + c * (H + R) + R2;
      canvas.Line(x, top1 + R + R2 + 2 * f250.internalLeading + f250.height, x, m.bottomY - R2);
    }
  }
  canvas.Restore();

  const int32_t gt = top1 + R + 2 * f250.internalLeading + f250.height;
  // Five rows with six strips of R: one above, four between and one below.
  const int32_t K = (m.bottomY - gt - 6 * R) / 5;
  for (int p = 1; p <= 4; ++p) {
    const int32_t y = gt + R + p * K + (p - 1) * R + R2;
    canvas.Line(D + R2, y, D + E - R2, y);
  }
  // Rows count from 1 here, so rowTop(1) is the first row.
  auto rowTop = [&](int p) { return gt + R + (p - 1) * (K + R); };

  const EventColumn column = SmallEventColumn(m, H);
  canvas.Pen(PEN_HAIRLINE);
  // An even count lets a cell be halved for two days, with each half owning M / 2 lines.
  const int32_t M = EvenRuleCount(m, K);
  const int32_t L = Per(K, M);
  for (int p = 1; p <= 5; ++p)
    for (int c = 0; c < 3; ++c) DrawRules(canvas, D + c * (H + R) + R, rowTop(p), column, M, L);
  canvas.Font(FONT_150);
  // Set after the ruling is drawn, so that the texts that follow blank out the rules behind them.
  canvas.Opaque(true);

  // Events start on the third rule, which costs three lines in a whole cell and again in each
  // half: M 12 gives 9 events for a full cell and 3 for a half.
  const int full = LinesFor(M - 3);
  const int half = LinesFor(M / 2 - 3);
  for (int p = 1; p <= 5; ++p) {
    for (int c = 0; c < 3; ++c) {
      RuledCell cell{};
      cell.u = D + R + column.O + c * (H + R);
      cell.v = rowTop(p) + f250.internalLeading;
      cell.L = L;
      cell.column = column;
      // For example, row 2, column 1 of the right sheet is g + 7 + 3 + 1 = g + 11, the Friday of
      // the second week.
      const DayNumber day = g + 7 * (p - 1) + (rightHalf ? 3 : 0) + c;
      if (rightHalf && c == 2) {
        // Saturday above, Sunday below.
        DrawRuledCellDay(canvas, m, cell, facts, day, 0, K / 2, half);
        DrawRuledCellDay(canvas, m, cell, facts, day + 1, K / 2, K / 2, half);
        continue;
      }
      // A sixth week puts its Monday (and Tuesday) into the lower half of the fifth.
      const bool split = !rightHalf && p == 5 &&
                         ((c == 0 && ((facts.wd == 5 && facts.n == 31) || (facts.wd == 6 && facts.n >= 30))) ||
                          (c == 1 && facts.wd == 6 && facts.n == 31));
      // Five rows hold 35 days, so a sixth week exists only when wd + n is above 35. 5 + 31 and 6
      // + 30 make 36 and spill one Monday; 6 + 31 makes 37 and spills a Tuesday as well. The
      // spilled day is the one a week after the cell's own, hence day + 7.
      if (split) {
        DrawRuledCellDay(canvas, m, cell, facts, day, 0, K / 2, half);
        DrawRuledCellDay(canvas, m, cell, facts, day + 7, K / 2, K / 2, half);
      } else {
        DrawRuledCellDay(canvas, m, cell, facts, day, 0, K, full);
      }
    }
  }
}

// The date must lie in January: month names come from the loop index, but lengths and weekdays
// come from walking on from this date.
void DrawYearPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& january) {
  const PrintFontMetrics& f150 = m[FONT_150];
  const PrintFontMetrics& f200 = m[FONT_200];
  const PrintFontMetrics& f250 = m[FONT_250];
  struct MonthColumn {
    int f, n, w;
  };
  std::array<MonthColumn, 12> months{};
  std::array<int, 4> rowWeeks{};
  CalendarDate walk = january;
  // Walking from the 1st keeps each step on a day that every month has.
  walk.day = 0;
  for (int month = 0; month < 12; ++month) {
    CalendarDate first = walk;
    NormalizeDate(&first);
    MonthColumn& col = months[month];
    col.f = (first.weekday + 1) % 7;
    col.n = DaysInMonth(first.month, first.year);
    col.w = (col.n + col.f + 6) / 7;
    // A row of three months is as tall as its longest one: 5, 4 and 6 weeks give the row 6.
    rowWeeks[month / 3] = std::max(rowWeeks[month / 3], col.w);
    AddToDate(&walk, DATE_UNIT_MONTH, 1);
  }
  const int32_t pitch = 2 * f200.internalLeading + f200.height;
  std::array<int32_t, 4> rowH{};
  const int32_t band = 2 * f250.internalLeading + f250.height;
  int32_t total = 0;
  for (int r = 0; r < 4; ++r) {
    rowH[r] = rowWeeks[r] * pitch + 3 * f150.internalLeading + 4 * f200.internalLeading + f150.height;
    total += rowH[r] + band;
  }

  canvas.Opaque(true);
  canvas.Align(PTA_LEFT | PTA_TOP);
  std::array<char, 16> text{};
  const int titleLength = FormatYearTitle(january.year, text.data(), text.size());
  canvas.Font(FONT_400);
  // Alignment stays left on this page, so centring is done by measuring: a title 800 wide starts
  // at 4600.
  canvas.Text((10000 - canvas.Width(text.data(), titleLength)) / 2, m.topY, text.data(), titleLength);

  canvas.Pen(PEN_RULE);
  const int32_t D = 2 * m[FONT_400].aveCharWidth;
  const int32_t top1 = FirstBoxTop(m);
  // Height not needed by the four rows is shared among the three gaps between them.
  const int32_t gap = (m.bottomY - top1 - total) / 3;
  const int32_t H = (10000 - 2 * D) / 3;
  // One average character width is kept out of the seven day columns, and columnsLeft puts half of
  // it on each side.
  const int32_t dcol = (H - f250.aveCharWidth) / 7;
  const char* initials = LookupString(IDS_WEEKDAY_INITIALS);
  // The string is read one byte per day, Monday first, so a replacement text needs seven
  // single-byte initials in that order.
  if (!initials) initials = "MTWTFSS";
  int32_t bt = top1;
  for (int r = 0; r < 4; ++r) {
    const int32_t boxBottom = bt + rowH[r] + band;
    canvas.Pen(PEN_RULE);
    canvas.Rect(D, bt, 10000 - D, boxBottom);
    canvas.Line(D, bt + band, 10000 - D, bt + band);
    for (int month = 3 * r; month < 3 * r + 3; ++month) {
      const int32_t x = D + (month - 3 * r) * H;
      const MonthColumn& col = months[month];
      canvas.Font(FONT_250);
      canvas.Pen(PEN_RULE);
      const Name name = MonthNameOf(month);
      int nameLength = 0;
      while (name[nameLength]) ++nameLength;
      canvas.Text(x + (H - canvas.Width(name.data(), nameLength)) / 2, bt + f250.internalLeading, name.data(),
                  nameLength);
      canvas.Line(x, bt + band, x, boxBottom);

      canvas.Font(FONT_150);
      canvas.Pen(PEN_HAIRLINE);
      const int32_t columnsLeft = x + f250.aveCharWidth / 2;
      for (int c = 0; c < 7; ++c) {
        // Turns the Monday-first string into Sunday-first columns: column 0 takes index 6 and
        // column 1 takes index 0.
        const char* initial = initials + (c + 6) % 7;
        canvas.Text(columnsLeft + c * dcol + (dcol - canvas.Width(initial, 1)) / 2,
                    bt + band + 2 * f150.internalLeading, initial, 1);
      }
      const int32_t underInitials = bt + band + 3 * f150.internalLeading + f150.height;
      canvas.Line(x + f250.aveCharWidth, underInitials, x + H - f250.aveCharWidth, underInitials);

      canvas.Font(FONT_200);
      int32_t y = underInitials + 3 * f200.internalLeading;
      // The 1st goes under its weekday and the column wraps after Saturday. With f 3 the 1st to
      // 4th fill columns 3 to 6, and the 5th opens the next line in column 0.
      int c = col.f;
      for (int d = 1; d <= col.n; ++d) {
        const int length = std::snprintf(text.data(), text.size(), "%i", d);
        canvas.Text(columnsLeft + c * dcol + (dcol - canvas.Width(text.data(), length)) / 2, y, text.data(), length);
        if (++c == 7) {
          c = 0;
          y += pitch;
        }
      }
    }
    bt = boxBottom + gap;
  }
}
