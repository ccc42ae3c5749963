#pragma once
// The event store: the one-time events of the working file indexed by day and read one
// day at a time into a fixed pool, the unsaved one-time edits in the change log, every
// recurring event in memory, and the day query that merges them in display order.
#include <array>
#include <cstdint>
#include <optional>

#include "calendar/day_number.h"
#include "events/event_record.h"
#include "resources/caldesk_ids.h"

// One entry of a day list. fileOffset locates a file event's record in the working
// file; record is null for a file event whose day is not loaded.
struct DayListEntry {
  uint16_t id;
  uint32_t fileOffset;
  uint8_t* record;
};

// A growable list of records. capacity starts at 5 and grows by 5.
struct DayList {
  uint16_t count;
  uint16_t capacity;
  uint16_t nextId;
  DayListEntry* entries;
};

// Days in ascending order (unsigned comparison), each with one day list. capacity
// starts at 10 and grows by 10.
struct DayIndexEntry {
  DayNumber day;
  DayList* list;
};
struct DayIndex {
  uint16_t count;
  uint16_t capacity;
  DayIndexEntry* entries;
};

constexpr uint16_t kDayListGrowth = 5;
constexpr uint16_t kDayIndexGrowth = 10;

// DayListPut positions, ids and layouts.
constexpr int DLP_APPEND = -1;
constexpr int DLP_NEW_ID = -1;
constexpr int LAYOUT_ONE_TIME = 1;
constexpr int LAYOUT_RECURRING = 2;

// DayIndexAddToDay modes.
constexpr int DIA_RECORD = 1;    // append a copy of a one-time record with a new id
constexpr int DIA_FILE_REF = 2;  // append a file reference with a new id

// CheckDayLimits kinds, and its messages.
constexpr int CDL_ONE_TIME = 1;
constexpr int CDL_RECURRING = 2;

// The store, one per process.
struct EventStore {
  DayIndex* FileDayIndex = nullptr;
  DayIndex* ChangeLog = nullptr;
  DayList* RecurringList = nullptr;
  DayList* DayEventList = nullptr;  // capacity 100, never grows; owns no records
  std::array<uint8_t*, kPoolSlots> LoadedDayPool{};  // 24 slots of 329 bytes
  std::optional<DayNumber> loadedDay;               // empty: none
  int documentModified = 0;
};
extern EventStore store;

// 1, or 0 with MSG_INSUFFICIENT_MEMORY (the pending message is then reported).
int InitEventStore();
void FreeEventStore();
// Empties the store: file day lists freed (their records are pool slots), change log
// freed with its records, recurring records freed, loadedDay none, documentModified 0.
void ClearEventStore();

// The day's events in display order, recurring ones included; more (when given) is set
// to 1 when more than 76 recurring events match. nullptr on failure. The list and
// the records it points to stay valid until the next GetDayEvents, EnsureDayLoaded
// or editing operation.
DayList* GetDayEvents(DayNumber day, int* more = nullptr);
// The day's one-time events as a save writes them: file events in file order with the
// change log applied, then added events in change-log order; no recurring events and
// no sorting. In DayEventList, with the same lifetime; nullptr on failure.
DayList* GetDayFileEvents(DayNumber day);
// 1 when an event of the kinds (CDL_ONE_TIME, CDL_RECURRING) may be added to the day
// whose list this is; 0 with message 4195 or 4196 when the day is full.
int CheckDayLimits(const DayList* list, int kinds);
// 1 when the day's file records are in LoadedDayPool (read with the day loader unless
// the day is loadedDay already); 0 on failure, with loadedDay none.
int EnsureDayLoaded(DayNumber day);
// Reads the one-time records of a day of the working file into LoadedDayPool: 1, or 0
// with the pending message set. The file layer installs its own (LoadFileDay) when it
// attaches a working file; with none installed a day with file events fails with
// MSG_INSUFFICIENT_MEMORY.
using DayLoader = int (*)(DayNumber day);
void SetDayLoader(DayLoader loader);

// A new empty list (count 0, nextId 0) with room for capacity entries; nullptr when
// memory runs out. DayListFree frees the list, not its records.
DayList* DayListCreate(uint16_t capacity);
void DayListFree(DayList* list);
// Copies record into a new block of exactly its size in the layout (EVF_RECURRING
// cleared for LAYOUT_ONE_TIME, set for LAYOUT_RECURRING; the text is read at the
// layout's offset). position DLP_APPEND: a new entry at the end with id, or a new id
// for DLP_NEW_ID. Otherwise the record at position is replaced (the old one freed),
// id and fileOffset stay. The position, or -1 with the list unchanged.
int DayListPut(DayList* list, const uint8_t* record, int position, int id, int layout);
// Appends a file reference (new id without flag bits, no record); position or -1.
int DayListAppendRef(DayList* list, uint32_t fileOffset);
// Position of the id, or -1.
int DayListFindId(const DayList* list, uint16_t id);
// Id at the position, or -1 outside the list.
int DayListGetId(const DayList* list, int position);
// Removes the entry of the id (later entries move up), freeing its record when asked.
// 1 when found, else 0.
int DayListRemove(DayList* list, uint16_t id, int freeRecord);
// Frees every record and sets the count to 0.
void DayListFreeRecords(DayList* list);

// A new empty index (count 0, capacity 10); nullptr when memory runs out.
DayIndex* DayIndexCreate();
// Frees every list (and their records when asked) and the index itself.
void DayIndexFree(DayIndex* index, int freeRecords);
// Position of the day (binary search), or -1.
int DayIndexFind(const DayIndex* index, DayNumber day);
// The day's list, or nullptr when the day is absent.
DayList* DayIndexGetList(const DayIndex* index, DayNumber day);
// Makes room for at least `days` entries at once (a capacity in steps of ten), so that
// a reader that knows how many days follow does not grow the index ten at a time.
// 1, or 0 when memory runs out (the index is unchanged).
int DayIndexReserve(DayIndex* index, uint32_t days);
// Inserts the day with a new empty list at its sorted place; position or -1. Does not
// test for an existing entry.
int DayIndexInsertDay(DayIndex* index, DayNumber day);
// Finds or inserts the day, then appends (DIA_RECORD) a copy of the one-time record
// with a new id or (DIA_FILE_REF) a file reference at fileOffset. The position in the
// day's list, or -1.
int DayIndexAddToDay(DayIndex* index, DayNumber day, const uint8_t* record,
                     uint32_t fileOffset, int mode);
// Frees the day's records and list and removes the day; 1 when found.
int DayIndexRemoveDay(DayIndex* index, DayNumber day);
// Frees every day list (and their records when asked); count 0.
void DayIndexClear(DayIndex* index, int freeRecords);
