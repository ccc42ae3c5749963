// Add, replace and delete. One-time edits are kept in the change log under the id of
// the file event they concern (added events under new ID_ADDED ids); recurring events
// change in RecurringList.
#include "events/event_editing.h"

#include <array>
#include <cstring>

#include "events/store_memory.h"
#include "base/pending_message.h"

namespace {

using RecordBuffer = std::array<uint8_t, kRecordBufferSize>;

// A bounded copy of the editor's buffer, so that the caller's buffer stays as it is.
RecordBuffer CopyEditorRecord(const uint8_t* record) {
  RecordBuffer buffer{};
  std::memcpy(buffer.data(), record, kRecurringHeadSize);
  const char* text = reinterpret_cast<const char*>(record + kRecurringHeadSize);
  std::memcpy(buffer.data() + kRecurringHeadSize, text, RecordTextLength(text));
  return buffer;
}

// The one-time layout: the text moves from offset 19 to offset 6.
void MoveTextToOneTime(RecordBuffer& buffer) {
  size_t length = RecordTextLength(reinterpret_cast<const char*>(buffer.data() + kRecurringHeadSize));
  std::memmove(buffer.data() + kOneTimeHeadSize, buffer.data() + kRecurringHeadSize, length + 1);
}

void SetFlags(RecordBuffer& buffer, uint16_t set, uint16_t clear) {
  SetRecordFlags(buffer.data(), static_cast<uint16_t>((RecordFlags(buffer.data()) & ~clear) | set));
}

int Fail(int result) {
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  return result;
}

void MarkModified() {
  store.documentModified = 1;
  transactionModified = 1;
  // The last day answer may point at records that change now.
  if (store.DayEventList != nullptr) store.DayEventList->count = 0;
}

// Appends the event to RecurringList as a recurring record without change code; the
// new entry's id, or -1.
int AppendRecurring(const RecordBuffer& source) {
  RecordBuffer buffer = source;
  SetFlags(buffer, EVF_RECURRING, CHG_MASK);
  int position = DayListPut(store.RecurringList, buffer.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_RECURRING);
  return position < 0 ? -1 : store.RecurringList->entries[position].id;
}

// Whether the id names a file event of the day: change records other than additions
// must, or a save would count events that are not there.
bool IsFileEvent(DayNumber day, uint16_t id) {
  return DayListFindId(DayIndexGetList(store.FileDayIndex, day), id) >= 0;
}

int CountOneTime(DayNumber day) {
  int count = 0;
  if (const DayList* file = DayIndexGetList(store.FileDayIndex, day)) count = file->count;
  if (const DayList* changes = DayIndexGetList(store.ChangeLog, day)) {
    for (int i = 0; i < changes->count; ++i) {
      const uint8_t* record = changes->entries[i].record;
      if (record == nullptr) continue;
      if (RecordChangeCode(record) == CHG_ADDED) ++count;
      if (RecordChangeCode(record) == CHG_DELETED) --count;
    }
  }
  return count;
}

// The day's change list, inserting the day when absent; inserted tells which.
DayList* ChangeListOf(DayNumber day, bool& inserted) {
  inserted = false;
  int position = DayIndexFind(store.ChangeLog, day);
  if (position < 0) {
    position = DayIndexInsertDay(store.ChangeLog, day);
    if (position < 0) return nullptr;
    inserted = true;
  }
  return store.ChangeLog->entries[position].list;
}

// Takes back a day inserted by a failed operation, so the log is as it was.
void DropInsertedDay(DayNumber day, bool inserted) {
  if (inserted) DayIndexRemoveDay(store.ChangeLog, day);
}

}  // namespace

int AddEvent(DayNumber day, const uint8_t* record) {
  if (record == nullptr || store.RecurringList == nullptr || store.ChangeLog == nullptr || !IsCalendarDay(day))
    return Fail(-1);
  MarkModified();
  RecordBuffer buffer = CopyEditorRecord(record);
  if (RecordIsRecurring(buffer.data())) {
    SetFlags(buffer, 0, CHG_MASK);
    return DayListPut(store.RecurringList, buffer.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_RECURRING);
  }
  // The loaded-day pool and the day answer hold 24 one-time events per day.
  if (CountOneTime(day) >= kMaxOneTimePerDay) {
    SetPendingMessage(MSG_ONE_TIME_LIMIT, kMaxOneTimePerDay);
    return -1;
  }
  SetFlags(buffer, CHG_ADDED, CHG_MASK);
  MoveTextToOneTime(buffer);
  return DayIndexAddToDay(store.ChangeLog, day, buffer.data(), 0, DIA_RECORD);
}

int ReplaceEvent(DayNumber day, uint16_t id, const uint8_t* record) {
  if (record == nullptr || store.RecurringList == nullptr || store.ChangeLog == nullptr || !IsCalendarDay(day))
    return Fail(-1);
  MarkModified();
  RecordBuffer buffer = CopyEditorRecord(record);

  int recurringPosition = DayListFindId(store.RecurringList, id);
  if (recurringPosition >= 0) {
    SetFlags(buffer, EVF_RECURRING, CHG_MASK);
    if (DayListPut(store.RecurringList, buffer.data(), recurringPosition, id, LAYOUT_RECURRING) < 0)
      return -1;
    return id;
  }

  bool toRecurring = RecordIsRecurring(buffer.data());
  bool inserted = false;
  DayList* changes = ChangeListOf(day, inserted);
  if (changes == nullptr) return -1;
  int changePosition = DayListFindId(changes, id);

  if (changePosition < 0) {
    if (!IsFileEvent(day, id)) {
      DropInsertedDay(day, inserted);
      return Fail(-1);
    }
    int newId = -1;
    if (toRecurring) {
      newId = AppendRecurring(buffer);
      if (newId < 0) {
        DropInsertedDay(day, inserted);
        return -1;
      }
    }
    SetFlags(buffer, toRecurring ? CHG_DELETED : CHG_REPLACED, CHG_MASK | EVF_RECURRING);
    MoveTextToOneTime(buffer);
    if (DayListPut(changes, buffer.data(), DLP_APPEND, id, LAYOUT_ONE_TIME) < 0) {
      if (newId >= 0) DayListRemove(store.RecurringList, static_cast<uint16_t>(newId), 1);
      DropInsertedDay(day, inserted);
      return -1;
    }
    return toRecurring ? newId : id;
  }

  uint8_t* existing = changes->entries[changePosition].record;
  uint16_t code = existing != nullptr ? RecordChangeCode(existing) : 0;
  if (code != CHG_ADDED && code != CHG_REPLACED) return Fail(-1);  // the event is gone
  if (toRecurring) {
    int newId = AppendRecurring(buffer);
    if (newId < 0) return -1;
    if (code == CHG_REPLACED) {
      SetRecordChangeCode(existing, CHG_DELETED);
    } else {
      DayListRemove(changes, id, 1);
    }
    return newId;
  }
  SetFlags(buffer, code, CHG_MASK | EVF_RECURRING);
  MoveTextToOneTime(buffer);
  if (DayListPut(changes, buffer.data(), changePosition, id, LAYOUT_ONE_TIME) < 0) return -1;
  return id;
}

int DeleteEvent(DayNumber day, uint16_t id) {
  if (store.RecurringList == nullptr || store.ChangeLog == nullptr || !IsCalendarDay(day)) return Fail(0);
  MarkModified();
  if (DayListRemove(store.RecurringList, id, 1)) return 1;

  bool inserted = false;
  DayList* changes = ChangeListOf(day, inserted);
  if (changes == nullptr) return 0;
  int changePosition = DayListFindId(changes, id);
  if (changePosition < 0) {
    if (!IsFileEvent(day, id)) {
      DropInsertedDay(day, inserted);
      return Fail(0);
    }
    std::array<uint8_t, kOneTimeHeadSize + 1> deletion{};
    SetRecordFlags(deletion.data(), CHG_DELETED);
    if (DayListPut(changes, deletion.data(), DLP_APPEND, id, LAYOUT_ONE_TIME) < 0) {
      DropInsertedDay(day, inserted);
      return 0;
    }
    return 1;
  }
  uint8_t* existing = changes->entries[changePosition].record;
  uint16_t code = existing != nullptr ? RecordChangeCode(existing) : 0;
  if (code == CHG_REPLACED) {
    SetRecordChangeCode(existing, CHG_DELETED);
  } else if (code == CHG_ADDED) {
    DayListRemove(changes, id, 1);
  }
  return 1;
}
