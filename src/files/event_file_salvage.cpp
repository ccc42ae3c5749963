#include "files/event_file_salvage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "events/event_record.h"
#include "files/event_file.h"
#include "files/file_block_reader.h"
#include "files/little_endian.h"

namespace {

// The copy is read through blocks of it, one for each structure the walk goes through
// forwards (the day table, the lists, the records): a read per record would dominate
// opening, and one block shared by the three would be read again at every step.
enum Stream { kTable, kLists, kRecords, kStreams };
std::array<std::array<uint8_t, kFileBlockSize>, kStreams> salvageBlocks;

int WriteFileAt(FileHandle& file, int64_t position, const uint8_t* bytes, size_t size) {
  return FileSeek(file, position) == position &&
                 FileWrite(file, bytes, size) == static_cast<int64_t>(size)
             ? 1
             : 0;
}

class Salvage {
 public:
  Salvage(FileHandle& file, int64_t size, EventFileDamage& damage)
      : file_(file), size_(size), end_(size), damage_(damage) {
    for (int k = 0; k < kStreams; ++k) FileBlockReaderStart(readers_[k], &file_, salvageBlocks[k].data());
  }

  int Run() {
    if (!DayTable()) return 0;
    return RecurringIndex();
  }

 private:
  // Reads up to size bytes at position; the count the file holds there, 0 past its end.
  size_t ReadSome(Stream stream, int64_t position, uint8_t* buffer, size_t size) {
    FileBlockRead(readers_[stream], position, buffer, size);
    if (position < 0 || position >= end_) return 0;
    return static_cast<size_t>(std::min<int64_t>(end_ - position, static_cast<int64_t>(size)));
  }

  // Writes the bytes; the block read before is forgotten, so reads see them.
  int WriteAt(int64_t position, const uint8_t* bytes, size_t size) {
    for (FileBlockReader& reader : readers_) FileBlockReaderForget(reader);
    if (!WriteFileAt(file_, position, bytes, size)) return 0;
    end_ = std::max<int64_t>(end_, position + static_cast<int64_t>(size));
    return 1;
  }

  // Whether a record at offset is whole: its head, and its text up to the NUL, lie in
  // the file. 0: not even the head is there; 1: head there, text cut; 2: whole.
  int RecordState(uint32_t offset, size_t headSize) {
    if (static_cast<int64_t>(offset) + static_cast<int64_t>(headSize) > size_) return 0;
    // The text is looked at where the block holds it, not copied out.
    const int64_t at = static_cast<int64_t>(offset) + static_cast<int64_t>(headSize);
    size_t got = 0;
    const uint8_t* text = FileBlockPeek(readers_[kRecords], at, kTextReadSize, &got);
    got = at < end_ ? std::min<size_t>(got, static_cast<size_t>(end_ - at)) : 0;
    if (text == nullptr) {
      std::array<uint8_t, kTextReadSize> copy;
      got = ReadSome(kRecords, at, copy.data(), copy.size());
      return std::memchr(copy.data(), 0, got) != nullptr || got == copy.size() ? 2 : 1;
    }
    if (std::memchr(text, 0, got) != nullptr || got == kTextReadSize) return 2;
    return 1;
  }

  // Keeps of a list of count offsets at position those whose record has its head in the
  // file, rewriting the list when some go. 1; 0 when the rewrite fails; -1 when the
  // list's count itself lies past the end.
  int List(int64_t position, size_t headSize) {
    uint8_t field[2];
    if (position + 2 > size_) return -1;
    ReadSome(kLists, position, field, 2);
    const uint32_t count = GetLe16(field);
    const uint32_t present =
        static_cast<uint32_t>(std::min<int64_t>(count, (size_ - position - 2) / 4));
    std::vector<uint8_t> offsets(4 * static_cast<size_t>(present));
    if (present) ReadSome(kLists, position + 2, offsets.data(), offsets.size());
    std::vector<uint8_t> kept;
    kept.reserve(offsets.size());
    for (uint32_t i = 0; i < present; ++i) {
      const int state = RecordState(GetLe32(&offsets[4 * i]), headSize);
      if (state < 2) {
        ++damage_.unreadRecords;
        damage_.damaged = true;
      }
      if (state > 0) kept.insert(kept.end(), &offsets[4 * i], &offsets[4 * i] + 4);
    }
    damage_.unreadRecords += count - present;
    if (present < count) damage_.damaged = true;
    const uint32_t keptCount = static_cast<uint32_t>(kept.size() / 4);
    if (keptCount == count) return 1;
    damage_.damaged = true;
    std::vector<uint8_t> rewritten(2 + kept.size());
    PutLe16(rewritten.data(), static_cast<uint16_t>(keptCount));
    std::copy(kept.begin(), kept.end(), rewritten.begin() + 2);
    return WriteAt(position, rewritten.data(), rewritten.size());
  }

  // An empty list appended after the original end, for structures that lie past it.
  int64_t EmptyList() {
    if (emptyAt_ >= 0) return emptyAt_;
    const uint8_t zero[2] = {0, 0};
    const int64_t at = std::max<int64_t>(size_, kDayTableOffset + 2);
    if (!WriteAt(at, zero, 2)) return -1;
    return emptyAt_ = at;
  }

  int DayTable() {
    uint8_t field[8];
    if (size_ < kDayTableOffset + 2) {
      damage_.damaged = true;
      const uint8_t zero[2] = {0, 0};
      return WriteAt(kDayTableOffset, zero, 2);
    }
    ReadSome(kTable, kDayTableOffset, field, 2);
    const uint32_t days = GetLe16(field);
    const uint32_t present = static_cast<uint32_t>(
        std::min<int64_t>(days, (size_ - kDayTableOffset - 2) / 8));
    for (uint32_t i = 0; i < present; ++i) {
      const int64_t entry = kDayTableOffset + 2 + 8 * static_cast<int64_t>(i);
      ReadSome(kTable, entry, field, 8);
      const int kept = List(GetLe32(field + 4), kOneTimeHeadSize);
      if (kept == 0) return 0;
      if (kept < 0) {
        // The day's list lies past the end: the day keeps an empty list.
        damage_.damaged = true;
        const int64_t empty = EmptyList();
        if (empty < 0) return 0;
        PutLe32(field + 4, static_cast<uint32_t>(empty));
        if (!WriteAt(entry, field, 8)) return 0;
      }
    }
    if (present == days) return 1;
    damage_.damaged = true;
    PutLe16(field, static_cast<uint16_t>(present));
    return WriteAt(kDayTableOffset, field, 2);
  }

  int RecurringIndex() {
    uint8_t field[4];
    ReadSome(kTable, kHeaderRecurringAt, field, 4);
    const int kept = List(GetLe32(field), kRecurringHeadSize);
    if (kept >= 0) return kept;
    damage_.damaged = true;
    const int64_t empty = EmptyList();
    if (empty < 0) return 0;
    PutLe32(field, static_cast<uint32_t>(empty));
    return WriteAt(kHeaderRecurringAt, field, 4);
  }

  FileHandle& file_;
  const int64_t size_;
  int64_t end_;  // the file's length now: an empty list may have been appended
  std::array<FileBlockReader, kStreams> readers_;
  EventFileDamage& damage_;
  int64_t emptyAt_ = -1;
};

}  // namespace

int SalvageEventFile(FileHandle& working, EventFileDamage& damage) {
  damage = EventFileDamage{};
  const int64_t size = FileSize(working);
  if (size < static_cast<int64_t>(kEventFileHeaderSize)) return 0;
  Salvage salvage(working, size, damage);
  return salvage.Run();
}
