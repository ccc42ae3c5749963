// The store's blocks and their life: created at start-up, emptied between documents,
// freed at shut-down.
#include "events/event_store.h"

#include "events/store_memory.h"
#include "base/pending_message.h"

EventStore store;

namespace {

int MakeStore() {
  for (auto& slot : store.LoadedDayPool) {
    slot = static_cast<uint8_t*>(StoreAllocZeroed(kPoolSlotSize));
    if (slot == nullptr) return 0;
  }
  store.DayEventList = DayListCreate(kDayEventCapacity);
  if (store.DayEventList == nullptr) return 0;
  store.FileDayIndex = DayIndexCreate();
  if (store.FileDayIndex == nullptr) return 0;
  store.ChangeLog = DayIndexCreate();
  if (store.ChangeLog == nullptr) return 0;
  store.RecurringList = DayListCreate(kDayListGrowth);
  return store.RecurringList != nullptr;
}

}  // namespace

int InitEventStore() {
  FreeEventStore();
  int result = MakeStore();
  if (!result) {
    FreeEventStore();
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  }
  ReportPendingMessage();
  return result;
}

void FreeEventStore() {
  for (auto& slot : store.LoadedDayPool) {
    StoreFree(slot);
    slot = nullptr;
  }
  DayListFree(store.DayEventList);
  store.DayEventList = nullptr;
  DayIndexFree(store.FileDayIndex, 0);
  store.FileDayIndex = nullptr;
  DayIndexFree(store.ChangeLog, 1);
  store.ChangeLog = nullptr;
  DayListFreeRecords(store.RecurringList);
  DayListFree(store.RecurringList);
  store.RecurringList = nullptr;
  store.loadedDay.reset();
}

void ClearEventStore() {
  DayIndexClear(store.FileDayIndex, 0);
  DayIndexClear(store.ChangeLog, 1);
  if (store.RecurringList != nullptr) {
    DayListFreeRecords(store.RecurringList);
    store.RecurringList->nextId = 0;
  }
  // The last answer points at records that are gone now.
  if (store.DayEventList != nullptr) store.DayEventList->count = 0;
  store.loadedDay.reset();
  store.documentModified = 0;
}

namespace {
// Reads a day's file records; installed by the file layer when a working file is
// attached. Without one, only a day without file events can be loaded.
DayLoader dayLoader = nullptr;
}  // namespace

void SetDayLoader(DayLoader loader) { dayLoader = loader; }

int EnsureDayLoaded(DayNumber day) {
  if (store.loadedDay == day) return 1;
  store.loadedDay.reset();
  if (!IsCalendarDay(day)) return 0;
  // The pool holds 24 records; a longer file day list is never loaded into it.
  const DayList* list = DayIndexGetList(store.FileDayIndex, day);
  if (list != nullptr && list->count > kPoolSlots) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  store.loadedDay = day;
  if (dayLoader != nullptr ? dayLoader(day) : store.FileDayIndex != nullptr && list == nullptr) return 1;
  if (dayLoader == nullptr) SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  store.loadedDay.reset();
  return 0;
}

int CheckDayLimits(const DayList* list, int kinds) {
  if (list == nullptr) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  int recurring = 0;
  int oneTime = 0;
  for (int i = 0; i < list->count; ++i) {
    const uint8_t* record = list->entries[i].record;
    if (record != nullptr && RecordIsRecurring(record)) {
      ++recurring;
    } else {
      ++oneTime;
    }
  }
  if ((kinds & CDL_RECURRING) && recurring >= kMaxRecurringPerDay) {
    SetPendingMessage(MSG_RECURRING_LIMIT, kMaxRecurringPerDay);
    return 0;
  }
  if ((kinds & CDL_ONE_TIME) && oneTime >= kMaxOneTimePerDay) {
    SetPendingMessage(MSG_ONE_TIME_LIMIT, kMaxOneTimePerDay);
    return 0;
  }
  return 1;
}
