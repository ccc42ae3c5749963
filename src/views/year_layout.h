#pragma once
// Year mode's twelve month boxes in pixels: their sizes and places, the prepared label
// and number strip bitmaps, the selection rectangles, hit tests and arrow-key moves.
// Plain arithmetic, tested natively.
#include <algorithm>
#include <array>

#include "views/month_layout.h"

struct YearFontMetrics {
  int headerAscent = 0, headerLeading = 0;                    // asH, ilH
  int numberAscent = 0, numberDescent = 0, numberLeading = 0;  // asN, dsN, ilN
  int numberAverageWidth = 0;                                  // avN
  int width30 = 0;                                             // "30" in the number font
};

// What the display adds: the border height and the screen's height and aspect.
struct YearScreen {
  int borderHeight = 1;  // SM_CYBORDER
  int screenHeight = 480;
  int aspectX = 1, aspectY = 1;  // ASPECTX, ASPECTY
};

constexpr int kYearMonths = 12, kYearColumns = 4, kYearDayRows = 6;
constexpr int kStripColumns = 37;    // six blank cells, then the days 1 to 31
constexpr int kStripFirstDay = 6;    // strip column of day 1
constexpr int kYearLabelRow = 12;    // label row that holds the year
constexpr int kHeaderLabelRows = 13; // the weekday header starts after 13 label rows

struct YearLayout {
  int cyB = 0;
  int t = 0, half = 0;     // month box frame thickness and its half
  int m = 0;
  int labelH = 0, hdrH = 0;
  int pad = 0, rowH = 0;
  int innerH = 0, boxH = 0;
  int vGap = 0, hGap = 0;
  int boxW = 0, innerW = 0;
  int colW = 0, colShift = 0;
  int nameX = 0, numShift = 0;
  int width30 = 0;
  int nameTop = 0;           // the month name's (and the year's) top within its row: m - ilN
  int numberTop = 0;         // a day number's top within its row: pad - ilN
  int left = 0, top = 0;     // the window in the main window's client area
  int width = 0, height = 0;
};

// bookWidth and bookHeight are the book area, marginX and marginY its origin. The view
// spreads over the whole client area above the buttons, so the margins count as room.
constexpr YearLayout ComputeYearLayout(int bookWidth, int bookHeight, int marginX, int marginY,
                                       const YearScreen& screen, const YearFontMetrics& f) {
  YearLayout l;
  l.cyB = screen.borderHeight;
  l.t = 2 * l.cyB;
  l.half = l.t / 2;
  l.m = std::max(f.numberDescent + 1, f.numberLeading);
  l.labelH = 2 * l.m - f.numberLeading + f.numberAscent;
  l.hdrH = 2 * l.cyB + f.headerLeading + f.headerAscent;
  l.pad = screen.screenHeight >= 480 ? MulDivRounded(f.numberLeading, 3, 2) : 2;
  l.rowH = l.pad - f.numberLeading + f.numberAscent;
  l.innerH = kYearDayRows * l.rowH + l.pad + l.hdrH + l.labelH;
  l.boxH = l.innerH + 2 * l.t;
  const int roomY = 2 * marginY + bookHeight - 3 * l.boxH;
  l.vGap = roomY / 4;
  l.hGap = MulDivRounded(l.vGap, screen.aspectY, screen.aspectX);
  const int roomX = 2 * marginX + bookWidth - 5 * l.hGap;
  l.boxW = roomX / 4;
  l.innerW = l.boxW - 2 * l.t;
  l.colW = l.innerW / 7;
  l.colShift = (l.innerW % 7) / 2;
  l.nameX = l.colShift + (l.colW - f.numberAverageWidth) / 2 - 2;
  l.width30 = f.width30;
  const int spare30 = l.colW - f.width30;
  l.numShift = (spare30 + spare30 % 2) / 2;
  l.nameTop = l.m - f.numberLeading;
  l.numberTop = l.pad - f.numberLeading;
  l.left = l.hGap + (roomX % 4) / 2;
  l.top = l.vGap + (roomY % 4) / 2;
  l.width = 4 * l.boxW + 3 * l.hGap;
  l.height = 3 * l.boxH + 2 * l.vGap;
  return l;
}

// The sizes the view needs to draw anything at all.
constexpr bool YearLayoutIsDrawable(const YearLayout& l) {
  return l.colW > 0 && l.rowH > 0 && l.labelH > 0 && l.hdrH > 0 && l.boxH > 0 && l.width > 0 && l.height > 0;
}

struct YearRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const YearRect&) const = default;
};

constexpr bool Contains(const YearRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Top left of month box i (0 = January) in the view.
constexpr int MonthBoxLeft(const YearLayout& l, int month) { return (month % kYearColumns) * (l.hGap + l.boxW); }
constexpr int MonthBoxTop(const YearLayout& l, int month) { return (month / kYearColumns) * (l.vGap + l.boxH); }

// The inverted rectangle of month box i: the inside with half of the frame.
constexpr YearRect MonthBoxRect(const YearLayout& l, int month) {
  const int left = MonthBoxLeft(l, month) + l.t - l.half;
  const int top = MonthBoxTop(l, month) + l.t - l.half;
  return {left, top, left + l.innerW + 2 * l.half, top + l.innerH + 2 * l.half};
}

// Column of the 1st when columns run Sunday (0) to Saturday (6); weekday 0 is Monday.
constexpr int YearFirstColumn(int weekdayOfFirst) { return (weekdayOfFirst + 1) % 7; }

// The inverted rectangle of day index d (0 = the 1st) inside the month's box rectangle.
constexpr YearRect DayNumberRect(const YearLayout& l, const YearRect& box, int firstColumn, int dayIndex) {
  const int cell = firstColumn + dayIndex;
  const int left = box.left + l.half + l.colShift + (cell % 7) * l.colW + l.numShift;
  const int top = box.top + l.half + l.labelH + l.hdrH + (cell / 7) * l.rowH + l.pad - l.cyB;
  return {left, top, left + l.width30, top + l.rowH - l.pad + 2 * l.cyB};
}

// The first month whose box rectangle holds the point, or -1.
constexpr int MonthAtPoint(const YearLayout& l, int x, int y) {
  for (int month = 0; month < kYearMonths; ++month) {
    if (Contains(MonthBoxRect(l, month), x, y)) return month;
  }
  return -1;
}

enum class YearKey { Left, Right, Up, Down };

// Months to move the date by for an arrow key; the year never changes.
constexpr int YearKeyMonths(int month, YearKey key) {
  switch (key) {
    case YearKey::Left: return month == 0 ? 11 : -1;
    case YearKey::Right: return month == 11 ? -11 : 1;
    case YearKey::Up: return month <= 3 ? 8 : -4;
    case YearKey::Down: return month >= 8 ? -8 : 4;
  }
  return 0;
}

// One row of day numbers copied from the strip: its source left and its width.
struct StripCopy {
  int sourceX = 0, width = 0;
  bool operator==(const StripCopy&) const = default;
};

// The six row copies of a month whose 1st falls on weekdayOfFirst (0 = Monday). The blank
// strip columns before day 1 give the leading empty cells; rows past the last day copy
// nothing.
constexpr std::array<StripCopy, kYearDayRows> DayRowCopies(const YearLayout& l, int weekdayOfFirst, int daysInMonth) {
  std::array<StripCopy, kYearDayRows> rows{};
  int remaining = YearFirstColumn(weekdayOfFirst) + daysInMonth;
  int sourceX = ((12 - weekdayOfFirst) % 7) * l.colW;
  int width = 7 * l.colW;
  for (StripCopy& row : rows) {
    row = {sourceX, width};
    remaining = std::max(remaining - 7, 0);
    width = std::min(remaining, 7) * l.colW;
    sourceX += 7 * l.colW;
  }
  return rows;
}

// Centre of day number j (0 = the 1st) in the strip, and of weekday initial column j
// (0 = Sunday) in the header.
constexpr int StripNumberCentre(const YearLayout& l, int dayIndex) {
  return kStripFirstDay * l.colW + l.colW / 2 - 1 + dayIndex * l.colW;
}
constexpr int HeaderInitialCentre(const YearLayout& l, int column) {
  return l.colShift + l.colW / 2 + column * l.colW;
}
// The initials text runs Monday first; the header runs Sunday first.
constexpr int HeaderInitialIndex(int column) { return (column + 6) % 7; }

// Left of the year text in its label row, right-aligned against the month name's margin.
constexpr int YearTextLeft(const YearLayout& l, int yearTextWidth) { return l.innerW - yearTextWidth - l.nameX + 1; }

constexpr int LabelsBitmapHeight(const YearLayout& l) { return kHeaderLabelRows * l.labelH + l.hdrH; }
constexpr int StripBitmapWidth(const YearLayout& l) { return kStripColumns * l.colW; }
