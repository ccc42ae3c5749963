// The store's blocks and their life: created at start-up, emptied between documents,
// freed at shut-down.
#include "events/event_store.h"

#include "events/store_memory.h"
#include "base/pending_message.h"

DayIndex* FileDayIndex = nullptr;
DayIndex* ChangeLog = nullptr;
DayList* RecurringList = nullptr;
DayList* DayEventList = nullptr;
std::array<uint8_t*, kPoolSlots> LoadedDayPool{};
std::optional<DayNumber> loadedDay;
int documentModified = 0;

namespace {

int MakeStore() {
  for (auto& slot : LoadedDayPool) {
    slot = static_cast<uint8_t*>(StoreAllocZeroed(kPoolSlotSize));
    if (slot == nullptr) return 0;
  }
  DayEventList = DayListCreate(kDayEventCapacity);
  if (DayEventList == nullptr) return 0;
  FileDayIndex = DayIndexCreate();
  if (FileDayIndex == nullptr) return 0;
  ChangeLog = DayIndexCreate();
  if (ChangeLog == nullptr) return 0;
  RecurringList = DayListCreate(kDayListGrowth);
  return RecurringList != nullptr;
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
  for (auto& slot : LoadedDayPool) {
    StoreFree(slot);
    slot = nullptr;
  }
  DayListFree(DayEventList);
  DayEventList = nullptr;
  DayIndexFree(FileDayIndex, 0);
  FileDayIndex = nullptr;
  DayIndexFree(ChangeLog, 1);
  ChangeLog = nullptr;
  DayListFreeRecords(RecurringList);
  DayListFree(RecurringList);
  RecurringList = nullptr;
  loadedDay.reset();
}

void ClearEventStore() {
  DayIndexClear(FileDayIndex, 0);
  DayIndexClear(ChangeLog, 1);
  if (RecurringList != nullptr) {
    DayListFreeRecords(RecurringList);
    RecurringList->nextId = 0;
  }
  // The last answer points at records that are gone now.
  if (DayEventList != nullptr) DayEventList->count = 0;
  loadedDay.reset();
  documentModified = 0;
}

namespace {
// Reads a day's file records; installed by the file layer when a working file is
// attached. Without one, only a day without file events can be loaded.
DayLoader dayLoader = nullptr;
}  // namespace

void SetDayLoader(DayLoader loader) { dayLoader = loader; }

int EnsureDayLoaded(DayNumber day) {
  if (loadedDay == day) return 1;
  loadedDay.reset();
  if (!IsCalendarDay(day)) return 0;
  // The pool holds 24 records; a longer file day list is never loaded into it.
  const DayList* list = DayIndexGetList(FileDayIndex, day);
  if (list != nullptr && list->count > kPoolSlots) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  loadedDay = day;
  if (dayLoader != nullptr ? dayLoader(day) : FileDayIndex != nullptr && list == nullptr) return 1;
  if (dayLoader == nullptr) SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  loadedDay.reset();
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
