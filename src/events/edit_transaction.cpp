// The editor's transaction: copies of every change list it touches and of
// RecurringList, put back on Cancel.
#include <cstring>

#include "events/event_editing.h"
#include "events/store_memory.h"
#include "base/pending_message.h"

DayIndex* transactionBackup = nullptr;
DayList* savedRecurring = nullptr;
int transactionModified = 0;

namespace {

// Appends a copy of every record of source to target, keeping ids and offsets. 1 or 0
// (target then holds the copies made so far).
int CopyEntries(const DayList* source, DayList* target) {
  for (int i = 0; i < source->count; ++i) {
    const DayListEntry& entry = source->entries[i];
    int layout = RecordIsRecurring(entry.record) ? LAYOUT_RECURRING : LAYOUT_ONE_TIME;
    int position = DayListPut(target, entry.record, DLP_APPEND, entry.id, layout);
    if (position < 0) return 0;
    target->entries[position].fileOffset = entry.fileOffset;
  }
  target->nextId = source->nextId;
  return 1;
}

void FreeListWithRecords(DayList* list) {
  DayListFreeRecords(list);
  DayListFree(list);
}

}  // namespace

int BeginEditTransaction() {
  EndEditTransaction();
  transactionModified = 0;
  transactionBackup = DayIndexCreate();
  if (transactionBackup != nullptr && store.RecurringList != nullptr) {
    savedRecurring = DayListCreate(store.RecurringList->count);
    if (savedRecurring != nullptr && CopyEntries(store.RecurringList, savedRecurring)) return 1;
  }
  EndEditTransaction();
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  return 0;
}

int BackupDay(DayNumber day) {
  if (!IsCalendarDay(day)) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  if (transactionBackup == nullptr) return 1;  // no transaction: nothing to keep
  if (DayIndexFind(transactionBackup, day) >= 0) return 1;
  int position = DayIndexInsertDay(transactionBackup, day);
  if (position < 0) return 0;
  const DayList* changes = DayIndexGetList(store.ChangeLog, day);
  if (changes == nullptr) return 1;
  if (!CopyEntries(changes, transactionBackup->entries[position].list)) {
    DayIndexRemoveDay(transactionBackup, day);
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  return 1;
}

void RollBackEditTransaction() {
  if (transactionBackup != nullptr && store.ChangeLog != nullptr) {
    for (int i = 0; i < transactionBackup->count; ++i) {
      DayIndexEntry& saved = transactionBackup->entries[i];
      if (saved.list->count == 0) {
        DayIndexRemoveDay(store.ChangeLog, saved.day);
        FreeListWithRecords(saved.list);
        saved.list = nullptr;
        continue;
      }
      int position = DayIndexFind(store.ChangeLog, saved.day);
      if (position < 0) position = DayIndexInsertDay(store.ChangeLog, saved.day);
      if (position < 0) continue;  // the backup stays owned and is freed at the end
      FreeListWithRecords(store.ChangeLog->entries[position].list);
      store.ChangeLog->entries[position].list = saved.list;
      saved.list = nullptr;
    }
    // Entries whose lists moved back into the log own nothing now.
    int kept = 0;
    for (int i = 0; i < transactionBackup->count; ++i) {
      if (transactionBackup->entries[i].list != nullptr)
        transactionBackup->entries[kept++] = transactionBackup->entries[i];
    }
    transactionBackup->count = static_cast<uint16_t>(kept);
  }
  if (savedRecurring != nullptr) {
    FreeListWithRecords(store.RecurringList);
    store.RecurringList = savedRecurring;
    savedRecurring = nullptr;
  }
  if (store.DayEventList != nullptr) store.DayEventList->count = 0;
}

void EndEditTransaction() {
  DayIndexFree(transactionBackup, 1);
  transactionBackup = nullptr;
  if (savedRecurring != nullptr) FreeListWithRecords(savedRecurring);
  savedRecurring = nullptr;
}
