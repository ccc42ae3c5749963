// Day lists: growable arrays of entries that reference record blocks.
#include <cstring>

#include "events/event_store.h"
#include "events/store_memory.h"
#include "base/pending_message.h"

namespace {

// Ids are 16 bits wide: the low 14 hold a number from 0 to 16383, and the two above are left for
// range bits.
constexpr uint16_t kIdNumberMask = 0x3FFF;

int OutOfMemory() {
  // Sets the message and returns -1, the failure value of the functions that return a position.
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  return -1;
}

// Room for one more entry, growing by five; 1 or 0.
int ReserveEntry(DayList* list) {
  if (list->count < list->capacity) return 1;
  // Tested before the addition, since a capacity above 65530 plus five would wrap around in 16
  // bits.
  if (list->capacity > UINT16_MAX - kDayListGrowth) return 0;
  auto newCapacity = static_cast<uint16_t>(list->capacity + kDayListGrowth);
  auto* entries = static_cast<DayListEntry*>(StoreAlloc(newCapacity * sizeof(DayListEntry)));
  if (entries == nullptr) return 0;
  if (list->count > 0) std::memcpy(entries, list->entries, list->count * sizeof(DayListEntry));
  // The old array is freed only after the new one is filled, so a failed allocation leaves the
  // list intact.
  StoreFree(list->entries);
  list->entries = entries;
  list->capacity = newCapacity;
  return 1;
}

// The next id with the given range bits. Once nextId has run past the 14-bit number
// range, ids already in use are skipped so that ids stay unique. -1 when none is free.
int TakeNewId(DayList* list, uint16_t bits) {
  // 16384 tries visit each number once. After nextId passes 16383, a value of 16384 gives number 0
  // again, which is taken only if no entry has that id with the same range bits.
  for (int tries = 0; tries <= kIdNumberMask; ++tries) {
    bool wrapped = list->nextId > kIdNumberMask;
    auto id = static_cast<uint16_t>((list->nextId & kIdNumberMask) | bits);
    ++list->nextId;
    if (!wrapped || DayListFindId(list, id) < 0) return id;
  }
  return -1;
}

}  // namespace

DayList* DayListCreate(uint16_t capacity) {
  auto* list = static_cast<DayList*>(StoreAllocZeroed(sizeof(DayList)));
  if (list == nullptr) return nullptr;
  // With capacity 0 the entries stay null, and the first append allocates them.
  if (capacity > 0) {
    list->entries =
        static_cast<DayListEntry*>(StoreAllocZeroed(capacity * sizeof(DayListEntry)));
    if (list->entries == nullptr) {
      StoreFree(list);
      return nullptr;
    }
  }
  list->capacity = capacity;
  return list;
}

// Does not free the records; a caller that owns them calls DayListFreeRecords first.
void DayListFree(DayList* list) {
  if (list == nullptr) return;
  StoreFree(list->entries);
  StoreFree(list);
}

// Stores a private copy of the record and returns its position. Replacing keeps the entry's id and
// file offset and ignores the id argument.
int DayListPut(DayList* list, const uint8_t* record, int position, int id, int layout) {
  if (list == nullptr || record == nullptr) return OutOfMemory();
  bool recurring = layout == LAYOUT_RECURRING;
  size_t head = recurring ? kRecurringHeadSize : kOneTimeHeadSize;
  size_t textLength = RecordTextLength(reinterpret_cast<const char*>(record + head));
  size_t size = head + textLength + 1;
  if (position != DLP_APPEND && (position < 0 || position >= list->count)) return -1;

  auto* block = static_cast<uint8_t*>(StoreAlloc(size));
  if (block == nullptr) return OutOfMemory();
  std::memcpy(block, record, head + textLength);
  // The terminator is written, not copied, so the block ends in zero whatever follows the measured
  // text.
  block[size - 1] = 0;
  uint16_t flags = RecordFlags(block);
  // The flag follows the layout argument, so a stored record's flag tells how long its head is.
  flags = recurring ? (flags | EVF_RECURRING) : (flags & ~EVF_RECURRING);
  SetRecordFlags(block, flags);

  if (position != DLP_APPEND) {
    // Pointers to the old block taken before this call are no longer valid.
    StoreFree(list->entries[position].record);
    list->entries[position].record = block;
    return position;
  }
  if (!ReserveEntry(list)) {
    StoreFree(block);
    return OutOfMemory();
  }
  if (id == DLP_NEW_ID) {
    uint16_t bits = 0;
    if ((flags & CHG_MASK) == CHG_ADDED) bits |= ID_ADDED;
    if (recurring) bits |= ID_RECURRING;
    id = TakeNewId(list, bits);
    if (id < 0) {
      StoreFree(block);
      return OutOfMemory();
    }
  }
  list->entries[list->count] = DayListEntry{static_cast<uint16_t>(id), 0, block};
  return list->count++;
}

int DayListAppendRef(DayList* list, uint32_t fileOffset) {
  // Room is reserved before an id is taken, so a failed growth uses up no id.
  if (list == nullptr || !ReserveEntry(list)) return OutOfMemory();
  int id = TakeNewId(list, 0);
  if (id < 0) return OutOfMemory();
  list->entries[list->count] = DayListEntry{static_cast<uint16_t>(id), fileOffset, nullptr};
  return list->count++;
}

int DayListFindId(const DayList* list, uint16_t id) {
  if (list == nullptr) return -1;
  for (int i = 0; i < list->count; ++i) {
    if (list->entries[i].id == id) return i;
  }
  return -1;
}

int DayListGetId(const DayList* list, int position) {
  if (list == nullptr || position < 0 || position >= list->count) return -1;
  return list->entries[position].id;
}

int DayListRemove(DayList* list, uint16_t id, int freeRecord) {
  int position = DayListFindId(list, id);
  if (position < 0) return 0;
  if (freeRecord) StoreFree(list->entries[position].record);
  // Later entries move down one place, so positions held by callers shift while ids stay valid.
  std::memmove(&list->entries[position], &list->entries[position + 1],
               (list->count - position - 1) * sizeof(DayListEntry));
  --list->count;
  return 1;
}

void DayListFreeRecords(DayList* list) {
  if (list == nullptr) return;
  for (int i = 0; i < list->count; ++i) {
    StoreFree(list->entries[i].record);
    list->entries[i].record = nullptr;
  }
  // The entry array, its capacity and nextId are kept, so the list can be filled again.
  list->count = 0;
}
