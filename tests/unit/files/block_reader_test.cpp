// The readers that go through a block of the working file against the readers as first
// written (a seek and a read per field, linear index scans), on random files: whole
// and cut short, days in and out of order, repeated days, days outside the calendar,
// offsets past the end, records across block edges.
#include <random>

#include "files/file_block_reader.h"
#include "files/little_endian.h"
#include "linear_event_reader.h"
#include "store_fixture.h"

namespace {

class BlockReaderTest : public StoreTest {
 protected:
  TempDir folder;
};

std::vector<unsigned char> RandomBytes(std::mt19937& random, size_t size) {
  std::vector<unsigned char> bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

// Reads of every size at every kind of place (block edges, the end of the file, past
// it, longer than a block) give what one seek and one read give.
TEST_F(BlockReaderTest, ReadsMatchSeekAndReadOnRandomFiles) {
  std::mt19937 random(1223);
  std::vector<uint8_t> block(kFileBlockSize);
  for (size_t size : {size_t{0}, size_t{1}, size_t{300}, kFileBlockSize - 1, kFileBlockSize,
                      kFileBlockSize + 1, 3 * kFileBlockSize + 77}) {
    const std::string name = folder.File("random" + std::to_string(size));
    WriteBytes(name, RandomBytes(random, size));
    FileHandle direct, blocked;
    ASSERT_EQ(FileOpen(name.c_str(), FOM_READ, direct), 1);
    ASSERT_EQ(FileOpen(name.c_str(), FOM_READ, blocked), 1);
    FileBlockReader reader;
    FileBlockReaderStart(reader, &blocked, block.data());
    int64_t position = 0;
    for (int k = 0; k < 3000; ++k) {
      switch (random() % 5) {
        case 0: position = static_cast<int64_t>(random() % (size + 400)); break;
        case 1: position += static_cast<int64_t>(random() % 400); break;  // forwards, as opening does
        case 2: position = static_cast<int64_t>(random() % 3) * kFileBlockSize - static_cast<int64_t>(random() % 8); break;
        case 3: position = static_cast<int64_t>(size) - static_cast<int64_t>(random() % 40); break;
        default: position = std::max<int64_t>(0, position - static_cast<int64_t>(random() % 400)); break;
      }
      if (position < 0) position = 0;
      const size_t length = random() % 16 == 0 ? kFileBlockSize + random() % 100 : random() % 700;
      std::vector<uint8_t> want(length, 0xEE), got(length, 0x11);
      FileReadPadded(direct, position, want.data(), length);
      FileBlockRead(reader, position, got.data(), length);
      ASSERT_EQ(got, want) << "file of " << size << ", " << length << " bytes at " << position;
      // A look without copying shows the same bytes, as many as the file holds there.
      size_t available = 99;
      const uint8_t* seen = FileBlockPeek(reader, position, length, &available);
      if (length > kFileBlockSize) {
        ASSERT_EQ(seen, nullptr);
        continue;
      }
      ASSERT_NE(seen, nullptr);
      const size_t held = position < static_cast<int64_t>(size)
                              ? std::min(length, size - static_cast<size_t>(position)) : 0;
      ASSERT_EQ(available, held) << length << " bytes at " << position;
      ASSERT_TRUE(std::equal(seen, seen + available, want.begin()));
    }
  }
}

// A random event file: a valid header, then a day table whose entries point at day
// lists, zero-count lists, lists past the end or overlapping others, and records
// anywhere; sometimes cut short.
std::vector<unsigned char> RandomEventFile(std::mt19937& random, int round) {
  const uint32_t days = round % 5 == 0 ? 1500 + random() % 2000 : random() % 60;
  const uint32_t recurring = random() % 40;
  const int64_t listsAt = 258 + 8 * static_cast<int64_t>(days);
  std::vector<unsigned char> bytes(static_cast<size_t>(listsAt), 0);
  EventFileHeader header;
  BuildEventFileHeader(header, 0, "01.00");
  std::memcpy(bytes.data(), header.data(), header.size());
  PutLe16(&bytes[256], static_cast<uint16_t>(days));
  auto put32 = [&](size_t at, uint32_t v) {
    if (bytes.size() < at + 4) bytes.resize(at + 4, 0);
    PutLe32(&bytes[at], v);
  };
  const bool ordered = round % 3 != 0;
  DayNumber day = static_cast<DayNumber>(random() % 1000);
  std::vector<uint32_t> listOffsets;
  for (uint32_t i = 0; i < days; ++i) {
    if (ordered) day += static_cast<DayNumber>(random() % 3);  // repeats too
    else day = static_cast<DayNumber>(random() % 400);
    if (random() % 97 == 0) day = random() % 2 ? -1 - static_cast<DayNumber>(random() % 5) : LAST_DAY_NUMBER + 1;
    uint32_t list = static_cast<uint32_t>(bytes.size());
    if (!listOffsets.empty() && random() % 13 == 0) list = listOffsets[random() % listOffsets.size()];
    if (random() % 61 == 0) list = 0xFFFFFF00u;
    put32(258 + 8 * i, static_cast<uint32_t>(day));
    put32(258 + 8 * i + 4, list);
    if (list != bytes.size()) continue;
    listOffsets.push_back(list);
    const uint32_t n = random() % 9 == 0 ? 0 : 1 + random() % 5;
    bytes.resize(bytes.size() + 2 + 4 * n, 0);
    PutLe16(&bytes[list], static_cast<uint16_t>(n));
    for (uint32_t k = 0; k < n; ++k) put32(list + 2 + 4 * k, 0);  // records follow
  }
  const size_t indexAt = bytes.size();
  put32(17, static_cast<uint32_t>(indexAt));
  bytes.resize(indexAt + 2 + 4 * recurring, 0);
  PutLe16(&bytes[indexAt], static_cast<uint16_t>(recurring));
  // Records: texts of every length, heads with stray flags, icons and sounds.
  auto record = [&](size_t head) {
    const size_t at = bytes.size();
    const size_t text = random() % 8 == 0 ? 330 : random() % 80;
    std::vector<unsigned char> r = RandomBytes(random, head + text);
    for (size_t k = head; k < r.size(); ++k) r[k] = static_cast<unsigned char>('a' + r[k] % 26);
    bytes.insert(bytes.end(), r.begin(), r.end());
    if (random() % 4) bytes.push_back(0);
    return static_cast<uint32_t>(at);
  };
  for (uint32_t list : listOffsets) {
    const uint32_t n = GetLe16(&bytes[list]);
    for (uint32_t k = 0; k < n; ++k) PutLe32(&bytes[list + 2 + 4 * k], random() % 17 == 0 ? 0x7FFFFFF0u : record(6));
  }
  for (uint32_t k = 0; k < recurring; ++k) PutLe32(&bytes[indexAt + 2 + 4 * k], record(19));
  if (round % 4 == 1) bytes.resize(bytes.size() - std::min<size_t>(bytes.size() - 300, random() % 3000));
  return bytes;
}

TEST_F(BlockReaderTest, ReadersGiveTheStoreOfTheLinearReadersOnRandomFiles) {
  std::mt19937 random(2412);
  for (int round = 0; round < 80; ++round) {
    const std::string name = folder.File("events" + std::to_string(round) + ".ce");
    WriteBytes(name, RandomEventFile(random, round));
    FileHandle reference, working;
    ASSERT_EQ(FileOpen(name.c_str(), FOM_READ, reference), 1);
    ASSERT_EQ(FileOpen(name.c_str(), FOM_READ, working), 1);

    ClearEventStore();
    AttachWorkingFile(&working);
    std::vector<linear::Day> days;
    const bool accepted = linear::ReadDayIndex(reference, days);
    ASSERT_EQ(ReadFileDayIndex(working), accepted ? 1 : 0) << round;
    ClearPendingMessage();
    if (!accepted) continue;

    ASSERT_EQ(store.FileDayIndex->count, days.size()) << round;
    for (size_t i = 0; i < days.size(); ++i) {
      const DayIndexEntry& entry = store.FileDayIndex->entries[i];
      ASSERT_EQ(entry.day, days[i].day) << round;
      ASSERT_EQ(entry.list->count, days[i].offsets.size()) << round << " day " << entry.day;
      for (size_t k = 0; k < days[i].offsets.size(); ++k) {
        EXPECT_EQ(entry.list->entries[k].id, k);
        EXPECT_EQ(entry.list->entries[k].fileOffset, days[i].offsets[k]);
      }
    }
    // Each day's records as the pool holds them, the days taken in order and then in
    // a random order, so that the block moves both ways.
    std::vector<size_t> order(days.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) std::shuffle(order.begin(), order.end(), random);
      for (size_t i : order) {
        const DayNumber day = days[i].day;
        ASSERT_EQ(EnsureDayLoaded(day), 1);
        const DayList* list = DayIndexGetList(store.FileDayIndex, day);
        for (size_t k = 0; k < days[i].offsets.size(); ++k) {
          const std::vector<uint8_t> want = linear::OneTimeSlot(reference, days[i].offsets[k]);
          ASSERT_EQ(std::vector<uint8_t>(list->entries[k].record, list->entries[k].record + kPoolSlotSize), want)
              << round << " day " << day << " event " << k;
        }
      }
    }
    ASSERT_EQ(ReadFileRecurring(working), 1);
    const auto rules = linear::ReadRecurring(reference);
    ASSERT_EQ(store.RecurringList->count, rules.size());
    for (size_t k = 0; k < rules.size(); ++k) {
      const uint8_t* r = store.RecurringList->entries[k].record;
      EXPECT_EQ(std::vector<uint8_t>(r, r + RecordSize(r)), rules[k]) << round << " rule " << k;
    }
    AttachWorkingFile(nullptr);
  }
  ClearEventStore();
}

}  // namespace
