#include "dialogs/event_editor.h"

#include <array>

#include "alarms/melody_sound.h"
#include "controls/animicon.h"
#include "controls/event_icon_table.h"
#include "controls/xlistbox.h"
#include "controls/xspinbtn.h"
#include "dialogs/event_edit_buffer.h"
#include "dialogs/event_editor_state.h"
#include "dialogs/icon_combo.h"
#include "dialogs/recurring_editor.h"
#include "events/event_editing.h"
#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "winbase/help.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"
#include "winbase/modal_dialog.h"

namespace {

constexpr UINT kIconPeriod = 200;

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void MarkEdited() {
  if (!eventEditor.fillingControls) eventEditor.edited = 1;
}

void StartIconTimer(HWND dialog) {
  if (shell.iconAnimation) SetTimer(dialog, IDT_EDITOR_ICON, kIconPeriod, nullptr);
}

int AddStrings(HWND combo, std::initializer_list<UINT> first, UINT from, UINT to) {
  for (UINT id : first) {
    const char* text = UTILGETSTRING(id);
    if (SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")) < 0) return 0;
  }
  for (UINT id = from; id <= to; ++id) {
    const char* text = UTILGETSTRING(id);
    if (SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")) < 0) return 0;
  }
  return 1;
}

int FillLists(HWND dialog) {
  HWND names = Item(dialog, IDC_EE_NAME);
  if (SendMessageA(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("")) < 0) return 0;
  if (!AddStrings(names, {}, IDS_EVENT_NAME_FIRST, IDS_EVENT_NAME_LAST)) return 0;
  if (!AddStrings(Item(dialog, IDC_EE_SOUND), {IDS_SOUND_NONE}, IDS_SOUND_FIRST, IDS_SOUND_LAST)) return 0;
  HWND icons = Item(dialog, IDC_EE_ICON_LIST);
  for (int icon = 0; icon < kEventIconCount; ++icon) {
    const LPARAM bitmap = reinterpret_cast<LPARAM>(EditorIconBitmap(icon));
    if (SendMessageA(icons, CB_ADDSTRING, 0, bitmap) < 0) return 0;
  }
  return 1;
}

RECT ChildRect(HWND dialog, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int GroupLineHeight(HWND group) {
  int height = HIWORD(GetDialogBaseUnits());
  if (HDC dc = GetDC(group)) {
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(group, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics)) height = metrics.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(group, dc);
  }
  return height;
}

// The icon and the icon list side by side in the "&Icon" box, with equal gaps.
// The closed combo shows the chosen icon in its selection field, which must be as tall
// as the list's items (Wine sizes it to the dialog font's line otherwise).
void FitIconField(HWND dialog) {
  MEASUREITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = IDC_EE_ICON_LIST;
  MeasureIconItem(&item);
  HWND list = Item(dialog, IDC_EE_ICON_LIST);
  SendMessageA(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), static_cast<LPARAM>(item.itemHeight));
  SendMessageA(list, CB_SETITEMHEIGHT, 0, static_cast<LPARAM>(item.itemHeight));
}

void PlaceIconControls(HWND dialog) {
  HWND group = Item(dialog, IDC_EE_ICON_GROUP);
  HWND icon = Item(dialog, IDC_EE_ICON);
  HWND list = Item(dialog, IDC_EE_ICON_LIST);
  const RECT box = ChildRect(dialog, group);
  const RECT iconRect = ChildRect(dialog, icon);
  const RECT listRect = ChildRect(dialog, list);
  const int boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
  const int iconWidth = iconRect.right - iconRect.left, iconHeight = iconRect.bottom - iconRect.top;
  const int listWidth = listRect.right - listRect.left, listHeight = listRect.bottom - listRect.top;
  const int gap = (boxWidth - iconWidth - listWidth) / 3;
  const int halfLine = GroupLineHeight(group) / 2;
  const int iconX = box.left + gap;
  const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(icon, nullptr, iconX, box.top + (boxHeight - iconHeight) / 2 + halfLine, 0, 0, flags);
  SetWindowPos(list, nullptr, iconX + iconWidth + gap, box.top + (boxHeight - listHeight) / 2 + halfLine, 0, 0,
               flags);
}

// Everything the dialog holds besides the transaction.
void ReleaseHeld(HWND dialog) {
  KillTimer(dialog, IDT_EDITOR_ICON);
  if (eventEditor.iconsHeld) ReleaseEditorIcons();
  eventEditor.iconsHeld = 0;
  if (eventEditor.notesProc) {
    SetWindowLongPtrA(Item(dialog, IDC_EE_NOTES), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(eventEditor.notesProc));
  }
  eventEditor.notesProc = nullptr;
}

void EndTransaction() {
  if (eventEditor.transactionOpen) EndEditTransaction();
  eventEditor.transactionOpen = 0;
}

int StartEditor(HWND dialog) {
  HWND notes = Item(dialog, IDC_EE_NOTES);
  eventEditor.notesProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(notes, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MLESUBCLASSPROC)));
  if (!eventEditor.notesProc) return 0;
  if (!BeginEditTransaction()) return 0;
  eventEditor.transactionOpen = 1;
  eventEditor.editorDay = shell.currentDay;

  SendDlgItemMessageA(dialog, IDC_EE_NAME, CB_LIMITTEXT, kMaxNameLength, 0);
  SendMessageA(notes, EM_LIMITTEXT, kMaxNotesLength, 0);
  if (!AcquireEditorIcons()) return 0;
  eventEditor.iconsHeld = 1;
  if (!FillLists(dialog)) return 0;
  InitNewEventRecord({eventEditor.editBuffer.data(), kRecordBufferSize}, eventEditor.editorDay);

  FitIconField(dialog);
  PlaceIconControls(dialog);

  CalendarDate date{};
  DayNumberToDate(eventEditor.editorDay, &date);
  SendDlgItemMessageA(dialog, IDC_EE_DATE, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&date));
  const int line = eventEditor.currentLine;
  if (!SetEditorDay(dialog, eventEditor.editorDay)) return 0;
  // A line the day does not have (a stale request) opens on "-- New --".
  eventEditor.currentLine = line >= 0 && line <= eventEditor.lineCount ? line : 0;
  SendDlgItemMessageA(dialog, IDC_EE_SCHEDULE, LB_SETCURSEL, static_cast<WPARAM>(eventEditor.currentLine), 0);
  ShowEditorEvent(dialog, eventEditor.currentLine - 1);
  if (shell.iconAnimation && !SetTimer(dialog, IDT_EDITOR_ICON, kIconPeriod, nullptr)) return 0;
  return 1;
}

EventEditorRequest* Request(HWND dialog) {
  return reinterpret_cast<EventEditorRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Ends the dialog with result, leaving it in the request too.
void EndEditor(HWND dialog, int result) {
  if (EventEditorRequest* request = Request(dialog)) request->result = result;
  EndDialog(dialog, result);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  ClearPendingMessage();
  SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  const EventEditorRequest* request = Request(dialog);
  eventEditor = EventEditorState{};
  eventEditor.currentLine = (request ? request->line : -1) + 1;
  eventEditor.fillingControls = 1;
  const int started = StartEditor(dialog);
  eventEditor.fillingControls = 0;
  if (!started) {
    ReleaseHeld(dialog);
    EndTransaction();
    SetPendingMessage(IDS_EDITOR_NO_MEMORY);
    EndEditor(dialog, EDITOR_FAILED);
    return TRUE;
  }
  eventEditor.edited = 0;
  transactionModified = 0;
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(Item(dialog, IDC_EE_DATE));
  ShowHourglass(0);
  return FALSE;
}

// Return in the Notes field reached the dialog as OK: give it back to the field as the
// Control+Return that starts a new line.
void BreakNotesLine(HWND dialog, HWND notes) {
  std::array<BYTE, 256> keys{};
  GetKeyboardState(keys.data());
  const BYTE control = keys[VK_CONTROL];
  keys[VK_CONTROL] |= 0x80;
  SetKeyboardState(keys.data());
  PostMessageA(notes, WM_CHAR, '\r', 1);
  MSG message;
  while (PeekMessageA(&message, notes, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  GetKeyboardState(keys.data());
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys.data());
  SetFocus(notes);
}

void Close(HWND dialog, INT_PTR result) {
  eventEditor.closing = 1;
  EndTransaction();
  ReleaseHeld(dialog);
  EndEditor(dialog, static_cast<int>(result));
}

void OnOk(HWND dialog) {
  HWND notes = Item(dialog, IDC_EE_NOTES);
  if (GetFocus() == notes) {
    BreakNotesLine(dialog, notes);
    return;
  }
  if (eventEditor.edited) {
    const int answer = AskApplyEdit(dialog, eventEditor.currentLine, 1);
    if (answer == IDCANCEL) return;
    // The edit could not be applied: stay, so it is not lost without a word.
    if (answer == IDYES && eventEditor.applyFailed) return;
  }
  const INT_PTR result = transactionModified ? EDITOR_CHANGED : EDITOR_UNCHANGED;
  ClearPendingMessage();
  Close(dialog, result);
}

void OnCancel(HWND dialog) {
  if (transactionModified) {
    const char* text = UTILGETSTRING(IDS_ASK_DISCARD);
    const char* caption = UTILGETSTRING(IDS_PROGRAM_NAME);
    if (MessageBoxA(UTILMSGOWNER(shellWindows.mainWindow), text ? text : "", caption ? caption : "", MB_YESNO) !=
        IDYES) {
      return;
    }
  }
  eventEditor.closing = 1;
  if (eventEditor.transactionOpen) RollBackEditTransaction();
  Close(dialog, EDITOR_CANCELLED);
  SetPendingMessage(MSG_CANCELLED);
}

void OnRepeat(HWND dialog) {
  uint8_t* buffer = eventEditor.editBuffer.data();
  const bool wasRecurring = RecordIsRecurring(buffer);
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  ShowHourglass(1);
  const int result = RunRecurringEditor(dialog, buffer);
  ShowHourglass(0);
  ReportPendingMessage();
  if (result != 1) return;
  MarkEdited();
  if (!wasRecurring && RecordIsRecurring(buffer)) {
    XListMarkLine(Item(dialog, IDC_EE_SCHEDULE), eventEditor.currentLine);
  }
}

void OnAlarmButton(HWND dialog, int on) {
  EnableWindow(Item(dialog, IDC_EE_SOUND), on);
  EnableWindow(Item(dialog, IDC_EE_TEST), on);
  if (!on) SendDlgItemMessageA(dialog, IDC_EE_SOUND, CB_SETCURSEL, 0, 0);
  MarkEdited();
}

void OnIconChange(HWND dialog) {
  KillTimer(dialog, IDT_EDITOR_ICON);
  const LRESULT icon = SendDlgItemMessageA(dialog, IDC_EE_ICON_LIST, CB_GETCURSEL, 0, 0);
  HWND animated = Item(dialog, IDC_EE_ICON);
  SendMessageA(animated, AIM_SETICON, static_cast<WPARAM>(icon < 0 ? 0 : icon), 0);
  InvalidateRect(animated, nullptr, TRUE);
  UpdateWindow(animated);
  StartIconTimer(dialog);
  MarkEdited();
}

void OnTest(HWND dialog) {
  const LRESULT sound = SendDlgItemMessageA(dialog, IDC_EE_SOUND, CB_GETCURSEL, 0, 0);
  PlayAlarmSound(sound < 0 ? 0 : static_cast<int>(sound));
}

void OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK: OnOk(dialog); return;
    case IDCANCEL: OnCancel(dialog); return;
    case IDC_HELP_BUTTON: ShowHelp(HELP_EVENT_EDITOR); break;
    case IDC_EE_ADD: ReadEditorControls(dialog); EditorAdd(dialog, kNoBecomingLine); break;
    case IDC_EE_REPLACE:
      ReadEditorControls(dialog);
      EditorReplace(dialog, eventEditor.currentLine, kNoBecomingLine);
      break;
    case IDC_EE_DELETE: ReadEditorControls(dialog); EditorDelete(dialog); break;
    case IDC_EE_REPEAT: OnRepeat(dialog); break;
    case IDC_EE_ALARM_ON:
    case IDC_EE_ALARM_OFF:
      if (code == BN_CLICKED) OnAlarmButton(dialog, id == IDC_EE_ALARM_ON);
      break;
    case IDC_EE_TEST: OnTest(dialog); break;
    case IDC_EE_NAME:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) MarkEdited();
      // Reached by Tab or "&Event:", the name is selected whole, so typing replaces it
      // as in the other fields; Wine's combo box selects it only the first time. A click
      // in the field still puts the caret where it falls, after this.
      if (code == CBN_SETFOCUS) SendDlgItemMessageA(dialog, IDC_EE_NAME, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
      break;
    case IDC_EE_NOTES:
      if (code == EN_CHANGE) MarkEdited();
      break;
    case IDC_EE_SOUND:
      if (code == CBN_SELCHANGE) MarkEdited();
      break;
    case IDC_EE_ICON_LIST:
      if (code == CBN_SELCHANGE) OnIconChange(dialog);
      break;
    default: break;
  }
  if (!eventEditor.closing) UpdateReplaceButton(dialog);
}

std::array<char, 16> SpinFieldText(HWND spin, int field) {
  std::array<char, 16> text{};
  GetDlgItemTextA(spin, field, text.data(), static_cast<int>(text.size()));
  return text;
}

// The day the Date field names: once its field was left, the day it shows (validation
// has made it whole); while it is being typed, the day only when typing is complete, else
// -1 ("19" of a year is no day to go to yet). The spin control itself would read "19"
// back as the year 1600.
DayNumber DateFieldDay(HWND dialog, bool left) {
  HWND spin = Item(dialog, IDC_EE_DATE);
  if (left) {
    CalendarDate date{};
    SendMessageA(spin, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
    return IsCompleteDate(date) ? DateToDayNumber(&date) : -1;
  }
  // The part being typed is the one with the focus; a change made while the focus is
  // elsewhere (the arrows, a value set) leaves every part whole.
  HWND focus = GetFocus();
  TypingPart typing = TypingPart::None;
  if (focus && GetParent(focus) == spin) {
    switch (GetDlgCtrlID(focus)) {
      case SPIN_FIELD_FIRST: typing = TypingPart::Day; break;
      case SPIN_FIELD_SECOND: typing = TypingPart::Month; break;
      case SPIN_FIELD_THIRD: typing = TypingPart::Year; break;
      default: break;
    }
  }
  return TypedDateDay(SpinFieldText(spin, SPIN_FIELD_FIRST).data(), SpinFieldText(spin, SPIN_FIELD_SECOND).data(),
                      SpinFieldText(spin, SPIN_FIELD_THIRD).data(), typing);
}

// Puts the Date field back on the day shown, without a change notice.
void ShowEditorDate(HWND dialog) {
  CalendarDate date{};
  DayNumberToDate(eventEditor.editorDay, &date);
  SendDlgItemMessageA(dialog, IDC_EE_DATE, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&date));
}

// The edit could not be applied to the day shown (a full day): the day, the line and the
// typed fields stay as they are, still counting as an edit.
void KeepUnappliedEdit() {
  eventEditor.edited = 1;
}

void OnDateChanged(HWND dialog, bool left) {
  // Changes posted while the question below is up wait for its answer.
  if (eventEditor.changingDay) return;
  DayNumber day = DateFieldDay(dialog, left);
  if (day < 0 || day == eventEditor.editorDay) return;
  if (eventEditor.edited) {
    eventEditor.changingDay = 1;
    const int answer = AskApplyEdit(dialog, eventEditor.currentLine, 0);
    eventEditor.changingDay = 0;
    if (answer == IDYES && eventEditor.applyFailed) {
      ShowEditorDate(dialog);
      KeepUnappliedEdit();
      return;
    }
    const DayNumber now = DateFieldDay(dialog, true);
    if (now >= 0) day = now;
  }
  SetEditorDay(dialog, day);
  ShowEditorEvent(dialog, -1);
  eventEditor.edited = 0;
}

void OnSpinChanged(HWND dialog, int id, bool left) {
  if (eventEditor.closing) return;
  if (id == IDC_EE_DATE) {
    OnDateChanged(dialog, left);
  } else if (id == IDC_EE_TIME && !left) {
    MarkEdited();
  }
  UpdateReplaceButton(dialog);
}

void OnScheduleSelection(HWND dialog, int line) {
  if (eventEditor.closing || line == eventEditor.currentLine) return;
  if (eventEditor.edited) {
    const int becoming = line == 0 ? kNewLineId : EditorLineId(line);
    const int answer =
        AskApplyEditFor(dialog, eventEditor.currentLine, 0, becoming < 0 && line != 0 ? kNoBecomingLine : becoming);
    if (answer == IDYES && eventEditor.applyFailed) {
      SendDlgItemMessageA(dialog, IDC_EE_SCHEDULE, LB_SETCURSEL, static_cast<WPARAM>(eventEditor.currentLine), 0);
      KeepUnappliedEdit();
      UpdateReplaceButton(dialog);
      return;
    }
  }
  LRESULT selection = SendDlgItemMessageA(dialog, IDC_EE_SCHEDULE, LB_GETCURSEL, 0, 0);
  if (selection < 0 || selection > eventEditor.lineCount) selection = 0;
  ShowEditorEvent(dialog, static_cast<int>(selection) - 1);
  eventEditor.edited = 0;
  eventEditor.currentLine = static_cast<int>(selection);
  UpdateReplaceButton(dialog);
}

void OnDestroy(HWND dialog) {
  // Torn down without OK or Cancel: keep what was done and hold nothing more.
  ReleaseHeld(dialog);
  EndTransaction();
}

}  // namespace

INT_PTR CALLBACK EDITEVENTSDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: OnCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_TIMER:
      if (wParam == IDT_EDITOR_ICON) SendDlgItemMessageA(dialog, IDC_EE_ICON, AIM_STEP, 0, 0);
      return TRUE;
    case WM_MEASUREITEM:
      if (wParam != IDC_EE_ICON_LIST) return FALSE;
      MeasureIconItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      if (wParam != IDC_EE_ICON_LIST) return FALSE;
      DrawIconItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case XSN_CHANGED: OnSpinChanged(dialog, static_cast<int>(LOWORD(lParam)), false); return TRUE;
    case XSN_FIELDLEFT: OnSpinChanged(dialog, static_cast<int>(LOWORD(lParam)), true); return TRUE;
    case XLN_SELCHANGE: OnScheduleSelection(dialog, static_cast<int>(wParam)); return TRUE;
    case WM_DESTROY: OnDestroy(dialog); return FALSE;
    default: return FALSE;
  }
}

LRESULT CALLBACK MLESUBCLASSPROC(HWND notes, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC own = eventEditor.notesProc;
  if (!own) return DefWindowProcA(notes, message, wParam, lParam);
  LRESULT result = CallWindowProcA(own, notes, message, wParam, lParam);
  if (message == WM_GETDLGCODE && wParam == VK_RETURN) result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
  return result;
}

int OpenEventEditor(int line) {
  ModalDialogOptions options;
  options.hourglass = false;
  EventEditorRequest request;
  request.line = line;
  // The dialog's end value, which it also leaves in the request; -1 when it could not be
  // made at all.
  const int result = static_cast<int>(RunModalDialog(IDD_EVENT_EDITOR, EDITEVENTSDLG, &request, options));
  if (result == EDITOR_CHANGED) bookRequests.selectMode(shellWindows.mainWindow, shell.currentDay, shell.currentMode, SMK_EVENTS);
  return result == EDITOR_CHANGED || result == EDITOR_UNCHANGED || result == EDITOR_CANCELLED
             ? result
             : EDITOR_FAILED;
}

