#include <array>
#include <cstring>

#include "events/event_record.h"
#include "events/event_store.h"
#include "files/event_file.h"
#include "files/little_endian.h"
#include "shell/pending_message.h"
#include "vexlo/string_source.h"

namespace {

// Where the next piece of each structure goes; every position is known before writing.
struct WritePositions {
  int64_t dayEntry;
  int64_t dayList;
  int64_t recurringEntry;
  int64_t record;
  int64_t dayListsEnd;  // where the recurring index starts
};

struct Counts {
  uint32_t days = 0;
  int64_t oneTime = 0;
  uint32_t recurring = 0;
};

// Walks the days of FileDayIndex and ChangeLog together in ascending (unsigned) order,
// each day once.
template <typename Visit>
int ForEachDocumentDay(Visit visit) {
  const DayIndex* a = FileDayIndex;
  const DayIndex* b = ChangeLog;
  uint32_t i = 0, j = 0;
  while (i < a->count || j < b->count) {
    DayNumber day;
    if (j >= b->count) {
      day = a->entries[i++].day;
    } else if (i >= a->count) {
      day = b->entries[j++].day;
    } else {
      const auto da = static_cast<uint32_t>(a->entries[i].day);
      const auto db = static_cast<uint32_t>(b->entries[j].day);
      day = da <= db ? a->entries[i].day : b->entries[j].day;
      if (da <= db) ++i;
      if (db <= da) ++j;
    }
    if (!visit(day)) return 0;
  }
  return 1;
}

int CountDocument(Counts& counts) {
  if (FileDayIndex == nullptr || ChangeLog == nullptr || RecurringList == nullptr) return 0;
  ForEachDocumentDay([&](DayNumber) {
    ++counts.days;
    return 1;
  });
  for (uint32_t i = 0; i < FileDayIndex->count; ++i)
    counts.oneTime += FileDayIndex->entries[i].list->count;
  for (uint32_t i = 0; i < ChangeLog->count; ++i) {
    const DayList* changes = ChangeLog->entries[i].list;
    for (uint32_t k = 0; k < changes->count; ++k) {
      const uint8_t* r = changes->entries[k].record;
      if (r == nullptr) return 0;
      const uint16_t code = RecordChangeCode(r);
      if (code == CHG_DELETED) --counts.oneTime;
      if (code == CHG_ADDED) ++counts.oneTime;
    }
  }
  counts.recurring = RecurringList->count;
  // The file holds 16-bit counts and 32-bit offsets, and a file is never written that
  // opening would refuse (see CheckEventFileBody).
  return counts.days <= 0xFFFF && counts.oneTime >= 0 && counts.recurring <= 0x3FFF ? 1 : 0;
}

// Writes all of bytes at position; 0 on a short write.
int WriteAt(FileHandle& file, int64_t position, const void* bytes, size_t size) {
  return FileSeek(file, position) == position &&
                 FileWrite(file, bytes, size) == static_cast<int64_t>(size)
             ? 1
             : 0;
}

// Bytes gathered for one write: a day's records (at most a full day list of the longest
// records) or its list of record positions.
constexpr size_t kLongestRecord = kRecurringHeadSize + kTextReadSize;
struct WriteBuffer {
  std::array<uint8_t, kDayEventCapacity * kLongestRecord> bytes;
  size_t size = 0;

  uint8_t* data() { return bytes.data(); }
  bool empty() const { return size == 0; }
  void clear() { size = 0; }
};

// Appends a record as the file stores it: its head without change bits, the text, NUL.
void AppendRecord(WriteBuffer& out, const uint8_t* record, size_t headSize) {
  uint8_t* at = out.bytes.data() + out.size;
  std::memcpy(at, record, headSize);
  SetRecordFlags(at, RecordFlags(record) & ~CHG_MASK);
  const char* text = reinterpret_cast<const char*>(record + headSize);
  const size_t length = RecordTextLength(text);
  std::memcpy(at + headSize, text, length);
  at[headSize + length] = 0;
  out.size += headSize + length + 1;
}

class Writer {
 public:
  Writer(FileHandle& target, const char* path) : target_(target), path_(path) {}

  int Fail(uint16_t message) {
    if (message == MSG_INSUFFICIENT_MEMORY) SetPendingMessage(message);
    else SetPendingMessage(message, path_);
    return 0;
  }

  int Run() {
    Counts counts;
    if (!CountDocument(counts)) return Fail(MSG_CANNOT_SAVE);
    const int64_t dayLists = 258 + 8 * static_cast<int64_t>(counts.days);
    const int64_t recurringIndex = dayLists + 2 * static_cast<int64_t>(counts.days) + 4 * counts.oneTime;
    const int64_t records = recurringIndex + 2 + 4 * static_cast<int64_t>(counts.recurring);
    if (recurringIndex > 0xFFFFFFFF) return Fail(MSG_CANNOT_SAVE);
    at_ = {258, dayLists, recurringIndex + 2, records, recurringIndex};

    std::array<uint8_t, kEventFileHeaderSize + 2> head;
    EventFileHeader header;
    const char* version = LookupString(2);
    BuildEventFileHeader(header, static_cast<uint32_t>(recurringIndex), version ? version : "01.00");
    std::memcpy(head.data(), header.data(), header.size());
    PutLe16(&head[kEventFileHeaderSize], static_cast<uint16_t>(counts.days));
    if (!WriteAt(target_, 0, head.data(), head.size())) return Fail(MSG_DISK_FULL);

    uint8_t count[2];
    PutLe16(count, static_cast<uint16_t>(counts.recurring));
    if (!WriteAt(target_, recurringIndex, count, 2)) return Fail(MSG_DISK_FULL);

    if (!ForEachDocumentDay([this](DayNumber day) { return WriteDay(day); })) return 0;
    if (at_.dayList != at_.dayListsEnd) return Fail(MSG_CANNOT_SAVE);
    if (!WriteRecurring()) return 0;
    if (!FileFlush(target_)) return Fail(MSG_DISK_FULL);
    return 1;
  }

 private:
  // One day: its day-table entry, its list of record positions and its records.
  int WriteDay(DayNumber day) {
    const DayList* list = GetDayFileEvents(day);
    if (list == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
    // The counts were taken from the change log's invariants; a list that does not fit
    // them would overwrite the recurring index, so the save stops instead.
    if (at_.dayList + 2 + 4 * static_cast<int64_t>(list->count) > at_.dayListsEnd)
      return Fail(MSG_CANNOT_SAVE);

    uint8_t entry[8];
    PutLe32(entry, static_cast<uint32_t>(day));
    PutLe32(entry + 4, static_cast<uint32_t>(at_.dayList));
    if (!WriteAt(target_, at_.dayEntry, entry, 8)) return Fail(MSG_DISK_FULL);
    at_.dayEntry += 8;

    if (list->count > kPoolSlots) return Fail(MSG_CANNOT_SAVE);
    records_.clear();
    offsets_.size = 2 + 4 * static_cast<size_t>(list->count);
    PutLe16(offsets_.data(), list->count);
    for (uint16_t k = 0; k < list->count; ++k) {
      const uint8_t* r = list->entries[k].record;
      if (r == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
      const int64_t position = at_.record + static_cast<int64_t>(records_.size);
      if (position > 0xFFFFFFFF) return Fail(MSG_CANNOT_SAVE);
      PutLe32(offsets_.data() + 2 + 4 * static_cast<size_t>(k), static_cast<uint32_t>(position));
      AppendRecord(records_, r, kOneTimeHeadSize);
    }
    if (!WriteAt(target_, at_.dayList, offsets_.data(), offsets_.size)) return Fail(MSG_DISK_FULL);
    at_.dayList += static_cast<int64_t>(offsets_.size);
    if (!records_.empty() && !WriteAt(target_, at_.record, records_.data(), records_.size))
      return Fail(MSG_DISK_FULL);
    at_.record += static_cast<int64_t>(records_.size);
    return 1;
  }

  int WriteRecurring() {
    for (uint16_t k = 0; k < RecurringList->count; ++k) {
      const uint8_t* r = RecurringList->entries[k].record;
      if (r == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
      if (at_.record > 0xFFFFFFFF) return Fail(MSG_CANNOT_SAVE);
      uint8_t entry[4];
      PutLe32(entry, static_cast<uint32_t>(at_.record));
      if (!WriteAt(target_, at_.recurringEntry, entry, 4)) return Fail(MSG_DISK_FULL);
      at_.recurringEntry += 4;
      records_.clear();
      AppendRecord(records_, r, kRecurringHeadSize);
      if (!WriteAt(target_, at_.record, records_.data(), records_.size)) return Fail(MSG_DISK_FULL);
      at_.record += static_cast<int64_t>(records_.size);
    }
    return 1;
  }

  FileHandle& target_;
  const char* path_;
  WritePositions at_{};
  // Allocated once with the program, so that a save needs no memory of its own.
  static inline WriteBuffer offsets_;
  static inline WriteBuffer records_;
};

}  // namespace

int WriteEventFile(FileHandle& target, const char* fullPath) {
  Writer writer(target, fullPath ? fullPath : "");
  return writer.Run();
}
