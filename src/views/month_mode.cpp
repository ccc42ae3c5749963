/*
 * Draws one month as a grid of day cells and keeps one day selected, with small ticks for the
 * times of events. All state sits in one MonthView object plus shell.currentDay, so a single view
 * exists at a time. CreateMonthView measures the fonts, derives the layout from them and makes the
 * window hidden; ShowMonthView then fills the event marks and reacts to changes. Mouse and key
 * input becomes a day index, goes through SelectDay and then MoveSelectionMark, which changes the
 * screen without a repaint. A repaint draws the whole sheet from the stored layout, marks and
 * selection.
 */
#include "views/month_mode.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "winbase/book_geometry.h"
#include "winbase/gdi_scoped.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "views/month_layout.h"
#include "vexlo/vexlo.h"
#include "resources/vexlo_ids.h"
#include "winbase/shared_cursor.h"

namespace {

constexpr int kViewId = VIEW_ID_BASE + MODE_MONTH;
constexpr int kDayModeCommand = 1;       // WM_COMMAND to the main window: Day mode
constexpr char kDefaultFace[] = "Helv";
constexpr char kDefaultDayNumbers[] = "1 2 3 4 5 6 7 8 9 10111213141516171819202122232425262728293031";

// The times of a day's events from the event store.
void StoreEventTimes(int32_t day, EachEventTimeFn each, void* context) {
  // A day without a list gives no calls, so its mark bits stay clear.
  const DayList* list = GetDayEvents(day);
  if (!list) return;
  for (uint16_t i = 0; i < list->count; ++i) {
    const uint8_t* record = list->entries[i].record;
    if (!record) continue;
    const uint16_t time = RecordTimeKey(record);
    // The key holds the hour in the high byte and the minute in the low byte: 0x091E is passed on
    // as 9 and 30.
    each(time >> 8, time & 0xFF, context);
  }
}

// ReleaseObjects resets the whole struct to these defaults, so each handle must be null until it
// is made; the cleanup tests for that.
struct MonthView {
  HWND window = nullptr;
  HINSTANCE instance = nullptr;
  bool classRegistered = false;
  MonthLayout layout;
  MonthFontMetrics metrics;
  HFONT titleFont = nullptr, dayFont = nullptr;
  HPEN thinPen = nullptr, thickPen = nullptr;
  HBRUSH windowBrush = nullptr;
  // Made once and refilled by GetUpdateRgn at each paint.
  HRGN clip = nullptr;
  CalendarDate selected{};  // the selected day's date
  // The cell of the selected day and the cell that still carries the inverted mark on screen. They
  // are equal when no move is waiting to be drawn.
  CellRect current{}, previous{};
  // Bit d stands for day index d, where 0 is the 1st, so 31 days fit in 32 bits.
  uint32_t daysWithEvents = 0;
  // One word per day index, with bit i set when an event falls in tick slot i. Slots run from 0 to
  // 63 at the most, which just fills the word.
  std::array<uint64_t, 31> slotBits{};
  // The option's value as last seen, so that SMK_OPTIONS can tell whether this option was the one
  // that changed.
  int lastShowMonthEvents = 0;
  DayEventTimesFn eventSource = StoreEventTimes;
};

MonthView monthView;

// Registration, window creation and unregistration all ask here, so the answer must not change
// while the class is registered.
const char* ClassName() {
  const char* name = UTILGETSTRING(IDS_CLASS_MONTHMODE);
  return name ? name : "monthmode";
}

RECT ToRect(const CellRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Reaches half a line width beyond the cells on each side, because the selection rectangle covers
// half of the lines around its cell.
RECT GridArea() {
  const MonthLayout& l = monthView.layout;
  return {l.g - l.half, l.gridTop - l.half, l.width - l.half, l.height - l.half};
}

// Days count from 0 here. Going through the day number and back recomputes the weekday, which
// would otherwise still belong to the original date.
CalendarDate FirstOfMonth(const CalendarDate& date) {
  CalendarDate first = date;
  first.day = 0;
  DayNumberToDate(DateToDayNumber(&first), &first);
  return first;
}

// Collects the marks for the whole month that contains the day. They depend on layout.slots, so
// the layout must be computed first. With the option off the marks are just cleared and no ticks
// are drawn.
void RebuildMarks(int32_t day) {
  monthView.daysWithEvents = 0;
  monthView.slotBits.fill(0);
  if (!shell.showMonthEvents || !monthView.eventSource) return;
  ShowHourglass(1);
  CalendarDate date{};
  DayNumberToDate(day, &date);
  const int days = DaysInMonth(date.month, date.year);
  const CalendarDate firstDate = FirstOfMonth(date);
  const int32_t first = DateToDayNumber(&firstDate);
  struct Context {
    int dayIndex;
  } context{};
  for (int d = 0; d < days && d < 31; ++d) {
    context.dayIndex = d;
    // The callback is a plain function pointer, so the lambda captures nothing and gets the day
    // index through the context. With 20 slots, 9:30 is 90 of 600 minutes and sets bit 3; 7:15 is
    // held to 8:00 and sets bit 0; 22:00 is held to 18:00 and sets bit 20. Events in the same slot
    // share one tick.
    monthView.eventSource(
        first + d,
        [](int hour, int minute, void* data) {
          const int d = static_cast<Context*>(data)->dayIndex;
          monthView.daysWithEvents |= 1u << d;
          monthView.slotBits[d] |= uint64_t{1} << SlotOfTime(monthView.layout.slots, hour, minute);
        },
        &context);
  }
  ShowHourglass(0);
}

// Makes the day current and computes its cell; the old cell is kept for the mark move.
void SelectDay(int32_t day) {
  shell.currentDay = day;
  DayNumberToDate(day, &monthView.selected);
  const CalendarDate first = FirstOfMonth(monthView.selected);
  // The caller must follow up with MoveSelectionMark, or set previous to current when a repaint
  // will draw the mark. Otherwise a second call here loses the cell that is still inverted on
  // screen.
  monthView.previous = monthView.current;
  monthView.current = SelectionRect(monthView.layout, FirstColumn(first.weekday), monthView.selected.day);
}

// Inverting a rectangle twice restores it, so the old mark is removed by drawing it again. This
// holds only while previous matches what is on screen.
void MoveSelectionMark() {
  if (monthView.current == monthView.previous || !monthView.window) return;
  ScopedWindowDC dc(monthView.window);
  if (!dc.get()) return;
  const bool focused = GetFocus() == monthView.window;
  const RECT oldRect = ToRect(monthView.previous), newRect = ToRect(monthView.current);
  // The focus frame is also an exclusive-or drawing. It comes off the old cell before the
  // inversion is undone, the reverse of the order in which it was put on.
  if (focused) DrawFocusRect(dc.get(), &oldRect);
  InvertRect(dc.get(), &oldRect);
  InvertRect(dc.get(), &newRect);
  if (focused) DrawFocusRect(dc.get(), &newRect);
  monthView.previous = monthView.current;
}

// Runs at creation and again when the system colours change. The layout must be ready, since the
// thick pen takes its width from it. The old objects can be deleted because DrawSheet leaves none
// of them selected.
void MakeDrawingObjects() {
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(monthView.thinPen), static_cast<HGDIOBJ>(monthView.thickPen),
                         static_cast<HGDIOBJ>(monthView.windowBrush)}) {
    if (object) DeleteObject(object);
  }
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  monthView.thinPen = CreatePen(PS_SOLID, GetSystemMetrics(SM_CYBORDER), frame);
  monthView.thickPen = CreatePen(PS_INSIDEFRAME, monthView.layout.g, frame);
  monthView.windowBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
}

HFONT MakeFont(int height) {
  LOGFONTA font{};
  // A positive height asks for the full cell height, internal leading included, not the character
  // height.
  font.lfHeight = height;
  font.lfWeight = FW_BOLD;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  const char* face = UTILGETSTRING(IDS_PRINT_FACE);
  // One byte less than the field is copied into a zeroed struct, so a long face name still ends in
  // a null.
  std::strncpy(font.lfFaceName, face ? face : kDefaultFace, LF_FACESIZE - 1);
  return CreateFontIndirectA(&font);
}

bool MeasureFonts() {
  ScopedWindowDC screen(nullptr);
  if (!screen.get()) return false;
  TEXTMETRICA title{}, day{};
  {
    // The inner block ends this selection before the day font is selected below.
    ScopedSelect font(screen.get(), monthView.titleFont);
    GetTextMetricsA(screen.get(), &title);
  }
  ScopedSelect font(screen.get(), monthView.dayFont);
  GetTextMetricsA(screen.get(), &day);
  SIZE thirty{};
  GetTextExtentPoint32A(screen.get(), "30", 2, &thirty);
  // The values follow the field order of MonthFontMetrics and must be changed together with it.
  monthView.metrics = {static_cast<int>(title.tmAscent), static_cast<int>(title.tmInternalLeading),
                       static_cast<int>(day.tmAscent),   static_cast<int>(day.tmDescent),
                       static_cast<int>(day.tmInternalLeading), static_cast<int>(thirty.cx)};
  return true;
}

// Two characters per day make 62 for 31 days. A shorter resource string is refused, because
// DrawSheet indexes it without a further check.
const char* DayNumbers() {
  const char* text = UTILGETSTRING(IDS_DAY_NUMBERS);
  return (text && std::strlen(text) >= 62) ? text : kDefaultDayNumbers;
}

// Draws to the memory bitmap or straight to the window, as both use the same origin. The month
// comes from shell.currentDay, while the mark comes from monthView.current, so SelectDay must have
// set both.
void DrawSheet(HDC dc) {
  const MonthLayout& l = monthView.layout;
  const MonthFontMetrics& f = monthView.metrics;
  CalendarDate date{};
  DayNumberToDate(shell.currentDay, &date);
  const int days = DaysInMonth(date.month, date.year);
  const int s = FirstColumn(FirstOfMonth(date).weekday);
  const int saved = SaveDC(dc);

  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  const RECT all{0, 0, l.width, l.height};
  FillRect(dc, &all, monthView.windowBrush ? monthView.windowBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  // The pen is as wide as a grid line and stays inside the figure, so a rectangle g pixels high or
  // wide comes out as a solid bar.
  SelectObject(dc, monthView.thickPen);
  if (monthView.windowBrush) SelectObject(dc, monthView.windowBrush);
  // These two rectangles also fill their inside with the window colour, so they must come before
  // the grid lines.
  Rectangle(dc, 0, 0, l.width, l.height);
  Rectangle(dc, 0, l.y1, l.width, l.height);
  for (int r = 0; r <= 4; ++r) {
    const int y = l.gridTop - l.g + r * (l.cellH + l.g);
    Rectangle(dc, 0, y, l.width, y + l.g);
  }
  const int y5 = l.gridTop - l.g + 5 * (l.cellH + l.g);
  // The line above the last row stops after the last day when the month ends in the row before.
  // With 30 days and the 1st in column 2, the days end at 32, so the line spans 32 % 7 = 4
  // columns.
  Rectangle(dc, 0, y5, RowFiveLineColumns(s, days) * (l.cellW + l.g) + l.g, y5 + l.g);
  for (int i = 1; i <= 6; ++i) {
    const int x = i * (l.cellW + l.g);
    const ColumnLine line = ColumnLineSpan(l, s, days, i);
    Rectangle(dc, x, line.top, x + l.g, line.top + line.rows * (l.cellH + l.g));
  }

  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, monthView.titleFont);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  char name[64] = {};
  GetMonthName(date.month, 1, name, sizeof name);
  char title[96] = {};
  std::snprintf(title, sizeof title, "%s  %i", name, static_cast<int>(date.year));
  // Only a to z are changed; accented letters stay as they are.
  for (char* c = title; *c; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  const int titleLength = static_cast<int>(std::strlen(title));
  SIZE extent{};
  GetTextExtentPoint32A(dc, title, titleLength, &extent);
  TextOutA(dc, (l.width - extent.cx) / 2, l.g + f.titleAscent, title, titleLength);

  SelectObject(dc, monthView.dayFont);
  for (int j = 0; j < 7; ++j) {
    char weekday[64] = {};
    // Weekdays count from Monday as 0, but the columns start on Sunday: column 0 asks for weekday
    // 6 and column 1 for weekday 0.
    GetWeekdayName((j + 6) % 7, 1, weekday, sizeof weekday);
    const int length = static_cast<int>(std::strlen(weekday));
    GetTextExtentPoint32A(dc, weekday, length, &extent);
    TextOutA(dc, (l.cellW - extent.cx) / 2 + j * (l.cellW + l.g) + l.g, l.weekdayBaseline, weekday, length);
  }

  SelectObject(dc, monthView.thinPen);
  SetTextAlign(dc, TA_TOP | TA_LEFT);
  const char* numbers = DayNumbers();
  for (int r = 0; r < 6; ++r) {
    for (int j = 0; j < 7; ++j) {
      // Cells before the 1st or after the last day fall outside the range and stay empty.
      const int d = 7 * r + j - s;
      if (d < 0 || d >= days) continue;
      const int x = l.k1 + l.g + j * (l.cellW + l.g);
      const int y = l.gridTop + r * (l.cellH + l.g) + f.dayLeading;
      // Each day has two characters in the string, so index 9 starts at offset 18 and gives "10".
      // The first nine days print one character and leave out the filler space.
      TextOutA(dc, x, y, numbers + 2 * d, d <= 8 ? 1 : 2);
      if (!(monthView.daysWithEvents & (1u << d))) continue;
      // The end is included, because an event at 18:00 or later lands in the slot numbered
      // l.slots.
      for (int i = 0; i <= l.slots; ++i) {
        if (!(monthView.slotBits[d] & (uint64_t{1} << i))) continue;
        // Slots lie two pixels apart, so slot 3 is drawn 6 pixels below slot 0. The ticks start to
        // the right of the widest day number.
        MoveToEx(dc, x + l.tickStart, y + f.dayLeading + 2 * i, nullptr);
        LineTo(dc, x + l.tickEnd, y + f.dayLeading + 2 * i);
      }
    }
  }
  // Takes the fonts, pens and brush out of the DC. A clip region set by the caller before SaveDC
  // stays in force for the selection below.
  RestoreDC(dc, saved);

  const RECT selection = ToRect(monthView.current);
  InvertRect(dc, &selection);
  if (GetFocus() == monthView.window) DrawFocusRect(dc, &selection);
}

void OnPaint(HWND view) {
  ShowHourglass(1);
  const MonthLayout& l = monthView.layout;
  // Must come before BeginPaint, which clears the update region.
  const bool clipped = monthView.clip && GetUpdateRgn(view, monthView.clip, FALSE) != ERROR;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(view, &paint);
  if (dc) {
    ScopedGdiObject<HBITMAP> buffer(CreateCompatibleBitmap(dc, l.width, l.height));
    ScopedMemoryDC memory(dc);
    if (buffer.get() && memory.get()) {
      // Declared last and so destroyed first, which ends the selection before the memory DC and
      // the bitmap go away.
      ScopedSelect selected(memory.get(), buffer.get());
      if (clipped) SelectClipRgn(memory.get(), monthView.clip);
      DrawSheet(memory.get());
      // The whole bitmap is copied, but the paint DC is clipped to the update region, so parts of
      // the buffer left undrawn do not reach the window.
      BitBlt(dc, 0, 0, l.width, l.height, memory.get(), 0, 0, SRCCOPY);
    } else {
      // Without a buffer the sheet is drawn directly, with the same result but visible drawing
      // steps.
      DrawSheet(dc);
    }
  }
  EndPaint(view, &paint);
  ShowHourglass(0);
}

void SelectByPoint(int x, int y) {
  CalendarDate date{};
  DayNumberToDate(shell.currentDay, &date);
  const CalendarDate first = FirstOfMonth(date);
  const int d = DayAtPoint(monthView.layout, FirstColumn(first.weekday), DaysInMonth(date.month, date.year), x, y);
  // A point outside the grid or on an empty cell keeps the present selection.
  if (d < 0) return;
  SelectDay(DateToDayNumber(&first) + d);
  MoveSelectionMark();
}

void OnKeyDown(HWND view, WPARAM key) {
  MonthKey move;
  switch (key) {
    case VK_LEFT: move = MonthKey::Left; break;
    case VK_RIGHT: move = MonthKey::Right; break;
    case VK_UP: move = MonthKey::Up; break;
    case VK_DOWN: move = MonthKey::Down; break;
    case VK_TAB: SendMessageA(GetParent(view), WM_CHAR, '\t', 0); return;
    case VK_RETURN: SendMessageA(GetParent(view), WM_COMMAND, kDayModeCommand, 0); return;
    default: return;
  }
  CalendarDate date{};
  DayNumberToDate(shell.currentDay, &date);
  const CalendarDate firstDate = FirstOfMonth(date);
  const int32_t first = DateToDayNumber(&firstDate);
  // The date's day already counts from 0, as MoveInMonth expects. The result stays in the month:
  // Up from the 3rd of a 31-day month goes from index 2 to index 30, the 31st.
  SelectDay(first + MoveInMonth(date.day, DaysInMonth(date.month, date.year), move));
  MoveSelectionMark();
}

// The focus mark is toggled unless the coming paint draws the whole selection anyway.
void ToggleFocusMark(HWND view) {
  const RECT selection = ToRect(monthView.current);
  RECT update{};
  if (GetUpdateRect(view, &update, FALSE)) {
    RECT both{};
    IntersectRect(&both, &update, &selection);
    if (EqualRect(&both, &selection)) return;
  }
  // When the waiting paint covers only part of the selection, the toggle is right for the rest,
  // and the paint redraws its own part with the present focus.
  ScopedWindowDC dc(view);
  if (dc.get()) DrawFocusRect(dc.get(), &selection);
}

// The words are read as signed because a captured mouse can be left of or above the window, where
// -5 arrives as 65531.
POINT PointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

void OnLButtonDown(HWND view, LPARAM lParam) {
  SetCapture(view);
  // Windows sends WM_SETFOCUS during this call, so the focus frame is already on the old cell when
  // SelectByPoint moves the mark and takes it off again.
  SetFocus(view);
  const POINT p = PointOf(lParam);
  SelectByPoint(p.x, p.y);
}

// Dragging with the button down moves the selection.
void OnMouseMove(HWND view, WPARAM keys, LPARAM lParam) {
  if (GetCapture() != view || !(keys & MK_LBUTTON)) return;
  const POINT p = PointOf(lParam);
  SelectByPoint(p.x, p.y);
}

void OnLButtonUp(HWND view) {
  if (GetCapture() == view) ReleaseCapture();
}

// The first click of the pair has already gone through OnLButtonDown and made the day current. The
// capture taken here ends in OnLButtonUp.
void OnLButtonDblClk(HWND view) {
  SetCapture(view);
  SendMessageA(GetParent(view), WM_COMMAND, kDayModeCommand, 0);
}

void ReleaseObjects() {
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(monthView.titleFont), static_cast<HGDIOBJ>(monthView.dayFont),
                         static_cast<HGDIOBJ>(monthView.thinPen), static_cast<HGDIOBJ>(monthView.thickPen),
                         static_cast<HGDIOBJ>(monthView.windowBrush), static_cast<HGDIOBJ>(monthView.clip)}) {
    if (object) DeleteObject(object);
  }
  const DayEventTimesFn source = monthView.eventSource;
  // Clears the window, class and layout state too, so this must run after the window and the class
  // are gone. The event source is kept and outlives the view.
  monthView = MonthView{};
  monthView.eventSource = source;
}

}  // namespace

LRESULT CALLBACK MONTHMODEWNDPROC(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(view); return 0;
    case WM_KEYDOWN: OnKeyDown(view, wParam); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(view, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(view, wParam, lParam); return 0;
    case WM_LBUTTONUP: OnLButtonUp(view); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(view); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ToggleFocusMark(view); return 0;
    default: break;
  }
  return DefWindowProcA(view, message, wParam, lParam);
}

int CreateMonthView(HWND mainWindow) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
  WNDCLASSA viewClass{};
  // Without this style Windows sends no WM_LBUTTONDBLCLK to the window.
  viewClass.style = CS_DBLCLKS;
  viewClass.lpfnWndProc = MONTHMODEWNDPROC;
  viewClass.hInstance = instance;
  viewClass.hCursor = SharedArrowCursor();
  viewClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  viewClass.lpszClassName = ClassName();
  if (!RegisterClassA(&viewClass)) return 0;
  monthView.instance = instance;
  monthView.classRegistered = true;

  const BookGeometry& book = BookMetrics();
  // Font heights are thousandths of the book height: a book 400 pixels high gives a title font of
  // 32 and a day font of 10.
  monthView.titleFont = MakeFont(MulDiv(book.bookHeight, 80, 1000));
  monthView.dayFont = MakeFont(MulDiv(book.bookHeight, 25, 1000));
  // The layout below needs the measured metrics. On failure DestroyMonthView frees whatever was
  // made so far.
  if (!monthView.titleFont || !monthView.dayFont || !MeasureFonts()) {
    DestroyMonthView();
    return 0;
  }
  const int g = 2 * GetSystemMetrics(SM_CYBORDER);
  monthView.layout =
      ComputeMonthLayout(book.bookWidth, book.bookHeight, book.bookMarginX, book.bookMarginY, g, monthView.metrics);
  const MonthLayout& l = monthView.layout;
  MakeDrawingObjects();
  monthView.clip = CreateRectRgn(0, 0, l.width, l.height);
  monthView.window = CreateWindowA(ClassName(), "", WS_CHILD, l.left, l.top, l.width, l.height, mainWindow,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)), instance, nullptr);
  if (!monthView.window || !monthView.thinPen || !monthView.thickPen || !monthView.windowBrush || !monthView.clip) {
    DestroyMonthView();
    return 0;
  }
  monthView.lastShowMonthEvents = shell.showMonthEvents;
  SelectDay(shell.currentDay);
  // Nothing is on screen yet, so no move may be left pending; the first paint draws the mark.
  monthView.previous = monthView.current;
  return 1;
}

void ShowMonthView(HWND mainWindow, int32_t day, int kind) {
  HWND view = monthView.window;
  if (!view) return;
  switch (kind) {
    case SMK_SWITCH:
      RebuildMarks(day);
      SelectDay(day);
      // The full repaint draws the mark at the new cell, so the old one must not be inverted
      // again.
      monthView.previous = monthView.current;
      ShowWindow(view, SW_SHOW);
      InvalidateRect(view, nullptr, FALSE);
      {
        HWND focus = GetFocus();
        // Focus is taken only when no window of this thread has it or its holder is hidden, so a
        // visible control keeps it.
        if (!focus || !IsWindowVisible(focus)) SetFocus(view);
      }
      break;
    case SMK_NEWDAY: {
      CalendarDate date{};
      DayNumberToDate(day, &date);
      // Must be worked out before SelectDay overwrites the selected date.
      const bool otherMonth = date.month != monthView.selected.month || date.year != monthView.selected.year;
      if (otherMonth) {
        RebuildMarks(day);
        // The weekday header between the title and the grid is the same for each month, so it is
        // not repainted.
        const RECT title{0, 0, monthView.layout.width, monthView.layout.y1};
        const RECT grid = GridArea();
        InvalidateRect(view, &title, FALSE);
        InvalidateRect(view, &grid, FALSE);
      }
      SelectDay(day);
      if (otherMonth) {
        monthView.previous = monthView.current;
      } else {
        // Within the same month only the mark moves, and the sheet is not repainted.
        MoveSelectionMark();
      }
      break;
    }
    case SMK_EVENTS: {
      RebuildMarks(shell.currentDay);
      const RECT grid = GridArea();
      InvalidateRect(view, &grid, FALSE);
      break;
    }
    case SMK_COLORS:
      MakeDrawingObjects();
      InvalidateRect(view, nullptr, FALSE);
      break;
    case SMK_OPTIONS:
      if (shell.currentMode == MODE_MONTH && shell.showMonthEvents != monthView.lastShowMonthEvents) {
        monthView.lastShowMonthEvents = shell.showMonthEvents;
        bookRequests.selectMode(mainWindow, shell.currentDay, MODE_MONTH, SMK_EVENTS);
      } else {
        // In another mode the value is just remembered; the marks are rebuilt at the next
        // SMK_SWITCH.
        monthView.lastShowMonthEvents = shell.showMonthEvents;
      }
      break;
    default: break;
  }
}

void HideMonthView(HWND mainWindow) {
  if (monthView.window) ShowWindow(monthView.window, SW_HIDE);
}

// Works on a partly built view, since each step tests its handle or flag. The window goes first
// because a class cannot be unregistered while one of its windows exists. Afterwards the state is
// empty, so a second call finds nothing to free.
void DestroyMonthView() {
  if (monthView.window) {
    if (shell.currentMode == MODE_MONTH) HideMonthView(nullptr);
    DestroyWindow(monthView.window);
  }
  if (monthView.classRegistered) {
    UnregisterClassA(ClassName(), monthView.instance);
  }
  ReleaseObjects();
}

// Null brings back the event store. Marks already collected stay until the next RebuildMarks.
void SetMonthEventSource(DayEventTimesFn source) { monthView.eventSource = source ? source : StoreEventTimes; }

const MonthLayout& MonthViewLayout() { return monthView.layout; }
MonthFonts MonthViewFonts() { return {monthView.titleFont, monthView.dayFont}; }
