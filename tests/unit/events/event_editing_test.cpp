// Editing: the change log records, turning one-time events into recurring ones, the
// editor transaction with its rollback, and failed allocations on the way.
#include <functional>

#include "store_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const DayNumber kDay = Day(1992, 3, 5);

// Records without a change code, such as those in the recurring list, fall to "none".
const char* CodeName(uint16_t code) {
  switch (code) {
    case CHG_ADDED: return "added";
    case CHG_REPLACED: return "replaced";
    case CHG_DELETED: return "deleted";
    default: return "none";
  }
}

// The change log as "day id code text" lines, then the recurring list as "R id text".
Lines Snapshot() {
  Lines lines;
  for (int d = 0; d < store.ChangeLog->count; ++d) {
    const DayIndexEntry& day = store.ChangeLog->entries[d];
    for (int i = 0; i < day.list->count; ++i) {
      const DayListEntry& e = day.list->entries[i];
      char head[48];
      // Days print relative to kDay, so a change on the following day starts with "1 ".
      std::snprintf(head, sizeof head, "%d %04x %s ", day.day - kDay, e.id,
                    CodeName(RecordChangeCode(e.record)));
      lines.push_back(head + std::string(RecordText(e.record)));
    }
    // A day whose list has become empty still has its entry in the log; this line lets tests tell
    // it from a day with no entry at all.
    if (day.list->count == 0) lines.push_back(std::to_string(day.day - kDay) + " empty");
  }
  for (int i = 0; i < store.RecurringList->count; ++i) {
    char head[16];
    std::snprintf(head, sizeof head, "R %04x ", store.RecurringList->entries[i].id);
    lines.push_back(head + std::string(RecordText(store.RecurringList->entries[i].record)));
  }
  return lines;
}

// Each day's change list holds one record per id; replacements and deletions name file
// events of the day, additions carry ID_ADDED ids.
void ExpectLogInvariants() {
  for (int d = 0; d < store.ChangeLog->count; ++d) {
    const DayIndexEntry& day = store.ChangeLog->entries[d];
    const DayList* file = DayIndexGetList(store.FileDayIndex, day.day);
    for (int i = 0; i < day.list->count; ++i) {
      const DayListEntry& e = day.list->entries[i];
      // An id found at any index but its own means that the list holds it twice.
      EXPECT_EQ(DayListFindId(day.list, e.id), i) << "repeated id " << e.id;
      EXPECT_FALSE(RecordIsRecurring(e.record));
      if (RecordChangeCode(e.record) == CHG_ADDED) {
        EXPECT_TRUE(e.id & ID_ADDED) << e.id;
      } else {
        EXPECT_GE(DayListFindId(file, e.id), 0) << "no file event " << e.id;
      }
    }
  }
  for (int i = 0; i < store.RecurringList->count; ++i)
    EXPECT_EQ(RecordChangeCode(store.RecurringList->entries[i].record), 0);
}

// The tests count on these ids: on kDay 0 is Standup, 1 is Lunch and 2 is Review; on kDay + 1 id 0
// is Train. Gym has recurring id 4000 and shows from kDay - 3 to kDay + 3.
class Editing : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenFile({{kDay, {{9, 0, "Standup"}, {12, 0, "Lunch"}, {15, 0, "Review"}}},
              {kDay + 1, {{8, 0, "Train"}}}},
             {RecurringEvent(7, 0, "Gym", Daily(kDay - 3, kDay + 3))});
  }
  // Returns the position of the new event in its list, or -1, whereas Replace returns an id, or
  // -1.
  static int Add(DayNumber day, const EditorRecord& r) { return AddEvent(day, r.data()); }
  static int Replace(DayNumber day, int id, const EditorRecord& r) {
    return ReplaceEvent(day, static_cast<uint16_t>(id), r.data());
  }
};

// The second replacement overwrites the first one's record. The deletion then only changes the
// code on that record, which is why the log line still carries the text "Lunch later".
TEST_F(Editing, ReplacingTwiceKeepsOneRecordAndDeletingTurnsItIntoADeletion) {
  EXPECT_EQ(Replace(kDay, 1, OneTimeEvent(12, 30, "Lunch late")), 1);
  EXPECT_EQ(Replace(kDay, 1, OneTimeEvent(13, 0, "Lunch later")), 1);
  EXPECT_EQ(Snapshot(), (Lines{"0 0001 replaced Lunch later", "R 4000 Gym"}));
  EXPECT_EQ(Listing(kDay), (Lines{"07:00 Gym", "09:00 Standup", "13:00 Lunch later", "15:00 Review"}));
  EXPECT_EQ(DeleteEvent(kDay, 1), 1);
  EXPECT_EQ(Snapshot(), (Lines{"0 0001 deleted Lunch later", "R 4000 Gym"}));
  EXPECT_EQ(Listing(kDay), (Lines{"07:00 Gym", "09:00 Standup", "15:00 Review"}));
  ExpectLogInvariants();
}

// With no earlier change record to convert, the deletion makes a fresh one that copies nothing
// from the file event.
TEST_F(Editing, DeletingAFileEventWritesAnEmptyDeletionRecord) {
  EXPECT_EQ(DeleteEvent(kDay + 1, 0), 1);
  const uint8_t* r = DayIndexGetList(store.ChangeLog, kDay + 1)->entries[0].record;
  EXPECT_EQ(RecordFlags(r), CHG_DELETED);
  // The expected bytes contain zeros, so they are compared by length with memcmp; a string
  // comparison would stop after the first byte.
  EXPECT_EQ(std::memcmp(r, "\x08\0\0\0\0\0\0", 7), 0);
  EXPECT_EQ(Listing(kDay + 1), Lines{"07:00 Gym"});
}

// The change code goes into the store's own copy: the caller's record compares equal before and
// after, while the stored one has CHG_ADDED beside its alarm flag.
TEST_F(Editing, AddedEventsTakeAddedIdsAndLeaveTheEditorBufferAlone) {
  EditorRecord first = OneTimeEvent(10, 0, "Call\tabout the lease", EVF_ALARM);
  EditorRecord before = first;
  EXPECT_EQ(Add(kDay, first), 0);
  EXPECT_EQ(first, before);
  EXPECT_EQ(Add(kDay, OneTimeEvent(11, 0, "Mail")), 1);
  EXPECT_EQ(Snapshot(), (Lines{"0 8000 added Call\tabout the lease", "0 8001 added Mail", "R 4000 Gym"}));
  const uint8_t* r = DayIndexGetList(store.ChangeLog, kDay)->entries[0].record;
  EXPECT_EQ(RecordFlags(r), CHG_ADDED | EVF_ALARM);
  EXPECT_EQ(r[REC_HOUR], 10);
  EXPECT_EQ(store.documentModified, 1);
  EXPECT_EQ(transactionModified, 1);
}

// The file never held this event, so deleting it drops the record instead of marking a deletion.
// The day's list remains with count 0, and the four events left are the file's three and Gym.
TEST_F(Editing, AddThenDeleteLeavesNoChangeRecord) {
  int id = DayListGetId(DayIndexGetList(store.ChangeLog, kDay), Add(kDay, OneTimeEvent(10, 0, "Temp")));
  ASSERT_EQ(id, ID_ADDED);
  EXPECT_EQ(DeleteEvent(kDay, static_cast<uint16_t>(id)), 1);
  EXPECT_EQ(DayIndexGetList(store.ChangeLog, kDay)->count, 0);
  EXPECT_EQ(Listing(kDay).size(), 4u);
}

// An addition has no file event to replace, so its record keeps the added code and the id 8000
// through the edit.
TEST_F(Editing, ReplacingAnAddedEventKeepsItAnAddition) {
  ASSERT_EQ(Add(kDay, OneTimeEvent(10, 0, "Draft")), 0);
  EXPECT_EQ(Replace(kDay, ID_ADDED, OneTimeEvent(10, 5, "Final")), ID_ADDED);
  EXPECT_EQ(Snapshot(), (Lines{"0 8000 added Final", "R 4000 Gym"}));
}

// The deletion hides the file event; without it kDay would show Standup twice, once from the file
// and once from the rule. Gym holds recurring number 0, so the new rule gets 1.
TEST_F(Editing, FileEventTurnedRecurringLeavesADeletionAndOneNewRule) {
  EditorRecord rule = RecurringEvent(9, 0, "Standup", Daily(kDay, kDay + 30));
  int id = Replace(kDay, 0, rule);
  EXPECT_EQ(id, ID_RECURRING | 1);
  EXPECT_EQ(Snapshot(), (Lines{"0 0000 deleted Standup", "R 4000 Gym", "R 4001 Standup"}));
  EXPECT_EQ(Listing(kDay + 2), (Lines{"07:00 Gym", "09:00 Standup"}));
  EXPECT_EQ(Listing(kDay), (Lines{"07:00 Gym", "09:00 Standup", "12:00 Lunch", "15:00 Review"}));
  ExpectLogInvariants();
}

// The existing replacement record itself becomes the deletion, so its text is "Review moved" and
// not that of the new rule.
TEST_F(Editing, ReplacedEventTurnedRecurringBecomesADeletion) {
  ASSERT_EQ(Replace(kDay, 2, OneTimeEvent(16, 0, "Review moved")), 2);
  int id = Replace(kDay, 2, RecurringEvent(16, 0, "Review weekly", Daily(kDay, kDay + 7)));
  EXPECT_EQ(id, ID_RECURRING | 1);
  EXPECT_EQ(Snapshot(), (Lines{"0 0002 deleted Review moved", "R 4000 Gym", "R 4001 Review weekly"}));
  ExpectLogInvariants();
}

// Unlike a file event, an added one needs no deletion record, so only an empty day list is left.
// The five events are the file's three, Gym and the Piano rule.
TEST_F(Editing, AddedEventTurnedRecurringLosesItsChangeRecord) {
  ASSERT_EQ(Add(kDay, OneTimeEvent(10, 0, "Piano")), 0);
  int id = Replace(kDay, ID_ADDED, RecurringEvent(10, 0, "Piano", Daily(kDay, kDay + 7)));
  EXPECT_EQ(id, ID_RECURRING | 1);
  EXPECT_EQ(Snapshot(), (Lines{"0 empty", "R 4000 Gym", "R 4001 Piano"}));
  EXPECT_EQ(Listing(kDay).size(), 5u);
}

TEST_F(Editing, RecurringEventsAreReplacedInPlaceAndStayRecurring) {
  // The record comes without EVF_RECURRING and with a stray CHG_ADDED. The store has to set the
  // first and strip the second, as the flags check below shows.
  EditorRecord asOneTime = OneTimeEvent(6, 30, "Gym early", EVF_ALARM | CHG_ADDED);
  // The rule is filled in by hand because the record was built as a one-time event. It narrows Gym
  // to kDay alone, so the day before, which has no file events, becomes empty.
  SetRuleFromDay(asOneTime.data(), kDay);
  SetRuleToDay(asOneTime.data(), kDay);
  SetRuleBits(asOneTime.data(), RB_NEW_RULE);
  EXPECT_EQ(Replace(kDay, ID_RECURRING, asOneTime), ID_RECURRING);
  const uint8_t* r = store.RecurringList->entries[0].record;
  EXPECT_EQ(RecordFlags(r), EVF_RECURRING | EVF_ALARM);
  EXPECT_EQ(Listing(kDay)[0], "06:30 Gym early");
  EXPECT_EQ(Listing(kDay - 1), Lines{});
  EXPECT_TRUE(store.ChangeLog->count == 0);
}

// Deleting through one day removes the whole rule. The change is made in the recurring list
// directly, so the change log gets no entry.
TEST_F(Editing, DeletingARecurringEventRemovesItFromEveryDay) {
  EXPECT_EQ(DeleteEvent(kDay, ID_RECURRING), 1);
  for (DayNumber d = kDay - 3; d <= kDay + 3; ++d)
    for (const std::string& line : Listing(d)) EXPECT_EQ(line.find("Gym"), std::string::npos);
  EXPECT_EQ(store.ChangeLog->count, 0);
}

TEST_F(Editing, IdsThatNameNoEventOfTheDayAreRefused) {
  const Lines before = Snapshot();
  struct Case {
    DayNumber day;
    int id;
  };
  // In turn: an id past the day's three events, an id past the single event of the next day, a day
  // without file events, and an added id where nothing was added.
  for (Case c : {Case{kDay, 7}, Case{kDay + 1, 1}, Case{kDay + 5, 0}, Case{kDay, ID_ADDED}}) {
    EXPECT_EQ(Replace(c.day, c.id, OneTimeEvent(1, 0, "bogus")), -1) << c.day << " " << c.id;
    EXPECT_EQ(DeleteEvent(c.day, static_cast<uint16_t>(c.id)), 0) << c.day << " " << c.id;
    // The unchanged snapshot also shows that a refused call inserts no empty day into the log.
    EXPECT_EQ(Snapshot(), before);
  }
  ASSERT_EQ(DeleteEvent(kDay, 0), 1);
  // A file event marked deleted can't be brought back by replacing it.
  EXPECT_EQ(Replace(kDay, 0, OneTimeEvent(1, 0, "back from the dead")), -1);
}

TEST_F(Editing, AOneTimeEventBeyondTheDaysLimitIsRefused) {
  // Counting starts at 3 because the file already gives the day three one-time events; Gym doesn't
  // count towards this limit.
  for (int i = 3; i < kMaxOneTimePerDay; ++i) ASSERT_GE(Add(kDay, OneTimeEvent(20, 0, "more")), 0);
  ClearPendingMessage();
  EXPECT_EQ(Add(kDay, OneTimeEvent(20, 0, "one too many")), -1);
  EXPECT_EQ(PendingMessageId(), MSG_ONE_TIME_LIMIT);
  // A deletion makes room again.
  ASSERT_EQ(DeleteEvent(kDay, 0), 1);
  EXPECT_GE(Add(kDay, OneTimeEvent(20, 0, "fits")), 0);
  // The added event took the place freed by the deletion, so the day is full again.
  EXPECT_EQ(CheckDayLimits(GetDayEvents(kDay), CDL_ONE_TIME), 0);
}

TEST_F(Editing, NoOperationTakesADayOutsideTheCalendar) {
  const Lines before = Snapshot();
  const DayNumber outside[] = {-1, -6, LAST_DAY_NUMBER + 1, LAST_DAY_NUMBER + 2, INT32_MIN, INT32_MAX};
  // An open transaction gives BackupDay somewhere to store a day, so the check on the backup count
  // can show that it stored none.
  ASSERT_EQ(BeginEditTransaction(), 1);
  for (DayNumber d : outside) {
    // Cleared for each day, so that the message checked below must come from this day's calls.
    ClearPendingMessage();
    EXPECT_EQ(BackupDay(d), 0) << d;
    EXPECT_EQ(Add(d, OneTimeEvent(10, 0, "nowhere")), -1) << d;
    // The rule's own range is valid here; the call is refused for the day it is made on. The same
    // goes for the recurring id below, which does exist.
    EXPECT_EQ(Add(d, RecurringEvent(10, 0, "rule", Daily(kDay, kDay + 1))), -1) << d;
    EXPECT_EQ(Replace(d, 0, OneTimeEvent(10, 0, "nowhere")), -1) << d;
    EXPECT_EQ(Replace(d, ID_RECURRING, OneTimeEvent(10, 0, "nowhere")), -1) << d;
    EXPECT_EQ(DeleteEvent(d, ID_RECURRING), 0) << d;
    EXPECT_EQ(DeleteEvent(d, 0), 0) << d;
    EXPECT_EQ(GetDayEvents(d), nullptr) << d;
    EXPECT_EQ(GetDayFileEvents(d), nullptr) << d;
    EXPECT_EQ(EnsureDayLoaded(d), 0) << d;
    EXPECT_FALSE(store.loadedDay.has_value()) << d;
    EXPECT_NE(PendingMessageId(), MSG_NONE) << d;
    EXPECT_EQ(Snapshot(), before) << d;
    EXPECT_EQ(transactionBackup->count, 0) << d;
  }
  EndEditTransaction();

  // The calendar's own first and last days take events as any other day.
  for (DayNumber d : {FIRST_DAY_NUMBER, LAST_DAY_NUMBER}) {
    ASSERT_GE(Add(d, OneTimeEvent(10, 0, "edge")), 0) << d;
    EXPECT_EQ(Listing(d), Lines{"10:00 edge"}) << d;
    const int id = IdOf(d, "edge");
    ASSERT_GE(id, 0) << d;
    EXPECT_EQ(Replace(d, id, OneTimeEvent(11, 0, "moved")), id) << d;
    EXPECT_EQ(Listing(d), Lines{"11:00 moved"}) << d;
    EXPECT_EQ(DeleteEvent(d, static_cast<uint16_t>(id)), 1) << d;
    EXPECT_EQ(Listing(d), Lines{}) << d;
  }
}

// Built on StoreTest, not Editing, so the only events are those of this file. Skipping a bad day
// must not stop the reading: day 5 lies between the two bad ones and is still found.
TEST_F(StoreTest, AFileDayOutsideTheCalendarIsNotRead) {
  OpenFile({{-1, {{9, 0, "before"}}}, {5, {{9, 0, "inside"}}}, {LAST_DAY_NUMBER + 1, {{9, 0, "after"}}}});
  ASSERT_EQ(store.FileDayIndex->count, 1);
  EXPECT_EQ(store.FileDayIndex->entries[0].day, 5);
  EXPECT_EQ(Listing(5), (std::vector<std::string>{"09:00 inside"}));
}

// Transactions.

TEST_F(Editing, CancelAfterOnlyAddingRemovesTheTouchedDays) {
  ASSERT_EQ(BeginEditTransaction(), 1);
  // Neither day has an entry in the log yet, so the rollback must remove their entries altogether,
  // not leave empty lists behind.
  for (DayNumber d : {kDay, kDay + 9}) {
    ASSERT_EQ(BackupDay(d), 1);
    ASSERT_GE(Add(d, OneTimeEvent(10, 0, "new")), 0);
  }
  // The day is already backed up; asking again succeeds and must leave the first copy alone.
  ASSERT_EQ(BackupDay(kDay), 1);
  ASSERT_GE(Add(kDay, RecurringEvent(10, 0, "rule", Daily(kDay, kDay))), 0);
  RollBackEditTransaction();
  EndEditTransaction();
  EXPECT_EQ(store.ChangeLog->count, 0);
  EXPECT_EQ(Snapshot(), Lines{"R 4000 Gym"});
  // The rollback restores the events but leaves the document marked as modified.
  EXPECT_EQ(store.documentModified, 1);
}

// The edits made before the transaction are the state to return to, not the bare file.
TEST_F(Editing, CancelRestoresTheEarlierReplacementOfTheSameEvent) {
  ASSERT_EQ(Replace(kDay, 1, OneTimeEvent(12, 30, "Lunch with Ann")), 1);
  ASSERT_GE(Add(kDay, OneTimeEvent(18, 0, "Cinema")), 0);
  const Lines before = Snapshot();
  const Lines shown = Listing(kDay);

  ASSERT_EQ(BeginEditTransaction(), 1);
  ASSERT_EQ(BackupDay(kDay), 1);
  ASSERT_EQ(Replace(kDay, 1, OneTimeEvent(13, 0, "Lunch with Bob")), 1);
  // Each step backs the day up again, as the editor does. If a later backup replaced the first,
  // the rollback would return to "Lunch with Bob" instead of "Lunch with Ann".
  ASSERT_EQ(BackupDay(kDay), 1);
  ASSERT_EQ(DeleteEvent(kDay, ID_ADDED), 1);
  ASSERT_EQ(BackupDay(kDay), 1);
  ASSERT_EQ(Replace(kDay, 2, RecurringEvent(15, 0, "Review", Daily(kDay, kDay + 1))), ID_RECURRING | 1);
  ASSERT_EQ(BackupDay(kDay), 1);
  ASSERT_EQ(Replace(kDay, ID_RECURRING, RecurringEvent(7, 0, "Swim", Daily(kDay, kDay))), ID_RECURRING);
  // Makes sure the edits took effect, since otherwise the rollback would have nothing to prove.
  EXPECT_NE(Snapshot(), before);
  RollBackEditTransaction();
  EndEditTransaction();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Listing(kDay), shown);
  // The restored list goes on with its own ids.
  EXPECT_EQ(DayListGetId(DayIndexGetList(store.ChangeLog, kDay), Add(kDay, OneTimeEvent(1, 0, "x"))),
            ID_ADDED | 1);
}

// Ending without a rollback is how changes are accepted. Both backups must then be gone, so that
// the next transaction starts from its own state.
TEST_F(Editing, OkKeepsTheTransactionsChanges) {
  ASSERT_EQ(BeginEditTransaction(), 1);
  EXPECT_EQ(transactionModified, 0);
  ASSERT_EQ(BackupDay(kDay + 1), 1);
  ASSERT_EQ(DeleteEvent(kDay + 1, 0), 1);
  EndEditTransaction();
  EXPECT_EQ(transactionBackup, nullptr);
  EXPECT_EQ(savedRecurring, nullptr);
  EXPECT_EQ(Listing(kDay + 1), Lines{"07:00 Gym"});
}

TEST_F(Editing, RollbackPutsBackRecurringIdsAndOrder) {
  ASSERT_GE(Add(kDay, RecurringEvent(8, 0, "Second", Daily(kDay, kDay))), 0);
  const Lines before = Snapshot();
  ASSERT_EQ(BeginEditTransaction(), 1);
  ASSERT_EQ(DeleteEvent(kDay, ID_RECURRING), 1);
  ASSERT_GE(Add(kDay, RecurringEvent(8, 0, "Third", Daily(kDay, kDay))), 0);
  RollBackEditTransaction();
  EndEditTransaction();
  EXPECT_EQ(Snapshot(), before);
  // Gym and Second used numbers 0 and 1. Third took 2 and moved the counter to 3, and the rollback
  // must set it back to 2.
  EXPECT_EQ(store.RecurringList->nextId, 2);
}

TEST_F(Editing, MixedEditsKeepTheLogInvariants) {
  ASSERT_EQ(BeginEditTransaction(), 1);
  // The added ids in the steps depend on their order: each day numbers its additions from 8000,
  // and a number isn't reused after its event is gone. The id is ignored for 'a'.
  struct Step {
    char op;  // a add, r replace, R replace to recurring, d delete
    DayNumber day;
    int id;
  };
  const std::vector<Step> steps = {
      {'a', kDay, 0},       {'r', kDay, 0},      {'r', kDay, 0},        {'d', kDay, 1},
      {'R', kDay, 2},       {'a', kDay + 1, 0},  {'R', kDay + 1, ID_ADDED}, {'r', kDay + 1, 0},
      {'d', kDay + 1, 0},   {'a', kDay, 0},      {'r', kDay, ID_ADDED | 1}, {'d', kDay, ID_ADDED},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(BackupDay(s.day), 1);
    switch (s.op) {
      case 'a': ASSERT_GE(Add(s.day, OneTimeEvent(10, 0, "added")), 0); break;
      case 'r': ASSERT_EQ(Replace(s.day, s.id, OneTimeEvent(11, 0, "changed")), s.id); break;
      case 'R':
        ASSERT_GE(Replace(s.day, s.id, RecurringEvent(11, 0, "rule", Daily(s.day, s.day))), 0);
        break;
      case 'd': ASSERT_EQ(DeleteEvent(s.day, static_cast<uint16_t>(s.id)), 1); break;
    }
    ExpectLogInvariants();
  }
  // After saving, each day holds its file events minus deletions plus additions.
  for (DayNumber d : {kDay, kDay + 1}) {
    // On kDay three file events lose 1 and 2 and gain the addition 8001, which gives 2. On kDay +
    // 1 the only file event is deleted and the addition has become a rule, which gives 0.
    int expected = DayIndexGetList(store.FileDayIndex, d)->count;
    const DayList* changes = DayIndexGetList(store.ChangeLog, d);
    for (int i = 0; changes && i < changes->count; ++i) {
      uint16_t code = RecordChangeCode(changes->entries[i].record);
      // A replacement counts as zero because it stands in for its file event.
      expected += code == CHG_ADDED ? 1 : code == CHG_DELETED ? -1 : 0;
    }
    ASSERT_NE(GetDayFileEvents(d), nullptr);
    EXPECT_EQ(store.DayEventList->count, expected) << d;
  }
  RollBackEditTransaction();
  EndEditTransaction();
  EXPECT_EQ(Snapshot(), Lines{"R 4000 Gym"});
}

// Failed allocations: every allocation an operation makes is failed in turn; the
// operation then reports its failure and leaves the log and the recurring events as
// they were.

struct FailCase {
  const char* name;
  std::function<int()> operation;  // 1 when it succeeded
};
// GoogleTest calls this to print the parameter; without it a failure message would show the raw
// bytes of the struct.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class EditingAllocation : public Editing, public ::testing::WithParamInterface<FailCase> {};

TEST_P(EditingAllocation, EveryFailureLeavesTheStoreAsItWas) {
  // The day gets a replaced and an added record first, so that a failure has existing changes it
  // could damage.
  ASSERT_EQ(Replace(kDay, 1, OneTimeEvent(12, 30, "Lunch early")), 1);
  ASSERT_GE(Add(kDay, OneTimeEvent(18, 0, "Cinema")), 0);
  const Lines before = Snapshot();
  const Lines shown = Listing(kDay);
  bool succeeded = false;
  // Run n fails allocation number n, counting from 0, until a run gets through with no failure.
  // The runs share one store, which works only because each failed run leaves it unchanged.
  for (long n = 0; n < 50 && !succeeded; ++n) {
    FailingAllocator::FailAt(n);
    ClearPendingMessage();
    int result = GetParam().operation();
    bool failed = FailingAllocator::failed;
    // Switched off before the checks, because listing a day may need to allocate too.
    FailingAllocator::Off();
    if (!failed) {
      EXPECT_EQ(result, 1) << n;
      succeeded = true;
      break;
    }
    EXPECT_EQ(result, 0) << n;
    EXPECT_EQ(PendingMessageId(), MSG_INSUFFICIENT_MEMORY) << n;
    // An inserted empty day is allowed; the day shows the same events.
    Lines now = Snapshot();
    now.erase(std::remove_if(now.begin(), now.end(),
                             [](const std::string& l) { return l.find(" empty") != std::string::npos; }),
              now.end());
    EXPECT_EQ(now, before) << n;
    EXPECT_EQ(Listing(kDay), shown) << n;
    // Needed for the BeginTransaction case; for the other cases it runs with no transaction open.
    EndEditTransaction();
  }
  // Fails if fifty runs were not enough to get past the operation's last allocation.
  EXPECT_TRUE(succeeded);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditingAllocation,
    ::testing::Values(
        FailCase{"AddOneTimeToANewDay",
                 [] { return AddEvent(kDay + 20, OneTimeEvent(9, 0, "x").data()) >= 0; }},
        FailCase{"AddOneTime", [] { return AddEvent(kDay, OneTimeEvent(9, 0, "x").data()) >= 0; }},
        FailCase{"AddRecurring",
                 [] {
                   return AddEvent(kDay, RecurringEvent(9, 0, "x", Daily(kDay, kDay)).data()) >= 0;
                 }},
        FailCase{"ReplaceFileEvent",
                 [] { return ReplaceEvent(kDay, 0, OneTimeEvent(9, 0, "x").data()) >= 0; }},
        FailCase{"ReplaceFileEventOfAnotherDay",
                 [] { return ReplaceEvent(kDay + 1, 0, OneTimeEvent(9, 0, "x").data()) >= 0; }},
        FailCase{"FileEventToRecurring",
                 [] {
                   // This needs both a deletion record and a new rule, so a failure in the later
                   // step must undo the earlier one.
                   return ReplaceEvent(kDay, 2, RecurringEvent(9, 0, "x", Daily(kDay, kDay)).data()) >= 0;
                 }},
        FailCase{"ReplacedEventToRecurring",
                 [] {
                   // Event 1 already has a replacement record from the start of the test, so this
                   // takes the path that converts an existing record.
                   return ReplaceEvent(kDay, 1, RecurringEvent(9, 0, "x", Daily(kDay, kDay)).data()) >= 0;
                 }},
        FailCase{"ReplaceRecurring",
                 [] {
                   return ReplaceEvent(kDay, ID_RECURRING,
                                       RecurringEvent(9, 0, "x", Daily(kDay, kDay)).data()) >= 0;
                 }},
        FailCase{"DeleteFileEvent", [] { return DeleteEvent(kDay + 1, 0); }},
        FailCase{"BeginTransaction",
                 [] {
                   int ok = BeginEditTransaction();
                   if (!ok) {
                     // A failed start must not keep one backup without the other, so both pointers
                     // are null.
                     EXPECT_EQ(transactionBackup, nullptr);
                     EXPECT_EQ(savedRecurring, nullptr);
                   }
                   return ok;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editing, FailedBackupLeavesNoHalfCopyAndCanBeRetried) {
  ASSERT_GE(Add(kDay, OneTimeEvent(18, 0, "Cinema")), 0);
  ASSERT_EQ(Replace(kDay, 1, OneTimeEvent(12, 30, "Lunch early")), 1);
  ASSERT_EQ(BeginEditTransaction(), 1);
  for (long n = 0; n < 6; ++n) {
    FailingAllocator::FailAt(n);
    int result = BackupDay(kDay);
    bool failed = FailingAllocator::failed;
    FailingAllocator::Off();
    if (!failed) {
      EXPECT_EQ(result, 1);
      break;
    }
    EXPECT_EQ(result, 0) << n;
    // A partial entry would make the retry treat the day as already backed up, and the rollback
    // would then restore an incomplete list.
    EXPECT_EQ(DayIndexFind(transactionBackup, kDay), -1) << n;
  }
  // Changes the day after the successful retry, so that the rollback shows the backup was
  // complete: both records return, in the order they were made.
  ASSERT_EQ(DeleteEvent(kDay, 1), 1);
  RollBackEditTransaction();
  EXPECT_EQ(Snapshot(), (Lines{"0 8000 added Cinema", "0 0001 replaced Lunch early", "R 4000 Gym"}));
}

}  // namespace
