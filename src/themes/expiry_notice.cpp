/*
 * Decides from a theme pack's end month whether a reminder is due, shows it as a modal dialog and
 * records that it was seen. A check reads the two seen flags and the pack's end text, compares
 * months, and opens the dialog with a NoticeRequest on the caller's stack. The dialog procedure
 * fills that request while initialising, paints from it and frees its picture on closing. The seen
 * flag is written after the dialog reports a normal close, so a notice that could not be built is
 * tried again at a later check.
 */
#include "themes/expiry_notice.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/pending_message.h"
#include "base/string_source.h"
#include "calendar/date_text.h"
#include "resources/caldesk_ids.h"
#include "themes/pack_contract.h"
#include "themes/pack_profile.h"
#include "vexlo/vexlo.h"
#include "winbase/gdi_scoped.h"
#include "winbase/modal_dialog.h"
#include "winbase/shell_windows.h"

namespace {

constexpr int kMargin = 16;

// What the dialog is opened with, kept in its window data; the picture lives while the
// dialog shows.
struct NoticeRequest {
  // Set by ShowExpiryNotice before the dialog opens; the picture fields below are filled in by
  // OnInitDialog and LayOut.
  HINSTANCE library = nullptr;
  int endYear = 0;
  int endMonth = 0;
  HBITMAP picture = nullptr;
  POINT picturePlace{};
  SIZE pictureSize{};
};

const char* Text(uint16_t id) {
  const char* text = LookupString(id);
  return text ? text : "";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Counts months on one scale, with month 0-11, so that comparisons work across a year's end: 2005
// month 11 gives 24071 and 2006 month 0 gives 24072.
int MonthKey(int year, int month) { return year * 12 + month; }

// Null until OnInitDialog has stored the pointer, which is why OnPaint and ReleasePicture test for
// it.
NoticeRequest* RequestOf(HWND dialog) {
  return reinterpret_cast<NoticeRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void MoveTo(HWND window, int x, int y, int width, int height) {
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The text's size in control's font, word-wrapped from the control's own width.
int MeasureText(HWND control, const char* text, SIZE* size) {
  ScopedWindowDC dc(control);
  if (!dc.get()) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  // A control that was given no font answers WM_GETFONT with null and draws in the system font, so
  // the text is measured in that one.
  ScopedSelect selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  RECT area{};
  GetClientRect(control, &area);
  // DT_CALCRECT draws nothing and adjusts the rectangle to the wrapped text. DT_NOPREFIX counts an
  // ampersand as an ordinary character.
  DrawTextA(dc.get(), text, -1, &area, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT | DT_NOPREFIX);
  *size = {area.right - area.left, area.bottom - area.top};
  return 1;
}

// Sizes the dialog round the picture and the text with 16-pixel margins, places it
// over the main window and lays out picture, text and button.
void LayOut(HWND dialog, NoticeRequest& request, SIZE text) {
  // Three margins go into each direction. A 100x80 picture, a 200x120 text and a 75x23 button give
  // a client area of 348x191, with the picture at (16, 36), the text at (132, 16) and the button
  // at (136, 152).
  HWND ok = GetDlgItem(dialog, IDOK);
  const SIZE button = ClientSize(ok);
  const SIZE picture = request.pictureSize;
  const int tallest = std::max(text.cy, picture.cy);
  const int width = picture.cx + text.cx + 3 * kMargin;
  const int height = tallest + button.cy + 3 * kMargin;
  RECT outer{0, 0, width, height};
  // The rectangle so far is the client area; this adds the frame and caption, which move left and
  // top below zero, so the outer size is taken as a difference.
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  // A picture shorter than the text is centred against it; otherwise it starts at the top margin.
  request.picturePlace = {kMargin, text.cy > picture.cy ? kMargin + (text.cy - picture.cy) / 2 : kMargin};
  MoveTo(GetDlgItem(dialog, IDC_NOTICE_TEXT), picture.cx + 2 * kMargin, kMargin, text.cx, text.cy);
  MoveTo(ok, (width - button.cx) / 2, tallest + 2 * kMargin, button.cx, button.cy);
}

// Clears the handle after deleting, so the second call, from ShowExpiryNotice after OnClose, finds
// nothing to delete.
void ReleasePicture(NoticeRequest* request) {
  if (request && request->picture) {
    DeleteObject(request->picture);
    request->picture = nullptr;
  }
}

INT_PTR OnInitDialog(HWND dialog, NoticeRequest* request) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(request));
  ClearPendingMessage();
  char caption[TP_NOTICE_CAPTION_CAPACITY] = {};
  char format[TP_NOTICE_TEXT_CAPACITY] = {};
  const bool haveCaption = LoadStringA(request->library, TPS_NOTICE_CAPTION, caption, sizeof caption) > 0;
  const bool haveFormat = LoadStringA(request->library, TPS_NOTICE_TEXT, format, sizeof format) > 0;
  request->picture = LoadBitmapA(request->library, MAKEINTRESOURCEA(TPB_NOTICE));
  char month[64] = {};
  GetMonthName(request->endMonth, NAME_FORM_FULL, month, sizeof month);
  char text[TP_NOTICE_TEXT_CAPACITY + 64] = {};
  SIZE textSize{};
  // A notice needs all its parts. If one is missing the dialog ends with -1, which
  // ShowExpiryNotice turns into 0, and the seen flag stays unwritten.
  if (!haveCaption || !haveFormat || !request->picture ||
      !FillNoticeText(format, month, request->endYear, text, sizeof text)) {
    ReleasePicture(request);
    EndDialog(dialog, -1);
    return TRUE;
  }
  SetWindowTextA(dialog, caption);
  SetDlgItemTextA(dialog, IDC_NOTICE_TEXT, text);
  if (!MeasureText(GetDlgItem(dialog, IDC_NOTICE_TEXT), text, &textSize)) {
    ReleasePicture(request);
    EndDialog(dialog, -1);
    return TRUE;
  }
  BITMAP info{};
  GetObjectA(request->picture, sizeof info, &info);
  request->pictureSize = {info.bmWidth, info.bmHeight};
  LayOut(dialog, *request, textSize);
  SetFocus(GetDlgItem(dialog, IDOK));
  SetCursor(shellWindows.arrowCursor ? shellWindows.arrowCursor : LoadCursor(nullptr, IDC_ARROW));
  // FALSE tells the dialog manager to keep the focus set above; TRUE would let it choose the
  // control itself.
  return FALSE;
}

void OnPaint(HWND dialog) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dialog, &paint);
  const NoticeRequest* request = RequestOf(dialog);
  if (dc && request && request->picture) {
    // The shell's memory context is used when there is one, otherwise a temporary one made for
    // this paint.
    HDC memory = shellWindows.memoryDC;
    ScopedMemoryDC own(memory ? nullptr : dc);
    if (!memory) memory = own.get();
    if (memory) {
      ScopedSelect selected(memory, request->picture);
      BitBlt(dc, request->picturePlace.x, request->picturePlace.y, request->pictureSize.cx, request->pictureSize.cy,
             memory, 0, 0, SRCCOPY);
    }
  }
  // Reached on every path, since BeginPaint must be paired with EndPaint even when there is no
  // picture to draw.
  EndPaint(dialog, &paint);
}

void OnClose(HWND dialog) {
  ReleasePicture(RequestOf(dialog));
  ClearPendingMessage();
  // The result 1 is what ShowExpiryNotice counts as seen.
  EndDialog(dialog, 1);
}

}  // namespace

int ParseContentEnd(const char* text, int* year, int* month) {
  if (!text) return 0;
  for (int i = 0; i < 6; ++i) {
    // The terminator is not a digit either, so a text shorter than six characters stops the loop
    // at its end.
    if (!IsDigit(text[i])) return 0;
  }
  const int y = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  const int m = (text[4] - '0') * 10 + (text[5] - '0');
  // Months count from 0: "200511" gives year 2005 and month 11, while "200512" is refused. On
  // refusal year and month are left untouched.
  if (m > 11) return 0;
  *year = y;
  *month = m;
  return 1;
}

// With an end of 2005 month 11, the two-month notice falls due from month 9 and the one-month
// notice from month 10. In month 10 with neither seen, the two-month notice comes first and the
// other waits for a later check. Both comparisons use >=, so an unseen notice stays due after the
// end month has passed.
int ExpiryNoticeDue(const CalendarDate& today, int endYear, int endMonth, int seenTwoMonths, int seenOneMonth) {
  const int end = MonthKey(endYear, endMonth);
  CalendarDate ahead = today;
  AddToDate(&ahead, DATE_UNIT_MONTH, 2);
  if (!seenTwoMonths && MonthKey(ahead.year, ahead.month) >= end) return NOTICE_TWO_MONTHS;
  // ahead is already two months on, so one month back leaves today plus one month.
  AddToDate(&ahead, DATE_UNIT_MONTH, -1);
  if (!seenOneMonth && MonthKey(ahead.year, ahead.month) >= end) return NOTICE_ONE_MONTH;
  return NOTICE_NONE;
}

int FillNoticeText(const char* format, const char* monthName, int year, char* out, size_t capacity) {
  if (!out || !capacity) return 0;
  // Emptied before anything can fail, so the refusals below leave an empty text.
  out[0] = '\0';
  if (!format) return 0;
  std::string text;
  int conversions = 0;  // "%s" must come first, then "%d"
  for (const char* at = format; *at; ++at) {
    if (*at != '%') {
      text += *at;
      continue;
    }
    // A percent sign at the very end makes kind the terminator, which falls through to the refusal
    // before the loop could step past the end.
    const char kind = *++at;
    if (kind == '%') {
      text += '%';
    } else if (kind == 's' && conversions == 0) {
      text += monthName ? monthName : "";
      conversions = 1;
    } else if (kind == 'd' && conversions == 1) {
      text += std::to_string(year);
      conversions = 2;
    } else {
      return 0;
    }
  }
  // The terminator needs a place too, so a text of exactly capacity characters is refused rather
  // than cut.
  if (text.size() >= capacity) return 0;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 1;
}

namespace {

void CheckExpiryNoticesIn(HINSTANCE library, const char* name, const ProfileSection& section, DayNumber today) {
  const char* firstKey = Text(IDS_REMINDER1_KEY);
  const char* secondKey = Text(IDS_REMINDER2_KEY);
  const int seenTwoMonths = SectionInteger(section, firstKey, 0);
  const int seenOneMonth = SectionInteger(section, secondKey, 0);
  char end[TP_CONTENT_END_CAPACITY] = {};
  int endYear = 0, endMonth = 0;
  // A pack without a readable end text gets no notice, and its flags stay as they are.
  if (!LoadStringA(library, TPS_CONTENT_END, end, sizeof end) || !ParseContentEnd(end, &endYear, &endMonth)) return;
  CalendarDate date{};
  DayNumberToDate(today, &date);
  const int due = ExpiryNoticeDue(date, endYear, endMonth, seenTwoMonths, seenOneMonth);
  if (due == NOTICE_NONE) return;
  if (ShowExpiryNotice(library, endYear, endMonth)) {
    // Records just the notice that was shown, so the one-month reminder can still follow a seen
    // two-month one.
    WriteProfileText(name, due == NOTICE_TWO_MONTHS ? firstKey : secondKey, "1");
  }
}

}  // namespace

void CheckExpiryNotices(HINSTANCE library, const char* name, const ProfileSection& section) {
  if (!library || !name) return;
  CheckExpiryNoticesIn(library, name, section, TodayDayNumber());
}

// Reads the pack's section itself and takes the day from the caller instead of the clock.
void CheckExpiryNoticesOn(HINSTANCE library, const char* name, DayNumber today) {
  if (!library || !name) return;
  CheckExpiryNoticesIn(library, name, ReadPackSection(name), today);
}

int ShowExpiryNotice(HINSTANCE library, int endYear, int endMonth) {
  NoticeRequest request;
  request.library = library;
  request.endYear = endYear;
  request.endMonth = endMonth;
  const INT_PTR result = RunModalDialog(IDD_EXPIRY_NOTICE, COMMERCIALDLGPROC, &request);
  // Covers a dialog that ended without passing through OnClose.
  ReleasePicture(&request);
  return result == 1;
}

INT_PTR CALLBACK COMMERCIALDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<NoticeRequest*>(lParam));
    case WM_PAINT: OnPaint(dialog); return TRUE;
    case WM_COMMAND:
      // Escape and the caption's close button arrive as IDCANCEL, so they count as having seen the
      // notice just as OK does.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        OnClose(dialog);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}
