#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "files/event_file.h"
#include "files/file_block_reader.h"
#include "files/little_endian.h"
#include "base/pending_message.h"
#include "base/string_source.h"

namespace {

constexpr char kTag[9] = "EVNTBOOK";
constexpr size_t kVersionLength = 5;
// One day's list may hold no more one-time events than the loaded-day pool.
constexpr uint32_t kMostFileEventsPerDay = 24;
// Recurring events carry ids 0x4000 up to 0x7FFF; more cannot be told apart.
constexpr uint32_t kMostRecurring = 0x3FFF;
// Day-table entries read at a time.
constexpr uint32_t kTableChunk = 256;
std::array<uint8_t, kFileBlockSize> listBlock;

const char* Version(uint16_t id) {
  const char* text = LookupString(id);
  return text ? text : "01.00";
}

// Versions are "NN.NN": comparing the five bytes compares the numbers.
// Copies up to five characters of a version text, padding with NULs.
void CopyVersion(uint8_t* field, const char* text) {
  size_t n = 0;
  while (n < kVersionLength && text[n]) ++n;
  std::memset(field, 0, kVersionLength);
  std::memcpy(field, text, n);
}

int CompareVersion(const uint8_t* field, const char* text) {
  uint8_t padded[kVersionLength];
  CopyVersion(padded, text);
  return std::memcmp(field, padded, kVersionLength);
}

int NotEventFile(const char* fullPath) {
  SetPendingMessage(MSG_NOT_EVENT_FILE, fullPath);
  return 0;
}

// Reads exactly size bytes at position; 0 when the file is shorter.
int ReadAt(FileHandle& file, int64_t position, void* buffer, size_t size) {
  return FileSeek(file, position) == position &&
                 FileRead(file, buffer, size) == static_cast<int64_t>(size)
             ? 1
             : 0;
}

}  // namespace

void BuildEventFileHeader(EventFileHeader& header, uint32_t recurringIndexOffset,
                          const char* version) {
  header.fill(0);
  PutLe16(&header[0], 240);
  std::memcpy(&header[4], kTag, sizeof kTag);
  PutLe32(&header[kHeaderDayTableAt], kDayTableOffset);
  PutLe32(&header[kHeaderRecurringAt], recurringIndexOffset);
  PutLe16(&header[240], 1);
  std::memset(&header[242], 0xCC, 6);
  PutLe16(&header[248], 7);
  CopyVersion(&header[kHeaderVersionAt], version);
  header[kHeaderVersionAt + kVersionLength] = 0;
}

int ReadEventFile(FileHandle& file, const char* fullPath, EventFileHeader& header) {
  header.fill(0);
  if (FileSeek(file, 0) != 0) return NotEventFile(fullPath);
  int64_t got = FileRead(file, header.data(), header.size());
  if (got < static_cast<int64_t>(header.size())) {
    if (got > 0) std::memset(header.data() + got, 0, header.size() - static_cast<size_t>(got));
    if (got < 0) header.fill(0);
  }
  EventFileHeader expected;
  BuildEventFileHeader(expected, GetLe32(&header[kHeaderRecurringAt]), "");
  std::memcpy(&expected[kHeaderVersionAt], &header[kHeaderVersionAt], 6);
  if (got < static_cast<int64_t>(header.size()) || expected != header)
    return NotEventFile(fullPath);

  const uint8_t* version = &header[kHeaderVersionAt];
  if (CompareVersion(version, Version(1)) < 0) {
    SetPendingMessage(MSG_OLDER_FORMAT, fullPath);
    return 0;
  }
  if (CompareVersion(version, Version(2)) > 0) {
    SetPendingMessage(MSG_NEWER_FORMAT, fullPath);
    return 0;
  }
  CopyVersion(&header[kHeaderVersionAt], Version(2));
  header[kHeaderVersionAt + kVersionLength] = 0;
  return 1;
}

int CheckEventFileBody(FileHandle& file, const char* fullPath) {
  int64_t size = FileSize(file);
  uint8_t bytes[8];
  if (size < 0 || !ReadAt(file, kDayTableOffset, bytes, 2)) return NotEventFile(fullPath);
  const uint32_t days = GetLe16(bytes);
  if (kDayTableOffset + 2 + 8 * static_cast<int64_t>(days) > size) return NotEventFile(fullPath);

  // Events per day, repeated days together: the counts of the table's days, summed over
  // runs of the same day once they are in day order (a table written by this program
  // is in order, and holds every day once).
  std::vector<std::pair<uint32_t, uint32_t>> perDay;
  perDay.reserve(days);
  bool ordered = true;
  // The lists lie one after another: they are read through a block of the file.
  FileBlockReader lists;
  FileBlockReaderStart(lists, &file, listBlock.data());
  std::array<uint8_t, 8 * kTableChunk> table;
  for (uint32_t i = 0; i < days; ++i) {
    const uint32_t inChunk = i % kTableChunk;
    if (inChunk == 0) {
      const uint32_t take = std::min<uint32_t>(days - i, kTableChunk);
      if (!ReadAt(file, kDayTableOffset + 2 + 8 * static_cast<int64_t>(i), table.data(), 8 * take))
        return NotEventFile(fullPath);
    }
    const uint32_t day = GetLe32(&table[8 * inChunk]);
    const int64_t list = GetLe32(&table[8 * inChunk + 4]);
    if (list + 2 > size) return NotEventFile(fullPath);
    FileBlockRead(lists, list, bytes, 2);
    const uint32_t count = GetLe16(bytes);
    if (list + 2 + 4 * static_cast<int64_t>(count) > size) return NotEventFile(fullPath);
    if (count == 0) continue;
    if (count > kMostFileEventsPerDay) return NotEventFile(fullPath);
    if (!perDay.empty() && day <= perDay.back().first) ordered = ordered && day == perDay.back().first;
    perDay.emplace_back(day, count);
  }
  if (!ordered) std::sort(perDay.begin(), perDay.end());
  for (size_t i = 0; i < perDay.size();) {
    uint32_t total = 0;
    const uint32_t day = perDay[i].first;
    for (; i < perDay.size() && perDay[i].first == day; ++i) total += perDay[i].second;
    if (total > kMostFileEventsPerDay) return NotEventFile(fullPath);
  }

  uint8_t header[4];
  if (!ReadAt(file, kHeaderRecurringAt, header, 4)) return NotEventFile(fullPath);
  const int64_t recurring = GetLe32(header);
  if (!ReadAt(file, recurring, bytes, 2)) return NotEventFile(fullPath);
  const uint32_t recurringCount = GetLe16(bytes);
  if (recurringCount > kMostRecurring || recurring + 2 + 4 * static_cast<int64_t>(recurringCount) > size)
    return NotEventFile(fullPath);
  return 1;
}
