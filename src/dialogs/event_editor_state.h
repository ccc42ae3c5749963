#pragma once
// The state of the one Event Editor dialog, shared by its procedure and its actions.
#include <windows.h>

#include <array>
#include <cstdint>

#include "calendar/day_number.h"
#include "events/event_record.h"

struct EventEditorState {
  DayNumber editorDay = 0;
  // Ids of the events the Schedule list shows, in its order (line k + 1 is event k).
  std::array<uint16_t, kDayEventCapacity> lineIds{};
  int lineCount = 0;
  int currentLine = 0;  // 0 "-- New --", k event k - 1
  // Always the recurring layout, whatever the kind of event shown.
  std::array<uint8_t, kRecordBufferSize + 1> editBuffer{};
  int edited = 0;
  int fillingControls = 0;
  int closing = 0;
  int changingDay = 0;  // a date change is asking whether to apply the edit
  int applyFailed = 0;  // the last Add, Replace or Delete failed
  int iconsHeld = 0;
  int transactionOpen = 0;
  WNDPROC notesProc = nullptr;
};

extern EventEditorState eventEditor;

// Which line is becoming current while an edit is applied: none, the "-- New --" line,
// or the id of an event.
constexpr int kNoBecomingLine = -2;
constexpr int kNewLineId = -1;

// Actions on the dialog's controls and the store. SetEditorDay returns 0 when the day's
// events cannot be had.
int SetEditorDay(HWND dialog, DayNumber day);
void ShowEditorEvent(HWND dialog, int event);
void ReadEditorControls(HWND dialog);
// Each returns 1 on success; on failure its message has been shown. becomingId names
// the line to select afterwards (kNoBecomingLine: the added or replaced event's own).
int EditorAdd(HWND dialog, int becomingId);
int EditorReplace(HWND dialog, int line, int becomingId);
int EditorDelete(HWND dialog);
// Makes "&Replace" available once an event line has been edited.
void UpdateReplaceButton(HWND dialog);
// AskApplyEdit with the line that is becoming current.
int AskApplyEditFor(HWND dialog, int line, int cancelButton, int becomingId);
// The id of the event on a list line (from 1), or -1.
int EditorLineId(int line);
// The line of an event id, or 0 when it is not in the list.
int EditorLineOfId(int id);
