// What the Event Editor does with its fields and the store: showing an event, reading
// the fields back, and Add, Replace and Delete on the day shown.
#include <array>

#include "controls/animicon.h"
#include "controls/xlistbox.h"
#include "controls/xspinbtn.h"
#include "dialogs/event_edit_buffer.h"
#include "dialogs/event_editor.h"
#include "dialogs/event_editor_state.h"
#include "events/event_editing.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

// Both this file and the dialog procedure work on this one instance, so its fields hold for one
// open editor at a time.
EventEditorState eventEditor;

namespace {

// The array is one byte longer than this span. Writers that keep to the span leave that last zero
// byte alone, so the text SplitEventText reads as a C string still ends.
std::span<uint8_t> Buffer() { return {eventEditor.editBuffer.data(), kRecordBufferSize}; }

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The day's current list: asked again each time, since any store call may reuse the
// list an earlier answer lent.
const DayListEntry* EntryOfId(int id) {
  // -1 stands for no event and must be turned away here: the cast below would make it 65535, which
  // looks like an id.
  if (id < 0) return nullptr;
  const DayList* list = GetDayEvents(eventEditor.editorDay);
  if (list == nullptr) return nullptr;
  const int position = DayListFindId(list, static_cast<uint16_t>(id));
  return position < 0 ? nullptr : &list->entries[position];
}

// Fills the Schedule list for the editor's day and takes the ids of its lines.
int RefillSchedule(HWND dialog) {
  SendDlgItemMessageA(dialog, IDC_EE_SCHEDULE, XLM_SETDAY, 0, eventEditor.editorDay);
  const DayList* list = GetDayEvents(eventEditor.editorDay);
  // Reset before the null check, so a day that cannot be read leaves no ids of the previous day
  // behind.
  eventEditor.lineCount = 0;
  if (list == nullptr) return 0;
  // Bounded by the size of lineIds as well as by the list. The ids follow the store's order, which
  // must match the order in which the Schedule control shows its lines.
  for (int i = 0; i < list->count && i < kDayEventCapacity; ++i) {
    eventEditor.lineIds[i] = list->entries[i].id;
    ++eventEditor.lineCount;
  }
  return 1;
}

void SelectLine(HWND dialog, int line) {
  if (line < 0 || line > eventEditor.lineCount) line = 0;
  SendDlgItemMessageA(dialog, IDC_EE_SCHEDULE, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
  eventEditor.currentLine = line;
}

// After a change and a refill: the chosen line selected and shown.
void ShowLine(HWND dialog, int line) {
  SelectLine(dialog, line);
  ShowEditorEvent(dialog, eventEditor.currentLine - 1);
}

// Returns 0 so that an action can end with "return Failed(verb)". The verb is the string put into
// the message. edited is cleared although nothing was applied; applyFailed is what records the
// failure for code that gets no result, such as callers of AskApplyEditFor.
int Failed(uint16_t verb) {
  // A limit message from the store stays; any other failure is a lack of memory.
  if (PendingMessageId() == MSG_INSUFFICIENT_MEMORY || PendingMessageId() == MSG_NONE) {
    const char* text = UTILGETSTRING(verb);
    SetPendingMessage(IDS_EDIT_FAILED, text ? text : "");
  }
  ReportPendingMessage();
  eventEditor.edited = 0;
  eventEditor.applyFailed = 1;
  return 0;
}

// Called after ShowLine, so edited ends at 0 even if filling the fields has set it.
int Succeeded() {
  eventEditor.edited = 0;
  eventEditor.applyFailed = 0;
  return 1;
}

// WM_NEXTDLGCTL, unlike a plain SetFocus, also lets the dialog manager keep the default button's
// state right. TRUE says that wParam is a window handle.
void MoveFocusToSchedule(HWND dialog) {
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(dialog, IDC_EE_SCHEDULE)), TRUE);
}

// With the alarm off the sound list is disabled and set to its first entry, so a later
// ReadEditorControls reads sound 0 whatever the record held.
void ShowAlarm(HWND dialog, int alarm, int sound) {
  CheckRadioButton(dialog, IDC_EE_ALARM_ON, IDC_EE_ALARM_OFF, alarm ? IDC_EE_ALARM_ON : IDC_EE_ALARM_OFF);
  SendDlgItemMessageA(dialog, IDC_EE_SOUND, CB_SETCURSEL, static_cast<WPARAM>(alarm ? sound : 0), 0);
  EnableWindow(Item(dialog, IDC_EE_SOUND), alarm);
  EnableWindow(Item(dialog, IDC_EE_TEST), alarm);
}

void ShowIcon(HWND dialog, int icon) {
  SendDlgItemMessageA(dialog, IDC_EE_ICON_LIST, CB_SETCURSEL, static_cast<WPARAM>(icon), 0);
  HWND animated = Item(dialog, IDC_EE_ICON);
  SendMessageA(animated, AIM_SETICON, static_cast<WPARAM>(icon), 0);
  InvalidateRect(animated, nullptr, TRUE);
  // With animation switched off the new icon is painted at once instead of waiting for the next
  // paint message.
  if (!shell.iconAnimation) UpdateWindow(animated);
}

// A combo box without a selection answers CB_ERR (-1), which is read as entry 0.
int ComboSelection(HWND dialog, int id) {
  const LRESULT selection = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  return selection < 0 ? 0 : static_cast<int>(selection);
}

}  // namespace

int EditorLineId(int line) {
  if (line < 1 || line > eventEditor.lineCount) return -1;
  return eventEditor.lineIds[line - 1];
}

// Ids are unsigned, so kNewLineId (-1) matches none and yields 0, which is just the "-- New --"
// line. The actions rely on this when they pass a becomingId here.
int EditorLineOfId(int id) {
  for (int i = 0; i < eventEditor.lineCount; ++i) {
    if (eventEditor.lineIds[i] == id) return i + 1;
  }
  return 0;
}

// Changes the list and its selection but not the fields, which keep their contents until
// ShowEditorEvent is called.
int SetEditorDay(HWND dialog, DayNumber day) {
  eventEditor.editorDay = day;
  const int filled = RefillSchedule(dialog);
  SelectLine(dialog, 0);
  return filled;
}

// event counts from 0, with a negative value for a new one. It fills the edit buffer first and
// then the controls from it. fillingControls is raised meanwhile and put back to its former value,
// not to 0, so a call made while it is already raised does not end the outer one.
void ShowEditorEvent(HWND dialog, int event) {
  const int wasFilling = eventEditor.fillingControls;
  eventEditor.fillingControls = 1;

  const DayListEntry* entry = event >= 0 ? EntryOfId(EditorLineId(event + 1)) : nullptr;
  if (entry != nullptr && entry->record != nullptr) {
    LoadEventIntoBuffer(Buffer(), entry->record, eventEditor.editorDay);
  } else {
    InitNewEventRecord(Buffer(), eventEditor.editorDay);
    if (event >= 0) event = -1;  // the event is gone: the fields show a new one
  }
  const uint8_t* r = eventEditor.editBuffer.data();

  SendDlgItemMessageA(dialog, IDC_EE_TIME, XSM_SETVALUE, 0, SpinTime(r[REC_HOUR], r[REC_MINUTE]));
  ShowIcon(dialog, r[REC_ICON]);
  ShowAlarm(dialog, (RecordFlags(r) & EVF_ALARM) != 0, r[REC_SOUND]);

  std::array<char, kNameFieldSize> name{};
  std::array<char, kNotesFieldSize> notes{};
  // The text can be taken at the recurring offset for either kind of event, because the buffer
  // keeps that layout.
  SplitEventText(reinterpret_cast<const char*>(r + kRecurringHeadSize), name.data(), name.size(),
                 notes.data(), notes.size());
  SetDlgItemTextA(dialog, IDC_EE_NAME, name.data());
  SetDlgItemTextA(dialog, IDC_EE_NOTES, notes.data());

  HWND focus = GetFocus();
  // Focus must leave a button before it is disabled, or the keyboard would be stuck on a dead
  // control. Replace is disabled in every case below, Delete for a new event and Add for an
  // existing one.
  if ((focus == Item(dialog, IDC_EE_DELETE) && event < 0) || focus == Item(dialog, IDC_EE_REPLACE) ||
      (focus == Item(dialog, IDC_EE_ADD) && event >= 0)) {
    MoveFocusToSchedule(dialog);
  }
  EnableWindow(Item(dialog, IDC_EE_DELETE), event >= 0);
  EnableWindow(Item(dialog, IDC_EE_REPLACE), FALSE);
  EnableWindow(Item(dialog, IDC_EE_ADD), event < 0);

  eventEditor.fillingControls = wasFilling;
}

// Brings the edit buffer up to date with the controls. EditorAdd and EditorReplace store the
// buffer, not the controls, so this has to run before them.
void ReadEditorControls(HWND dialog) {
  const LRESULT time = SendDlgItemMessageA(dialog, IDC_EE_TIME, XSM_GETVALUE, 0, 0);
  std::array<char, kNameFieldSize> name{};
  std::array<char, kNotesFieldSize> notes{};
  GetDlgItemTextA(dialog, IDC_EE_NAME, name.data(), static_cast<int>(name.size()));
  GetDlgItemTextA(dialog, IDC_EE_NOTES, notes.data(), static_cast<int>(notes.size()));
  EditorFields fields{};
  // The spin control packs the hour in the high word and the minute in the low one: 14:30 arrives
  // as 14 * 65536 + 30 = 917534.
  fields.hour = HIWORD(time);
  fields.minute = LOWORD(time);
  fields.icon = ComboSelection(dialog, IDC_EE_ICON_LIST);
  fields.alarm = IsDlgButtonChecked(dialog, IDC_EE_ALARM_ON) == BST_CHECKED;
  fields.sound = ComboSelection(dialog, IDC_EE_SOUND);
  // These point into local arrays, so the fields must be used before this function returns.
  fields.name = name.data();
  fields.notes = notes.data();
  StoreEditorFields(Buffer(), fields);
}

int EditorAdd(HWND dialog, int becomingId) {
  ClearPendingMessage();
  const int kind = RecordIsRecurring(eventEditor.editBuffer.data()) ? CDL_RECURRING : CDL_ONE_TIME;
  if (!CheckDayLimits(GetDayEvents(eventEditor.editorDay), kind)) return Failed(IDS_VERB_ADD);
  // The backup comes before the store is changed, since rolling back on Cancel needs the day as it
  // was.
  if (!BackupDay(eventEditor.editorDay)) return Failed(IDS_VERB_ADD);
  if (AddEvent(eventEditor.editorDay, eventEditor.editBuffer.data()) < 0) return Failed(IDS_VERB_ADD);
  RefillSchedule(dialog);
  // The line is looked up after the refill because the new event may have shifted the others. With
  // no becoming line, "-- New --" is selected, ready for another event.
  ShowLine(dialog, becomingId == kNoBecomingLine ? 0 : EditorLineOfId(becomingId));
  return Succeeded();
}

int EditorReplace(HWND dialog, int line, int becomingId) {
  ClearPendingMessage();
  // The line is turned into an id first; "-- New --" has none and fails here.
  const int id = EditorLineId(line);
  if (id < 0) return Failed(IDS_VERB_REPLACE);
  if (!BackupDay(eventEditor.editorDay)) return Failed(IDS_VERB_REPLACE);
  const int newId = ReplaceEvent(eventEditor.editorDay, static_cast<uint16_t>(id), eventEditor.editBuffer.data());
  if (newId < 0) return Failed(IDS_VERB_REPLACE);
  RefillSchedule(dialog);
  // The store answers with the id the event has after the replacement, so its line is found by
  // newId and not by the old id.
  ShowLine(dialog, EditorLineOfId(becomingId == kNoBecomingLine ? newId : becomingId));
  return Succeeded();
}

int EditorDelete(HWND dialog) {
  const int line = eventEditor.currentLine;
  ClearPendingMessage();
  const int id = EditorLineId(line);
  if (id < 0) return Failed(IDS_VERB_DELETE);
  if (!BackupDay(eventEditor.editorDay)) return Failed(IDS_VERB_DELETE);
  if (!DeleteEvent(eventEditor.editorDay, static_cast<uint16_t>(id))) return Failed(IDS_VERB_DELETE);
  RefillSchedule(dialog);
  ShowLine(dialog, line <= eventEditor.lineCount ? line : line - 1);
  return Succeeded();
}

void UpdateReplaceButton(HWND dialog) {
  HWND replace = Item(dialog, IDC_EE_REPLACE);
  // An already enabled button is left alone, so typing on does not redraw it at each change.
  if (!eventEditor.edited || eventEditor.currentLine < 1 || IsWindowEnabled(replace)) return;
  SendMessageA(replace, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EnableWindow(replace, TRUE);
}

// The return value tells which button was pressed, not whether the edit was stored; after IDYES,
// applyFailed tells that.
int AskApplyEditFor(HWND dialog, int line, int cancelButton, int becomingId) {
  const char* text = UTILGETSTRING(line == 0 ? IDS_ASK_ADD : IDS_ASK_REPLACE);
  const char* caption = UTILGETSTRING(IDS_PROGRAM_NAME);
  const int answer = MessageBoxA(UTILMSGOWNER(shellWindows.mainWindow), text ? text : "",
                                 caption ? caption : "", cancelButton ? MB_YESNOCANCEL : MB_YESNO);
  // Cleared before the answer is looked at, so No and Cancel do not leave an earlier failure
  // standing.
  eventEditor.applyFailed = 0;
  if (answer == IDYES) {
    ReadEditorControls(dialog);
    if (line == 0) {
      EditorAdd(dialog, becomingId);
    } else {
      EditorReplace(dialog, line, becomingId);
    }
  }
  return answer;
}

int AskApplyEdit(HWND dialog, int line, int cancelButton) {
  return AskApplyEditFor(dialog, line, cancelButton, kNoBecomingLine);
}
