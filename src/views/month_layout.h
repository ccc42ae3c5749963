#pragma once
// Month mode's sheet in pixels: the title band, the weekday header and the grid of six
// rows of seven days (Sunday first), with the arithmetic of selection, keys and event
// ticks. Plain arithmetic, tested natively.
#include <algorithm>
#include <cstdint>

// Rounded a x b / c as the Windows MulDiv gives it (halves away from zero); -1 for c = 0.
constexpr int MulDivRounded(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (product < 0 ? -product : product);
  const int64_t divisor = c < 0 ? -static_cast<int64_t>(c) : c;
  const int64_t rounded = (magnitude + divisor / 2) / divisor;
  return static_cast<int>(negative ? -rounded : rounded);
}

struct MonthFontMetrics {
  int titleAscent = 0, titleLeading = 0;               // asT, ilT
  int dayAscent = 0, dayDescent = 0, dayLeading = 0;   // asD, dsD, ilD
  int width30 = 0;                                     // "30" in the day font
};

constexpr int kMaxMonthSlots = 63;  // slot numbers 0..63 fit a day's 64 flags
constexpr int kSlotFirstMinute = 480, kSlotLastMinute = 1080;  // 8:00 and 18:00

struct MonthLayout {
  int g = 0, half = 0;
  int width = 0, height = 0;  // W x H of the window
  int left = 0, top = 0;      // the window's position in the main window
  int cellW = 0, cellH = 0;
  int y1 = 0;                 // top of the frame under the title
  int m = 0;
  int weekdayBaseline = 0;
  int header = 0;
  int gridTop = 0;
  int k1 = 0;
  int tickStart = 0, tickEnd = 0;
  int slots = 0;
};

// bookWidth and bookHeight are the book area, marginX and marginY its origin; g is twice
// the border height.
constexpr MonthLayout ComputeMonthLayout(int bookWidth, int bookHeight, int marginX, int marginY, int g,
                                         const MonthFontMetrics& f) {
  MonthLayout l;
  l.g = g;
  l.half = g / 2;
  const int spareX = (bookWidth - 8 * g) % 7;
  l.width = bookWidth - spareX;
  l.cellW = (l.width - 8 * g) / 7;
  l.y1 = g + f.titleAscent + f.titleLeading;
  l.m = std::max(f.dayDescent + 1, f.dayLeading);
  l.weekdayBaseline = l.y1 + g + f.dayAscent + l.m - f.dayLeading;
  l.header = l.weekdayBaseline + l.m;
  const int spareY = (bookHeight - l.header - 7 * g) % 6;
  l.height = bookHeight - spareY;
  l.cellH = (l.height - l.header - 7 * g) / 6;
  l.gridTop = g + l.header;
  l.left = marginX + spareX / 2;
  l.top = marginY + spareY / 2;
  l.k1 = MulDivRounded(f.dayLeading, 3, 2);
  l.tickStart = f.width30 + l.k1;
  l.tickEnd = l.cellW - 2 * l.k1 - 1;
  int s0 = l.cellH - 4 * f.dayLeading;
  if (s0 % 2 == 0) s0 -= 1;
  l.slots = std::clamp(s0 / 2, 0, kMaxMonthSlots);
  return l;
}

struct CellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const CellRect&) const = default;
};

// Column of the 1st when columns run Sunday (0) to Saturday (6); weekday 0 is Monday.
constexpr int FirstColumn(int weekdayOfFirst) { return (weekdayOfFirst + 1) % 7; }

constexpr int ColumnLeft(const MonthLayout& l, int column) { return l.g + column * (l.cellW + l.g); }
constexpr int RowTop(const MonthLayout& l, int row) { return l.gridTop + row * (l.cellH + l.g); }

// The inverted rectangle of day index d (0 = the 1st) of a month whose 1st is in column s.
constexpr CellRect SelectionRect(const MonthLayout& l, int firstColumn, int dayIndex) {
  const int a = firstColumn + dayIndex;
  const int left = (a % 7) * (l.cellW + l.g) + l.g - l.half;
  const int top = (a / 7) * (l.cellH + l.g) + l.gridTop - l.half;
  return {left, top, left + l.cellW + l.g, top + l.cellH + l.g};
}

// The day index under a point of the window, or -1 outside the grid or on an empty cell.
constexpr int DayAtPoint(const MonthLayout& l, int firstColumn, int daysInMonth, int x, int y) {
  if (x < l.g - l.half || x >= l.width - l.half || y < l.gridTop - l.half || y >= l.height - l.half) return -1;
  const int row = (l.half - l.gridTop + y) / (l.cellH + l.g);
  const int column = (l.half - l.g + x) / (l.cellW + l.g);
  const int d = 7 * row + column - firstColumn;
  return (d >= 0 && d < daysInMonth) ? d : -1;
}

enum class MonthKey { Left, Right, Up, Down };

// The day index after an arrow key; the month never changes.
constexpr int MoveInMonth(int dayIndex, int daysInMonth, MonthKey key) {
  switch (key) {
    case MonthKey::Left: return dayIndex == 0 ? daysInMonth - 1 : dayIndex - 1;
    case MonthKey::Right: return dayIndex >= daysInMonth - 1 ? 0 : dayIndex + 1;
    case MonthKey::Up:
      if (dayIndex >= 7) return dayIndex - 7;
      return dayIndex + 28 < daysInMonth ? dayIndex + 28 : dayIndex + 21;
    case MonthKey::Down:
      if (dayIndex + 7 < daysInMonth) return dayIndex + 7;
      return dayIndex - 28 >= 0 ? dayIndex - 28 : dayIndex - 21;
  }
  return dayIndex;
}

// The tick slot of an event time, the time held within 8:00..18:00.
constexpr int SlotOfTime(int slots, int hour, int minute) {
  const int t = std::clamp(hour * 60 + minute, kSlotFirstMinute, kSlotLastMinute);
  return MulDivRounded(slots, t - kSlotFirstMinute, kSlotLastMinute - kSlotFirstMinute);
}

// Columns the line above row 5 spans: the days of row 4 when the month ends there.
constexpr int RowFiveLineColumns(int firstColumn, int daysInMonth) {
  const int end = daysInMonth + firstColumn;
  return end / 7 < 5 ? end % 7 : 7;
}

struct ColumnLine {
  int top = 0;
  int rows = 0;  // number of cell heights (cellH + g) it spans
};

// Column line i (1..6) between columns i - 1 and i: it starts below row 0 when row 0
// has no day on either side.
constexpr ColumnLine ColumnLineSpan(const MonthLayout& l, int firstColumn, int daysInMonth, int i) {
  const bool fromRowZero = firstColumn <= i;
  return {fromRowZero ? l.gridTop - l.g : l.gridTop + l.cellH,
          (fromRowZero ? 1 : 0) + (daysInMonth - i + firstColumn) / 7};
}
