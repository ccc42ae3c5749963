#include <algorithm>
#include <array>
#include <cstring>

#include "events/event_record.h"
#include "events/event_store.h"
#include "events/store_memory.h"
#include "files/event_file.h"
#include "files/little_endian.h"
#include "shell/pending_message.h"

namespace {

FileHandle* workingFile = nullptr;

constexpr uint8_t kLastIcon = 12;
constexpr uint8_t kLastSound = 7;
// Index entries read at a time.
constexpr size_t kChunkEntries = 256;

int Fail(uint16_t message) {
  SetPendingMessage(message);
  return 0;
}

// Reads up to size bytes at position, zero-filling what the file does not hold.
void ReadPadded(FileHandle& file, int64_t position, uint8_t* buffer, size_t size) {
  std::memset(buffer, 0, size);
  if (FileSeek(file, position) != position) return;
  FileRead(file, buffer, size);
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

}  // namespace

void AttachWorkingFile(FileHandle* working) { workingFile = working; }

int ReadFileDayIndex(FileHandle& working) {
  if (!working.IsOpen() || FileDayIndex == nullptr) return Fail(MSG_CANCELLED);
  uint8_t field[4];
  ReadPadded(working, kHeaderDayTableAt, field, 4);
  const int64_t table = GetLe32(field);
  ReadPadded(working, table, field, 2);
  const uint32_t days = GetLe16(field);

  std::array<uint8_t, 8 * kChunkEntries> chunk;
  for (uint32_t done = 0; done < days;) {
    const uint32_t take = std::min<uint32_t>(days - done, kChunkEntries);
    ReadPadded(working, table + 2 + 8 * static_cast<int64_t>(done), chunk.data(), 8 * take);
    for (uint32_t i = 0; i < take; ++i) {
      const DayNumber day = static_cast<DayNumber>(GetLe32(&chunk[8 * i]));
      const int64_t list = GetLe32(&chunk[8 * i + 4]);
      ReadPadded(working, list, field, 2);
      const uint32_t count = GetLe16(field);
      // A day the calendar does not have is never shown, so its events are not read.
      if (count == 0 || !IsCalendarDay(day)) continue;
      // The day's list is found (or inserted in order) once, then the references follow
      // with ids 0, 1, 2 ... in file order; a repeated day continues its list.
      DayList* dayList = DayIndexGetList(FileDayIndex, day);
      if (dayList == nullptr) {
        const int at = DayIndexInsertDay(FileDayIndex, day);
        if (at < 0) return Fail(MSG_INSUFFICIENT_MEMORY);
        dayList = FileDayIndex->entries[at].list;
      }
      // Never more file events on one day than the pool holds.
      if (dayList->count + count > kPoolSlots) return Fail(MSG_INSUFFICIENT_MEMORY);
      int ok = ForEachOffset(working, list + 2, count, [dayList](uint32_t offset) {
        return DayListAppendRef(dayList, offset) >= 0 ? 1 : 0;
      });
      if (!ok) return Fail(MSG_INSUFFICIENT_MEMORY);
    }
    done += take;
  }
  return 1;
}

int ReadFileRecurring(FileHandle& working) {
  if (!working.IsOpen() || RecurringList == nullptr) return Fail(MSG_CANCELLED);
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
    return DayListPut(RecurringList, buffer, DLP_APPEND, DLP_NEW_ID, LAYOUT_RECURRING) >= 0;
  });
  StoreFree(buffer);
  return ok ? 1 : Fail(MSG_INSUFFICIENT_MEMORY);
}

int LoadFileDay(DayNumber day) {
  if (FileDayIndex == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
  DayList* list = DayIndexGetList(FileDayIndex, day);
  if (list == nullptr) return 1;
  if (workingFile == nullptr || !workingFile->IsOpen() || list->count > kPoolSlots)
    return Fail(MSG_INSUFFICIENT_MEMORY);
  for (uint16_t j = 0; j < list->count; ++j) {
    uint8_t* slot = LoadedDayPool[j];
    if (slot == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
    // A short record reads as zeros, never as the rest of the slot's previous record.
    ReadPadded(*workingFile, list->entries[j].fileOffset, slot, kOneTimeHeadSize + kTextReadSize);
    slot[kPoolSlotSize - 1] = 0;
    NormaliseHead(slot, EVF_ALARM);
    list->entries[j].record = slot;
  }
  return 1;
}
