#pragma once
// Adding, replacing and deleting events on a day, and the editor's transaction that
// puts the change log and the recurring events back on Cancel. One-time edits go to
// the change log, recurring events change in RecurringList directly.
#include <cstdint>

#include "calendar/day_number.h"
#include "events/event_store.h"

// Every operation takes the event in the editor's record buffer (kRecordBufferSize
// bytes, recurring layout: text at offset 19 whatever the kind) and does not change
// the buffer. EVF_RECURRING of the buffer tells the kind.

// Position of the new entry (in RecurringList or the day's change list), or -1 with a
// pending message: MSG_INSUFFICIENT_MEMORY, or 4196 when the day already holds 24
// one-time events.
int AddEvent(DayNumber day, const uint8_t* record);
// Id of the event after the change (the same id, or a new recurring id when a one-time
// event becomes recurring), or -1 with MSG_INSUFFICIENT_MEMORY.
int ReplaceEvent(DayNumber day, uint16_t id, const uint8_t* record);
// 1, or 0 with MSG_INSUFFICIENT_MEMORY.
int DeleteEvent(DayNumber day, uint16_t id);

// The transaction of one editor dialog.
extern DayIndex* transactionBackup;
extern DayList* savedRecurring;
extern int transactionModified;

// 1, or 0 when memory runs out (nothing is left behind).
int BeginEditTransaction();
// Saves the day's change list before the first change of the transaction. 1 when saved
// (or already saved), 0 with MSG_INSUFFICIENT_MEMORY.
int BackupDay(DayNumber day);
// Puts back the change lists and recurring events saved by the transaction.
void RollBackEditTransaction();
// Frees what the transaction still holds.
void EndEditTransaction();
