#pragma once
// The event file readers as first written: one seek and one read for every field, and
// the day index searched and filled by linear scans. Slow and plain; the readers of
// the program (block reads, a sorted table, binary search) must give the same store.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/day_number.h"
#include "events/event_record.h"
#include "files/file_io.h"

namespace linear {

inline void ReadPadded(FileHandle& file, int64_t position, uint8_t* buffer, size_t size) {
  std::memset(buffer, 0, size);
  if (FileSeek(file, position) != position) return;
  FileRead(file, buffer, size);
}

inline uint32_t Read16(FileHandle& file, int64_t position) {
  uint8_t b[2];
  ReadPadded(file, position, b, 2);
  return static_cast<uint32_t>(b[0] | b[1] << 8);
}

inline uint32_t Read32(FileHandle& file, int64_t position) {
  uint8_t b[4];
  ReadPadded(file, position, b, 4);
  return RecordGet32(b);
}

struct Day {
  DayNumber day;
  std::vector<uint32_t> offsets;  // ids 0, 1, 2 ... in this order
};

// The file day index, or false where the reader refuses the file (more file events on
// one day than the pool holds).
inline bool ReadDayIndex(FileHandle& file, std::vector<Day>& days) {
  days.clear();
  const int64_t table = Read32(file, 13);
  const uint32_t count = Read16(file, table);
  for (uint32_t i = 0; i < count; ++i) {
    const auto day = static_cast<DayNumber>(Read32(file, table + 2 + 8 * static_cast<int64_t>(i)));
    const int64_t list = Read32(file, table + 2 + 8 * static_cast<int64_t>(i) + 4);
    const uint32_t n = Read16(file, list);
    if (n == 0 || day < FIRST_DAY_NUMBER || day > LAST_DAY_NUMBER) continue;
    size_t at = 0;
    while (at < days.size() && days[at].day != day &&
           !(static_cast<uint32_t>(day) < static_cast<uint32_t>(days[at].day)))
      ++at;
    if (at == days.size() || days[at].day != day) days.insert(days.begin() + static_cast<long>(at), Day{day, {}});
    if (days[at].offsets.size() + n > static_cast<size_t>(kPoolSlots)) return false;
    for (uint32_t k = 0; k < n; ++k) days[at].offsets.push_back(Read32(file, list + 2 + 4 * static_cast<int64_t>(k)));
  }
  return true;
}

// What a loaded record's head keeps: the flags of its layout, a known icon and sound.
inline void Normalise(uint8_t* record, uint16_t keep) {
  SetRecordFlags(record, RecordFlags(record) & keep);
  if (record[REC_ICON] > 12) record[REC_ICON] = 0;
  if (record[REC_SOUND] > 7) record[REC_SOUND] = 0;
}

// A pool slot as the day loader fills it for a record at offset.
inline std::vector<uint8_t> OneTimeSlot(FileHandle& file, uint32_t offset) {
  std::vector<uint8_t> slot(kPoolSlotSize, 0);
  ReadPadded(file, offset, slot.data(), kOneTimeHeadSize + kTextReadSize);
  Normalise(slot.data(), EVF_ALARM);
  return slot;
}

// Every recurring record as its block holds it: head, text, NUL.
inline std::vector<std::vector<uint8_t>> ReadRecurring(FileHandle& file) {
  std::vector<std::vector<uint8_t>> records;
  const int64_t index = Read32(file, 17);
  const uint32_t count = Read16(file, index);
  for (uint32_t i = 0; i < count; ++i) {
    std::vector<uint8_t> buffer(kRecordBufferSize, 0);
    ReadPadded(file, Read32(file, index + 2 + 4 * static_cast<int64_t>(i)), buffer.data(),
               kRecurringHeadSize + kTextReadSize);
    Normalise(buffer.data(), EVF_RECURRING | EVF_ALARM);
    SetRecordFlags(buffer.data(), RecordFlags(buffer.data()) | EVF_RECURRING);
    const size_t length = std::strlen(reinterpret_cast<const char*>(buffer.data() + kRecurringHeadSize));
    buffer.resize(kRecurringHeadSize + length + 1);
    records.push_back(buffer);
  }
  return records;
}

}  // namespace linear
