/*
 * Shows two consecutive days as the left and right pages of a book shell, each page holding a
 * caption and an owner-drawn list of that day's events. ShowDayView sends FDM_SETDAY to the pages,
 * and FillPage then loads the events and creates a list line and perhaps an icon window for each.
 * The list asks its page to measure and draw the lines, and both jobs share LayOutLine so that
 * heights and drawing agree. Keys and clicks travel the other way, from the subclassed list
 * through the page to the shell.
 */
#include "views/day_mode.h"

#include <cstdint>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "controls/xlistbox.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "views/book_shell.h"
#include "winbase/book_geometry.h"
#include "winbase/gdi_scoped.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "views/day_line.h"
#include "vexlo/vexlo.h"
#include "winbase/shared_cursor.h"

namespace {

constexpr int kViewId = VIEW_ID_BASE + MODE_DAY;
// In milliseconds, so icons step about five times a second.
constexpr UINT kIconTimerPeriod = 200;
constexpr int kTextCapacity = 32;
constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER;
// LBS_OWNERDRAWVARIABLE has each line measured separately, LBS_HASSTRINGS lets ReadLine fetch the
// text back, and LBS_WANTKEYBOARDINPUT brings Enter to the page as WM_VKEYTOITEM.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                             LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                             LBS_WANTKEYBOARDINPUT;
// The same flags serve measuring and drawing; if the two differed, text would wrap differently
// from the height reserved for it.
constexpr UINT kNameFormat = DT_NOPREFIX | DT_WORDBREAK;
constexpr UINT kNotesFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;

struct DayView {
  HWND shell = nullptr;
  HINSTANCE instance = nullptr;
  bool classRegistered = false;
};

DayView dayView;

// The line being inserted: its WM_MEASUREITEM may come before the list holds it.
const char* insertingLine = nullptr;
uint32_t insertingData = 0;  // the item data of insertingLine

// Registering, creating and unregistering all take the name from here, so they agree even when the
// fallback is used.
const char* PageClassName() {
  const char* name = UTILGETSTRING(IDS_CLASS_FDAYMODE);
  return name && *name ? name : "fdaymode";
}

const char* AnimIconClassName() {
  const char* name = UTILGETSTRING(IDS_CLASS_ANIMICON);
  return name && *name ? name : "animicon";
}

// Checked with IsWindow because the shell, a child window, may already have been destroyed along
// with its parent.
HWND ViewShell() { return dayView.shell && IsWindow(dayView.shell) ? dayView.shell : nullptr; }

int32_t PageDay(HWND page) { return static_cast<int32_t>(GetWindowLongA(page, FDW_PAGE_DAY)); }

// The list's own window procedure, kept in the page's extra bytes from OnCreate until OnDestroy.
WNDPROC SavedListProc(HWND page) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(page, FDW_SAVED_LIST_PROC));
}

HWND PageList(HWND page) { return GetDlgItem(page, kDayPageListId); }

// Icons are found by line number alone, so lines and icons must be added in step and no line
// inserted or removed between others.
HWND LineIcon(HWND list, int line) { return GetDlgItem(list, kDayFirstIconId + line); }

int LineCount(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }

// Negative when no line is selected.
int Selection(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); }

// The high word of the dialog base units is the system font's character height; the extra pixel is
// for the separator.
int EmptyItemHeight() { return HIWORD(GetDialogBaseUnits()) + 1; }

COLORREF NearestColor(HDC dc, int systemColor) { return GetNearestColor(dc, GetSysColor(systemColor)); }

// A page beyond the calendar tells nothing: its day cannot be chosen or edited.
void Notify(HWND page, UINT code, WPARAM wParam) {
  HWND parent = GetParent(page);
  if (parent && IsCalendarDay(PageDay(page))) SendMessageA(parent, code, wParam, static_cast<LPARAM>(PageDay(page)));
}

int PageId(HWND page) { return GetDlgCtrlID(page); }

// Falls back to the dialog base units when the screen DC or its metrics cannot be had, so callers
// get a usable height.
int SystemFontHeight() {
  ScopedWindowDC screen(nullptr);
  TEXTMETRICA metrics{};
  if (!screen.get()) return HIWORD(GetDialogBaseUnits());
  ScopedSelect font(screen.get(), GetStockObject(SYSTEM_FONT));
  if (!GetTextMetricsA(screen.get(), &metrics)) return HIWORD(GetDialogBaseUnits());
  return metrics.tmHeight;
}

bool DayInCalendar(int64_t day) { return IsCalendarDay(day); }

// Splits a line of the list, its text read into buffer. While a line is being inserted
// it is measured before it has its item data (or even its place), so the line being
// inserted stands in for one without data.
int ReadLine(HWND list, UINT line, char (&buffer)[kDayLineCapacity], DayLineParts* parts) {
  buffer[0] = '\0';
  const char* text = buffer;
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, line, 0);
  // LB_GETTEXT copies without a limit, so the length is tested first. It does not count the
  // terminator: 511 characters still fit the buffer of 512, while 512 do not.
  if (length == LB_ERR || length >= static_cast<LRESULT>(kDayLineCapacity) ||
      SendMessageA(list, LB_GETTEXT, line, reinterpret_cast<LPARAM>(buffer)) == LB_ERR) {
    text = insertingLine ? insertingLine : buffer;
  }
  LRESULT data = SendMessageA(list, LB_GETITEMDATA, line, 0);
  // DayLineData sets a mark and so never yields 0; 0 here means the line has not been given its
  // data yet.
  if ((data == 0 || data == LB_ERR) && insertingLine) {
    text = insertingLine;
    data = static_cast<LRESULT>(insertingData);
  }
  // A failed read becomes 0, which ParseDayLine refuses. The parts point into buffer or
  // insertingLine, so they are valid only as long as that text is.
  return ParseDayLine(text, data == LB_ERR ? 0 : static_cast<uintptr_t>(data), parts);
}

// Where the parts of one line go inside the line's rectangle.
struct LineLayout {
  char time[kTextCapacity] = {};
  char timeAndName[kDayLineCapacity] = {};
  RECT timeRect{}, nameRect{}, notesRect{};
  bool hasNotes = false;
  SIZE icon{};
  int height = 0;
};

int SmallLineHeight(HDC dc) {
  TEXTMETRICA metrics{};
  return GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : 0;
}

// The line's texts are measured in the display context's font (the list's system font)
// and the notes in the small font.
void LayOutLine(HDC dc, const RECT& line, const DayLineParts& parts, HWND icon, LineLayout* layout) {
  FormatTime(parts.hour, parts.minute, layout->time, sizeof layout->time);
  // Starts as an empty rectangle, which DT_CALCRECT widens to the time's size; DrawWholeLine uses
  // it to place the underline.
  layout->timeRect = {line.left + 4, line.top + 2, line.left + 4, line.top + 2};
  DrawTextA(dc, layout->time, -1, &layout->timeRect, DT_CALCRECT | DT_NOPREFIX);

  layout->icon = {};
  if (icon) {
    RECT client{};
    // The size comes from the icon window itself, which is why the window has to exist before its
    // line is measured.
    GetClientRect(icon, &client);
    layout->icon = {client.right, client.bottom};
  }
  RECT& name = layout->nameRect;
  name = {line.left + 4, line.top + 2, line.right - 4, line.top + 2};
  // Keeps the text clear of the icon. With line.right 200 and an icon 32 wide, the text ends at
  // 160 and PlaceDayIcon puts the icon at 164.
  if (icon) name.right -= layout->icon.cx + 4;
  BuildTimeAndName(layout->time, parts, layout->timeAndName, sizeof layout->timeAndName);
  // DT_CALCRECT may change the right edge too, so a copy is measured and only its height used; the
  // name keeps its full width for drawing.
  RECT measured = name;
  DrawTextA(dc, layout->timeAndName, -1, &measured, DT_CALCRECT | kNameFormat);
  name.bottom = NameBottom(line.top, name.top, measured.bottom - measured.top);
  const int nameHeight = name.bottom - name.top;

  int notesHeight = 0;
  layout->hasNotes = parts.notes != nullptr;
  if (layout->hasNotes) {
    RECT& notes = layout->notesRect;
    notes = {name.left, name.bottom + 2, name.right, name.bottom + 2};
    // Must be selected before both the measuring and SmallLineHeight, so that the cut to whole
    // lines uses the small font's height.
    ScopedSelect font(dc, shellFonts.smallFont);
    RECT notesMeasured = notes;
    DrawTextA(dc, parts.notes, -1, &notesMeasured, DT_CALCRECT | kNotesFormat);
    notes.bottom = NotesBottom(line.top, notes.top, notesMeasured.bottom - notesMeasured.top, SmallLineHeight(dc));
    notesHeight = notes.bottom - notes.top;
  }
  // Heights are taken after the cuts above, so text that will not be drawn adds nothing to the
  // line.
  layout->height = DayLineHeight(nameHeight, notesHeight, icon ? layout->icon.cy : 0);
}

// Destroying the first child makes the next one first, so the loop ends when the list has no
// children left.
void DestroyLineIcons(HWND list) {
  while (HWND child = GetWindow(list, GW_CHILD)) DestroyWindow(child);
}

LRESULT AppendLine(HWND list, const char* text, uint32_t data) {
  insertingLine = text;
  insertingData = data;
  // Index -1 appends without sorting. The list may send WM_MEASUREITEM during this call, before
  // the item data is set, so ReadLine needs insertingLine and insertingData until the line is
  // complete.
  const LRESULT at = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  // Failures are negative and give no line to attach data to; the caller gets the same value.
  if (at >= 0) SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
  insertingLine = nullptr;
  insertingData = 0;
  return at;
}

// One line per event of the day; an icon window beside each line whose event has one.
void AddEventLines(HWND list, const DayList& events) {
  for (uint16_t k = 0; k < events.count; ++k) {
    const uint8_t* record = events.entries[k].record;
    // Stops rather than skips, because a skipped entry would put the later icon ids out of step
    // with the line numbers.
    if (!record) break;
    HWND icon = nullptr;
    if (record[REC_ICON] != 0) {
      // Created before the line so that measuring finds it by id, and without WS_VISIBLE so that
      // it stays hidden until PlaceIcon moves it. The record's icon value travels in the low style
      // bits.
      icon = CreateWindowA(AnimIconClassName(), "", WS_CHILD | record[REC_ICON], 0, 0, 0, 0, list,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDayFirstIconId + k)), dayView.instance,
                           nullptr);
    }
    char line[kDayLineCapacity];
    BuildDayLineText(record, line, sizeof line);
    // If the line cannot be added its icon goes too, since no line would ever place it.
    if (AppendLine(list, line, DayLineData(record)) < 0) {
      if (icon) DestroyWindow(icon);
      break;
    }
  }
}

// The caption is stored as the window text, which OnPaint reads back; a day outside the calendar
// gets an empty one.
void SetPageCaption(HWND page, int32_t day) {
  char caption[kTextCapacity] = {};
  if (DayInCalendar(day)) {
    CalendarDate date{};
    DayNumberToDate(day, &date);
    FormatDate(&date, caption, sizeof caption);
  }
  SetWindowTextA(page, caption);
}

// A day beyond the calendar (the page after 31 December 9999) shows nothing.
void FillPage(HWND page, int32_t day) {
  HWND list = PageList(page);
  // The day is stored even without a list, so PageDay and Notify go by the new day from here on.
  SetWindowLongA(page, FDW_PAGE_DAY, day);
  SetWindowWord(page, FDW_MORE_RECURRING, 0);
  if (!list) {
    SetPageCaption(page, day);
    return;
  }
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  // The icons belong to the old lines and their ids are about to be used again, so they must go
  // before new lines come.
  DestroyLineIcons(list);
  if (LineCount(list) > 0) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The placeholder's data of 0 is refused by ParseDayLine, so it gets the plain
    // EmptyItemHeight; it is deleted at once and leaves the list empty.
    AppendLine(list, "", 0);
    SendMessageA(list, LB_DELETESTRING, 0, 0);
  }
  SetPageCaption(page, day);
  int more = 0;
  const DayList* events = DayInCalendar(day) ? GetDayEvents(day, &more) : nullptr;
  if (events) {
    // The flag makes OnPaint draw "..." at the right of the caption.
    SetWindowWord(page, FDW_MORE_RECURRING, more ? 1 : 0);
    AddEventLines(list, *events);
    // Selecting the first line gives Enter something to open straight away.
    if (LineCount(list) > 0) SendMessageA(list, LB_SETCURSEL, 0, 0);
  }
  // The page after the calendar's last day can take no focus.
  EnableWindow(list, DayInCalendar(day));
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on does not repaint by itself.
  InvalidateRect(list, nullptr, TRUE);
}

LRESULT OnCreate(HWND page, const CREATESTRUCTA* create) {
  SetWindowLongA(page, FDW_PAGE_DAY, 0);
  SetWindowLongPtrA(page, FDW_SAVED_LIST_PROC, 0);
  SetWindowWord(page, FDW_MORE_RECURRING, 0);
  const int h = SystemFontHeight();
  // Leaves the caption's height above the list and two pixels free at the right and bottom. With h
  // 16 and cy 300 the list runs from 21 to 296, and the client area inside the borders is 298
  // high.
  HWND list = CreateWindowA("LISTBOX", "", kListStyle, 2, h + 5, create->cx - 6, create->cy - h - 9, page,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDayPageListId)), create->hInstance,
                            nullptr);
  // Returning -1 makes the page's creation fail, which CreateDayView then cleans up.
  if (!list) return -1;
  // Saved before the swap below, because FDSUBCLASSPROC looks the procedure up for each message
  // and uses DefWindowProcA without it.
  SetWindowLongPtrA(page, FDW_SAVED_LIST_PROC, GetWindowLongPtrA(list, GWLP_WNDPROC));
  SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FDSUBCLASSPROC));
  return 0;
}

// A parent gets WM_DESTROY before its children, so the list still exists. Its own procedure is put
// back first, and its later messages no longer depend on the page's extra bytes.
void OnDestroy(HWND page) {
  HWND list = PageList(page);
  WNDPROC saved = SavedListProc(page);
  if (list && saved) SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
  SetWindowLongPtrA(page, FDW_SAVED_LIST_PROC, 0);
}

void OnPaint(HWND page) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(page, &paint);
  if (!dc) return;
  FrameCurrentDay(page, dc, PageDay(page));
  SetBkColor(dc, NearestColor(dc, COLOR_WINDOW));
  SetTextColor(dc, NearestColor(dc, COLOR_WINDOWTEXT));
  ScopedSelect font(dc, GetStockObject(SYSTEM_FONT));
  char caption[kTextCapacity] = {};
  GetWindowTextA(page, caption, sizeof caption);
  RECT text{4, 2, 1000, 1000};
  DrawTextA(dc, caption, -1, &text, DT_NOPREFIX | DT_WORDBREAK);
  if (GetWindowWord(page, FDW_MORE_RECURRING)) {
    RECT client{};
    GetClientRect(page, &client);
    RECT more{0, 2, client.right - 4, 52};
    DrawTextA(dc, "...", -1, &more, DT_RIGHT);
  }
  EndPaint(page, &paint);
}

void OnMeasureItem(HWND page, MEASUREITEMSTRUCT* item) {
  HWND list = PageList(page);
  // Set first, so that each early return below still leaves the list a usable height.
  item->itemHeight = static_cast<UINT>(EmptyItemHeight());
  if (!list || item->itemID == static_cast<UINT>(-1)) return;
  char buffer[kDayLineCapacity];
  DayLineParts parts;
  if (!ReadLine(list, item->itemID, buffer, &parts)) return;
  RECT line{};
  GetClientRect(list, &line);
  // Measured as if a scroll bar took its width, so a height found before the bar appears still
  // holds the text once the bar narrows the list.
  line.right -= GetSystemMetrics(SM_CXVSCROLL);
  line.bottom = line.top;
  ScopedWindowDC dc(list);
  if (!dc.get()) return;
  LineLayout layout;
  LayOutLine(dc.get(), line, parts, LineIcon(list, static_cast<int>(item->itemID)), &layout);
  // The extra pixel holds the separator. Text and icon are limited to 254, so the result stays
  // within the 255 pixels a list box allows an item.
  item->itemHeight = static_cast<UINT>(layout.height + 1);
}

void FrameInWindowColour(HDC dc, const RECT& area) {
  HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
  FrameRect(dc, &area, brush ? brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// Icons of lines scrolled above the list's top are hidden.
void HideIconsAboveTop(HWND list) {
  const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  for (int line = 0; line < top; ++line) {
    HWND icon = LineIcon(list, line);
    if (icon && IsWindowVisible(icon)) ShowWindow(icon, SW_HIDE);
  }
}

void PlaceIcon(HWND list, HWND icon, const RECT& line, const LineLayout& layout) {
  const DayIconPlace at = PlaceDayIcon(line.top, line.bottom, line.right, layout.icon.cx, layout.icon.cy);
  SetWindowPos(icon, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT iconArea{at.x, at.y, at.x + layout.icon.cx, at.y + layout.icon.cy};
  // The icon window paints this area itself, so it is taken out of the list's update region.
  ValidateRect(list, &iconArea);
  // Shown only after the move, so it does not flash at its former place, and without being
  // activated.
  if (!IsWindowVisible(icon)) ShowWindow(icon, SW_SHOWNA);
}

void DrawWholeLine(const DRAWITEMSTRUCT& item) {
  HWND list = item.hwndItem;
  HDC dc = item.hDC;
  char buffer[kDayLineCapacity];
  DayLineParts parts;
  RECT line = item.rcItem;
  // Leaves the line's last pixel row to the separator drawn further down.
  RECT framed = line;
  framed.bottom -= 1;
  // A line that cannot be split gets a cleared frame and no text.
  if (!ReadLine(list, item.itemID, buffer, &parts)) {
    FrameInWindowColour(dc, framed);
    return;
  }
  HWND icon = LineIcon(list, static_cast<int>(item.itemID));
  LineLayout layout;
  LayOutLine(dc, line, parts, icon, &layout);
  if (icon) PlaceIcon(list, icon, line, layout);
  // Clears any earlier focus rectangle, since DrawFocusRect inverts pixels and drawing it twice in
  // the same place would remove it.
  FrameInWindowColour(dc, framed);

  SetTextColor(dc, NearestColor(dc, COLOR_WINDOWTEXT));
  SetBkColor(dc, NearestColor(dc, COLOR_WINDOW));
  DrawTextA(dc, layout.timeAndName, -1, &layout.nameRect, kNameFormat);

  ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, NearestColor(dc, COLOR_WINDOWFRAME)));
  ScopedSelect linePen(dc, pen.get());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // One pixel below the baseline of the time, which begins timeAndName at the same corner. A
  // bottom of 118 with a descent of 3 puts the line at 116.
  const int underline = layout.timeRect.bottom - metrics.tmDescent + 1;
  MoveToEx(dc, layout.timeRect.left, underline, nullptr);
  LineTo(dc, layout.timeRect.right, underline);
  if (layout.hasNotes) {
    ScopedSelect font(dc, shellFonts.smallFont);
    DrawTextA(dc, parts.notes, -1, &layout.notesRect, kNotesFormat);
  }
  MoveToEx(dc, line.left, line.bottom - 1, nullptr);
  LineTo(dc, line.right, line.bottom - 1);
  // Drawn last so that no text or line paints over the inverted pixels.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &framed);
}

void DrawFocusChange(const DRAWITEMSTRUCT& item) {
  RECT area = item.rcItem;
  // An item number of -1 means the list is empty; the focus rectangle is then given about the
  // height of one line of text.
  if (item.itemID == static_cast<UINT>(-1)) {
    area.bottom += HIWORD(GetDialogBaseUnits()) + 4;
  } else {
    area.bottom -= 1;
  }
  // Wipes the frame first: losing the focus ends here, and gaining it draws the rectangle on a
  // known background.
  FrameInWindowColour(item.hDC, area);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &area);
}

// A change of selection alone draws nothing, so the focus rectangle is the only mark on a chosen
// line.
void OnDrawItem(const DRAWITEMSTRUCT* item) {
  if (!item || !item->hwndItem) return;
  HideIconsAboveTop(item->hwndItem);
  if ((item->itemAction & ODA_DRAWENTIRE) && item->itemID != static_cast<UINT>(-1)) DrawWholeLine(*item);
  if (item->itemAction & ODA_FOCUS) DrawFocusChange(*item);
}

// The list sends its Ctrl keys here; Tab goes on to the shell, which moves between the pages, and
// the others end here.
void OnKeyDown(HWND page, WPARAM key, LPARAM lParam) {
  if (key == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
    HWND parent = GetParent(page);
    if (parent) SendMessageA(parent, WM_KEYDOWN, key, lParam);
  }
}

// Tab goes on to the shell; 1 when the character was one.
int OnChar(HWND page, WPARAM character, LPARAM lParam) {
  if (character != '\t') return 0;
  HWND parent = GetParent(page);
  if (parent) SendMessageA(parent, WM_CHAR, character, lParam);
  return 1;
}

LRESULT OnVKeyToItem(HWND page, WPARAM wParam, HWND list) {
  if (LOWORD(wParam) == VK_RETURN && list) {
    const int selected = Selection(list);
    if (selected >= 0) Notify(page, FDN_OPEN, static_cast<WPARAM>(selected));
  }
  // -1 asks the list box to carry out its usual action for the key as well.
  return -1;
}

void OnCommand(HWND page, WPARAM wParam, HWND list) {
  if (LOWORD(wParam) != kDayPageListId || !list) return;
  switch (HIWORD(wParam)) {
    case LBN_SELCHANGE:
    case LBN_DBLCLK: {
      const int selected = Selection(list);
      if (selected >= 0) Notify(page, HIWORD(wParam) == LBN_DBLCLK ? FDN_OPEN : FDN_SELCHANGE, selected);
      break;
    }
    case LBN_SETFOCUS:
      // A hidden page that gains the focus must not change the current day. FDN_ACTIVATE makes the
      // shell adopt this page's day and repaint both pages.
      if (IsWindowVisible(page)) Notify(page, FDN_ACTIVATE, static_cast<WPARAM>(PageId(page)));
      break;
    default: break;
  }
}

void FocusList(HWND page) {
  HWND list = PageList(page);
  if (list) SetFocus(list);
}

bool RegisterPageClass(HINSTANCE instance) {
  WNDCLASSA pageClass{};
  // Without CS_DBLCLKS the page would get no WM_LBUTTONDBLCLK, and double-clicking the caption
  // would do nothing.
  pageClass.style = CS_DBLCLKS;
  pageClass.lpfnWndProc = FUNCDAYWNDPROC;
  pageClass.cbWndExtra = kDayPageWindowExtra;
  pageClass.hInstance = instance;
  pageClass.hCursor = SharedArrowCursor();
  pageClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  pageClass.lpszClassName = PageClassName();
  // A class that is already registered counts as success.
  if (!RegisterClassA(&pageClass)) return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return true;
}

HWND CreatePage(HWND shell, int id, int x) {
  const BookGeometry& g = BookMetrics();
  // Fits just inside the frame the shell paints. With pageTop 20 and pageHeight 300 the frame's
  // outer rows are 20 and 320, and the page covers 21 to 319.
  return CreateWindowA(PageClassName(), "", kPageStyle, x + 1, g.pageTop + 1, g.pageWidth - 1, g.pageHeight - 1,
                       shell, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), dayView.instance, nullptr);
}

void ForEachPage(HWND shell, void (*action)(HWND page)) {
  for (int id : {kDayLeftPageId, kDayRightPageId}) {
    HWND page = GetDlgItem(shell, id);
    if (page) action(page);
  }
}

// Setting a timer with an id already in use on the same window replaces it, so repeated calls do
// not add timers.
void StartIconTimer(HWND shell) { SetTimer(shell, BOOKSHELL_ICON_TIMER, kIconTimerPeriod, nullptr); }

// The pages show day and the day after; the left page's list becomes the focus target
// when newTarget is set.
void RefillPages(HWND shell, int32_t day, bool newTarget) {
  ShowHourglass(1);
  // Icon stepping stops while the icons are destroyed and made again; it restarts at the end if
  // animation is switched on.
  KillTimer(shell, BOOKSHELL_ICON_TIMER);
  HWND left = GetDlgItem(shell, kDayLeftPageId);
  HWND right = GetDlgItem(shell, kDayRightPageId);
  ForEachPage(shell, [](HWND page) { SendMessageA(page, WM_SETREDRAW, FALSE, 0); });
  // Widened before the addition, so the sum cannot overflow 32 bits.
  const int64_t next = static_cast<int64_t>(day) + 1;
  if (right) SendMessageA(right, FDM_SETDAY, 0, static_cast<LPARAM>(next));
  if (left) SendMessageA(left, FDM_SETDAY, 0, static_cast<LPARAM>(day));
  // Must come before SetFocus(shell) below, since the shell hands the focus to the target stored
  // at that moment.
  if (newTarget && left) SetBookShellFocusTarget(shell, PageList(left));
  // While its redraw was off the page counted as hidden and its list's invalidation was
  // dropped: the page is invalidated again with its list and icons.
  ForEachPage(shell, [](HWND page) {
    SendMessageA(page, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(page, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  });
  // Shown before the focus moves, so that the focus lands on a visible list.
  if (!IsWindowVisible(shell)) ShowWindow(shell, SW_SHOW);
  HWND focus = GetFocus();
  // Focus that already rests on a visible window is left there, so refilling does not take it from
  // another part of the program.
  if (!focus || !IsWindowVisible(focus)) SetFocus(shell);
  if (::shell.iconAnimation) StartIconTimer(shell);
  ShowHourglass(0);
}

void RepaintIcons(HWND page) {
  HWND list = PageList(page);
  if (!list) return;
  for (HWND icon = GetWindow(list, GW_CHILD); icon; icon = GetWindow(icon, GW_HWNDNEXT)) {
    InvalidateRect(icon, nullptr, TRUE);
  }
}

void ApplyIconAnimation(HWND shell) {
  // A hidden shell needs no change now, because RefillPages reads the setting when the view is
  // next shown.
  if (!IsWindowVisible(shell)) return;
  if (::shell.iconAnimation) {
    StartIconTimer(shell);
    return;
  }
  KillTimer(shell, BOOKSHELL_ICON_TIMER);
  // With no more steps coming, the icons are repainted once from the new setting.
  ForEachPage(shell, RepaintIcons);
}

// New date and time conventions: the captions are written again and the lines redrawn.
void ApplyIntlSettings(HWND shell) {
  // The lines hold no formatted time, only the numbers in their item data, so redrawing is enough
  // to show the new format. Their measured heights are kept.
  ForEachPage(shell, [](HWND page) {
    SetPageCaption(page, PageDay(page));
    InvalidateRect(page, nullptr, TRUE);
    HWND list = PageList(page);
    if (list) InvalidateRect(list, nullptr, TRUE);
  });
}

}  // namespace

LRESULT CALLBACK FUNCDAYWNDPROC(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(page, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY: OnDestroy(page); return 0;
    case WM_PAINT: OnPaint(page); return 0;
    case WM_MEASUREITEM: OnMeasureItem(page, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DRAWITEM: OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    // The page does not keep the focus: both getting it and being clicked hand it to the list.
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN: FocusList(page); return 0;
    case WM_LBUTTONDBLCLK: Notify(page, FDN_CAPTIONDBLCLK, static_cast<WPARAM>(PageId(page))); return 0;
    case WM_KEYDOWN: OnKeyDown(page, wParam, lParam); return 0;
    case WM_CHAR:
      if (OnChar(page, wParam, lParam)) return 0;
      break;
    case WM_VKEYTOITEM: return OnVKeyToItem(page, wParam, reinterpret_cast<HWND>(lParam));
    case WM_COMMAND: OnCommand(page, wParam, reinterpret_cast<HWND>(lParam)); return 0;
    case FDM_SETDAY: FillPage(page, static_cast<int32_t>(lParam)); return 0;
    case FDM_GETDAY: return PageDay(page);
    default: break;
  }
  return DefWindowProcA(page, message, wParam, lParam);
}

// Sits in front of the list's own procedure to catch keys and the clicks on an empty list, which
// the usual notifications do not report.
LRESULT CALLBACK FDSUBCLASSPROC(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND page = GetParent(list);
  WNDPROC saved = page ? SavedListProc(page) : nullptr;
  if (!saved) return DefWindowProcA(list, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      // Ctrl combinations go to the page and are kept from the list, so its own handling of them
      // does not run.
      if (GetKeyState(VK_CONTROL) < 0) {
        SendMessageA(page, WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\t') {
        SendMessageA(page, WM_CHAR, wParam, lParam);
        return 0;
      }
      // An empty list has no selection, so OnVKeyToItem sends nothing for Enter; line -1 opens the
      // editor without a line. The shell reads it back from the low 16 bits, 0xFFFF.
      if (wParam == '\r' && LineCount(list) == 0) Notify(page, FDN_OPEN, static_cast<WPARAM>(-1));
      break;
    case WM_LBUTTONDBLCLK:
      if (LineCount(list) == 0) {
        Notify(page, FDN_OPEN, static_cast<WPARAM>(-1));
        return 0;
      }
      break;
    default: break;
  }
  return CallWindowProcA(saved, list, message, wParam, lParam);
}

// Needs the shell class from PrepareBookShell. It either builds everything or undoes what it made:
// destroying the shell takes its pages with it, after which the page class can be unregistered.
// dayView.shell is set only on success, so ViewShell never returns a half-built view.
int CreateDayView(HWND mainWindow) {
  dayView.instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
  if (!RegisterPageClass(dayView.instance)) return 0;
  dayView.classRegistered = true;
  HWND shell = CreateBookShell(mainWindow, kViewId);
  const BookGeometry& g = BookMetrics();
  if (!shell || !CreatePage(shell, kDayLeftPageId, g.leftPageX) || !CreatePage(shell, kDayRightPageId, g.rightPageX)) {
    if (shell) DestroyWindow(shell);
    UnregisterClassA(PageClassName(), dayView.instance);
    dayView.classRegistered = false;
    return 0;
  }
  dayView.shell = shell;
  return 1;
}

void ShowDayView(HWND mainWindow, int32_t day, int kind) {
  HWND shell = ViewShell();
  if (!shell) return;
  switch (kind) {
    case SMK_SWITCH:
    case SMK_NEWDAY: RefillPages(shell, day, true); break;
    case SMK_EVENTS: {
      HWND left = GetDlgItem(shell, kDayLeftPageId);
      // After a change of events the pages keep the day they show, whatever day was passed, and
      // the focus target is left alone.
      RefillPages(shell, left ? PageDay(left) : day, false);
      break;
    }
    case SMK_OPTIONS: ApplyIconAnimation(shell); break;
    case SMK_INTL: ApplyIntlSettings(shell); break;
    default: break;
  }
}

void HideDayView(HWND mainWindow) {
  HWND shell = ViewShell();
  if (!shell) return;
  // Keeps the timer from stepping icons that cannot be seen.
  KillTimer(shell, BOOKSHELL_ICON_TIMER);
  ShowWindow(shell, SW_HIDE);
}

// Windows go before the class, which cannot be unregistered while they exist. ViewShell also
// covers a shell already destroyed with the main window, and the reset fields let a second call
// pass without effect.
void DestroyDayView() {
  if (HWND shell = ViewShell()) {
    if (::shell.currentMode == MODE_DAY) HideDayView(GetParent(shell));
    DestroyWindow(shell);
  }
  dayView.shell = nullptr;
  if (dayView.classRegistered) UnregisterClassA(PageClassName(), dayView.instance);
  dayView.classRegistered = false;
}

