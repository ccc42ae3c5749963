/*
 * Shows a year as twelve month boxes and lets mouse and arrow keys pick a month. Text is drawn
 * once into two memory bitmaps, one with labels and one with a strip of day numbers, and each
 * paint copies pieces of them into the boxes. The current month and day are marked by inverting
 * their rectangles, so a mark is removed by inverting it again. SelectDay computes new rectangles
 * and must be followed by MoveMarks, or by ForgetPreviousMarks when a full paint will draw them.
 * Everything is shared through yearView, which DestroyYearView frees and resets.
 */
#include "views/year_mode.h"

#include <cstdio>
#include <cstring>

#include "calendar/date_text.h"
#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "views/book_shell.h"
#include "winbase/book_geometry.h"
#include "winbase/gdi_scoped.h"
#include "winbase/screen_bitmap.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"
#include "resources/vexlo_ids.h"
#include "winbase/shared_cursor.h"

namespace {

constexpr int kViewId = VIEW_ID_BASE + MODE_YEAR;
// Where the pattern (the window brush) is 1: source AND destination; where it is 0:
// source OR destination. Either way the year's text joins the month name's.
constexpr DWORD kJoinTextRop = 0x008E1D7C;
constexpr char kDefaultFace[] = "Helv";
constexpr char kDefaultInitials[] = "MTWTFSS";
constexpr char kDefaultDayNumbers[] = "1 2 3 4 5 6 7 8 9 10111213141516171819202122232425262728293031";

// A memory context holding its own bitmap for the life of the view.
struct PreparedBitmap {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ original = nullptr;
};

// The single instance of the view's state. It owns the fonts, pens, brush, region and bitmaps,
// which ReleaseObjects frees before setting each field back to its default.
struct YearView {
  HWND window = nullptr;
  HINSTANCE instance = nullptr;
  bool classRegistered = false;
  YearLayout layout;
  YearFontMetrics metrics;
  HFONT headerFont = nullptr, numberFont = nullptr;
  HPEN thinPen = nullptr, thickPen = nullptr;
  HBRUSH windowBrush = nullptr;
  HRGN clip = nullptr;
  PreparedBitmap labels;  // month names, the year row and the weekday header
  PreparedBitmap strip;   // six blank cells and the numbers 1 to 31
  CalendarDate selected{};
  // The previous rectangles are where the marks stand on the screen until MoveMarks has moved
  // them.
  YearRect box, day, previousBox, previousDay;
  // At -1 no year matches, which makes the next paint draw the label.
  int yearDrawn = -1;  // the year in label row 12
};

YearView yearView;

const char* ClassName() {
  const char* name = UTILGETSTRING(IDS_CLASS_YEARMODE);
  return name ? name : "yearmode";
}

// Callers read at fixed offsets, so a text shorter than minimumLength is replaced as a whole by
// the fallback.
const char* TextOr(UINT id, const char* fallback, size_t minimumLength) {
  const char* text = UTILGETSTRING(id);
  return (text && std::strlen(text) >= minimumLength) ? text : fallback;
}

RECT ToRect(const YearRect& r) { return {r.left, r.top, r.right, r.bottom}; }

HBRUSH WindowBrush() { return yearView.windowBrush ? yearView.windowBrush : GetSysColorBrush(COLOR_WINDOW); }

// A positive lfHeight asks for the height of the character cell, internal leading included.
HFONT MakeFont(int weight, int height) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  const char* face = UTILGETSTRING(IDS_PRINT_FACE);
  // Copying at most LF_FACESIZE - 1 characters into the zeroed structure keeps the closing null.
  std::strncpy(font.lfFaceName, face ? face : kDefaultFace, LF_FACESIZE - 1);
  return CreateFontIndirectA(&font);
}

// Needs both fonts to exist already. The layout is computed from what this measures, so it runs
// before ComputeYearLayout.
bool MeasureFonts(YearScreen* screen) {
  ScopedWindowDC dc(nullptr);
  if (!dc.get()) return false;
  TEXTMETRICA header{}, number{};
  SIZE thirty{};
  {
    ScopedSelect font(dc.get(), yearView.headerFont);
    GetTextMetricsA(dc.get(), &header);
  }
  {
    ScopedSelect font(dc.get(), yearView.numberFont);
    GetTextMetricsA(dc.get(), &number);
    GetTextExtentPoint32A(dc.get(), "30", 2, &thirty);
  }
  // The values are matched by position and must keep the field order of YearFontMetrics.
  yearView.metrics = {static_cast<int>(header.tmAscent),         static_cast<int>(header.tmInternalLeading),
                      static_cast<int>(number.tmAscent),         static_cast<int>(number.tmDescent),
                      static_cast<int>(number.tmInternalLeading), static_cast<int>(number.tmAveCharWidth),
                      static_cast<int>(thirty.cx)};
  screen->borderHeight = GetSystemMetrics(SM_CYBORDER);
  screen->screenHeight = GetSystemMetrics(SM_CYSCREEN);
  screen->aspectX = GetDeviceCaps(dc.get(), ASPECTX);
  screen->aspectY = GetDeviceCaps(dc.get(), ASPECTY);
  return true;
}

// Clearing the handle makes a second call harmless, which cleanup after a partly failed creation
// relies on.
template <typename Handle>
void DeleteAndForget(Handle* object) {
  if (*object) DeleteObject(*object);
  *object = nullptr;
}

void DeleteDrawingObjects() {
  DeleteAndForget(&yearView.thinPen);
  DeleteAndForget(&yearView.thickPen);
  DeleteAndForget(&yearView.windowBrush);
}

// Frees the old objects first, so it can run again after a colour change. The pen widths come from
// the layout, which must be computed before.
void MakeDrawingObjects() {
  DeleteDrawingObjects();
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  yearView.thinPen = CreatePen(PS_INSIDEFRAME, yearView.layout.cyB, frame);
  yearView.thickPen = CreatePen(PS_INSIDEFRAME, yearView.layout.t, frame);
  yearView.windowBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
}

// On failure, whichever handle was made stays in the structure, and ReleasePrepared frees it
// later.
bool MakePrepared(PreparedBitmap* prepared, HDC screen, int plainBits, int width, int height) {
  prepared->dc = CreateCompatibleDC(screen);
  prepared->bitmap = CreateScreenFormatBitmap(screen, plainBits, width, height);
  if (!prepared->dc || !prepared->bitmap) return false;
  prepared->original = SelectObject(prepared->dc, prepared->bitmap);
  return true;
}

// A bitmap cannot be deleted while it is selected, so the context first gets its original one
// back. Handles that were not made are skipped.
void ReleasePrepared(PreparedBitmap* prepared) {
  if (prepared->dc && prepared->original) SelectObject(prepared->dc, prepared->original);
  if (prepared->bitmap) DeleteObject(prepared->bitmap);
  if (prepared->dc) DeleteDC(prepared->dc);
  *prepared = PreparedBitmap{};
}

void PrepareTextColours(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
}

// Rows 0-11: the month names; row 12 is left for the year; then the weekday header.
void DrawLabels() {
  const YearLayout& l = yearView.layout;
  const int ilN = yearView.metrics.numberLeading;
  HDC dc = yearView.labels.dc;
  // Each row is labelH high. With labelH 20, April (month 3) starts at y 60, the year row at 240
  // and the weekday header at 260.
  const RECT all{0, 0, l.innerW, LabelsBitmapHeight(l)};
  FillRect(dc, &all, WindowBrush());
  PrepareTextColours(dc);
  ScopedSelect font(dc, yearView.numberFont);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (int month = 0; month < kYearMonths; ++month) {
    char name[64] = {};
    const int length = GetMonthName(month, NAME_FORM_FULL, name, sizeof name);
    TextOutA(dc, l.nameX, month * l.labelH + l.nameTop, name, length);
  }

  const int headerTop = kHeaderLabelRows * l.labelH;
  {
    ScopedSelect pen(dc, yearView.thinPen);
    ScopedSelect brush(dc, WindowBrush());
    Rectangle(dc, ilN, headerTop, l.innerW - ilN, headerTop + l.cyB);
    Rectangle(dc, ilN, headerTop + l.hdrH - l.cyB, l.innerW - ilN, headerTop + l.hdrH);
  }
  ScopedSelect headerFont(dc, yearView.headerFont);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  const char* initials = TextOr(IDS_WEEKDAY_INITIALS, kDefaultInitials, 7);
  for (int column = 0; column < 7; ++column) {
    // The initials start with Monday but the columns with Sunday: column 0 takes index 6 and
    // column 1 takes index 0.
    TextOutA(dc, HeaderInitialCentre(l, column), headerTop + l.cyB, initials + HeaderInitialIndex(column), 1);
  }
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  // The fill above has wiped the year row as well, so the next paint must draw the year again.
  yearView.yearDrawn = -1;
}

void DrawStrip() {
  const YearLayout& l = yearView.layout;
  HDC dc = yearView.strip.dc;
  const RECT all{0, 0, StripBitmapWidth(l), l.rowH};
  FillRect(dc, &all, WindowBrush());
  PrepareTextColours(dc);
  ScopedSelect font(dc, yearView.numberFont);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  const char* numbers = TextOr(IDS_DAY_NUMBERS, kDefaultDayNumbers, 62);
  for (int d = 0; d < 31; ++d) {
    // Each number has two characters in the text. Day index 8 reads the 9 at offset 16 and leaves
    // out its space, which would shift the centred digit; index 9 reads 10 at offset 18.
    TextOutA(dc, StripNumberCentre(l, d), l.numberTop, numbers + 2 * d, d <= 8 ? 1 : 2);
  }
  SetTextAlign(dc, TA_LEFT | TA_TOP);
}

// Label row 12: the year, right-aligned against the month name's margin.
void DrawYearLabel(int year) {
  const YearLayout& l = yearView.layout;
  HDC dc = yearView.labels.dc;
  // Only the year row is cleared, so the month names and the header stay as they were drawn.
  const RECT row{0, kYearLabelRow * l.labelH, l.innerW, (kYearLabelRow + 1) * l.labelH};
  FillRect(dc, &row, WindowBrush());
  PrepareTextColours(dc);
  ScopedSelect font(dc, yearView.numberFont);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%i", year);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  TextOutA(dc, YearTextLeft(l, extent.cx), kYearLabelRow * l.labelH + l.nameTop, text, length);
  yearView.yearDrawn = year;
}

// Expects DrawYear to have selected the thick pen and the window brush; the brush fills the box
// and is also the pattern for joining the texts.
void DrawMonthBox(HDC dc, int month, int year) {
  const YearLayout& l = yearView.layout;
  HDC labels = yearView.labels.dc;
  const int left = MonthBoxLeft(l, month), top = MonthBoxTop(l, month);
  Rectangle(dc, left, top, left + l.boxW, top + l.boxH);
  BitBlt(dc, left + l.t, top + l.t, l.innerW, l.labelH, labels, 0, month * l.labelH, SRCCOPY);
  // The year is joined in after the month name because the plain copy before it replaces the whole
  // row.
  BitBlt(dc, left + l.t, top + l.t, l.innerW, l.labelH, labels, 0, kYearLabelRow * l.labelH, kJoinTextRop);
  BitBlt(dc, left + l.t, top + l.t + l.labelH, l.innerW, l.hdrH, labels, 0, kHeaderLabelRows * l.labelH, SRCCOPY);

  // Day 0 is the first of the month. The weekday is only a placeholder until NormalizeDate has
  // run.
  CalendarDate first{0, static_cast<int16_t>(month), static_cast<int16_t>(year), 0};
  NormalizeDate(&first);
  const int x = left + l.t + l.colShift;
  int y = top + l.t + l.labelH + l.hdrH;
  // If the 1st is a Wednesday (2) in a 30-day month and colW is 20, the first row copies from x
  // 60: three blank cells, then days 1 to 4. Three full rows follow, the fifth is 5 cells (100
  // pixels) wide and the sixth is empty.
  for (const StripCopy& row : DayRowCopies(l, first.weekday, DaysInMonth(month, year))) {
    if (row.width > 0) BitBlt(dc, x, y, row.width, l.rowH, yearView.strip.dc, row.sourceX, 0, SRCCOPY);
    y += l.rowH;
  }
}

void DrawYear(HWND view, HDC dc, int year) {
  const YearLayout& l = yearView.layout;
  const int saved = SaveDC(dc);
  SelectObject(dc, yearView.thickPen);
  PrepareTextColours(dc);
  const RECT all{0, 0, l.width, l.height};
  FillAlignedWorkspace(view, dc, all);
  SelectObject(dc, WindowBrush());
  for (int month = 0; month < kYearMonths; ++month) DrawMonthBox(dc, month, year);
  RestoreDC(dc, saved);

  const RECT box = ToRect(yearView.box), day = ToRect(yearView.day);
  // The day lies inside the box and is inverted twice, so it stands out in normal colours on the
  // inverted month.
  InvertRect(dc, &box);
  InvertRect(dc, &day);
  if (GetFocus() == view) DrawFocusRect(dc, &box);
}

// Paints the view, or with a given context (WM_PRINTCLIENT) draws all of it there.
void OnPaint(HWND view, HDC given) {
  ShowHourglass(1);
  const YearLayout& l = yearView.layout;
  // The update region must be fetched before BeginPaint, which clears it. A given context is drawn
  // without this clip.
  const bool clipped = !given && yearView.clip && GetUpdateRgn(view, yearView.clip, FALSE) != ERROR;
  PAINTSTRUCT paint{};
  HDC dc = given ? given : BeginPaint(view, &paint);
  if (dc) {
    CalendarDate date{};
    DayNumberToDate(shell.currentDay, &date);
    // The year label is redrawn only when the year differs from the one in the bitmap, so most
    // paints reuse it.
    if (date.year != yearView.yearDrawn) DrawYearLabel(date.year);
    // Declared before the context and the selection, the bitmap is destroyed last, when it is no
    // longer selected.
    ScopedGdiObject<HBITMAP> buffer(CreateCompatibleBitmap(dc, l.width, l.height));
    ScopedMemoryDC memory(dc);
    if (buffer.get() && memory.get()) {
      ScopedSelect selected(memory.get(), buffer.get());
      // The buffer and the view share their origin, so the region fits unchanged. Parts of the
      // buffer left undrawn do not reach the screen, because the paint context is clipped to the
      // update region too.
      if (clipped) SelectClipRgn(memory.get(), yearView.clip);
      DrawYear(view, memory.get(), date.year);
      BitBlt(dc, 0, 0, l.width, l.height, memory.get(), 0, 0, SRCCOPY);
    } else {
      // Without a buffer the year is drawn directly: it may flicker, but it still appears.
      DrawYear(view, dc, date.year);
    }
  }
  if (!given) EndPaint(view, &paint);
  ShowHourglass(0);
}

LRESULT OnEraseBackground(HWND view, HDC dc) {
  RECT client{};
  GetClientRect(view, &client);
  FillAlignedWorkspace(view, dc, client);
  return 1;
}

// Makes the day current and computes its box and day rectangles; the old ones are kept
// for moving the marks.
void SelectDay(int32_t day) {
  shell.currentDay = day;
  DayNumberToDate(day, &yearView.selected);
  yearView.previousBox = yearView.box;
  yearView.previousDay = yearView.day;
  const YearLayout& l = yearView.layout;
  // Works on a copy, so finding the weekday of the 1st leaves the selected date alone.
  CalendarDate first = yearView.selected;
  first.day = 0;
  NormalizeDate(&first);
  yearView.box = MonthBoxRect(l, yearView.selected.month);
  // If the 1st is a Wednesday its column is 3; the 15th (index 14) then falls in cell 17, which is
  // column 3 of row 2.
  yearView.day = DayNumberRect(l, yearView.box, YearFirstColumn(first.weekday), yearView.selected.day);
}

// For use when a coming paint draws the marks at their new place; otherwise a later MoveMarks
// would invert rectangles that are no longer marked.
void ForgetPreviousMarks() {
  yearView.previousBox = yearView.box;
  yearView.previousDay = yearView.day;
}

// Takes the old marks off and puts the new ones on without a repaint, so it must follow SelectDay
// and relies on the old marks being on the screen.
void MoveMarks() {
  HWND view = yearView.window;
  if (!view) return;
  ScopedWindowDC dc(view);
  if (dc.get()) {
    const RECT oldBox = ToRect(yearView.previousBox), newBox = ToRect(yearView.box);
    const RECT oldDay = ToRect(yearView.previousDay), newDay = ToRect(yearView.day);
    if (yearView.box == yearView.previousBox) {
      // Within one month the box keeps its inversion and only the two day rectangles change. For
      // the same day nothing is drawn.
      if (!(yearView.day == yearView.previousDay)) {
        InvertRect(dc.get(), &oldDay);
        InvertRect(dc.get(), &newDay);
      }
    } else {
      const bool focused = GetFocus() == view;
      // DrawFocusRect works by XOR: drawing the old rectangle again removes it.
      if (focused) DrawFocusRect(dc.get(), &oldBox);
      InvertRect(dc.get(), &oldDay);
      InvertRect(dc.get(), &oldBox);
      InvertRect(dc.get(), &newBox);
      InvertRect(dc.get(), &newDay);
      if (focused) DrawFocusRect(dc.get(), &newBox);
    }
  }
  ForgetPreviousMarks();
}

void MoveByMonths(int months) {
  CalendarDate date{};
  DayNumberToDate(shell.currentDay, &date);
  if (months) AddToDate(&date, DATE_UNIT_MONTH, static_cast<int16_t>(months));
  SelectDay(DateToDayNumber(&date));
  MoveMarks();
}

// The month box under the point becomes the current month, the day of the month kept
// (clamped to the month's length); outside every box the current day stays.
void SelectByPoint(int x, int y) {
  const int month = MonthAtPoint(yearView.layout, x, y);
  CalendarDate date{};
  DayNumberToDate(shell.currentDay, &date);
  // With March current (2), a click on November (10) adds 8 months. The difference of two months
  // of one year keeps the year unchanged.
  MoveByMonths(month >= 0 ? month - date.month : 0);
}

void AskForMonthMode(HWND view) {
  SendMessageA(GetParent(view), WM_COMMAND, YEAR_MONTH_MODE_COMMAND, 0);
}

void OnKeyDown(HWND view, WPARAM key) {
  YearKey move;
  switch (key) {
    case VK_LEFT: move = YearKey::Left; break;
    case VK_RIGHT: move = YearKey::Right; break;
    case VK_UP: move = YearKey::Up; break;
    case VK_DOWN: move = YearKey::Down; break;
    // Tab and Enter are passed to the parent window; the view does not act on them itself.
    case VK_TAB: SendMessageA(GetParent(view), WM_CHAR, '\t', 0); return;
    case VK_RETURN: AskForMonthMode(view); return;
    default: return;
  }
  CalendarDate date{};
  DayNumberToDate(shell.currentDay, &date);
  // The arrows wrap within the year: Up from February (1) adds 8 and lands on October (9), the
  // bottom box of the same column.
  MoveByMonths(YearKeyMonths(date.month, move));
}

// The focus mark is toggled unless the coming paint draws the whole box anyway.
void ToggleFocusMark(HWND view) {
  // Gaining and losing the focus use the same call, since a second DrawFocusRect removes the
  // first.
  const RECT box = ToRect(yearView.box);
  RECT update{};
  if (GetUpdateRect(view, &update, FALSE)) {
    RECT both{};
    IntersectRect(&both, &update, &box);
    // DrawYear checks the focus itself when it redraws the box, so a toggle here would be wasted.
    if (EqualRect(&both, &box)) return;
  }
  ScopedWindowDC dc(view);
  if (dc.get()) DrawFocusRect(dc.get(), &box);
}

// The cast keeps the sign: while the mouse is captured, a point left of the view arrives as 0xFFFF
// and must read as -1, not 65535.
int PointX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int PointY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

void ReleaseObjects() {
  ReleasePrepared(&yearView.labels);
  ReleasePrepared(&yearView.strip);
  DeleteDrawingObjects();
  DeleteAndForget(&yearView.headerFont);
  DeleteAndForget(&yearView.numberFont);
  DeleteAndForget(&yearView.clip);
  // This also clears the window and class fields, so the window must be destroyed and the class
  // unregistered before this function runs.
  yearView = YearView{};
}

bool PrepareBitmaps() {
  ScopedWindowDC screen(nullptr);
  if (!screen.get()) return false;
  const YearLayout& l = yearView.layout;
  const int plainBits = PlainBitmapBits(screen.get());
  if (!MakePrepared(&yearView.labels, screen.get(), plainBits, l.innerW, LabelsBitmapHeight(l)) ||
      !MakePrepared(&yearView.strip, screen.get(), plainBits, StripBitmapWidth(l), l.rowH)) {
    // One of the bitmaps may exist by now; the caller's DestroyYearView frees it.
    return false;
  }
  DrawLabels();
  DrawStrip();
  return true;
}

}  // namespace

LRESULT CALLBACK YEARMODEWNDPROC(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // This message arrives inside CreateWindowA, before yearView.window is set. The rectangles
      // need the layout, so that must be computed before the window is created.
      SelectDay(shell.currentDay);
      ForgetPreviousMarks();
      return 0;
    case WM_PAINT: OnPaint(view, nullptr); return 0;
    case WM_PRINTCLIENT: OnPaint(view, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return OnEraseBackground(view, reinterpret_cast<HDC>(wParam));
    case WM_KEYDOWN: OnKeyDown(view, wParam); return 0;
    case WM_LBUTTONDOWN:
      // With the mouse captured, a drag goes on selecting months even when the pointer leaves the
      // view and comes back.
      SetCapture(view);
      // SetFocus sends WM_SETFOCUS before it returns, so the focus mark is on the old box before
      // SelectByPoint moves the marks.
      SetFocus(view);
      SelectByPoint(PointX(lParam), PointY(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == view && (wParam & MK_LBUTTON)) SelectByPoint(PointX(lParam), PointY(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == view) ReleaseCapture();
      return 0;
    case WM_LBUTTONDBLCLK:
      SetCapture(view);
      AskForMonthMode(view);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ToggleFocusMark(view); return 0;
    default: break;
  }
  return DefWindowProcA(view, message, wParam, lParam);
}

// Each step needs the one before: fonts, their measures, the layout, pens and brush, the bitmaps,
// then the window. Any failure after the class is registered goes through DestroyYearView and
// returns 0.
int CreateYearView(HWND mainWindow) {
  if (yearView.window || !mainWindow) return 0;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
  WNDCLASSA viewClass{};
  viewClass.style = CS_DBLCLKS;
  viewClass.lpfnWndProc = YEARMODEWNDPROC;
  viewClass.hInstance = instance;
  viewClass.hCursor = SharedArrowCursor();
  viewClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  viewClass.lpszClassName = ClassName();
  if (!RegisterClassA(&viewClass)) return 0;
  yearView.instance = instance;
  yearView.classRegistered = true;

  const BookGeometry& book = BookMetrics();
  // Font heights are thousandths of the book height: a book 400 pixels high gives 8 for the header
  // and 10 for the numbers.
  yearView.headerFont = MakeFont(FW_NORMAL, MulDiv(book.bookHeight, 20, 1000));
  yearView.numberFont = MakeFont(FW_BOLD, MulDiv(book.bookHeight, 25, 1000));
  YearScreen screen;
  if (!yearView.headerFont || !yearView.numberFont || !MeasureFonts(&screen)) {
    DestroyYearView();
    return 0;
  }
  yearView.layout =
      ComputeYearLayout(book.bookWidth, book.bookHeight, book.bookMarginX, book.bookMarginY, screen, yearView.metrics);
  const YearLayout& l = yearView.layout;
  // A small book area can leave a column width of zero or less, which would make the bitmaps
  // impossible.
  if (!YearLayoutIsDrawable(l)) {
    DestroyYearView();
    return 0;
  }
  MakeDrawingObjects();
  if (!PrepareBitmaps()) {
    DestroyYearView();
    return 0;
  }
  // The region only gives GetUpdateRgn something to fill, so its first shape does not matter. If
  // it cannot be made, painting goes on without the clip.
  yearView.clip = CreateRectRgn(0, 0, l.width, l.height);
  yearView.window = CreateWindowA(ClassName(), "", WS_CHILD, l.left, l.top, l.width, l.height, mainWindow,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)), instance, nullptr);
  if (!yearView.window) {
    DestroyYearView();
    return 0;
  }
  return 1;
}

void ShowYearView(HWND mainWindow, int32_t day, int kind) {
  HWND view = yearView.window;
  if (!view) return;
  switch (kind) {
    case SMK_SWITCH:
      SelectDay(day);
      ForgetPreviousMarks();
      ShowWindow(view, SW_SHOW);
      break;
    case SMK_NEWDAY: {
      CalendarDate date{};
      DayNumberToDate(day, &date);
      // Must be compared before SelectDay replaces the selected date.
      const bool otherYear = date.year != yearView.selected.year;
      if (otherYear) InvalidateRect(view, nullptr, FALSE);
      SelectDay(day);
      if (otherYear) {
        // The whole view is repainted for another year, and that paint draws the marks; moving
        // them as well would invert the old picture first.
        ForgetPreviousMarks();
      } else {
        MoveMarks();
      }
      break;
    }
    case SMK_COLORS:
      // The bitmaps are filled with the new brush, so it is made first. They hold the old colours
      // until both are redrawn.
      MakeDrawingObjects();
      DrawLabels();
      DrawStrip();
      InvalidateRect(view, nullptr, FALSE);
      break;
    default: break;
  }
}

void HideYearView(HWND mainWindow) {
  if (yearView.window) ShowWindow(yearView.window, SW_HIDE);
}

// Also cleans up after a partly finished creation, so each step checks what exists. The class can
// be unregistered only once its window is gone, and ReleaseObjects comes last because it clears
// the instance.
void DestroyYearView() {
  if (yearView.window) {
    if (shell.currentMode == MODE_YEAR) HideYearView(nullptr);
    DestroyWindow(yearView.window);
  }
  if (yearView.classRegistered) UnregisterClassA(ClassName(), yearView.instance);
  ReleaseObjects();
}


// Refers to live state, which goes back to zeros when the view is destroyed.
const YearLayout& YearViewLayout() { return yearView.layout; }

YearSelection YearViewSelection() { return {yearView.selected, yearView.box, yearView.day}; }
// The handles still belong to the view: callers must not delete them, and they stop being valid
// after DestroyYearView.
YearFonts YearViewFonts() { return {yearView.headerFont, yearView.numberFont}; }
