/*
 * Lays out the day page, the one-sheet week and the two-sheet week. Each page derives its boxes
 * from the sheet metrics, draws frames and headings, and then places events day by day. The week
 * pages hand each day to DrawCellEvents, while the day page runs its own loop because notes give
 * its events different heights. The two-sheet week first draws a shared frame and reuses the
 * geometry returned for day numbers and events.
 */
#include <array>
#include <cstdio>

#include "printing/cell_events.h"
#include "printing/layout_common.h"
#include "printing/page_layouts.h"
#include "printing/print_event_line.h"
#include "printing/print_titles.h"
#include "resources/caldesk_ids.h"
#include "base/string_source.h"

using namespace print_layout;

void DrawDayPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& day) {
  const int32_t R = m.R, R2 = m.R2, T = m.T, T2 = m.T2;
  const PrintFontMetrics& f200b = m[FONT_200_BOLD];
  const PrintFontMetrics& f325 = m[FONT_325];
  std::array<char, 128> title{};
  FormatDayTitle(day, title.data(), title.size());
  DrawCentredTitle(canvas, m, title.data(), false);

  canvas.Pen(PEN_FRAME);
  const int32_t D = 2 * m[FONT_400].aveCharWidth;
  // The box is centred on a sheet 10000 units wide. With an average character width of 100, D is
  // 200 and E is 9600, which leaves 200 on the right as well.
  const int32_t E = 10000 - 4 * m[FONT_400].aveCharWidth;
  const int32_t bt = FirstBoxTop(m);
  canvas.Rect(D, bt, D + E, m.bottomY);
  canvas.Rect(D, bt + 2 * f325.internalLeading + f325.height + R, D + E, m.bottomY);

  canvas.Font(FONT_325);
  canvas.Align(PTA_CENTER | PTA_TOP);
  const int32_t H = E - 2 * R;
  PutText(canvas, D + R + H / 2, bt + R + f325.internalLeading, WeekdayName(day.weekday, NAME_FORM_FULL).data());

  // J starts as the top of the area under the weekday heading. From the reassignment below it is
  // the height of the rule under the current event line.
  int32_t J = bt + R + 2 * f325.internalLeading + f325.height;
  const int32_t K = m.bottomY - J + T - 2 * R;
  const int32_t L = 2 * f200b.internalLeading + T + f200b.height;
  const int32_t M = Per(K, L);
  // Height still free for events. Each event takes L from it and printed notes take their own
  // height, so it can run out before k lines are drawn.
  int32_t budget = K;
  const int32_t N = D + R2;
  const int32_t Fx = N + 2 * R2 + H;
  const int32_t O = m[FONT_250].aveCharWidth;
  const int32_t eb = WidenedE(m.eb, O);
  canvas.Font(FONT_200);
  const int32_t P = H - 2 * O - eb - m.a7b;
  // As many of the widest characters as surely fit into P. FitEventText keeps a text of up to B
  // bytes without measuring it: P 3000 and a widest character of 150 give 20.
  const int32_t B = Per(P, m[FONT_200].maxCharWidth);

  const int32_t u = D + R + O;
  const int32_t v = J + R + f200b.internalLeading;
  J = J + L + R - T2;
  // One line is held back so that the "..." mark has room below the last event.
  const int k = LinesFor(M - 1);
  const int c = LockDayEvents(DateToDayNumber(&day));
  if (c == 0) {
    UnlockDayEvents();
    return;
  }
  bool overflow = c > k;
  canvas.Save();
  canvas.Clip(u, v, u + H - O / 2 - O, v + K - f200b.internalLeading);
  canvas.Align(PTA_LEFT | PTA_TOP);
  int32_t X = u + m.a7b, Y = v;
  const int lines = c < k ? c : k;
  for (int i = 0; i < lines; ++i) {
    budget -= L;
    // Notes of earlier events may have used the space, so events can be left out even when c is
    // not above k. With 100 free, L 20 and notes taking 50 after the first event, 30 remains; the
    // second event leaves 10 and the third is refused.
    if (budget < 0) {
      overflow = true;
      break;
    }
    PrintEventLine line;
    GetPrintEventLine(i, &line);
    // The bold font is for the time only; Restore brings back the previous font and the left and
    // top alignment.
    canvas.Save();
    canvas.Font(FONT_200_BOLD);
    DrawEventTime(canvas, X, Y, line, PTA_TOP);
    canvas.Restore();
    X += eb;
    canvas.Font(FONT_200);
    DrawEventDescription(canvas, X, Y, "%s ", line, P, B);
    if (line.notes[0]) {
      canvas.Save();
      canvas.Font(FONT_150);
      const int32_t top = J - T2 - f200b.internalLeading;
      // By now budget excludes this event's own line, so it is the height left below the line for
      // notes.
      const int32_t bottom = budget + J - f200b.internalLeading;
      const int32_t need = canvas.NotesHeight(line.notes.data(), P);
      // Notes that do not fit are left out whole.
      if (bottom - top >= need) {
        canvas.Notes(X, top, X + P, bottom, line.notes.data());
        // The terms in top cancel out, so the rule simply moves down by the height of the notes: J
        // 500 and need 120 give 620.
        J = top + need + T2 + f200b.internalLeading;
        // L is taken off here because the end of the loop adds it again for the next event.
        Y = J + T2 + f200b.internalLeading - L;
        budget -= need + f200b.internalLeading;
      }
      canvas.Restore();
    }
    // The rule runs under the whole column, past the events' clip.
    canvas.Save();
    canvas.Pen(PEN_THIN);
    // On the GDI canvas a new clip replaces the old one instead of narrowing it, so this opens the
    // whole sheet for the rule. The Restore after the line brings the events' clip back.
    canvas.Clip(0, 0, 10000, 11200);
    canvas.Line(N, J, Fx, J);
    J += L;
    canvas.Restore();
    X -= eb;
    Y += L;
  }
  if (overflow) {
    canvas.Font(FONT_200_BOLD);
    canvas.Align(PTA_BASELINE | PTA_CENTER);
    canvas.Opaque(false);
    // J already belongs to the first line not drawn, so half a pitch above it is the middle of
    // that free line.
    canvas.Text(u + H / 2 - O, J - L / 2, "...", 3);
  }
  canvas.Restore();
  UnlockDayEvents();
}

// Expects the week's Sunday, since headings are placed by slot and dates are counted on from this
// day.
void DrawWeekPage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& sunday) {
  const int32_t R = m.R, R2 = m.R2;
  const PrintFontMetrics& f250 = m[FONT_250];
  const PrintFontMetrics& f250b = m[FONT_250_BOLD];
  const PrintFontMetrics& f150 = m[FONT_150];
  std::array<char, 160> title{};
  FormatWeekTitle(sunday, title.data(), title.size());
  DrawCentredTitle(canvas, m, title.data(), false);

  canvas.Pen(PEN_FRAME);
  const int32_t D = m[FONT_400].aveCharWidth;
  const int32_t W0 = 10000 - 2 * m[FONT_400].aveCharWidth;
  // The remainder is taken out of the width so that four equal columns fill the frame exactly, and
  // half of it moves the frame right. With W0 9805 and R 10 the remainder is 3, E is 9802, left
  // moves by 1 and H is 2438.
  const int32_t r = (W0 - 5 * R) % 4;
  const int32_t E = W0 - r;
  const int32_t left = D + r / 2;
  const int32_t right = left + E;
  const int32_t H = (E - 5 * R) / 4;
  const int32_t top1 = FirstBoxTop(m);
  // Two boxes of equal height with a gap of one text line between them.
  const int32_t hbox = (m.bottomY - top1 - f250.height) / 2;
  const std::array<int32_t, 2> top = {top1, top1 + hbox + f250.height};
  const int32_t band = 2 * f250.internalLeading + R + f250.height;
  for (int32_t t : top) {
    canvas.Rect(left, t, right, t + hbox);
    canvas.Rect(left, t + band, right, t + hbox);
  }

  canvas.Font(FONT_250);
  canvas.Align(PTA_CENTER | PTA_TOP);
  const int form = m.orientation == PRINT_LANDSCAPE ? NAME_FORM_FULL : NAME_FORM_SHORT;
  // Sunday first: box 0 holds Sunday to Wednesday, box 1 Thursday to Saturday and Notes.
  for (int b = 0; b < 2; ++b) {
    for (int c = 0; c < 4; ++c) {
      const int32_t x = left + R + c * (H + R) + H / 2;
      const int32_t y = top[b] + R + f250.internalLeading;
      const int slot = 4 * b + c;
      if (slot == 7) {
        const char* notes = LookupString(IDS_NOTES);
        PutText(canvas, x, y, notes ? notes : "");
      } else {
        // Weekday names count from Monday as 0, so slot 0 becomes 6 for Sunday and slot 1 becomes
        // 0 for Monday.
        PutText(canvas, x, y, WeekdayName((slot + 6) % 7, form).data());
      }
    }
    for (int c = 1; c <= 3; ++c) {
      const int32_t x = left + c * (H + R) + R2;
      canvas.Line(x, top[b] + band + R2, x, top[b] + hbox - R2);
    }
  }

  const int32_t ae = hbox - band;
  const int32_t K = f150.internalLeading + ae - 2 * (f250b.internalLeading + R) - f250b.height;
  // Adding half a line height rounds the line count to the nearest instead of down. With K 205,
  // internal leading 5 and height 30 this is 215 / 30, so 7 lines, and the pitch below becomes 205
  // / 7 = 29.
  const int32_t M = Per(f150.height / 2 + K - f150.internalLeading, f150.height);
  const int32_t L = Per(K, M);
  const EventColumn column = SmallEventColumn(m, H);
  canvas.Font(FONT_150);

  const DayNumber start = DateToDayNumber(&sunday);
  for (int b = 0; b < 2; ++b) {
    for (int c = 0; c < 4; ++c) {
      const DayNumber day = start + 4 * b + c;
      if (day > start + 6) continue;  // the Notes column
      canvas.Font(FONT_250_BOLD);
      canvas.Align(PTA_LEFT | PTA_TOP);
      const int32_t u = left + R + column.O + c * (H + R);
      const int32_t J = top[b] + band;
      const int32_t v = J + R + f250b.internalLeading;
      DrawDayNumber(canvas, u, v, DateOf(day).day + 1);
      CellEvents cell = EventsInColumn(column, m, day, u, L);
      // Both the clip and the first line start below the day number, so events cannot paint over
      // it.
      cell.clipTop = v + f250b.height;
      cell.clipBottom = v + K + f250b.internalLeading + f250b.height - f150.internalLeading;
      cell.firstY = v + f250b.internalLeading + f250b.height - f150.internalLeading;
      cell.maxLines = LinesFor(M - 1);
      cell.vertical = PTA_TOP;
      cell.overflowFont = FONT_200_BOLD;
      cell.overflowBelow = 1;
      DrawCellEvents(canvas, cell);
    }
  }
}

namespace {

// What both sheets of a double-page week share: three stacked boxes, each one day
// (the right sheet's last box holds Saturday over Sunday), ruled for writing.
struct WeekDoubleFrame {
  // Boxes start at D and are E wide and hbox high. Inside each, a ruled area K high holds M lines
  // at pitch L, in a column starting at N.
  int32_t D, E, hbox, K, M, L, N;
  EventColumn column;
  // For each box, its outer top and the top of its ruled area.
  std::array<int32_t, 3> top, J;
};

// Draws headings and ruling before any day text, and leaves the small font, left and top alignment
// and opaque text set for the caller. The order matters, because opaque text can only blank out
// rules that are already there.
WeekDoubleFrame DrawWeekDoubleFrame(PageCanvas& canvas, const SheetMetrics& m, int rightHalf,
                                    const std::array<Name, 3>& heads) {
  const int32_t R = m.R;
  const PrintFontMetrics& f250 = m[FONT_250];
  const int32_t ave400 = m[FONT_400].aveCharWidth;
  WeekDoubleFrame w{};
  canvas.Pen(PEN_FRAME);
  w.D = DoublePageLeft(m, rightHalf);
  w.E = 10000 - 3 * ave400;
  const int32_t top1 = FirstBoxTop(m);
  w.hbox = (m.bottomY - 2 * f250.height - top1) / 3;
  const int32_t band = 2 * f250.internalLeading + R + f250.height;
  for (int b = 0; b < 3; ++b) {
    w.top[b] = top1 + b * (w.hbox + f250.height);
    canvas.Rect(w.D, w.top[b], w.D + w.E, w.top[b] + w.hbox);
    canvas.Rect(w.D, w.top[b] + band, w.D + w.E, w.top[b] + w.hbox);
  }
  canvas.Font(FONT_250);
  canvas.Align(PTA_CENTER | PTA_TOP);
  w.column = SmallEventColumn(m, w.E - 2 * R);
  const int32_t H = w.column.H;
  for (int b = 0; b < 3; ++b) PutText(canvas, w.D + R + H / 2, w.top[b] + R + f250.internalLeading, heads[b].data());

  canvas.Pen(PEN_HAIRLINE);
  w.K = w.hbox - 3 * R - 2 * f250.internalLeading - f250.height;
  // The count is even so that Saturday and Sunday can split the last box on a rule.
  w.M = EvenRuleCount(m, w.K);
  w.L = Per(w.K, w.M);
  w.N = w.D + R;
  for (int b = 0; b < 3; ++b) {
    w.J[b] = w.top[b] + 2 * R + 2 * f250.internalLeading + f250.height;
    DrawRules(canvas, w.N, w.J[b], w.column, w.M, w.L);
  }
  canvas.Font(FONT_150);
  canvas.Align(PTA_LEFT | PTA_TOP);
  // Texts blank out the ruling behind them.
  canvas.Opaque(true);
  return w;
}

// The events of one day on a ruled box, standing on the lines from the third one down.
void DrawRuledDay(PageCanvas& canvas, const SheetMetrics& m, const WeekDoubleFrame& w, DayNumber day,
                  int32_t top, int32_t bottom, int maxLines) {
  DrawCellEvents(canvas, EventsOnRules(w.column, m, day, w.N + w.column.O, w.L, top, bottom - top, maxLines,
                                       FONT_200_BOLD));
}

}  // namespace

// The left sheet shows Monday to Wednesday and the right one Thursday to Sunday. The date must be
// a Monday, because the headings are fixed by box while the day numbers are counted from it.
void DrawWeekDoublePage(PageCanvas& canvas, const SheetMetrics& m, const CalendarDate& monday, int rightHalf) {
  const int32_t ave400 = m[FONT_400].aveCharWidth;
  const PrintFontMetrics& f250 = m[FONT_250];
  std::array<char, 96> text{};
  canvas.Font(FONT_400);
  canvas.Opaque(false);
  const DayNumber start = DateToDayNumber(&monday);
  std::array<Name, 3> heads{};
  if (!rightHalf) {
    FormatMonthDayTitle(monday, text.data(), text.size());
    canvas.Align(PTA_LEFT | PTA_TOP);
    PutText(canvas, ave400, m.topY, text.data());
    FormatYearTitle(monday.year, text.data(), text.size());
    canvas.Align(PTA_RIGHT | PTA_TOP);
    PutText(canvas, 10000 - 2 * ave400, m.topY, text.data());
    for (int b = 0; b < 3; ++b) heads[b] = WeekdayName(b, NAME_FORM_FULL);
  } else {
    // The right sheet's titles are those of the week's Sunday.
    CalendarDate sunday = monday;
    // Works on a copy and by date arithmetic, so a week that crosses New Year shows Monday's year
    // on the left sheet and Sunday's on the right.
    AddToDate(&sunday, DATE_UNIT_DAY, 6);
    FormatYearTitle(sunday.year, text.data(), text.size());
    canvas.Align(PTA_LEFT | PTA_TOP);
    PutText(canvas, 2 * ave400, m.topY, text.data());
    FormatMonthDayTitle(sunday, text.data(), text.size());
    canvas.Align(PTA_RIGHT | PTA_TOP);
    PutText(canvas, 10000 - ave400, m.topY, text.data());
    heads[0] = WeekdayName(3, NAME_FORM_FULL);
    heads[1] = WeekdayName(4, NAME_FORM_FULL);
    heads[2] = WeekendHead();
  }
  const WeekDoubleFrame w = DrawWeekDoubleFrame(canvas, m, rightHalf, heads);
  const int first = rightHalf ? 3 : 0;
  for (int b = 0; b < 3; ++b) {
    canvas.Font(FONT_250_BOLD);
    canvas.Align(PTA_LEFT | PTA_TOP);
    DrawDayNumber(canvas, w.N + w.column.O, w.J[b] + f250.internalLeading, DateOf(start + first + b).day + 1);
  }
  if (rightHalf) {
    // Sunday starts on the middle rule: with M 16 and L 30 that is 240 below the top of the ruled
    // area.
    const int32_t S = w.J[2] + (w.M / 2) * w.L;
    canvas.Font(FONT_250_BOLD);
    canvas.Align(PTA_LEFT | PTA_TOP);
    DrawDayNumber(canvas, w.N + w.column.O, S + f250.internalLeading, DateOf(start + 6).day + 1);
  }
  for (int b = 0; b < 3; ++b) {
    if (rightHalf && b == 2) {
      // The first event stands on the third rule of its half, which costs three lines. With M 16
      // each weekend day gets 8 - 3 = 5 events, while a day with a whole box gets 13.
      const int half = LinesFor(w.M / 2 - 3);
      const int32_t S = w.J[2] + (w.M / 2) * w.L;
      DrawRuledDay(canvas, m, w, start + 5, w.J[2], w.J[2] + w.K / 2, half);
      DrawRuledDay(canvas, m, w, start + 6, S, S + w.K / 2, half);
    } else {
      DrawRuledDay(canvas, m, w, start + first + b, w.J[b], w.J[b] + w.K, LinesFor(w.M - 3));
    }
  }
}
