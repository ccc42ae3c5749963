// Day lists and day indexes: ids, layouts, exact record sizes, growth, order and the
// state they keep when an allocation fails.
#include <random>

#include "store_fixture.h"

namespace {

// The store takes plain function pointers, so the sizes are kept in a static vector. That vector
// gets its own memory from the standard allocator, so recording a size does not call Alloc again.
// A test has to clear the sizes before it starts.
struct SizeRecorder {
  static inline std::vector<size_t> sizes;
  static void* Alloc(size_t size) {
    sizes.push_back(size);
    return std::malloc(size);
  }
};

// Builds the smallest complete one-time record: head, text and one zero byte that ends the text.
// "Dentist" takes 6 + 7 + 1 = 14 bytes.
std::vector<uint8_t> OneTimeBlock(const std::string& text, uint16_t flags = 0) {
  std::vector<uint8_t> r(kOneTimeHeadSize + text.size() + 1, 0);
  SetRecordFlags(r.data(), flags);
  std::memcpy(r.data() + kOneTimeHeadSize, text.data(), text.size());
  return r;
}

// The order matters: the records are reached through the list, so they must go before the list
// itself is freed.
struct ListDeleter {
  void operator()(DayList* list) const {
    DayListFreeRecords(list);
    DayListFree(list);
  }
};
using ListPtr = std::unique_ptr<DayList, ListDeleter>;
ListPtr NewList() { return ListPtr(DayListCreate(kDayListGrowth)); }

struct IndexDeleter {
  void operator()(DayIndex* index) const { DayIndexFree(index, 1); }
};
using IndexPtr = std::unique_ptr<DayIndex, IndexDeleter>;

struct IdCase {
  const char* what;
  uint16_t flags;
  int layout;
  // DLP_NEW_ID asks the list to number the entry; another value is stored as the id unchanged.
  int id;
  int expected;
};

// The cases run in order on one list, because each new id depends on those before it. An explicit
// id uses up no number: after 0, 1 and 2 comes 17, and the next new id is 3, which leaves nextId
// at 4.
TEST(DayList, NewIdsCarryTheirRangeBitsAndExplicitIdsStay) {
  const std::vector<IdCase> cases = {
      {"plain one-time", 0, LAYOUT_ONE_TIME, DLP_NEW_ID, 0},
      {"added one-time", CHG_ADDED, LAYOUT_ONE_TIME, DLP_NEW_ID, ID_ADDED | 1},
      {"recurring", 0, LAYOUT_RECURRING, DLP_NEW_ID, ID_RECURRING | 2},
      {"explicit", CHG_REPLACED, LAYOUT_ONE_TIME, 17, 17},
      {"next after explicit", CHG_DELETED, LAYOUT_ONE_TIME, DLP_NEW_ID, 3},
  };
  ListPtr list = NewList();
  for (const IdCase& c : cases) {
    // Starts from a recurring record because that buffer is large enough for both layouts. For the
    // one-time cases, the head and text of a one-time block are then copied over its start.
    EditorRecord r = RecurringEvent(9, 0, "x", Daily(0, 10), c.flags);
    if (c.layout == LAYOUT_ONE_TIME) {
      std::vector<uint8_t> one = OneTimeBlock("x", c.flags);
      std::memcpy(r.data(), one.data(), one.size());
    }
    int position = DayListPut(list.get(), r.data(), DLP_APPEND, c.id, c.layout);
    ASSERT_GE(position, 0) << c.what;
    EXPECT_EQ(DayListGetId(list.get(), position), c.expected) << c.what;
  }
  EXPECT_EQ(list->nextId, 4);
  // The result is a position, not an id: 17 was the fourth entry put in. An unknown id, the
  // position just past the end and a negative position all give -1.
  EXPECT_EQ(DayListFindId(list.get(), 17), 3);
  EXPECT_EQ(DayListFindId(list.get(), 99), -1);
  EXPECT_EQ(DayListGetId(list.get(), 5), -1);
  EXPECT_EQ(DayListGetId(list.get(), -1), -1);
}

// The offsets are deliberately out of order, showing that entries keep the order of appending and
// that ids follow it. The record pointer stays null for a mere reference into the file.
TEST(DayList, FileReferencesTakeIdsInOrderWithoutRecords) {
  ListPtr list = NewList();
  for (uint32_t offset : {400u, 300u, 900u}) ASSERT_GE(DayListAppendRef(list.get(), offset), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->entries[i].id, i);
    EXPECT_EQ(list->entries[i].record, nullptr);
  }
  EXPECT_EQ(list->entries[2].fileOffset, 900u);
}

TEST(DayList, RecordsAreCopiedInTheirLayoutAtExactlyTheirSize) {
  ListPtr list = NewList();
  EditorRecord recurring = RecurringEvent(7, 45, "Gym\tlegs", Daily(5, 9), EVF_ALARM);
  // EVF_RECURRING is set on purpose in a one-time block, to show below that the copy does not keep
  // it.
  std::vector<uint8_t> oneTime = OneTimeBlock("Dentist", EVF_RECURRING | EVF_ALARM);

  // Recording covers just the two puts. A new list already has room for five entries, so the only
  // blocks requested are the records themselves: head, text and terminator, 28 bytes for the first
  // and 14 for the second.
  SizeRecorder::sizes.clear();
  SetStoreAllocator(SizeRecorder::Alloc, std::free);
  ASSERT_EQ(DayListPut(list.get(), recurring.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_RECURRING), 0);
  ASSERT_EQ(DayListPut(list.get(), oneTime.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_ONE_TIME), 1);
  SetStoreAllocator(nullptr, nullptr);
  EXPECT_EQ(SizeRecorder::sizes, (std::vector<size_t>{19 + 8 + 1, 6 + 7 + 1}));

  const uint8_t* r0 = list->entries[0].record;
  // 19 bytes of head plus 9 of text with its terminator, so the whole stored block is compared.
  EXPECT_EQ(std::memcmp(r0, recurring.data(), 19 + 9), 0);
  EXPECT_STREQ(RecordText(r0), "Gym\tlegs");
  const uint8_t* r1 = list->entries[1].record;
  EXPECT_EQ(RecordFlags(r1), EVF_ALARM);  // the one-time layout clears EVF_RECURRING
  EXPECT_STREQ(RecordText(r1), "Dentist");
}

TEST(DayList, TextWithoutTerminatorIsCutAtTheReadSize) {
  // The buffer holds no zero byte in its text and is longer than a pool slot, so the read limit
  // has to end the copy. The flags are set separately because the filler would otherwise act as
  // flag bits.
  std::vector<uint8_t> raw(kPoolSlotSize + 40, 'a');
  SetRecordFlags(raw.data(), 0);
  ListPtr list = NewList();
  ASSERT_EQ(DayListPut(list.get(), raw.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_ONE_TIME), 0);
  EXPECT_EQ(std::strlen(RecordText(list->entries[0].record)), kTextReadSize);
}

// The first put attaches a record to an entry that was only a file reference, the second replaces
// that record. Both keep the entry's identity: id 55 is ignored and the offset 1234 stays.
// Position 1 equals the count, so it is refused; adding an entry takes DLP_APPEND.
TEST(DayList, PutAtPositionReplacesTheRecordKeepingIdAndOffset) {
  ListPtr list = NewList();
  ASSERT_EQ(DayListAppendRef(list.get(), 1234), 0);
  std::vector<uint8_t> first = OneTimeBlock("first");
  std::vector<uint8_t> second = OneTimeBlock("second");
  ASSERT_EQ(DayListPut(list.get(), first.data(), 0, DLP_NEW_ID, LAYOUT_ONE_TIME), 0);
  ASSERT_EQ(DayListPut(list.get(), second.data(), 0, 55, LAYOUT_ONE_TIME), 0);
  EXPECT_EQ(list->count, 1);
  EXPECT_EQ(list->entries[0].id, 0);
  EXPECT_EQ(list->entries[0].fileOffset, 1234u);
  EXPECT_STREQ(RecordText(list->entries[0].record), "second");
  EXPECT_EQ(DayListPut(list.get(), second.data(), 1, DLP_NEW_ID, LAYOUT_ONE_TIME), -1);
}

// Eleven entries need two growth steps, from 5 to 10 to 15. DayListRemove takes an id, not a
// position: the second call with 3 finds nothing, although position 3 is occupied again by the
// entry with id 4.
TEST(DayList, GrowsByFiveAndRemovesInOrder) {
  ListPtr list = NewList();
  EXPECT_EQ(list->capacity, 5);
  for (int i = 0; i < 11; ++i) ASSERT_EQ(DayListAppendRef(list.get(), 10u * i), i);
  EXPECT_EQ(list->capacity, 15);
  EXPECT_EQ(DayListRemove(list.get(), 3, 1), 1);
  EXPECT_EQ(DayListRemove(list.get(), 3, 1), 0);
  EXPECT_EQ(list->count, 10);
  EXPECT_EQ(list->entries[3].id, 4);
  EXPECT_EQ(list->entries[9].fileOffset, 100u);
}

// The list is filled to its capacity of five first, so that a further entry needs two allocations.
// Failing each in turn shows that the count, the capacity and the next id change only once both
// have succeeded.
TEST(DayList, FailedGrowthOrCopyLeavesTheListUnchanged) {
  ListPtr list = NewList();
  for (int i = 0; i < 5; ++i) ASSERT_GE(DayListAppendRef(list.get(), i), 0);
  std::vector<uint8_t> r = OneTimeBlock("x");
  for (long n : {0L, 1L}) {  // the record block, then the larger entry array
    FailingAllocator::FailAt(n);
    ClearPendingMessage();
    EXPECT_EQ(DayListPut(list.get(), r.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_ONE_TIME), -1);
    FailingAllocator::Off();
    EXPECT_EQ(PendingMessageId(), MSG_INSUFFICIENT_MEMORY);
    EXPECT_EQ(list->count, 5);
    EXPECT_EQ(list->capacity, 5);
    EXPECT_EQ(list->nextId, 5);
  }
  // A reference has no record block, so the first allocation here is already the larger entry
  // array.
  FailingAllocator::FailAt(0);
  EXPECT_EQ(DayListAppendRef(list.get(), 9), -1);
  FailingAllocator::Off();
  EXPECT_EQ(list->count, 5);
}

TEST(DayList, IdsStayUniqueAfterTheNumberRangeRunsOut) {
  ListPtr list = NewList();
  EditorRecord r = RecurringEvent(9, 0, "x", Daily(0, 1));
  ASSERT_EQ(DayListPut(list.get(), r.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_RECURRING), 0);
  ASSERT_EQ(list->entries[0].id, ID_RECURRING);
  // Sets the counter directly instead of adding 16384 entries. The numbers start over, and as
  // number 0 is taken by the first entry, the new one must get 1.
  list->nextId = 0x4000;  // as after 16384 new ids
  ASSERT_EQ(DayListPut(list.get(), r.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_RECURRING), 1);
  EXPECT_EQ(list->entries[1].id, ID_RECURRING | 1);
}

TEST(DayIndex, KeepsDaysInUnsignedOrderAndGrowsByTen) {
  IndexPtr index(DayIndexCreate());
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->capacity, 10);
  // Eleven days, one more than the first capacity, given out of order and with both ends of the
  // valid range among them. 40 comes last and has to be placed in the middle, at position 4.
  const std::vector<DayNumber> days = {50, 10, LAST_DAY_NUMBER, 30, 0, 20, 60, 70, 80, 90, 40};
  for (DayNumber d : days) ASSERT_GE(DayIndexInsertDay(index.get(), d), 0);
  EXPECT_EQ(index->capacity, 20);
  std::vector<DayNumber> order;
  for (int i = 0; i < index->count; ++i) order.push_back(index->entries[i].day);
  EXPECT_EQ(order, (std::vector<DayNumber>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, LAST_DAY_NUMBER}));
  EXPECT_EQ(DayIndexFind(index.get(), 40), 4);
  EXPECT_EQ(DayIndexFind(index.get(), 45), -1);
  EXPECT_EQ(DayIndexFind(index.get(), LAST_DAY_NUMBER), 10);
  EXPECT_EQ(DayIndexRemoveDay(index.get(), 40), 1);
  EXPECT_EQ(DayIndexRemoveDay(index.get(), 40), 0);
  // With 40 gone, 50 moves down from position 5 to 4.
  EXPECT_EQ(DayIndexFind(index.get(), 50), 4);
}

// Both neighbours of the valid range and both extremes of the type are refused on each way in. The
// final count of 0 also shows that a refused add leaves no empty day behind.
TEST(DayIndex, DaysOutsideTheCalendarAreNeverInserted) {
  IndexPtr index(DayIndexCreate());
  std::vector<uint8_t> r = OneTimeBlock("x");
  for (DayNumber d : {-1, LAST_DAY_NUMBER + 1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(DayIndexInsertDay(index.get(), d), -1) << d;
    EXPECT_EQ(DayIndexAddToDay(index.get(), d, r.data(), 0, DIA_RECORD), -1) << d;
    EXPECT_EQ(DayIndexAddToDay(index.get(), d, nullptr, 9, DIA_FILE_REF), -1) << d;
    EXPECT_EQ(DayIndexFind(index.get(), d), -1) << d;
  }
  EXPECT_EQ(index->count, 0);
}

// The return value is the position within that day's list, so day 3 starts at 0 again between the
// adds to day 7.
TEST(DayIndex, AddToDayAppendsRecordsOrReferencesToOneListPerDay) {
  IndexPtr index(DayIndexCreate());
  std::vector<uint8_t> r = OneTimeBlock("meeting", CHG_ADDED);
  EXPECT_EQ(DayIndexAddToDay(index.get(), 7, nullptr, 100, DIA_FILE_REF), 0);
  EXPECT_EQ(DayIndexAddToDay(index.get(), 3, nullptr, 200, DIA_FILE_REF), 0);
  EXPECT_EQ(DayIndexAddToDay(index.get(), 7, nullptr, 300, DIA_FILE_REF), 1);
  EXPECT_EQ(DayIndexAddToDay(index.get(), 7, r.data(), 0, DIA_RECORD), 2);
  ASSERT_EQ(index->count, 2);
  const DayList* seven = DayIndexGetList(index.get(), 7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->entries[1].fileOffset, 300u);
  // References take numbers from the same counter as records, so after ids 0 and 1 the added
  // record gets number 2.
  EXPECT_EQ(seven->entries[2].id, ID_ADDED | 2);
  EXPECT_STREQ(RecordText(seven->entries[2].record), "meeting");
  EXPECT_EQ(DayIndexGetList(index.get(), 5), nullptr);
}

// The index has spare capacity, so only the day's list and the record need memory. Whichever
// allocation fails, the day must not stay in the index with an empty or missing list.
TEST(DayIndex, FailedAddToANewDayLeavesNoDayBehind) {
  IndexPtr index(DayIndexCreate());
  std::vector<uint8_t> r = OneTimeBlock("x");
  for (long n = 0; n < 3; ++n) {  // list head, list entries, record block
    FailingAllocator::FailAt(n);
    EXPECT_EQ(DayIndexAddToDay(index.get(), 9, r.data(), 0, DIA_RECORD), -1) << n;
    FailingAllocator::Off();
    EXPECT_EQ(index->count, 0) << n;
  }
  EXPECT_EQ(DayIndexAddToDay(index.get(), 9, r.data(), 0, DIA_RECORD), 0);
}

TEST(DayIndex, ClearFreesListsAndOptionallyRecords) {
  IndexPtr index(DayIndexCreate());
  std::vector<uint8_t> r = OneTimeBlock("x");
  // Fifteen days, so the index has grown past its first ten entries before it is cleared. The add
  // at the end shows that a cleared index can be used again.
  for (DayNumber d = 0; d < 15; ++d) ASSERT_GE(DayIndexAddToDay(index.get(), d, r.data(), 0, DIA_RECORD), 0);
  DayIndexClear(index.get(), 1);
  EXPECT_EQ(index->count, 0);
  EXPECT_EQ(DayIndexFind(index.get(), 3), -1);
  EXPECT_EQ(DayIndexAddToDay(index.get(), 3, nullptr, 5, DIA_FILE_REF), 0);
}


// The index as first written: a linear scan that stops at the first later day, and
// insertion after every day not later than the new one.
int LinearFind(const std::vector<DayNumber>& days, DayNumber day) {
  for (size_t i = 0; i < days.size(); ++i) {
    if (days[i] == day) return static_cast<int>(i);
    // The days are sorted, so once a later day is reached the wanted one cannot follow. The
    // comparison is unsigned, which puts -1 after every calendar day.
    if (static_cast<uint32_t>(day) < static_cast<uint32_t>(days[i])) break;
  }
  return -1;
}
// Keeps the vector sorted and returns the position used, which the test compares with the result
// of DayIndexInsertDay.
int LinearInsert(std::vector<DayNumber>& days, DayNumber day) {
  size_t position = 0;
  while (position < days.size() && !(static_cast<uint32_t>(day) < static_cast<uint32_t>(days[position])))
    ++position;
  days.insert(days.begin() + static_cast<long>(position), day);
  return static_cast<int>(position);
}

// Random days inserted (ascending runs, descending runs and scattered ones, in narrow
// and wide ranges) and then looked for, each step compared with the linear form: the
// positions inserted at, the positions found and the order of the whole index.
TEST(DayIndex, BinarySearchAgreesWithTheLinearScanOnRandomIndexes) {
  // A fixed seed, so that a failure comes back with the same round and day.
  std::mt19937 random(20261223);
  for (int round = 0; round < 60; ++round) {
    IndexPtr index(DayIndexCreate());
    std::vector<DayNumber> linear;
    const DayNumber span = round % 3 == 0 ? 40 : (round % 3 == 1 ? 5000 : LAST_DAY_NUMBER);
    // At least one insert, so the vector is not empty when the probes below take a remainder by
    // its size.
    const int inserts = 1 + static_cast<int>(random() % 700);
    DayNumber run = static_cast<DayNumber>(random() % (span + 1));
    for (int k = 0; k < inserts; ++k) {
      DayNumber day;
      // The pattern changes every 50 inserts, and the starting pattern changes with the round:
      // round 1 at k = 120 gives (1 + 2) % 3 = 0, an ascending stretch. Runs move by 0 to 2 days,
      // so repeated days occur, and they are clamped to the calendar.
      switch ((round + k / 50) % 3) {
        case 0: day = run = std::min<DayNumber>(LAST_DAY_NUMBER, run + static_cast<DayNumber>(random() % 3)); break;
        case 1: day = run = std::max<DayNumber>(0, run - static_cast<DayNumber>(random() % 3)); break;
        default: day = static_cast<DayNumber>(random() % (span + 1)); break;
      }
      // A day already present is looked up rather than inserted twice, so both forms hold distinct
      // days.
      if (LinearFind(linear, day) >= 0) {
        ASSERT_EQ(DayIndexFind(index.get(), day), LinearFind(linear, day)) << day;
        continue;
      }
      ASSERT_EQ(DayIndexInsertDay(index.get(), day), LinearInsert(linear, day)) << round << " " << day;
    }
    ASSERT_EQ(index->count, linear.size());
    for (size_t i = 0; i < linear.size(); ++i) ASSERT_EQ(index->entries[i].day, linear[i]) << i;
    for (int probe = 0; probe < 2000; ++probe) {
      // The first thousand probes range from -1 to span and include absent days; the other
      // thousand take days known to be present.
      const DayNumber day = probe < 1000 ? static_cast<DayNumber>(random() % (span + 2)) - 1
                                         : linear[random() % linear.size()];
      ASSERT_EQ(DayIndexFind(index.get(), day), LinearFind(linear, day)) << day;
    }
    // Removing keeps the two forms together too.
    for (int k = 0; k < 20 && !linear.empty(); ++k) {
      const DayNumber day = linear[random() % linear.size()];
      ASSERT_EQ(DayIndexRemoveDay(index.get(), day), 1);
      linear.erase(linear.begin() + LinearFind(linear, day));
      ASSERT_EQ(DayIndexFind(index.get(), day), -1);
    }
    for (DayNumber day : linear) ASSERT_EQ(DayIndexFind(index.get(), day), LinearFind(linear, day));
  }
}

TEST(DayIndex, ReserveMakesRoomInStepsOfTenAndKeepsTheDays) {
  IndexPtr index(DayIndexCreate());
  for (DayNumber d : {5, 1, 9}) ASSERT_GE(DayIndexInsertDay(index.get(), d), 0);
  struct Case {
    uint32_t days;
    int result;
    uint16_t capacity;
  };
  // The cases build on one another, as the same index is used throughout. Capacities round up to
  // tens, so 11 gives 20 and 1234 gives 1240, but 65535 stays as it is because the next ten would
  // not fit in 16 bits. 65536 is refused and the capacity stays.
  for (const Case& c : {Case{4, 1, 10}, Case{11, 1, 20}, Case{20, 1, 20}, Case{1234, 1, 1240},
                        Case{65535, 1, 65535}, Case{65536, 0, 65535}}) {
    EXPECT_EQ(DayIndexReserve(index.get(), c.days), c.result) << c.days;
    EXPECT_EQ(index->capacity, c.capacity) << c.days;
    ASSERT_EQ(index->count, 3);
    EXPECT_EQ(index->entries[0].day, 1);
    EXPECT_EQ(index->entries[2].day, 9);
  }
  IndexPtr other(DayIndexCreate());
  // When the larger array cannot be allocated, the old capacity must remain in force.
  FailingAllocator::FailAt(0);
  EXPECT_EQ(DayIndexReserve(other.get(), 100), 0);
  FailingAllocator::Off();
  EXPECT_EQ(other->capacity, 10);
  EXPECT_EQ(DayIndexReserve(nullptr, 5), 0);
}

}  // namespace
