/*
 * Shows one day as the top sheet of a desk calendar, sharing its page with a theme pack's picture.
 * CreateThemeView registers the window class, computes the layout and makes the brushes before it
 * creates the window, and DestroyThemeView undoes whatever part of that was done. A paint runs
 * from OnPaint through DrawPage to the sheets and then the date texts, while ShowThemeView can
 * redraw just the texts straight on the window. Both routes share the themeView state and stay out
 * of the way when the pack has set packPaintsAll.
 */
#include "views/theme_mode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "winbase/frameless_window.h"
#include "views/book_shell.h"
#include "winbase/book_geometry.h"
#include "winbase/gdi_scoped.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "themes/pack_contract.h"
#include "themes/pack_table.h"
#include "vexlo/vexlo.h"
#include "winbase/shared_cursor.h"

namespace {

constexpr int kViewId = VIEW_ID_BASE + MODE_THEME;
constexpr int kThemeTabId = 0;
constexpr int kTextGap = 8;  // between one date text and the next

// A single instance holds the state. Its brushes and pen are owned here and freed by
// ReleaseObjects; DestroyThemeView then puts every field back to these defaults, so the view can
// be created again.
struct ThemeView {
  HWND window = nullptr;
  HINSTANCE instance = nullptr;
  bool classRegistered = false;
  ThemeLayout layout;
  HBRUSH faceBrush = nullptr, pagesBrush = nullptr;
  HPEN pagesPen = nullptr;
  // PackSetActive gets the address of this flag. While it is nonzero, neither OnPaint nor
  // ShowThemeView draws the page.
  int16_t packPaintsAll = 0;
  // False until the first texts are drawn, as textAreaBottom has no usable value before then.
  bool textAreaSet = false;
  int textAreaBottom = 0;  // exclusive; grows when longer texts need more room
};

ThemeView themeView;

// Registering, creating and unregistering take the name from here, so they agree on it.
const char* ClassName() {
  const char* name = UTILGETSTRING(IDS_CLASS_GDAYMODE);
  return name ? name : "gdaymode";
}

RECT ToRect(const ThemeRect& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT TextArea() {
  const ThemeLayout& l = themeView.layout;
  return {l.textAreaLeft, l.textAreaTop, l.textAreaRight, themeView.textAreaBottom};
}

// The stock brush is not stored in themeView, so ReleaseObjects does not try to delete it.
HBRUSH FaceBrush() {
  return themeView.faceBrush ? themeView.faceBrush : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
}

HBRUSH PagesBrush() {
  return themeView.pagesBrush ? themeView.pagesBrush : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
}

COLORREF FrameColour(HDC dc) { return GetNearestColor(dc, GetSysColor(COLOR_WINDOWFRAME)); }

void DrawRule(HDC dc, int y) {
  const ThemeLayout& l = themeView.layout;
  MoveToEx(dc, l.ruleLeft, y, nullptr);
  // LineTo leaves out its end point, so the last pixel drawn is ruleRight - 1.
  LineTo(dc, l.ruleRight, y);
}

// Centres one line in the text rectangle and moves its top below the line.
void DrawTextLine(HDC dc, const char* text, RECT* area) {
  area->top += DrawTextA(dc, text, -1, area, DT_CENTER) + kTextGap;
}

// The weekday, the day of the month in large type and the month with the year, between
// two rules, over the texts of the day shown before.
void DrawDateTexts(HDC dc, int32_t day) {
  const ThemeLayout& l = themeView.layout;
  if (themeView.textAreaSet) {
    const RECT area = TextArea();
    FillRect(dc, &area, FaceBrush());
  } else {
    themeView.textAreaSet = true;
    // Starting at the top of the area lets the std::max at the end take the first real bottom.
    themeView.textAreaBottom = l.textAreaTop;
  }
  CalendarDate date{};
  DayNumberToDate(day, &date);

  // Declared before the selection, the pen is destroyed after it, so it is no longer selected when
  // it is deleted.
  ScopedGdiObject<HPEN> framePen(CreatePen(PS_SOLID, 1, FrameColour(dc)));
  ScopedSelect pen(dc, framePen.get() ? static_cast<HGDIOBJ>(framePen.get()) : GetStockObject(BLACK_PEN));
  DrawRule(dc, l.pY);

  SetBkColor(dc, shell.themeFaceColor);
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, GetNearestColor(dc, GetSysColor(COLOR_WINDOWTEXT)));
  RECT area = ToRect(l.textRect);
  char text[96] = {};
  GetWeekdayName(date.weekday, NAME_FORM_FULL, text, sizeof text);
  UpperCaseAscii(text);
  DrawTextLine(dc, text, &area);
  // date.day counts from 0, so the first of the month is stored as 0 and shown as 1.
  std::snprintf(text, sizeof text, "%d", date.day + 1);
  {
    // The inner block limits the large font to the day number; the month line goes back to the
    // font used for the weekday.
    ScopedSelect large(dc, shellFonts.largeFont);
    DrawTextLine(dc, text, &area);
  }
  char month[64] = {};
  GetMonthName(date.month, NAME_FORM_FULL, month, sizeof month);
  std::snprintf(text, sizeof text, "%s  %d", month, static_cast<int>(date.year));
  DrawTextLine(dc, text, &area);

  DrawRule(dc, area.top);
  // The bottom is exclusive, so a rule at y 200 gives 201. If the next texts end at 180, the 201
  // stays and the next erase still covers the old rule.
  themeView.textAreaBottom = std::max(themeView.textAreaBottom, static_cast<int>(area.top) + 1);
}

// Leaves its pen and brush selected in the context; the RestoreDC in DrawPage takes them out
// again.
void DrawSheets(HDC dc, HPEN framePen) {
  const ThemeLayout& l = themeView.layout;
  const RECT face = ToRect(ThemeFaceRect(l));
  SelectObject(dc, framePen);
  SelectObject(dc, FaceBrush());
  Rectangle(dc, face.left, face.top, face.right, face.bottom);
  SelectObject(dc, PagesBrush());
  for (int n = 0; n < kThemeSheets; ++n) {
    const ThemeSheet sheet = ThemeSheetAt(l, n);
    Rectangle(dc, sheet.bottom.left, sheet.bottom.top, sheet.bottom.right, sheet.bottom.bottom);
    Rectangle(dc, sheet.right.left, sheet.right.top, sheet.right.right, sheet.right.bottom);
    // Without this pen the frame pen stays selected, and the joining line shows in the frame
    // colour.
    if (themeView.pagesPen) SelectObject(dc, themeView.pagesPen);
    // With faceW 300 and stepX 6, sheet 0 gets pixels 301 to 305: the shared edge goes, while the
    // outline at 300 and 306 stays.
    MoveToEx(dc, sheet.lineLeft, sheet.lineY, nullptr);
    LineTo(dc, sheet.lineRight, sheet.lineY);
    SelectObject(dc, framePen);
  }
}

void DrawPage(HDC dc) {
  const ThemeLayout& l = themeView.layout;
  const RECT picture = ToRect(l.picture);
  const COLORREF frame = FrameColour(dc);
  {
    ScopedGdiObject<HBRUSH> frameBrush(CreateSolidBrush(frame));
    FrameRect(dc, &picture, frameBrush.get() ? frameBrush.get() : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  ScopedGdiObject<HPEN> framePen(CreatePen(PS_SOLID, 1, frame));
  // The saved state includes the clip region, pen and brush. Restoring it before the function ends
  // also takes framePen out of the context before it is deleted.
  const int saved = SaveDC(dc);
  // Nothing below may draw over the pack's picture.
  ExcludeClipRect(dc, picture.left, picture.top, picture.right, picture.bottom);
  DrawSheets(dc, framePen.get() ? framePen.get() : static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  // A paint takes the day from the shell, not from the last ShowThemeView call, so
  // shell.currentDay must already hold the day to show.
  DrawDateTexts(dc, shell.currentDay);
  RestoreDC(dc, saved);
}

// Paints the view, or with a given context (WM_PRINTCLIENT) draws all of it there.
void OnPaint(HWND view, HDC given) {
  // The texts are always repainted with the rest, so their erase covers the old ones.
  if (!given && themeView.textAreaSet) {
    // This has to come before BeginPaint, which fixes the area that can be painted and clears the
    // update region.
    const RECT area = TextArea();
    InvalidateRect(view, &area, FALSE);
  }
  PAINTSTRUCT paint{};
  HDC dc = given ? given : BeginPaint(view, &paint);
  // BeginPaint and EndPaint run even when the pack paints the page; without them the region would
  // stay invalid and WM_PAINT would keep coming.
  if (dc && !themeView.packPaintsAll) DrawPage(dc);
  if (!given) EndPaint(view, &paint);
}

LRESULT OnEraseBackground(HWND view, HDC dc) {
  RECT update{};
  if (GetClipBox(dc, &update) == ERROR) GetClientRect(view, &update);
  FillAlignedWorkspace(view, dc, update);
  return 1;
}

// The pack's picture takes the focus when it says so; else the Theme tab gets it.
void OnSetFocus(HWND view) {
  HWND picture = GetDlgItem(view, TP_PICTURE_CHILD_ID);
  if (picture && SendMessageA(picture, TPM_QUERYFOCUS, 0, 0)) {
    SetFocus(picture);
    return;
  }
  HWND tab = GetDlgItem(GetParent(view), kThemeTabId);
  if (tab) SetFocus(tab);
}

void ReleaseObjects() {
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(themeView.faceBrush), static_cast<HGDIOBJ>(themeView.pagesBrush),
                         static_cast<HGDIOBJ>(themeView.pagesPen)}) {
    if (object) DeleteObject(object);
  }
  themeView.faceBrush = nullptr;
  themeView.pagesBrush = nullptr;
  themeView.pagesPen = nullptr;
}

// Reads the view's own style bit. IsWindowVisible would also say no while the main window is
// hidden.
bool IsShown(HWND view) { return (GetWindowLongPtrA(view, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace

LRESULT CALLBACK GRAPHICALDAYWNDPROC(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(view, nullptr); return 0;
    case WM_PRINTCLIENT: OnPaint(view, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return OnEraseBackground(view, reinterpret_cast<HDC>(wParam));
    case WM_SETFOCUS: OnSetFocus(view); return 0;
    default: break;
  }
  return FramelessDefWindowProc(view, message, wParam, lParam);
}

// Returns 1 on success and 0 on failure, without a main window or when the view already exists.
// The window starts hidden, as its style lacks WS_VISIBLE.
int CreateThemeView(HWND mainWindow) {
  if (themeView.window || !mainWindow) return 0;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
  WNDCLASSA viewClass{};
  viewClass.style = CS_DBLCLKS;
  viewClass.lpfnWndProc = GRAPHICALDAYWNDPROC;
  viewClass.hInstance = instance;
  viewClass.hCursor = SharedArrowCursor();
  viewClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  viewClass.lpszClassName = ClassName();
  if (!RegisterClassA(&viewClass)) return 0;
  themeView.instance = instance;
  themeView.classRegistered = true;

  const BookGeometry& book = BookMetrics();
  const LONG base = GetDialogBaseUnits();
  themeView.layout = ComputeThemeLayout(LOWORD(base), HIWORD(base), book.bookWidth);
  themeView.packPaintsAll = 0;
  themeView.textAreaSet = false;
  // Missing brushes fall back to stock ones while painting.
  themeView.faceBrush = CreateSolidBrush(shell.themeFaceColor);
  themeView.pagesBrush = CreateSolidBrush(shell.themePagesColor);
  themeView.pagesPen = CreatePen(PS_SOLID, 1, shell.themePagesColor);
  themeView.window = CreateWindowA(ClassName(), "", WS_CHILD | WS_CLIPCHILDREN, book.bookMarginX, book.bookMarginY,
                                   book.bookWidth, book.bookHeight, mainWindow,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)), instance, nullptr);
  if (!themeView.window) {
    // Besides freeing the brushes and pen, this unregisters the class, so a later attempt can
    // register it again.
    DestroyThemeView();
    return 0;
  }
  return 1;
}

// Colour and option changes are ignored here. On SMK_SWITCH the texts are left to the paint; for
// the other kinds they are drawn at once, without waiting for WM_PAINT.
void ShowThemeView(HWND mainWindow, int32_t day, int kind) {
  if (kind == SMK_COLORS || kind == SMK_OPTIONS) return;
  HWND view = themeView.window;
  if (!view) return;
  CalendarDate date{};
  DayNumberToDate(day, &date);
  PackSetDate(date.day, date.month, date.year);
  // The flag must be up to date before it is tested below, so the pack is activated first.
  PackSetActive(1, &themeView.packPaintsAll);
  if (!IsShown(view)) ShowWindow(view, SW_SHOW);
  // A pack that paints the whole page gets it to itself here too, as in the paint.
  if (kind != SMK_SWITCH && !themeView.packPaintsAll) {
    ScopedWindowDC dc(view);
    if (dc.get()) DrawDateTexts(dc.get(), day);
  }
}

void HideThemeView(HWND mainWindow) {
  PackSetActive(0, &themeView.packPaintsAll);
  if (themeView.window) ShowWindow(themeView.window, SW_HIDE);
}

// The order matters: the pack is deactivated while the window still exists, the window goes before
// its class because a class in use cannot be unregistered, and the reset comes last because it
// clears the instance handle.
void DestroyThemeView() {
  if (themeView.window && shell.currentMode == MODE_THEME) HideThemeView(nullptr);
  ReleaseObjects();
  if (themeView.window) DestroyWindow(themeView.window);
  if (themeView.classRegistered) UnregisterClassA(ClassName(), themeView.instance);
  themeView = ThemeView{};
}

void ActivateThemeViewPack() { PackSetActive(1, &themeView.packPaintsAll); }

int GetThemePictureRect(RECT* picture) {
  if (!picture) return 0;
  if (!themeView.window) {
    *picture = RECT{};
    return 0;
  }
  *picture = ToRect(themeView.layout.picture);
  return 1;
}

// The reference is to live state: after DestroyThemeView it reads as a default layout.
const ThemeLayout& ThemeViewLayout() { return themeView.layout; }

int16_t ThemePackPaintsAll() { return themeView.packPaintsAll; }

int ThemeTextAreaBottom() { return themeView.textAreaBottom; }
