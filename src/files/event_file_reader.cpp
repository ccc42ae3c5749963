#include <algorithm>
#include <array>
#include <cstring>

#include "events/event_record.h"
#include "events/event_store.h"
#include "events/store_memory.h"
#include "files/event_file.h"
#include "files/file_block_reader.h"
#include "files/little_endian.h"
#include "base/pending_message.h"

namespace {

FileHandle* workingFile = nullptr;

constexpr uint8_t kLastIcon = 12;
constexpr uint8_t kLastSound = 7;
// Index entries read at a time.
constexpr size_t kChunkEntries = 256;

// Every read of the working file goes through one block of it: opening walks the day
// table, the day lists and the recurring records mostly forwards, and days queried in
// order find their records side by side. The working file is never written while it
// is attached, so the block stays true until another file is attached.
std::array<uint8_t, kFileBlockSize> workingBlock;
FileBlockReader workingReader;

int Fail(uint16_t message) {
  SetPendingMessage(message);
  return 0;
}

// Reads up to size bytes at position, zero-filling what the file does not hold.
void ReadPadded(FileHandle& file, int64_t position, uint8_t* buffer, size_t size) {
  if (workingReader.file != &file) FileBlockReaderStart(workingReader, &file, workingBlock.data());
  FileBlockRead(workingReader, position, buffer, size);
}

// Only what a record of this layout can carry survives: the alarm flag (and the
// recurring flag for the recurring layout), an icon and a sound the program knows.
void NormaliseHead(uint8_t* record, uint16_t keep) {
  SetRecordFlags(record, RecordFlags(record) & keep);
  if (record[REC_ICON] > kLastIcon) record[REC_ICON] = 0;
  if (record[REC_SOUND] > kLastSound) record[REC_SOUND] = 0;
}

// Calls visit(offset) for each of the count 32-bit offsets stored at position.
template <typename Visit>
int ForEachOffset(FileHandle& file, int64_t position, uint32_t count, Visit visit) {
  std::array<uint8_t, 4 * kChunkEntries> chunk;
  for (uint32_t done = 0; done < count;) {
    const uint32_t take = std::min<uint32_t>(count - done, kChunkEntries);
    ReadPadded(file, position + 4 * static_cast<int64_t>(done), chunk.data(), 4 * take);
    for (uint32_t i = 0; i < take; ++i)
      if (!visit(GetLe32(&chunk[4 * i]))) return 0;
    done += take;
  }
  return 1;
}

// One day-table entry, with its place in the table to keep repeated days in file order.
struct TableEntry {
  uint32_t day;
  uint32_t list;
  uint32_t order;
};

// A block of the store's memory that goes back when it goes out of scope.
struct StoreBlock {
  void* data;
  explicit StoreBlock(size_t size) : data(size > 0 ? StoreAlloc(size) : nullptr) {}
  StoreBlock(const StoreBlock&) = delete;
  StoreBlock& operator=(const StoreBlock&) = delete;
  ~StoreBlock() { StoreFree(data); }
};

}  // namespace

void AttachWorkingFile(FileHandle* working) {
  workingFile = working;
  FileBlockReaderStart(workingReader, working, workingBlock.data());
  SetDayLoader(LoadFileDay);
}

int ReadFileDayIndex(FileHandle& working) {
  if (!working.IsOpen() || store.FileDayIndex == nullptr) return Fail(MSG_CANCELLED);
  // A new file: nothing held of an earlier one.
  FileBlockReaderStart(workingReader, &working, workingBlock.data());
  uint8_t field[4];
  ReadPadded(working, kHeaderDayTableAt, field, 4);
  const int64_t table = GetLe32(field);
  ReadPadded(working, table, field, 2);
  const uint32_t days = GetLe16(field);
  if (days == 0) return 1;

  // The table in day order (unsigned, as the index keeps it), repeated days in file
  // order; a table written by this program is in order already.
  StoreBlock entriesBlock(days * sizeof(TableEntry));
  auto* entries = static_cast<TableEntry*>(entriesBlock.data);
  if (entries == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
  bool sorted = true;
  for (uint32_t i = 0; i < days; ++i) {
    uint8_t raw[8];
    ReadPadded(working, table + 2 + 8 * static_cast<int64_t>(i), raw, 8);
    entries[i] = TableEntry{GetLe32(raw), GetLe32(raw + 4), i};
    if (i > 0 && entries[i].day < entries[i - 1].day) sorted = false;
  }
  if (!sorted) {
    std::sort(entries, entries + days, [](const TableEntry& a, const TableEntry& b) {
      return a.day != b.day ? a.day < b.day : a.order < b.order;
    });
  }
  if (!DayIndexReserve(store.FileDayIndex, store.FileDayIndex->count + days))
    return Fail(MSG_INSUFFICIENT_MEMORY);

  for (uint32_t i = 0; i < days; ++i) {
    const DayNumber day = static_cast<DayNumber>(entries[i].day);
    const int64_t list = entries[i].list;
    ReadPadded(working, list, field, 2);
    const uint32_t count = GetLe16(field);
    // A day the calendar does not have is never shown, so its events are not read.
    if (count == 0 || !IsCalendarDay(day)) continue;
    // The day's list is found (or inserted in order) once, then the references follow
    // with ids 0, 1, 2 ... in file order; a repeated day continues its list.
    DayList* dayList = DayIndexGetList(store.FileDayIndex, day);
    if (dayList == nullptr) {
      const int at = DayIndexInsertDay(store.FileDayIndex, day);
      if (at < 0) return Fail(MSG_INSUFFICIENT_MEMORY);
      dayList = store.FileDayIndex->entries[at].list;
    }
    // Never more file events on one day than the pool holds.
    if (dayList->count + count > kPoolSlots) return Fail(MSG_INSUFFICIENT_MEMORY);
    int ok = ForEachOffset(working, list + 2, count, [dayList](uint32_t offset) {
      return DayListAppendRef(dayList, offset) >= 0 ? 1 : 0;
    });
    if (!ok) return Fail(MSG_INSUFFICIENT_MEMORY);
  }
  return 1;
}

int ReadFileRecurring(FileHandle& working) {
  if (!working.IsOpen() || store.RecurringList == nullptr) return Fail(MSG_CANCELLED);
  auto* buffer = static_cast<uint8_t*>(StoreAllocZeroed(kRecordBufferSize));
  if (buffer == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
  uint8_t field[4];
  ReadPadded(working, kHeaderRecurringAt, field, 4);
  const int64_t index = GetLe32(field);
  ReadPadded(working, index, field, 2);
  const uint32_t count = GetLe16(field);
  int ok = ForEachOffset(working, index + 2, count, [&](uint32_t offset) {
    // The last byte of the buffer stays NUL, so the text always ends inside it.
    ReadPadded(working, offset, buffer, kRecurringHeadSize + kTextReadSize);
    NormaliseHead(buffer, EVF_RECURRING | EVF_ALARM);
    return DayListPut(store.RecurringList, buffer, DLP_APPEND, DLP_NEW_ID, LAYOUT_RECURRING) >= 0;
  });
  StoreFree(buffer);
  return ok ? 1 : Fail(MSG_INSUFFICIENT_MEMORY);
}

int LoadFileDay(DayNumber day) {
  if (store.FileDayIndex == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
  DayList* list = DayIndexGetList(store.FileDayIndex, day);
  if (list == nullptr) return 1;
  if (workingFile == nullptr || !workingFile->IsOpen() || list->count > kPoolSlots)
    return Fail(MSG_INSUFFICIENT_MEMORY);
  for (uint16_t j = 0; j < list->count; ++j) {
    uint8_t* slot = store.LoadedDayPool[j];
    if (slot == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
    // A short record reads as zeros, never as the rest of the slot's previous record.
    ReadPadded(*workingFile, list->entries[j].fileOffset, slot, kOneTimeHeadSize + kTextReadSize);
    slot[kPoolSlotSize - 1] = 0;
    NormaliseHead(slot, EVF_ALARM);
    list->entries[j].record = slot;
  }
  return 1;
}
