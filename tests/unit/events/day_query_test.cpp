// The day query: merging file events, the change log and recurring events, the display
// order, the recurring cap with its more flag, and the per-day limits.
#include <algorithm>
#include <random>

#include "events/recurrence.h"
#include "store_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const DayNumber kDay = Day(1992, 3, 5);

TEST_F(StoreTest, DayWithoutEventsGivesEmptyListNotFailure) {
  // Starts at a value the query does not produce, so the 0 below must have been written by it.
  int more = 7;
  DayList* list = GetDayEvents(kDay, &more);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(more, 0);
  // An event on the next day must not show up in this day's listing.
  OpenFile({{kDay + 1, {{9, 0, "Elsewhere"}}}});
  EXPECT_EQ(Listing(kDay), Lines{});
}

struct OrderCase {
  const char* name;
  std::vector<FileEvent> events;  // in file order
  Lines expected;
};
// GoogleTest calls this to describe a parameter; the case name reads better than a dump of the
// struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class DisplayOrder : public StoreTest, public ::testing::WithParamInterface<OrderCase> {};

// Only file events are present, so events with equal time and text can be told apart solely by
// their place in the file.
TEST_P(DisplayOrder, SortsByTimeThenFoldedTextKeepingFileOrderOfEquals) {
  OpenFile({{kDay, GetParam().events}});
  EXPECT_EQ(Listing(kDay), GetParam().expected);
}

// Text is compared byte by byte after folding. 0xE9 must sort after 'z' (0x7A), which fails if
// bytes are taken as signed. "Call" comes before "Call" with notes because the terminator is below
// the tab, and the tab (0x09) is below '!' (0x21).
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayOrder,
    ::testing::Values(
        OrderCase{"BreakfastBeforeLunch",
                  {{9, 0, "lunch"}, {9, 0, "Breakfast"}, {8, 59, "zzz"}},
                  {"08:59 zzz", "09:00 Breakfast", "09:00 lunch"}},
        OrderCase{"HourOutweighsMinute",
                  {{10, 0, "a"}, {9, 59, "b"}, {0, 1, "c"}, {23, 0, "d"}},
                  {"00:01 c", "09:59 b", "10:00 a", "23:00 d"}},
        OrderCase{"CaseOnlyDifferenceKeepsFileOrder",
                  {{9, 0, "meeting"}, {9, 0, "MEETING"}, {9, 0, "Meeting"}},
                  {"09:00 meeting", "09:00 MEETING", "09:00 Meeting"}},
        OrderCase{"BytesAboveAsciiCompareUnsigned",
                  {{9, 0, "\xE9t\xE9"}, {9, 0, "zoo"}, {9, 0, "Apple"}},
                  {"09:00 Apple", "09:00 zoo", "09:00 \xE9t\xE9"}},
        OrderCase{"NameAlonePrecedesNameWithNotes",
                  {{9, 0, "Call\tnotes"}, {9, 0, "Call"}, {9, 0, "Call!"}},
                  {"09:00 Call", "09:00 Call\tnotes", "09:00 Call!"}},
        OrderCase{"FoldingIsOnlyAtoZ",
                  {{9, 0, "["}, {9, 0, "A"}},  // '[' 0x5B sorts before 'a' 0x61
                  {"09:00 [", "09:00 A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ReplacedFileEventKeepsPlaceAddedAfterFileEventsRecurringLast) {
  // All events share time and text, so the sort cannot separate them and the result shows the
  // order in which the sources are merged: file events, added events, recurring ones.
  OpenFile({{kDay, {{9, 0, "Same"}, {9, 0, "Same"}}}},
           {RecurringEvent(9, 0, "Same", Daily(kDay - 10, kDay + 10))});
  EditorRecord replaced = OneTimeEvent(9, 0, "Same", EVF_ALARM);
  ASSERT_EQ(ReplaceEvent(kDay, 0, replaced.data()), 0);
  EditorRecord added = OneTimeEvent(9, 0, "Same");
  ASSERT_GE(AddEvent(kDay, added.data()), 0);

  DayList* list = GetDayEvents(kDay);
  ASSERT_NE(list, nullptr);
  std::vector<int> ids;
  for (int i = 0; i < list->count; ++i) ids.push_back(list->entries[i].id);
  // The ids tell the sources apart: 0 and 1 come from the file, the others carry a range bit. Each
  // source numbers its entries from 0, so the added event is plain ID_ADDED.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, ID_ADDED, ID_RECURRING}));
  // Entry 0 has the file event's id but the alarm flag of the replacement, so its content was
  // exchanged in place.
  EXPECT_TRUE(RecordFlags(list->entries[0].record) & EVF_ALARM);
}

TEST_F(StoreTest, DeletedFileEventsDisappearAndReplacementsShowNewContent) {
  OpenFile({{kDay, {{8, 0, "One"}, {9, 0, "Two"}, {10, 0, "Three"}}}});
  // File events are addressed by their id within the day, here 0 to 2. The ids do not shift after
  // a deletion, so "Three" is still 2 in the next call.
  ASSERT_EQ(DeleteEvent(kDay, 1), 1);
  EditorRecord later = OneTimeEvent(7, 30, "Three moved");
  ASSERT_EQ(ReplaceEvent(kDay, 2, later.data()), 2);
  EXPECT_EQ(Listing(kDay), (Lines{"07:30 Three moved", "08:00 One"}));
  // The file list itself is untouched.
  EXPECT_EQ(DayIndexGetList(store.FileDayIndex, kDay)->count, 3);
}

// listed counts recurring events only; the tests add 1 for the file event that shares the day.
struct CapCase {
  int rules;
  int listed;
  int more;
};

class RecurringCap : public StoreTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(RecurringCap, ListsTheFirst76InListOrderAndFlagsTheRest) {
  std::vector<EditorRecord> rules;
  for (int i = 0; i < GetParam().rules; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "R%02d", i);
    // Reversed times, so that the listed ones are recognisably the first in list order.
    rules.push_back(RecurringEvent(23 - i % 24, 0, text, Daily(kDay, kDay)));
  }
  OpenFile({{kDay, {{12, 0, "file"}}}}, rules);
  // Set to -1 so that a flag the query fails to write is noticed in the cases expecting 0 as well.
  int more = -1;
  DayList* list = GetDayEvents(kDay, &more);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, GetParam().listed + 1);
  EXPECT_EQ(more, GetParam().more);
  std::vector<bool> seen(GetParam().rules, false);
  for (int i = 0; i < list->count; ++i) {
    const char* text = RecordText(list->entries[i].record);
    // The number after the R leads back to the rule's place in the recurring list, whatever order
    // the query sorted into.
    if (text[0] == 'R') seen[std::atoi(text + 1)] = true;
  }
  for (int i = 0; i < GetParam().rules; ++i) EXPECT_EQ(seen[i], i < GetParam().listed) << i;
  // Without the flag asked for, the same list.
  ASSERT_NE(GetDayEvents(kDay), nullptr);
  EXPECT_EQ(store.DayEventList->count, GetParam().listed + 1);
}

// The boundary is what counts: 76 rules fill the list without setting the flag, and the 77th sets
// it without being listed.
INSTANTIATE_TEST_SUITE_P(Cases, RecurringCap,
                         ::testing::Values(CapCase{75, 75, 0}, CapCase{76, 76, 0},
                                           CapCase{77, 76, 1}, CapCase{80, 76, 1}));

struct LimitCase {
  const char* name;
  int oneTime;
  int recurring;
  int kinds;
  int allowed;
  uint16_t message;
  // The limit as it must appear in the message text; null when no message is expected.
  const char* number;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class DayLimits : public StoreTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DayLimits, RefusesAFullDayWithItsMessage) {
  const LimitCase& c = GetParam();
  std::vector<FileEvent> events(c.oneTime, FileEvent{9, 0, "x"});
  // Rules running from kDay to kDay, so each adds exactly one event to the day under test.
  std::vector<EditorRecord> rules(c.recurring, RecurringEvent(9, 0, "r", Daily(kDay, kDay)));
  OpenFile({{kDay, events}}, rules);
  DayList* list = GetDayEvents(kDay);
  ASSERT_NE(list, nullptr);
  // Clears an earlier message, so that MSG_NONE below means the check itself raised nothing.
  ClearPendingMessage();
  EXPECT_EQ(CheckDayLimits(list, c.kinds), c.allowed);
  EXPECT_EQ(PendingMessageId(), c.message);
  if (c.number != nullptr) {
    std::string text = PendingMessageText();
    EXPECT_NE(text.find("this day.\n\nThe maximum number of "), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(" ") + c.number + " has been reached."), std::string::npos)
        << text;
    // rfind with start 0 can match only at the beginning, so this tests the opening words of the
    // message.
    EXPECT_EQ(text.rfind(c.message == MSG_RECURRING_LIMIT ? "No more recurring"
                                                          : "No more non-recurring", 0), 0u);
  }
}

// The two kinds have separate limits, 24 one-time and 76 recurring events, and a full kind matters
// only if kinds asks for it. When both are asked for and both are full, the recurring message is
// the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayLimits,
    ::testing::Values(
        LimitCase{"OneTimeRoomLeft", 23, 76, CDL_ONE_TIME, 1, MSG_NONE, nullptr},
        LimitCase{"OneTimeFull", 24, 0, CDL_ONE_TIME, 0, MSG_ONE_TIME_LIMIT, "24"},
        LimitCase{"RecurringRoomLeft", 24, 75, CDL_RECURRING, 1, MSG_NONE, nullptr},
        LimitCase{"RecurringFull", 0, 76, CDL_RECURRING, 0, MSG_RECURRING_LIMIT, "76"},
        LimitCase{"FullOneTimeDoesNotStopRecurring", 24, 0, CDL_RECURRING, 1, MSG_NONE, nullptr},
        LimitCase{"RecurringCheckedFirst", 24, 76, CDL_ONE_TIME | CDL_RECURRING, 0,
                  MSG_RECURRING_LIMIT, "76"}),
    [](const auto& info) { return std::string(info.param.name); });

// The next day already has its 76 recurring events. A rule covering both days is still accepted,
// because kDay itself has none, so the next day then has 77 matches: 76 are listed and the flag is
// set.
TEST_F(StoreTest, OnlyTheEditedDayCountsOtherDaysShowTheMoreFlag) {
  std::vector<EditorRecord> rules(76, RecurringEvent(9, 0, "r", Daily(kDay + 1, kDay + 1)));
  OpenFile({}, rules);
  ASSERT_EQ(CheckDayLimits(GetDayEvents(kDay), CDL_RECURRING), 1);
  EditorRecord wide = RecurringEvent(10, 0, "wide", Daily(kDay, kDay + 1));
  ASSERT_GE(AddEvent(kDay, wide.data()), 0);
  int more = 0;
  ASSERT_NE(GetDayEvents(kDay + 1, &more), nullptr);
  EXPECT_EQ(more, 1);
  EXPECT_EQ(store.DayEventList->count, 76);
}

// Both documents have events on the same day. If opening the second kept that day marked as
// loaded, the query would go on showing "old".
TEST_F(StoreTest, AnotherDocumentReadsTheLastLoadedDayAgain) {
  OpenFile({{kDay, {{9, 0, "old"}}}});
  EXPECT_EQ(Listing(kDay), Lines{"09:00 old"});
  OpenFile({{kDay, {{10, 0, "new"}, {11, 0, "newer"}}}});
  EXPECT_EQ(Listing(kDay), (Lines{"10:00 new", "11:00 newer"}));
}

TEST_F(StoreTest, QueriesSwitchTheLoadedDayAndReadEachDayAgain) {
  OpenFile({{kDay, {{9, 0, "a"}}}, {kDay + 1, {{9, 0, "b"}, {8, 0, "c"}}}});
  // The second round returns to days that were replaced in the meantime, so a stale list would
  // show there.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Listing(kDay), Lines{"09:00 a"});
    EXPECT_EQ(store.loadedDay, kDay);
    EXPECT_EQ(Listing(kDay + 1), (Lines{"08:00 c", "09:00 b"}));
    EXPECT_EQ(Listing(kDay + 2), Lines{});
  }
}

TEST_F(StoreTest, QueryingAllocatesNothing) {
  OpenFile({{kDay, {{9, 0, "a"}}}, {kDay + 1, {{9, 0, "b"}}}},
           {RecurringEvent(7, 0, "r", Daily(kDay, kDay + 5))});
  // Every allocation would fail from here on, so the queries have to manage with memory obtained
  // earlier. The ten days take in some before the events, some with only the recurring event and
  // some after it ends.
  FailingAllocator::FailAll();
  for (DayNumber d = kDay - 2; d < kDay + 8; ++d) EXPECT_NE(GetDayEvents(d), nullptr) << d;
  // Stays false only if no allocation was even attempted; a non-null result alone would not prove
  // that.
  EXPECT_FALSE(FailingAllocator::failed);
}

TEST_F(StoreTest, FileEventsWithoutTheirRecordFailTheQuery) {
  // A day indexed in the file while no working file can be read.
  ASSERT_GE(DayIndexAddToDay(store.FileDayIndex, kDay, nullptr, 300, DIA_FILE_REF), 0);
  ClearPendingMessage();
  // The query gives up entirely rather than return a list with the event missing. The day must not
  // be marked as loaded either, or a later query could take the incomplete load as valid.
  EXPECT_EQ(GetDayEvents(kDay), nullptr);
  EXPECT_EQ(PendingMessageId(), MSG_INSUFFICIENT_MEMORY);
  EXPECT_FALSE(store.loadedDay.has_value());
  EXPECT_EQ(GetDayFileEvents(kDay), nullptr);
}

TEST_F(StoreTest, AFileDayLongerThanThePoolIsNeverLoaded) {
  OpenFile({{kDay, {{9, 0, "a"}}}});
  // More references than pool slots, as a damaged index would give them.
  uint32_t offset = DayIndexGetList(store.FileDayIndex, kDay)->entries[0].fileOffset;
  for (int i = 0; i < kPoolSlots; ++i)
    ASSERT_GE(DayIndexAddToDay(store.FileDayIndex, kDay, nullptr, offset, DIA_FILE_REF), 0);
  EXPECT_EQ(EnsureDayLoaded(kDay), 0);
  EXPECT_EQ(GetDayEvents(kDay), nullptr);
  EXPECT_FALSE(store.loadedDay.has_value());
  // The refused day must not block the others: the next query still works and gives an empty list.
  EXPECT_EQ(Listing(kDay + 1), Lines{});
}

// The replacement stays in its file place and the added event comes last, although 01:00 is the
// earliest time. The deleted event and the recurring one are absent.
TEST_F(StoreTest, FileEventsListTheSaveOrderWithoutRecurringOrSorting) {
  OpenFile({{kDay, {{9, 0, "b"}, {8, 0, "a"}, {7, 0, "gone"}}}},
           {RecurringEvent(6, 0, "r", Daily(kDay, kDay))});
  ASSERT_EQ(DeleteEvent(kDay, 2), 1);
  EditorRecord added = OneTimeEvent(1, 0, "added");
  ASSERT_GE(AddEvent(kDay, added.data()), 0);
  EditorRecord replaced = OneTimeEvent(23, 0, "b2");
  ASSERT_EQ(ReplaceEvent(kDay, 0, replaced.data()), 0);
  DayList* list = GetDayFileEvents(kDay);
  ASSERT_NE(list, nullptr);
  Lines texts;
  for (int i = 0; i < list->count; ++i) texts.push_back(RecordText(list->entries[i].record));
  EXPECT_EQ(texts, (Lines{"b2", "a", "added"}));
}

TEST_F(StoreTest, ClearingEmptiesEveryPartAndTheModifiedFlag) {
  OpenFile({{kDay, {{9, 0, "a"}}}}, {RecurringEvent(7, 0, "r", Daily(kDay, kDay))});
  EditorRecord added = OneTimeEvent(1, 0, "added");
  ASSERT_GE(AddEvent(kDay, added.data()), 0);
  // Runs a query first, so that the day list and the loaded day hold something for the clearing to
  // remove.
  ASSERT_NE(GetDayEvents(kDay), nullptr);
  ClearEventStore();
  EXPECT_EQ(store.FileDayIndex->count, 0);
  EXPECT_EQ(store.ChangeLog->count, 0);
  EXPECT_EQ(store.RecurringList->count, 0);
  EXPECT_EQ(store.DayEventList->count, 0);
  EXPECT_FALSE(store.loadedDay.has_value());
  EXPECT_EQ(store.documentModified, 0);
  EXPECT_EQ(Listing(kDay), Lines{});
}

// Queries keep each rule compiled by its place in the recurring list; an edited rule,
// a deleted one (the next rule moves up) and another document's rules in the same
// places must all be seen at once.
TEST_F(StoreTest, QueriesSeeEditedMovedAndReplacedRules) {
  // The first rule covers six days. The second asks for day 31, which within its range falls only
  // on the last day of March.
  OpenFile({}, {RecurringEvent(7, 0, "first", Daily(kDay, kDay + 5)),
                RecurringEvent(8, 0, "second", Rule{kDay, kDay + 30, RB_DAY_OF_MONTH | RB_EVERY_MONTHS, 31})});
  const DayNumber lastOfMonth = kDay + 30;
  // Queries each day the rules cover before editing them, so that their compiled forms are already
  // in place and could go stale.
  for (DayNumber d = kDay; d <= lastOfMonth; ++d) GetDayEvents(d);
  EXPECT_EQ(Listing(kDay + 3), Lines{"07:00 first"});
  // Edits address a rule by its id, while the compiled form is kept by place. The replacement
  // keeps the place but starts on kDay + 4, so kDay + 3 must become empty at once.
  const uint16_t firstId = store.RecurringList->entries[0].id;
  EditorRecord later = RecurringEvent(7, 0, "first", Daily(kDay + 4, kDay + 5));
  ASSERT_GE(ReplaceEvent(kDay, firstId, later.data()), 0);
  EXPECT_EQ(Listing(kDay + 3), Lines{});
  EXPECT_EQ(Listing(kDay + 4), Lines{"07:00 first"});

  // The second rule takes the first place.
  CalendarDate date{};
  DayNumberToDate(kDay, &date);
  // date.day counts from 0, so kDay - date.day is the first of the month. For 5 March that is kDay
  // - 4, and adding 31 - 1 gives 31 March.
  const DayNumber monthEnd = kDay - date.day + DaysInMonth(date.month, date.year) - 1;
  ASSERT_EQ(DeleteEvent(kDay, firstId), 1);
  EXPECT_EQ(Listing(kDay + 4), Lines{});
  EXPECT_EQ(Listing(monthEnd), Lines{"08:00 second"});

  // The new document also has a rule in the first place, valid on a single day. A form left over
  // from the previous document would still match at the end of the month.
  OpenFile({}, {RecurringEvent(9, 0, "other", Rule{kDay + 2, kDay + 2, RB_NEW_RULE})});
  EXPECT_EQ(Listing(monthEnd), Lines{});
  EXPECT_EQ(Listing(kDay + 2), Lines{"09:00 other"});
}

// The day query against the rules tested one by one as first written, over years of
// days for many rules of every kind, the 76-event cap included.
TEST_F(StoreTest, RecurringListingsAgreeWithTheRuleTestDayByDay) {
  std::mt19937 random(7);
  std::vector<EditorRecord> rules;
  // Far more rules than the 76 a day can list, so that the cap can come into play.
  for (int i = 0; i < 300; ++i) {
    // Ranges start up to 399 days before kDay and end up to 899 days after it. About a third of
    // the rules draw their mode bits at random, which includes combinations that make no sensible
    // rule.
    Rule rule{kDay - static_cast<DayNumber>(random() % 400), kDay + static_cast<DayNumber>(random() % 900),
              static_cast<uint8_t>(random() % 3 == 0 ? random() : RB_NEW_RULE)};
    // Three of every five rules get a fixed kind, so weekdays, weeks of the month and days of the
    // month all occur in number. The rest keep the bits drawn above.
    if (i % 5 == 1) rule.bits = RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS;
    if (i % 5 == 2) rule.bits = RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS;
    if (i % 5 == 3) rule.bits = RB_DAY_OF_MONTH | RB_EVERY_MONTHS;
    // One value in four is an arbitrary byte, the others lie between 0 and 31, where day numbers
    // and small masks are found.
    rule.dayValue = static_cast<uint8_t>(random() % 4 == 0 ? random() : random() % 32);
    rule.weekValue = static_cast<uint8_t>(random() % 32);
    rule.monthValue = static_cast<uint16_t>(random() % 2 ? random() % 4 : 0x0FFF);
    rules.push_back(RecurringEvent(static_cast<int>(random() % 24), 0, "r" + std::to_string(i), rule));
  }
  OpenFile({}, rules);
  for (DayNumber day = kDay - 100; day < kDay + 800; ++day) {
    std::vector<uint16_t> want;
    int wantMore = 0;
    // Builds the expected list by testing each rule in list order. The cap is checked only after a
    // match, so exactly 76 matches leave wantMore at 0 and a 77th sets it.
    for (uint16_t i = 0; i < store.RecurringList->count; ++i) {
      if (!RecurrenceMatches(store.RecurringList->entries[i].record, day)) continue;
      if (want.size() == static_cast<size_t>(kMaxRecurringPerDay)) {
        wantMore = 1;
        break;
      }
      want.push_back(store.RecurringList->entries[i].id);
    }
    int more = 0;
    const DayList* list = GetDayEvents(day, &more);
    ASSERT_NE(list, nullptr);
    std::vector<uint16_t> got;
    for (uint16_t k = 0; k < list->count; ++k) got.push_back(list->entries[k].id);
    // The expected ids are already ascending, since they were collected in list order from rules
    // numbered as they were loaded.
    std::sort(got.begin(), got.end());  // the query sorts by time and text
    ASSERT_EQ(got, want) << "day " << day;
    ASSERT_EQ(more, wantMore) << "day " << day;
  }
}

TEST(EventStoreInit, EveryFailedAllocationEndsWithZeroAndLeavesNoStore) {
  // Each round makes a later allocation fail, until a round gets through without reaching the
  // failing one. That n is then the number of allocations a complete set-up makes: at least one
  // per pool slot and four more.
  for (long n = 0;; ++n) {
    FailingAllocator::FailAt(n);
    int result = InitEventStore();
    bool failed = FailingAllocator::failed;
    FailingAllocator::Off();
    if (!failed) {
      EXPECT_EQ(result, 1);
      EXPECT_GE(n, kPoolSlots + 4);
      break;
    }
    EXPECT_EQ(result, 0) << n;
    // After a failure the global pointers must be null again, so nothing can use a half-built
    // store and the next round starts from nothing.
    EXPECT_EQ(store.DayEventList, nullptr) << n;
    EXPECT_EQ(store.RecurringList, nullptr) << n;
  }
  EXPECT_EQ(store.DayEventList->capacity, kDayEventCapacity);
  EXPECT_EQ(store.RecurringList->capacity, 5);
  EXPECT_EQ(store.FileDayIndex->capacity, 10);
  // The last round left a working store, and this test has no fixture to take it down.
  FreeEventStore();
}

}  // namespace
