/*
 * Shows the events of one day in a list box inside a captioned control and reports the user's
 * choices to the control's parent. CUSTLISTWNDPROC serves the outer control: WM_CREATE makes the
 * inner list and puts CLSUBCLASSPROC in front of its procedure, XLM_SETDAY refills it, and
 * WM_DESTROY undoes both. The subclass hands Ctrl keys, Tab and Enter on an empty list back to the
 * control. Notifications go out through Notify, which adds the day kept in the window's extra
 * bytes. Those bytes also hold the list's saved procedure and the marked line.
 */
#include "controls/xlistbox.h"

#include <array>
#include <cstring>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "controls/event_line_text.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "winbase/gdi_scoped.h"
#include "base/pending_message.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "vexlo/vexlo.h"
#include "winbase/shared_cursor.h"

namespace {

constexpr char kMoreMark[] = "...";

DWORD Style(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)); }
bool IsEditorStyle(HWND control) { return (Style(control) & XLS_EDITOR) != 0; }
HWND InnerList(HWND control) { return GetDlgItem(control, kXListInnerListId); }

int32_t ShownDay(HWND control) { return static_cast<int32_t>(GetWindowLongA(control, XLW_DAY)); }
// The cast to a signed 16-bit value brings a stored -1 back as -1 and not as 65535.
int Word(HWND control, int offset) { return static_cast<int16_t>(GetWindowWord(control, offset)); }
void SetWord(HWND control, int offset, int value) {
  SetWindowWord(control, offset, static_cast<WORD>(value));
}
// Null until OnCreate has stored the procedure and again after OnDestroy has cleared it;
// CLSUBCLASSPROC relies on that to tell whether it can forward a message.
WNDPROC SavedListProc(HWND control) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, XLW_SAVED_LIST_PROC));
}

int LineHeight() { return HIWORD(GetDialogBaseUnits()); }
COLORREF Nearest(HDC dc, int systemColor) { return GetNearestColor(dc, GetSysColor(systemColor)); }

// A list whose day lies outside the calendar tells its parent nothing, so that day can
// never become the current day or be edited.
void Notify(HWND control, UINT notification, WPARAM wParam) {
  if (!IsCalendarDay(ShownDay(control))) return;
  SendMessageA(GetParent(control), notification, wParam, static_cast<LPARAM>(ShownDay(control)));
}
WPARAM ChildId(HWND control) { return static_cast<WPARAM>(GetDlgCtrlID(control)); }
// Line indexes travel as 16-bit values.
WPARAM LineParam(LRESULT index) { return static_cast<WPARAM>(static_cast<uint16_t>(index)); }

// Sends `notification` for the selected line; nothing when no line is selected.
void NotifySelection(HWND control, UINT notification) {
  HWND list = InnerList(control);
  const LRESULT selection = list ? SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
  if (selection != LB_ERR) Notify(control, notification, LineParam(selection));
}

// Reads a line into the buffer; false when there is no such line or it does not fit.
bool ReadLine(HWND list, int index, std::array<char, kListLineCapacity>& line) {
  // LB_GETTEXT takes no buffer size, so the length is asked for first. It leaves out the
  // terminating NUL, so 511 characters is the longest line a 512-byte buffer can take.
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length < 0 || static_cast<size_t>(length) >= line.size()) return false;
  return SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(line.data())) != LB_ERR;
}

// A list box has no message that changes a line's text, so the line is deleted and inserted again
// at the same index. Deleting can drop the selection, which is why the callers set it afterwards.
// The text must not be storage owned by the list.
void ReplaceLine(HWND list, int index, const char* text) {
  SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
}

// The widest of the times 11:22 and 23:22 (each with "*" after it when asked) in the
// font selected into dc.
int WidestTime(HDC dc, bool withMark) {
  int widest = 0;
  // An hour before noon and one after it are both measured, since their texts can differ in width.
  for (int hour : {11, 23}) {
    char text[40];
    // One byte of the buffer is held back for the "*" that may be appended.
    FormatTime(hour, 22, text, sizeof text - 1);
    if (withMark) std::strcat(text, "*");
    SIZE size{};
    if (GetTextExtentPoint32A(dc, text, lstrlenA(text), &size) && size.cx > widest) widest = size.cx;
  }
  return widest;
}

void SetListTabStop(HWND control, HWND list) {
  ScopedWindowDC dc(list);
  if (!dc.get()) return;
  // Lines of an editor list can start with "*", so the mark is counted into the width there.
  const int width = WidestTime(dc.get(), IsEditorStyle(control));
  // LB_SETTABSTOPS takes dialog units and not pixels. With a base unit of 8, a width of 40 pixels
  // gives 40 * 4 / 8 + 6 = 26.
  int stop = ListTabStopDialogUnits(width, LOWORD(GetDialogBaseUnits()));
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
}

// Days outside the calendar have no caption.
void SetCaption(HWND control, DayNumber day) {
  char caption[32] = {};
  if (IsCalendarDay(day)) {
    CalendarDate date{};
    DayNumberToDate(day, &date);
    FormatDate(&date, caption, sizeof caption);
  }
  // An empty text is set as well, so the caption of the day shown before does not stay.
  SetWindowTextA(control, caption);
}

// Appends the day's event lines; stops at a record that cannot be had or a line the
// list cannot take, keeping what was appended.
void AppendEventLines(HWND control, HWND list, const DayList& events) {
  const bool editor = IsEditorStyle(control);
  for (uint16_t k = 0; k < events.count; ++k) {
    const uint8_t* record = events.entries[k].record;
    if (!record) {
      SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
      return;
    }
    std::array<char, kListLineCapacity> line;
    // The editor flag doubles as markRecurring, so recurring events get their "*" in the editor's
    // list and not in the owner-drawn one.
    BuildEventListLine(record, editor, line.data(), line.size());
    // Index -1 appends at the end, which keeps the lines in the order of the day's entries.
    const LRESULT added = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(line.data()));
    if (added == LB_ERR || added == LB_ERRSPACE) {
      SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
      return;
    }
  }
}

void OnSetDay(HWND control, DayNumber day) {
  // The mark has to go while its stored index still refers to the old lines. Left active, it would
  // later take the "*" off an unrelated line of the new day.
  XListUnmarkLine(control);
  HWND list = InnerList(control);
  if (list) {
    // Redrawing is off while the list is emptied and filled, so the steps in between are not
    // painted. Turning it on again does not repaint by itself, hence the InvalidateRect at the
    // end.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
  }
  // From here on Notify, XLM_GETDAY and painting all work with the new day.
  SetWindowLongA(control, XLW_DAY, day);
  // In the calendar's first and last weeks the lists of days beyond its ends stay
  // empty and can take neither the focus nor a click.
  const bool inCalendar = IsCalendarDay(day);
  EnableWindow(control, inCalendar);
  if (list) EnableWindow(list, inCalendar);
  // The new-event line goes in before the events, so in the editor entry k stands at line k + 1,
  // while in the owner-drawn list it stands at line k.
  if (list && inCalendar && IsEditorStyle(control)) {
    const char* newLine = UTILGETSTRING(IDS_NEW_EVENT_LINE);
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(newLine ? newLine : "\t-- New --"));
  }
  SetCaption(control, day);

  int more = 0;
  const DayList* events = inCalendar ? GetDayEvents(day, &more) : nullptr;
  // DrawCaption reads this flag to decide on the "..." in the corner. A day whose events could not
  // be had clears it.
  SetWord(control, XLW_MORE_RECURRING, events && more ? 1 : 0);
  if (list) {
    if (events) {
      AppendEventLines(control, list, *events);
      if (events->count > 0) SendMessageA(list, LB_SETCURSEL, 0, 0);
    }
    SetListTabStop(control, list);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
  }
  InvalidateRect(control, nullptr, TRUE);
}

LRESULT OnCreate(HWND control, const CREATESTRUCTA* create) {
  const bool editor = (create->style & XLS_EDITOR) != 0;
  // LBS_HASSTRINGS makes an owner-drawn list keep its texts, without which DrawLine could not read
  // them back. LBS_WANTKEYBOARDINPUT makes the list send WM_VKEYTOITEM, which OnVKeyToItem
  // answers.
  const DWORD listStyle =
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT |
      (editor ? 0 : LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT);
  // The list begins below the caption line. With a line height of 16 and a control 100 high, y is
  // 21 and the height 100 - 21 - 4 = 75; a control too small for that gets a list of size 0.
  const int y = LineHeight() + 5;
  const int width = create->cx - 6 > 0 ? create->cx - 6 : 0;
  const int height = create->cy - y - 4 > 0 ? create->cy - y - 4 : 0;
  HWND list = CreateWindowA("LISTBOX", "", listStyle, 2, y, width, height, control,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kXListInnerListId)),
                            create->hInstance, nullptr);
  // Returning 0 lets the creation succeed, so code that fetches the inner list has to cope with a
  // null handle.
  if (!list) {
    // The control goes on without its list.
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  if (editor && shellFonts.smallFont) {
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(shellFonts.smallFont), TRUE);
  }
  // The replaced procedure is kept in the parent's extra bytes, where CLSUBCLASSPROC finds it
  // through GetParent. Until the next line has stored it, the subclass falls back on
  // DefWindowProcA.
  const LONG_PTR own = SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CLSUBCLASSPROC));
  SetWindowLongPtrA(control, XLW_SAVED_LIST_PROC, own);
  return 0;
}

// A parent gets WM_DESTROY before its children are destroyed, so the list still exists here. It
// gets its own procedure back before the slot is cleared; otherwise its last messages would pass
// through the subclass and end in DefWindowProcA instead of the list box's own cleanup.
void OnDestroy(HWND control) {
  HWND list = InnerList(control);
  WNDPROC own = SavedListProc(control);
  if (!list) return;
  if (own) SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
  SetWindowLongPtrA(control, XLW_SAVED_LIST_PROC, 0);
  DestroyWindow(list);
}

void DrawCaption(HWND control, HDC dc) {
  RECT client;
  GetClientRect(control, &client);
  char caption[64];
  const int length = GetWindowTextA(control, caption, sizeof caption);
  RECT text{client.left + 4, client.top + 2, client.right, client.bottom};
  // This call draws nothing: it shrinks the rectangle to the size of the caption. The second call
  // draws into it, and the line below takes its width and height from it.
  DrawTextA(dc, caption, length, &text, DT_CALCRECT | DT_NOPREFIX);
  SetTextColor(dc, Nearest(dc, COLOR_WINDOWTEXT));
  SetBkColor(dc, Nearest(dc, COLOR_WINDOW));
  DrawTextA(dc, caption, length, &text, DT_NOPREFIX);

  ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, Nearest(dc, COLOR_WINDOWFRAME)));
  // Declared after the pen, so it is destroyed before the pen: a pen must not be deleted while it
  // is selected.
  ScopedSelect selectPen(dc, pen.get());
  MoveToEx(dc, text.left, text.bottom - 2, nullptr);
  LineTo(dc, text.right, text.bottom - 2);

  if (Word(control, XLW_MORE_RECURRING) == 1) {
    RECT more{0, 2, client.right - 4, 52};
    DrawTextA(dc, kMoreMark, -1, &more, DT_RIGHT);
  }
}

void OnPaint(HWND control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  if (dc) {
    // The frame covers the two outermost pixels, and the caption starts at 4 across and 2 down, so
    // the two do not overlap.
    FrameCurrentDay(control, dc, ShownDay(control));
    DrawCaption(control, dc);
  }
  EndPaint(control, &paint);
}

// An owner-drawn list with fixed line height asks for this during its own creation, before
// OnCreate holds its handle. The font is therefore measured on the control's DC, and the one
// answer serves all lines.
void OnMeasureItem(HWND control, MEASUREITEMSTRUCT* item) {
  ScopedWindowDC dc(control);
  if (!dc.get()) {
    item->itemHeight = LineHeight() + 1;
    return;
  }
  ScopedSelect font(dc.get(), shellFonts.smallFont);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.get(), &metrics);
  item->itemHeight = static_cast<UINT>(metrics.tmHeight + 1);
}

// Frames the item in the window colour, taking an old focus rectangle away.
void EraseItemFrame(HDC dc, const RECT& area) {
  ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(Nearest(dc, COLOR_WINDOW)));
  FrameRect(dc, &area, brush.get() ? brush.get() : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void DrawLine(const DRAWITEMSTRUCT& item) {
  std::array<char, kListLineCapacity> line;
  if (!ReadLine(item.hwndItem, static_cast<int>(item.itemID), line)) return;
  // The font has to be selected before WidestTime runs, because that measures with whatever font
  // the DC holds.
  ScopedSelect font(item.hDC, shellFonts.smallFont);
  // Names start 8 pixels past the widest time. This stop is in pixels, unlike the one set by
  // SetListTabStop.
  int stop = WidestTime(item.hDC, false) + 8;
  TabbedTextOutA(item.hDC, item.rcItem.left + 2, item.rcItem.top, line.data(), lstrlenA(line.data()),
                 1, &stop, 0);
}

void OnDrawItem(const DRAWITEMSTRUCT* item) {
  if (item->CtlType != ODT_LISTBOX) return;
  const bool focus = (item->itemState & ODS_FOCUS) != 0;
  if (item->itemAction & ODA_DRAWENTIRE) {
    EraseItemFrame(item->hDC, item->rcItem);
    // An empty list can still be asked to draw its focus, with item -1; there is no text to read
    // then.
    if (item->itemID != static_cast<UINT>(-1)) DrawLine(*item);
    if (focus) DrawFocusRect(item->hDC, &item->rcItem);
  } else if (item->itemAction & ODA_FOCUS) {
    // DrawFocusRect inverts pixels, so drawing it over an old one would remove it. Clearing the
    // border first makes the result depend on the present state alone.
    EraseItemFrame(item->hDC, item->rcItem);
    if (focus) DrawFocusRect(item->hDC, &item->rcItem);
  }
  // The selection alone is not shown: the focus rectangle marks the line.
}

void OnListCommand(HWND control, WPARAM wParam) {
  if (LOWORD(wParam) != kXListInnerListId) return;
  switch (HIWORD(wParam)) {
    case LBN_SELCHANGE: NotifySelection(control, XLN_SELCHANGE); break;
    case LBN_DBLCLK: NotifySelection(control, XLN_OPEN); break;
    case LBN_SETFOCUS:
      if (IsWindowVisible(control)) Notify(control, XLN_ACTIVATE, ChildId(control));
      break;
    default: break;
  }
}

// -1 tells the list box to go on with its default action, so the arrow keys still move the
// selection.
LRESULT OnVKeyToItem(HWND control, WPARAM wParam) {
  if (LOWORD(wParam) == VK_RETURN) NotifySelection(control, XLN_OPEN);
  return -1;
}

// Ctrl keys the list handed over: only Ctrl+Tab goes on to the parent.
LRESULT OnKeyDown(HWND control, WPARAM wParam, LPARAM lParam) {
  if (GetKeyState(VK_CONTROL) >= 0) return DefWindowProcA(control, WM_KEYDOWN, wParam, lParam);
  if (wParam == VK_TAB) SendMessageA(GetParent(control), WM_KEYDOWN, wParam, lParam);
  // Other Ctrl combinations end here, reaching neither the list nor the parent.
  return 0;
}

LRESULT OnChar(HWND control, WPARAM wParam, LPARAM lParam) {
  if (wParam != '\t') return DefWindowProcA(control, WM_CHAR, wParam, lParam);
  SendMessageA(GetParent(control), WM_CHAR, wParam, lParam);
  return 0;
}

// Lets the parent use these list box messages on the control as if it were the list. Without an
// inner list the count is 0 and the selection messages report LB_ERR.
LRESULT PassToList(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = InnerList(control);
  if (!list) return message == LB_GETCOUNT ? 0 : LB_ERR;
  return SendMessageA(list, message, wParam, lParam);
}

void FocusList(HWND control) {
  HWND list = InnerList(control);
  if (list && IsWindowEnabled(list)) SetFocus(list);
}

const char* ClassName() { return UTILGETSTRING(IDS_CLASS_XLISTBOX); }

}  // namespace

LRESULT CALLBACK CUSTLISTWNDPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(control, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY: OnDestroy(control); return 0;
    case WM_PAINT: OnPaint(control); return 0;
    case WM_SETFOCUS:
    // A click on the caption also puts the focus in the list, whose LBN_SETFOCUS then sends
    // XLN_ACTIVATE to the parent.
    case WM_LBUTTONDOWN: FocusList(control); return 0;
    case WM_LBUTTONDBLCLK: Notify(control, XLN_CAPTIONDBLCLK, ChildId(control)); return 0;
    case WM_KEYDOWN: return OnKeyDown(control, wParam, lParam);
    case WM_CHAR: return OnChar(control, wParam, lParam);
    case WM_COMMAND: OnListCommand(control, wParam); return 0;
    case WM_VKEYTOITEM: return OnVKeyToItem(control, wParam);
    case WM_MEASUREITEM: OnMeasureItem(control, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DRAWITEM: OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case XLM_SETDAY: OnSetDay(control, static_cast<DayNumber>(lParam)); return 0;
    case XLM_GETDAY: return ShownDay(control);
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_GETCOUNT: return PassToList(control, message, wParam, lParam);
    default: return DefWindowProcA(control, message, wParam, lParam);
  }
}

LRESULT CALLBACK CLSUBCLASSPROC(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetParent(list);
  WNDPROC own = SavedListProc(control);
  if (!own) return DefWindowProcA(list, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      // GetKeyState is negative while the key is down, so keys without Ctrl go on to the list's
      // own procedure.
      if (GetKeyState(VK_CONTROL) >= 0) break;
      SendMessageA(control, WM_KEYDOWN, wParam, lParam);
      return 0;
    case WM_CHAR:
      if (wParam == '\t') {
        SendMessageA(control, WM_CHAR, wParam, lParam);
        return 0;
      }
      // With no lines there is no selection for NotifySelection to report, so Enter on an empty
      // day is sent with XLN_NO_LINE in place of an index.
      if (wParam == '\r' && CallWindowProcA(own, list, LB_GETCOUNT, 0, 0) == 0) {
        Notify(control, XLN_OPEN, XLN_NO_LINE);
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (CallWindowProcA(own, list, message, wParam, lParam)) NotifySelection(control, XLN_OPEN);
      return 0;
    default: break;
  }
  return CallWindowProcA(own, list, message, wParam, lParam);
}

int RegisterXListBoxClass(HINSTANCE instance) {
  const char* name = ClassName();
  if (!name || !name[0]) return 0;
  WNDCLASSA listClass{};
  // Without CS_DBLCLKS the control would not receive WM_LBUTTONDBLCLK, and a double click on the
  // caption would go unreported.
  listClass.style = CS_DBLCLKS;
  listClass.lpfnWndProc = CUSTLISTWNDPROC;
  // The system clears these bytes for a new window, so a control starts with day 0, no saved
  // procedure and no active mark.
  listClass.cbWndExtra = kXListWindowExtra;
  listClass.hInstance = instance;
  listClass.hCursor = SharedArrowCursor();
  listClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  listClass.lpszClassName = name;
  if (RegisterClassA(&listClass)) return 1;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterXListBoxClass(HINSTANCE instance) {
  const char* name = ClassName();
  if (name && name[0]) UnregisterClassA(name, instance);
}

int XListMarkLine(HWND control, int index) {
  SetWord(control, XLW_MARKED_INDEX, index);
  SetWord(control, XLW_MARK_ACTIVE, 1);
  HWND list = InnerList(control);
  std::array<char, kListLineCapacity> line;
  if (!list || !ReadLine(list, index, line)) return 1;
  if (line[0] == '*') return 1;
  // One byte longer than a line buffer: the "*" goes first and the whole buffer, with its NUL,
  // follows.
  std::array<char, kListLineCapacity + 1> marked;
  marked[0] = '*';
  std::memcpy(marked.data() + 1, line.data(), line.size());
  ReplaceLine(list, index, marked.data());
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  return 1;
}

int XListUnmarkLine(HWND control) {
  if (Word(control, XLW_MARK_ACTIVE) != 1) return 0;
  // Cleared before the line is looked at, so a second call returns 0 and changes nothing.
  SetWord(control, XLW_MARK_ACTIVE, 0);
  const int index = Word(control, XLW_MARKED_INDEX);
  HWND list = InnerList(control);
  std::array<char, kListLineCapacity> line;
  if (!list || !ReadLine(list, index, line) || line[0] != '*') return 1;
  // Read before ReplaceLine, which can drop the selection. When nothing was selected this is -1,
  // and setting -1 again leaves the list without one.
  const LRESULT selection = SendMessageA(list, LB_GETCURSEL, 0, 0);
  ReplaceLine(list, index, line.data() + 1);
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  return 1;
}

int FrameCurrentDay(HWND window, HDC dc, int32_t day) {
  RECT client;
  GetClientRect(window, &client);
  const bool current = day == shell.currentDay;
  // The current day's frame is two pixels of the selection colour: in the window-frame
  // colour, one pixel wide, it could not be told from the inner list's own border.
  ScopedGdiObject<HBRUSH> brush(
      CreateSolidBrush(Nearest(dc, current ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
  // The stock brushes stand in when no brush could be created. They belong to the system and are
  // not deleted here.
  HBRUSH frame = brush.get() ? brush.get()
                             : static_cast<HBRUSH>(GetStockObject(current ? BLACK_BRUSH : WHITE_BRUSH));
  for (int ring = 0; ring < CURRENT_DAY_FRAME_WIDTH; ++ring) {
    // FrameRect draws a border one pixel wide, so each round moves the rectangle in by one.
    FrameRect(dc, &client, frame);
    InflateRect(&client, -1, -1);
  }
  return 1;
}
