/*
 * Builds a date or time entry control from three edits and a vertical scroll bar, and holds the
 * typed text to the rules in spin_fields. SPINBTNWNDPROC creates the children in WM_NCCREATE, in
 * the order they are shown, and both Layout and the Tab handling rely on that order. A click on an
 * arrow and the Up and Down keys arrive alike as WM_VSCROLL; Step changes the current field and
 * ValidateField settles its text. The extra bytes of the window hold the current field, the last
 * accepted values and the children's own procedures. Changes reach the parent as posted messages.
 */
#include "controls/xspinbtn.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "calendar/day_number.h"
#include "calendar/intl_settings.h"
#include "resources/caldesk_ids.h"
#include "winbase/gdi_scoped.h"
#include "base/pending_message.h"
#include "vexlo/vexlo.h"
#include "winbase/shared_cursor.h"

// While this is 0, a changed field text does not become XSN_CHANGED. OnSetValue uses it to fill
// the fields silently, and one flag serves all controls of this class.
int spinNotify = 1;

namespace {

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr std::array<int, 3> kEditIds = {SPIN_FIELD_FIRST, SPIN_FIELD_SECOND, SPIN_FIELD_THIRD};
constexpr int kFieldTextCapacity = 32;

SpinKind KindOf(HWND control) {
  return SpinKindFromStyle(static_cast<uint32_t>(GetWindowLongA(control, GWL_STYLE)));
}

// The third id stands for the designator in a time control and for the year in a date control, so
// its text is handled by kind and not by id alone.
bool IsDesignator(HWND control, int field) {
  return field == SPIN_FIELD_THIRD && KindOf(control) == SpinKind::Time;
}

// One 16-bit word per field, which relies on the three ids being consecutive: field 12 lies 4
// bytes after field 10.
int LastValueOffset(int field) { return XSW_LAST_VALUE_10 + 2 * (field - SPIN_FIELD_FIRST); }
int LastValue(HWND control, int field) { return GetWindowWord(control, LastValueOffset(field)); }
void SetLastValue(HWND control, int field, int value) {
  SetWindowWord(control, LastValueOffset(field), static_cast<WORD>(value));
}

// Kept apart from the keyboard focus, so that the arrows still act on the edit used last while the
// scroll bar has the focus.
HWND CurrentField(HWND control) {
  return reinterpret_cast<HWND>(GetWindowLongPtrA(control, XSW_CURRENT_FIELD));
}
void SetCurrentField(HWND control, HWND field) {
  SetWindowLongPtrA(control, XSW_CURRENT_FIELD, reinterpret_cast<LONG_PTR>(field));
}

WNDPROC SavedProc(HWND control, int offset) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, offset));
}

std::array<char, kFieldTextCapacity> FieldText(HWND control, int field) {
  // Cleared at the start, so a missing edit reads as an empty text.
  std::array<char, kFieldTextCapacity> text{};
  HWND edit = GetDlgItem(control, field);
  if (edit) GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
  return text;
}

void SetFieldText(HWND control, int field, const char* text) {
  HWND edit = GetDlgItem(control, field);
  if (edit) SetWindowTextA(edit, text);
}

// Writes bare digits; the validation that follows in OnSetValue adds a leading zero where the
// settings ask for one.
void SetFieldNumber(HWND control, int field, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetFieldText(control, field, text);
}

// The field's value as a number; 0 when it holds none.
uint32_t FieldNumber(HWND control, int field) {
  uint32_t value = 0;
  return ReadFieldNumber(FieldText(control, field).data(), &value) ? value : 0;
}

SpinLimits LimitsOf(HWND control, int field) {
  // Capping before the cast keeps a huge typed number from turning negative as an int. The real
  // ranges are applied in SpinFieldLimits.
  const int month = static_cast<int>(std::min<uint32_t>(FieldNumber(control, SPIN_FIELD_SECOND), 99));
  const int year = static_cast<int>(std::min<uint32_t>(FieldNumber(control, SPIN_FIELD_THIRD), 99999));
  return SpinFieldLimits(KindOf(control), field, intlSettings, month, year);
}

// Reads the field, has the rules judge it, then stores the accepted value as the fallback for the
// next unreadable text. The text is set only when it differs, because setting it raises EN_CHANGE
// and moves the caret.
void ValidateField(HWND control, int field) {
  const auto text = FieldText(control, field);
  if (IsDesignator(control, field)) {
    int last = LastValue(control, field);
    const SpinValidation result = ValidateDesignatorField(text.data(), intlSettings, &last);
    if (result.rewrite) SetFieldText(control, field, result.text.data());
    SetLastValue(control, field, last);
    return;
  }
  const SpinValidation result = ValidateNumberField(text.data(), LastValue(control, field),
                                                    LimitsOf(control, field));
  if (result.rewrite) SetFieldText(control, field, result.text.data());
  SetLastValue(control, field, result.value);
  // A new month or year can shorten the month the day lies in.
  if (KindOf(control) == SpinKind::Date && field != SPIN_FIELD_FIRST) {
    // With 31 in the day field, changing the month to 4 brings the day down to 30. The first field
    // does not come back to this branch, so the recursion ends after one level.
    ValidateField(control, SPIN_FIELD_FIRST);
  }
}

void ToggleDesignator(HWND control) {
  const auto text = FieldText(control, SPIN_FIELD_THIRD);
  SetFieldText(control, SPIN_FIELD_THIRD, SteppedDesignator(text.data(), intlSettings));
  // Stores the new half of the day as the last value, which Step relies on when it turns the
  // designator along with the hour.
  ValidateField(control, SPIN_FIELD_THIRD);
}

// Changes the current field by one. The number is read leniently, so an empty field counts as 0,
// and the validation at the end holds the result to its limits and records it.
void Step(HWND control, bool up) {
  HWND edit = CurrentField(control);
  if (!edit) return;
  const int field = GetDlgCtrlID(edit);
  if (field < SPIN_FIELD_FIRST || field > SPIN_FIELD_THIRD) return;
  if (IsDesignator(control, field)) {
    ToggleDesignator(control);
    return;
  }
  const SpinLimits limits = LimitsOf(control, field);
  // A minute of 59 stepped up meets the maximum, becomes 0 and is written as "00".
  const int64_t value = StepNumber(ReadSteppedNumber(FieldText(control, field).data()), limits, up);
  char text[24];
  FormatSteppedNumber(value, limits.leadingZero, text, sizeof text);
  SetFieldText(control, field, text);
  // On the 12-hour clock the designator turns where the hour passes 11 and 12.
  if (KindOf(control) == SpinKind::Time && field == SPIN_FIELD_FIRST && !intlSettings.clock24 &&
      ((up && value == 12) || (!up && value == 11))) {
    // Up from 11 to 12 changes the half of the day, while 12 to 1 does not; down, it is the step
    // from 12 to 11 that changes it.
    ToggleDesignator(control);
  }
  ValidateField(control, field);
}

// Each edit is as wide as its widest text plus a margin; neighbours share a border.
void Layout(HWND control, HFONT font) {
  std::array<HWND, 4> children{};
  size_t count = 0;
  // Children come in the order of their creation: the three edits from left to right, then the
  // scroll bar as the fourth.
  for (HWND child = GetWindow(control, GW_CHILD); child && count < children.size();
       child = GetWindow(child, GW_HWNDNEXT)) {
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The widths leave room for the text and the border alone, so the edits get no inner
    // margins (a new font brings its own back).
    if (count < 3) SendMessageA(child, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    children[count++] = child;
  }
  // All four windows are needed for the positions below, so an incomplete set is left as it is.
  if (count < children.size()) return;

  RECT bounds{};
  GetWindowRect(control, &bounds);
  const int height = bounds.bottom - bounds.top;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);

  std::array<int, 3> widths{1, 1, 1};
  {
    // The inner block ends the use of the DC and the selected font before any window is moved.
    ScopedWindowDC dc(children[0]);
    if (!dc.get()) return;
    ScopedSelect select(dc.get(), font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.get(), &metrics);
    // For a widest character of 15 pixels the margin is 10.
    const int pad = metrics.tmMaxCharWidth * 2 / 3;
    auto extent = [&](const char* text) {
      SIZE size{};
      GetTextExtentPoint32A(dc.get(), text, lstrlenA(text), &size);
      return static_cast<int>(size.cx);
    };
    const SpinKind kind = KindOf(control);
    for (size_t i = 0; i < widths.size(); ++i) {
      const int field = GetDlgCtrlID(children[i]);
      if (kind == SpinKind::Time && field == SPIN_FIELD_THIRD) {
        // A 24-hour time has no designator, so its field shrinks to nothing.
        const int widest = intlSettings.clock24
                               ? 0
                               : std::max(extent(intlSettings.amText), extent(intlSettings.pmText));
        // The width is also 1 when both designator texts are empty.
        widths[i] = widest ? widest + pad : 1;
      } else if (kind == SpinKind::Date && field == SPIN_FIELD_THIRD) {
        widths[i] = extent("8888") + pad;
      } else {
        widths[i] = extent("88") + pad;
      }
    }
  }

  constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  // Widths of 24, 24 and 40 give the positions 0, 23 and 46, and the scroll bar follows at 85. The
  // pixel taken off each time lets two borders fall on each other.
  const std::array<int, 3> x = {0, widths[0] - 1, widths[0] + widths[1] - 2};
  for (size_t i = 0; i < widths.size(); ++i) {
    SetWindowPos(children[i], nullptr, x[i], 0, widths[i], height, kFlags);
    // The empty designator of a 24-hour time is not shown, so Tab passes it by.
    if (KindOf(control) == SpinKind::Time && GetDlgCtrlID(children[i]) == SPIN_FIELD_THIRD) {
      // SW_SHOWNA shows the field without activating it. Because this runs on each layout, a
      // changed clock setting takes effect with the next WM_SETFONT.
      ShowWindow(children[i], intlSettings.clock24 ? SW_HIDE : SW_SHOWNA);
    }
  }
  SetWindowPos(children[3], nullptr, x[2] + widths[2] - 1, 0, scrollWidth, height, kFlags);
  SetWindowPos(control, nullptr, 0, 0, widths[0] + widths[1] + widths[2] + scrollWidth, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Gives every child its own procedure back and destroys it.
void DestroyChildren(HWND control) {
  // Both procedures are read before their slots are cleared. They go back before DestroyWindow, so
  // the children's last messages reach their own class directly. OnNcCreate also calls this after
  // a failure, when some children may not exist.
  const WNDPROC editProc = SavedProc(control, XSW_EDIT_PROC);
  for (int field : kEditIds) {
    HWND edit = GetDlgItem(control, field);
    if (!edit) continue;
    if (editProc) SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc));
    DestroyWindow(edit);
  }
  HWND scrollBar = GetDlgItem(control, kSpinScrollBarId);
  const WNDPROC scrollProc = SavedProc(control, XSW_SCROLL_PROC);
  if (scrollBar) {
    if (scrollProc) SetWindowLongPtrA(scrollBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(scrollProc));
    DestroyWindow(scrollBar);
  }
  // With the slots empty, a late message to a subclass procedure goes to DefWindowProcA, and Step
  // finds no current field to change.
  SetWindowLongPtrA(control, XSW_EDIT_PROC, 0);
  SetWindowLongPtrA(control, XSW_SCROLL_PROC, 0);
  SetCurrentField(control, nullptr);
}

// The child starts at 1 by 1 pixel and gets its real size from Layout.
HWND CreateChild(HWND control, HINSTANCE instance, const char* className, DWORD style, int id,
                 WNDPROC subclass, int savedOffset) {
  HWND child = CreateWindowA(className, "", kChildStyle | style, 0, 0, 1, 1, control,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!child) return nullptr;
  const LONG_PTR own = SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass));
  // The three edits write the same slot one after the other. That works because they share a
  // window class and so have the same procedure to save.
  SetWindowLongPtrA(control, savedOffset, own);
  return child;
}

// Returning FALSE from WM_NCCREATE makes the creation of the control fail, so the children made so
// far are removed first and a message is left pending.
LRESULT OnNcCreate(HWND control, const CREATESTRUCTA* create) {
  const uint32_t style = static_cast<uint32_t>(create->style);
  const SpinKind kind = SpinKindFromStyle(style);
  const auto order = SpinDisplayOrder(kind, intlSettings.dateOrder);
  // The order of creation becomes the order of the siblings, from which Layout takes the positions
  // and OnTabFrom the next field.
  for (int field : order) {
    if (!CreateChild(control, create->hInstance, "EDIT", WS_BORDER, field, EFSUBCLASSPROC,
                     XSW_EDIT_PROC)) {
      DestroyChildren(control);
      SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
      return FALSE;
    }
  }
  if (!CreateChild(control, create->hInstance, "SCROLLBAR", SBS_VERT, kSpinScrollBarId,
                   SBSUBCLASSPROC, XSW_SCROLL_PROC)) {
    DestroyChildren(control);
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return FALSE;
  }
  // Gives the children a first layout, so the control has a usable size before its owner sends a
  // font.
  SendMessageA(control, WM_SETFONT, 0, 0);
  SetCurrentField(control, GetDlgItem(control, SpinFieldFromCode(style & XSBF_MASK)));
  return TRUE;
}

// The control's kind decides how the argument is read: a time is packed in it, hour in the high
// word and minute in the low one, while a date is a pointer to a CalendarDate. A caller has to
// send the form that fits the style. For 14:30 on the 12-hour clock the fields become 2, 30 and
// pmText.
void OnSetValue(HWND control, LPARAM value) {
  // Setting a text raises EN_CHANGE at once, within the call, so the flag is down before the first
  // text and comes up only after validation has done its own rewriting.
  spinNotify = 0;
  if (KindOf(control) == SpinKind::Time) {
    const int hour = std::clamp<int>(HIWORD(value), 0, 23);
    const int minute = std::clamp<int>(LOWORD(value), 0, 59);
    SetFieldText(control, SPIN_FIELD_THIRD, DesignatorForHour(hour, intlSettings));
    SetFieldNumber(control, SPIN_FIELD_FIRST, HourFieldValue(hour, intlSettings));
    SetFieldNumber(control, SPIN_FIELD_SECOND, minute);
  } else if (const auto* date = reinterpret_cast<const CalendarDate*>(value)) {
    // Month and day are counted from 0 in CalendarDate and from 1 in the fields; the year is the
    // same in both. A null pointer leaves the texts alone.
    SetFieldNumber(control, SPIN_FIELD_SECOND, date->month + 1);
    SetFieldNumber(control, SPIN_FIELD_FIRST, date->day + 1);
    SetFieldNumber(control, SPIN_FIELD_THIRD, date->year);
  }
  // All three texts are in place before the first check, so a day is held to the new month and
  // year and not to the old ones.
  for (int field : kEditIds) ValidateField(control, field);
  spinNotify = 1;
}

// Reads without validating the fields, but never hands out a date or time that does not
// exist: each value is held to its field's range.
LRESULT OnGetValue(HWND control, LPARAM target) {
  if (KindOf(control) == SpinKind::Time) {
    // The designator counts as validation would read it, so an empty or partial text
    // gives the same half of the day whether or not the field was left.
    int last = LastValue(control, SPIN_FIELD_THIRD);
    const auto designator = FieldText(control, SPIN_FIELD_THIRD);
    // Works on a local copy of the last value, so reading the time changes neither the stored
    // value nor the text.
    const bool afternoon = ValidateDesignatorField(designator.data(), intlSettings, &last).value == 1;
    const int hour = HourFromFields(FieldNumber(control, SPIN_FIELD_FIRST), afternoon, intlSettings);
    // A typed 75 counts as 59, and an empty field as 0.
    const int minute = static_cast<int>(std::min<uint32_t>(FieldNumber(control, SPIN_FIELD_SECOND), 59));
    return SpinTime(hour, minute);
  }
  auto* date = reinterpret_cast<CalendarDate*>(target);
  if (!date) return 0;
  const int month = static_cast<int>(std::clamp<uint32_t>(FieldNumber(control, SPIN_FIELD_SECOND), 1, 12));
  const int year = static_cast<int>(
      std::clamp<uint32_t>(FieldNumber(control, SPIN_FIELD_THIRD), FIRST_YEAR, LAST_YEAR));
  // Month and year are settled first because they give the day its upper end: a day of 31 with
  // month 2 comes out as 28 or 29. The subtractions below return to counting from 0.
  const int day = static_cast<int>(std::clamp<uint32_t>(FieldNumber(control, SPIN_FIELD_FIRST), 1,
                                                        DaysInMonth(month - 1, year)));
  date->day = static_cast<int16_t>(day - 1);
  date->month = static_cast<int16_t>(month - 1);
  date->year = static_cast<int16_t>(year);
  return 0;
}

// In a dialog the focus moves the dialog's way, so a push button that gets it becomes the
// default button as with the dialog's own Tab.
void FocusSibling(HWND control, HWND target) {
  constexpr ULONG_PTR kDialogClassAtom = 32770;
  HWND parent = GetParent(control);
  if (parent && GetClassLongPtrA(parent, GCW_ATOM) == kDialogClassAtom) {
    // With TRUE as the last argument, the dialog takes the first one as the window to focus and
    // not as a direction.
    SendMessageA(parent, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
  } else {
    SetFocus(target);
  }
}

bool TakesTab(HWND window) {
  return (GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(window) &&
         IsWindowEnabled(window);
}

// Tab moves through the fields and the arrows, then leaves the control for the next
// sibling that takes Tab. The walk ends when it comes back to the control: then no
// sibling (nor the control) takes Tab and the focus stays.
void OnTabFrom(HWND control, HWND child) {
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  const UINT step = backwards ? GW_HWNDPREV : GW_HWNDNEXT;
  // A null child, or one that is not this control's own, skips the inner fields and goes straight
  // to the siblings.
  if (child && GetParent(child) == control) {
    // Hidden children are passed over, such as the designator on the 24-hour clock.
    HWND inner = GetWindow(child, step);
    while (inner && !IsWindowVisible(inner)) inner = GetWindow(inner, step);
    if (inner) {
      SetFocus(inner);
      return;
    }
  }
  HWND candidate = control;
  do {
    candidate = GetWindow(candidate, step);
    // At either end the search goes on from the other end, so the siblings form a ring that leads
    // back to the control.
    if (!candidate) candidate = GetWindow(control, backwards ? GW_HWNDLAST : GW_HWNDFIRST);
    if (!candidate) return;
    if (TakesTab(candidate)) {
      FocusSibling(control, candidate);
      return;
    }
  } while (candidate != control);
}

// Choosing a field does not move the focus by itself. When that is asked for, the control takes
// the focus and OnSetFocus hands it on to the edit just chosen.
void OnSetField(HWND control, WPARAM fieldCode, LPARAM takeFocus) {
  SetCurrentField(control, GetDlgItem(control, SpinFieldFromCode(static_cast<uint32_t>(fieldCode))));
  if (takeFocus) SetFocus(control);
}

void OnSetFocus(HWND control) {
  HWND field = CurrentField(control);
  // Without a current field the leftmost edit is used, being the first child.
  if (!field) field = GetWindow(control, GW_CHILD);
  if (field) SetFocus(field);
}

// Paging and dragging codes fall through to the default; a field moves by single steps.
void OnVScroll(HWND control, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP: Step(control, true); break;
    case SB_LINEDOWN: Step(control, false); break;
    default: break;
  }
}

void OnCommand(HWND control, WPARAM wParam) {
  // Texts set while the control is hidden therefore cause neither validation nor messages to the
  // parent.
  if (!IsWindowVisible(control)) return;
  const int field = LOWORD(wParam);
  if (field < SPIN_FIELD_FIRST || field > SPIN_FIELD_THIRD) return;
  switch (HIWORD(wParam)) {
    case EN_KILLFOCUS:
      // Validation comes first, so when the parent handles the posted message the field already
      // holds its accepted text. Posting also lets the focus change finish before the parent
      // reacts.
      ValidateField(control, field);
      PostMessageA(GetParent(control), XSN_FIELDLEFT, reinterpret_cast<WPARAM>(control),
                   GetDlgCtrlID(control) & 0xFFFF);
      break;
    case EN_CHANGE:
      // A single step can set more than one text, for instance the hour and its designator, so the
      // parent may get several of these for one key press.
      if (spinNotify) {
        PostMessageA(GetParent(control), XSN_CHANGED, reinterpret_cast<WPARAM>(control),
                     GetDlgCtrlID(control) & 0xFFFF);
      }
      break;
    default: break;
  }
}

const char* ClassName() { return UTILGETSTRING(IDS_CLASS_XSPINBTN); }

}  // namespace

LRESULT CALLBACK SPINBTNWNDPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: return OnNcCreate(control, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY: DestroyChildren(control); return 0;
    case WM_SETFONT: Layout(control, reinterpret_cast<HFONT>(wParam)); return 0;
    case WM_SETFOCUS: OnSetFocus(control); return 0;
    case WM_VSCROLL: OnVScroll(control, wParam); return 0;
    case WM_COMMAND: OnCommand(control, wParam); return 0;
    case XSM_SETVALUE: OnSetValue(control, lParam); return 0;
    case XSM_GETVALUE: return OnGetValue(control, lParam);
    case XSM_TABFROM: OnTabFrom(control, reinterpret_cast<HWND>(wParam)); return 0;
    case XSM_SETFIELD: OnSetField(control, wParam, lParam); return 0;
    default: return DefWindowProcA(control, message, wParam, lParam);
  }
}

// Stands in front of the edits' own procedure: it records which field has the focus, turns Up and
// Down into steps and sends Tab to the control. Other messages go on unchanged.
LRESULT CALLBACK EFSUBCLASSPROC(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetParent(edit);
  const WNDPROC own = SavedProc(control, XSW_EDIT_PROC);
  if (!own) return DefWindowProcA(edit, message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS: {
      // A field that gains the focus from the keyboard has its whole text selected, so a
      // typed number replaces the value instead of being refused by the field's length
      // limit. A mouse click keeps the caret where it lands.
      SetCurrentField(control, edit);
      const LRESULT result = CallWindowProcA(own, edit, message, wParam, lParam);
      if (GetKeyState(VK_LBUTTON) >= 0) CallWindowProcA(own, edit, EM_SETSEL, 0, -1);
      return result;
    }
    // Without DLGC_WANTTAB a dialog would use up the Tab key itself and the WM_CHAR case below
    // would not see it.
    case WM_GETDLGCODE: return CallWindowProcA(own, edit, message, wParam, lParam) | DLGC_WANTTAB;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        // Takes the same way as a click on an arrow. The edit became the current field when it got
        // the focus, so this is the field that steps; returning 0 keeps the caret from moving.
        SendMessageA(control, WM_VSCROLL, wParam == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\t') {
        SendMessageA(control, XSM_TABFROM, reinterpret_cast<WPARAM>(edit), VK_TAB);
        return 0;
      }
      break;
    default: break;
  }
  return CallWindowProcA(own, edit, message, wParam, lParam);
}

LRESULT CALLBACK SBSUBCLASSPROC(HWND scrollBar, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetParent(scrollBar);
  const WNDPROC own = SavedProc(control, XSW_SCROLL_PROC);
  if (!own) return DefWindowProcA(scrollBar, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = CallWindowProcA(own, scrollBar, message, wParam, lParam);
      // Return and Escape are left to the dialog, which uses them for its default button and for
      // cancelling. The other keys come to the scroll bar, Tab among them.
      if (wParam != VK_RETURN && wParam != VK_ESCAPE) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_KEYDOWN:
      // Tab is caught at the key press here, while the edits catch it as a character.
      if (wParam == VK_TAB) {
        SendMessageA(control, XSM_TABFROM, reinterpret_cast<WPARAM>(scrollBar), VK_TAB);
        return 0;
      }
      break;
    default: break;
  }
  return CallWindowProcA(own, scrollBar, message, wParam, lParam);
}

int RegisterSpinButtonClass(HINSTANCE instance) {
  const char* name = ClassName();
  if (!name || !name[0]) return 0;
  WNDCLASSEXA spinClass{};
  spinClass.cbSize = sizeof spinClass;
  spinClass.lpfnWndProc = SPINBTNWNDPROC;
  // The system clears these bytes for a new window, so there is no current field, no saved
  // procedure and a last value of 0 until the control sets them.
  spinClass.cbWndExtra = kSpinWindowExtra;
  spinClass.hInstance = instance;
  spinClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  // A control never shows its class icon. Without a small one, the system would make a
  // small copy of it from the resource at registration, the dearest step of the three
  // control classes under Wine (1.2 ms).
  spinClass.hIconSm = spinClass.hIcon;
  spinClass.hCursor = SharedArrowCursor();
  spinClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  spinClass.lpszClassName = name;
  if (RegisterClassExA(&spinClass)) return 1;
  // A class that is already registered counts as success, so a repeated call does no harm.
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterSpinButtonClass(HINSTANCE instance) {
  const char* name = ClassName();
  if (name && name[0]) UnregisterClassA(name, instance);
}
