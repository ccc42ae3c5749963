// Day indexes: days in ascending order (compared unsigned), each with its day list.
#include <array>
#include <cstring>

#include "events/event_store.h"
#include "events/store_memory.h"
#include "base/pending_message.h"

namespace {

bool DayBefore(DayNumber a, DayNumber b) {
  return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
}

// Room for at least `needed` entries, in steps of ten; 1 or 0.
int ReserveDays(DayIndex* index, uint32_t needed) {
  if (needed <= index->capacity) return 1;
  if (needed > UINT16_MAX) return 0;
  const uint32_t rounded = (needed + kDayIndexGrowth - 1) / kDayIndexGrowth * kDayIndexGrowth;
  auto newCapacity = static_cast<uint16_t>(rounded > UINT16_MAX ? UINT16_MAX : rounded);
  auto* entries =
      static_cast<DayIndexEntry*>(StoreAlloc(newCapacity * sizeof(DayIndexEntry)));
  if (entries == nullptr) return 0;
  if (index->count > 0)
    std::memcpy(entries, index->entries, index->count * sizeof(DayIndexEntry));
  StoreFree(index->entries);
  index->entries = entries;
  index->capacity = newCapacity;
  return 1;
}

// The first position whose day comes after `day` (binary search; the index is sorted).
int UpperBound(const DayIndex* index, DayNumber day) {
  int low = 0;
  int high = index->count;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (DayBefore(day, index->entries[middle].day)) high = middle;
    else low = middle + 1;
  }
  return low;
}

void FreeDayList(DayList* list, int freeRecords) {
  if (freeRecords) DayListFreeRecords(list);
  DayListFree(list);
}

}  // namespace

DayIndex* DayIndexCreate() {
  auto* index = static_cast<DayIndex*>(StoreAllocZeroed(sizeof(DayIndex)));
  if (index == nullptr) return nullptr;
  index->entries =
      static_cast<DayIndexEntry*>(StoreAllocZeroed(kDayIndexGrowth * sizeof(DayIndexEntry)));
  if (index->entries == nullptr) {
    StoreFree(index);
    return nullptr;
  }
  index->capacity = kDayIndexGrowth;
  return index;
}

void DayIndexFree(DayIndex* index, int freeRecords) {
  if (index == nullptr) return;
  DayIndexClear(index, freeRecords);
  StoreFree(index->entries);
  StoreFree(index);
}

// Where the last days were found, per index: the views, the queries of a month and a
// save ask for a day, then for it again or for the next one. A remembered position is
// only a guess, taken when that entry holds the day (each day has one entry), so it
// never has to be told of insertions or removals.
struct FoundDay {
  const DayIndex* index;
  int position;
};
thread_local std::array<FoundDay, 4> foundDays{};
thread_local unsigned nextFound = 0;

int DayIndexFind(const DayIndex* index, DayNumber day) {
  if (index == nullptr || index->count == 0) return -1;
  FoundDay* found = nullptr;
  for (FoundDay& f : foundDays)
    if (f.index == index) found = &f;
  if (found != nullptr) {
    for (int guess = found->position; guess <= found->position + 1; ++guess) {
      if (guess >= 0 && guess < index->count && index->entries[guess].day == day) {
        found->position = guess;
        return guess;
      }
    }
  } else {
    found = &foundDays[nextFound++ % foundDays.size()];
    found->index = index;
  }
  const int after = UpperBound(index, day);
  // The next query is likely the next day: the entry after the last one not later.
  found->position = after - 1;
  return after > 0 && index->entries[after - 1].day == day ? after - 1 : -1;
}

int DayIndexReserve(DayIndex* index, uint32_t days) {
  return index != nullptr && ReserveDays(index, days) ? 1 : 0;
}

DayList* DayIndexGetList(const DayIndex* index, DayNumber day) {
  int position = DayIndexFind(index, day);
  return position < 0 ? nullptr : index->entries[position].list;
}

int DayIndexInsertDay(DayIndex* index, DayNumber day) {
  // A day the calendar does not have can never be shown, chosen or saved back.
  if (index == nullptr || !IsCalendarDay(day)) return -1;
  DayList* list = DayListCreate(kDayListGrowth);
  // A full index grows by ten entries.
  if (list == nullptr || !ReserveDays(index, index->count + 1u)) {
    DayListFree(list);
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return -1;
  }
  // Days usually arrive in order: a day after the last one goes to the end at once.
  const int position = index->count == 0 || !DayBefore(day, index->entries[index->count - 1].day)
                           ? index->count
                           : UpperBound(index, day);
  std::memmove(&index->entries[position + 1], &index->entries[position],
               (index->count - position) * sizeof(DayIndexEntry));
  index->entries[position] = DayIndexEntry{day, list};
  ++index->count;
  return position;
}

int DayIndexAddToDay(DayIndex* index, DayNumber day, const uint8_t* record,
                     uint32_t fileOffset, int mode) {
  int dayPosition = DayIndexFind(index, day);
  bool inserted = false;
  if (dayPosition < 0) {
    dayPosition = DayIndexInsertDay(index, day);
    if (dayPosition < 0) return -1;
    inserted = true;
  }
  DayList* list = index->entries[dayPosition].list;
  int position = -1;
  if (mode == DIA_RECORD) {
    position = DayListPut(list, record, DLP_APPEND, DLP_NEW_ID, LAYOUT_ONE_TIME);
  } else if (mode == DIA_FILE_REF) {
    position = DayListAppendRef(list, fileOffset);
  }
  // A failed append leaves the index as it was.
  if (position < 0 && inserted) DayIndexRemoveDay(index, day);
  return position;
}

int DayIndexRemoveDay(DayIndex* index, DayNumber day) {
  int position = DayIndexFind(index, day);
  if (position < 0) return 0;
  FreeDayList(index->entries[position].list, 1);
  std::memmove(&index->entries[position], &index->entries[position + 1],
               (index->count - position - 1) * sizeof(DayIndexEntry));
  --index->count;
  return 1;
}

void DayIndexClear(DayIndex* index, int freeRecords) {
  if (index == nullptr) return;
  for (int i = 0; i < index->count; ++i) {
    FreeDayList(index->entries[i].list, freeRecords);
    index->entries[i].list = nullptr;
  }
  index->count = 0;
}
