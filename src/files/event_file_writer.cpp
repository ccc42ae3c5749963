#include <array>
#include <cstring>

#include "events/event_record.h"
#include "events/event_store.h"
#include "files/event_file.h"
#include "resources/caldesk_ids.h"
#include "files/little_endian.h"
#include "base/pending_message.h"
#include "base/string_source.h"

namespace {

struct Counts {
  uint32_t days = 0;
  int64_t oneTime = 0;
  uint32_t recurring = 0;
};

// Walks the days of FileDayIndex and ChangeLog together in ascending (unsigned) order,
// each day once.
template <typename Visit>
int ForEachDocumentDay(Visit visit) {
  const DayIndex* a = store.FileDayIndex;
  const DayIndex* b = store.ChangeLog;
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
  if (store.FileDayIndex == nullptr || store.ChangeLog == nullptr || store.RecurringList == nullptr) return 0;
  ForEachDocumentDay([&](DayNumber) {
    ++counts.days;
    return 1;
  });
  for (uint32_t i = 0; i < store.FileDayIndex->count; ++i)
    counts.oneTime += store.FileDayIndex->entries[i].list->count;
  for (uint32_t i = 0; i < store.ChangeLog->count; ++i) {
    const DayList* changes = store.ChangeLog->entries[i].list;
    for (uint32_t k = 0; k < changes->count; ++k) {
      const uint8_t* r = changes->entries[k].record;
      if (r == nullptr) return 0;
      const uint16_t code = RecordChangeCode(r);
      if (code == CHG_DELETED) --counts.oneTime;
      if (code == CHG_ADDED) ++counts.oneTime;
    }
  }
  counts.recurring = store.RecurringList->count;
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

// One structure of the file written front to back: its bytes are gathered in a block
// and written when the block is full and at the end, each block with one seek and one
// write. The day table, the day lists and the records are three such streams, so a
// save makes a few dozen writes instead of several for every day.
constexpr size_t kStreamBlockSize = 64 * 1024;
struct WriteStream {
  std::array<uint8_t, kStreamBlockSize> bytes;
  int64_t position = 0;  // file position of bytes[0]
  size_t size = 0;
  bool failed = false;

  void Start(int64_t at) {
    position = at;
    size = 0;
    failed = false;
  }
  int64_t End() const { return position + static_cast<int64_t>(size); }
  // Writes what is gathered; false on a short write (then and from then on).
  bool Flush(FileHandle& file) {
    if (failed) return false;
    if (size > 0 && !WriteAt(file, position, bytes.data(), size)) failed = true;
    position += static_cast<int64_t>(size);
    size = 0;
    return !failed;
  }
  // Room for n more bytes at the end, writing what is gathered first when needed.
  uint8_t* Room(FileHandle& file, size_t n) {
    if (size + n > bytes.size() && !Flush(file)) return nullptr;
    uint8_t* at = bytes.data() + size;
    size += n;
    return at;
  }
};

// Appends a record as the file stores it: its head without change bits, the text, NUL.
// False when the stream could not make room.
bool AppendRecord(WriteStream& out, FileHandle& file, const uint8_t* record, size_t headSize) {
  const char* text = reinterpret_cast<const char*>(record + headSize);
  const size_t length = RecordTextLength(text);
  uint8_t* at = out.Room(file, headSize + length + 1);
  if (at == nullptr) return false;
  std::memcpy(at, record, headSize);
  SetRecordFlags(at, RecordFlags(record) & ~CHG_MASK);
  std::memcpy(at + headSize, text, length);
  at[headSize + length] = 0;
  return true;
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
    dayListsEnd_ = recurringIndex;

    std::array<uint8_t, kEventFileHeaderSize + 2> head;
    EventFileHeader header;
    const char* version = LookupString(IDS_FILE_VERSION);
    BuildEventFileHeader(header, static_cast<uint32_t>(recurringIndex), version ? version : "01.00");
    std::memcpy(head.data(), header.data(), header.size());
    PutLe16(&head[kEventFileHeaderSize], static_cast<uint16_t>(counts.days));
    if (!WriteAt(target_, 0, head.data(), head.size())) return Fail(MSG_DISK_FULL);

    // Writing here first claims most of the file's final length before any record.
    uint8_t count[2];
    PutLe16(count, static_cast<uint16_t>(counts.recurring));
    if (!WriteAt(target_, recurringIndex, count, 2)) return Fail(MSG_DISK_FULL);

    dayTable_.Start(258);
    lists_.Start(dayLists);
    records_.Start(records);
    if (!ForEachDocumentDay([this](DayNumber day) { return WriteDay(day); })) return 0;
    if (lists_.End() != dayListsEnd_) return Fail(MSG_CANNOT_SAVE);
    if (!dayTable_.Flush(target_) || !lists_.Flush(target_)) return Fail(MSG_DISK_FULL);
    if (!WriteRecurring(recurringIndex + 2)) return 0;
    if (!records_.Flush(target_)) return Fail(MSG_DISK_FULL);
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
    if (lists_.End() + 2 + 4 * static_cast<int64_t>(list->count) > dayListsEnd_)
      return Fail(MSG_CANNOT_SAVE);
    if (list->count > kPoolSlots) return Fail(MSG_CANNOT_SAVE);

    uint8_t* entry = dayTable_.Room(target_, 8);
    if (entry == nullptr) return Fail(MSG_DISK_FULL);
    PutLe32(entry, static_cast<uint32_t>(day));
    PutLe32(entry + 4, static_cast<uint32_t>(lists_.End()));

    uint8_t* offsets = lists_.Room(target_, 2 + 4 * static_cast<size_t>(list->count));
    if (offsets == nullptr) return Fail(MSG_DISK_FULL);
    PutLe16(offsets, list->count);
    for (uint16_t k = 0; k < list->count; ++k) {
      const uint8_t* r = list->entries[k].record;
      if (r == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
      const int64_t position = records_.End();
      if (position > 0xFFFFFFFF) return Fail(MSG_CANNOT_SAVE);
      PutLe32(offsets + 2 + 4 * static_cast<size_t>(k), static_cast<uint32_t>(position));
      if (!AppendRecord(records_, target_, r, kOneTimeHeadSize)) return Fail(MSG_DISK_FULL);
    }
    return 1;
  }

  // The recurring index (one stream after the day lists) and the recurring records
  // after the one-time ones.
  int WriteRecurring(int64_t indexEntries) {
    lists_.Start(indexEntries);
    for (uint16_t k = 0; k < store.RecurringList->count; ++k) {
      const uint8_t* r = store.RecurringList->entries[k].record;
      if (r == nullptr) return Fail(MSG_INSUFFICIENT_MEMORY);
      if (records_.End() > 0xFFFFFFFF) return Fail(MSG_CANNOT_SAVE);
      uint8_t* entry = lists_.Room(target_, 4);
      if (entry == nullptr) return Fail(MSG_DISK_FULL);
      PutLe32(entry, static_cast<uint32_t>(records_.End()));
      if (!AppendRecord(records_, target_, r, kRecurringHeadSize)) return Fail(MSG_DISK_FULL);
    }
    return lists_.Flush(target_) ? 1 : Fail(MSG_DISK_FULL);
  }

  FileHandle& target_;
  const char* path_;
  int64_t dayListsEnd_ = 0;
  // Allocated once with the program, so that a save needs no memory of its own.
  static inline WriteStream dayTable_;
  static inline WriteStream lists_;
  static inline WriteStream records_;
};

}  // namespace

int WriteEventFile(FileHandle& target, const char* fullPath) {
  Writer writer(target, fullPath ? fullPath : "");
  return writer.Run();
}
