#pragma once
// What the page layouts share: safe divisions, the title line, names and day numbers.
#include <array>
#include <cstdio>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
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

}  // namespace print_layout
