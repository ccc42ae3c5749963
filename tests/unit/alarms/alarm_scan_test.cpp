// The pending-alarm table: which of today's events a scan takes at a given time, the
// 20-entry limit, the text copies, and the ticks that ring due entries one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alarms/alarm_scheduler.h"
#include "alarms/rung_alarms.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "events/store_memory.h"
#include "base/pending_message.h"

namespace {

// Takes month and day counted from 1, while CalendarDate counts both from 0: 5 March 1992 is
// stored as day 4, month 2.
DayNumber DayOf(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1),
                    static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

// A fixed day, so that no result depends on when the tests run. Its day of the month is the 5 that
// At uses by default.
const DayNumber kToday = DayOf(1992, 3, 5);

// The cases fill this by position, so the order of the fields matters: {7, 30, "Gym", true, 3, 4,
// true} has sound 3 and icon 4 and recurs. A tab in the text parts the name from the notes.
struct Event {
  int hour;
  int minute;
  std::string text;
  bool alarm = true;
  int sound = 6;
  int icon = 1;
  bool recurring = false;
};

// The editor's record buffer (recurring layout whatever the kind).
std::array<uint8_t, kRecordBufferSize> Record(const Event& e) {
  // The zero fill leaves unset fields at 0 and ends a short text, whose copy below brings no
  // terminator.
  std::array<uint8_t, kRecordBufferSize> r{};
  uint16_t flags = e.alarm ? EVF_ALARM : 0;
  if (e.recurring) flags |= EVF_RECURRING;
  SetRecordFlags(r.data(), flags);
  r[REC_HOUR] = static_cast<uint8_t>(e.hour);
  r[REC_MINUTE] = static_cast<uint8_t>(e.minute);
  r[REC_ICON] = static_cast<uint8_t>(e.icon);
  r[REC_SOUND] = static_cast<uint8_t>(e.sound);
  // The rule's dates run from ten days before kToday to ten days after it, so kToday and the next
  // day, which the rescan test uses, both lie inside them.
  if (e.recurring) {
    SetRuleFromDay(r.data(), kToday - 10);
    SetRuleToDay(r.data(), kToday + 10);
    SetRuleBits(r.data(), RB_NEW_RULE);
  }
  std::memcpy(r.data() + kRecurringHeadSize, e.text.data(),
              std::min(e.text.size(), kMaxTextLength));
  return r;
}

// The day of the month is given apart from the day number: At(0, 0, 6) still has kToday as its
// day, yet a tick takes the 6 after a 5 as a change of date.
AlarmClockReading At(int hour, int minute, int monthDay = 5) {
  return AlarmClockReading{kToday, hour, minute, monthDay};
}

std::vector<std::string> PendingTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < pendingAlarmCount; ++i)
    texts.push_back(pendingAlarms[i].text ? pendingAlarms[i].text.get() : "<none>");
  return texts;
}

// Pads to two digits so that the order of the texts is the order of the numbers; unpadded, "Call
// 10" would sort before "Call 2".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The event store, the pending table, the remembered rings and the dialog flag are all global, so
// each test has to start by resetting them.
class AlarmScan : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(1, InitEventStore());
    ClearPendingAlarms();
    ResetAlarmDay();
    ForgetRungAlarms();
    alarmDialogUp = 0;
  }
  // Runs after a failed ASSERT too, so a test's own allocator cannot stay installed for the tests
  // that follow.
  void TearDown() override {
    ClearPendingAlarms();
    SetStoreAllocator(nullptr, nullptr);
    FreeEventStore();
    ClearPendingMessage();
  }
  // A failed ASSERT here returns from Add only: the remaining events are not stored, but the
  // calling test goes on.
  static void Add(const std::vector<Event>& events, DayNumber day = kToday) {
    for (const Event& e : events) ASSERT_GE(AddEvent(day, Record(e).data()), 0) << e.text;
  }
};

TEST_F(AlarmScan, TakesAlarmedEventsWhoseMinuteHasNotPassed) {
  struct Case {
    const char* name;
    int hour;
    int minute;
    std::vector<Event> events;
    std::vector<std::string> taken;
  };
  // Hours have to be compared before minutes: at 9:30 the event of 10:05 is taken although 5 is
  // below 30, and that of 8:59 is not although 59 is above it.
  const std::vector<Case> cases = {
      {"the current minute and later, not earlier", 9, 30,
       {{9, 29, "Early"}, {9, 30, "Now"}, {9, 31, "Soon"}}, {"Now", "Soon"}},
      {"a later hour with a smaller minute", 9, 30, {{10, 5, "Later"}, {8, 59, "Past"}},
       {"Later"}},
      {"no alarm flag, whatever the sound", 9, 0,
       {{11, 0, "Quiet", false, 6}, {12, 0, "Ring", true, 0}}, {"Ring"}},
      {"list order: time, then text without case", 0, 0,
       {{14, 0, "lunch"}, {14, 0, "Breakfast"}, {13, 59, "Coffee"}},
       {"Coffee", "Breakfast", "lunch"}},
      {"a recurring event with its own text", 7, 0,
       {{7, 30, "Gym\tBring shoes", true, 3, 4, true}, {7, 15, "Bus"}},
       {"Bus", "Gym\tBring shoes"}},
      {"the last minute of the day", 23, 59, {{23, 59, "Midnight"}, {23, 58, "Gone"}},
       {"Midnight"}},
      {"an empty day", 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the store is emptied between cases. The table still holds the entries of the case
    // before, so the scan itself has to replace them, even with nothing on the empty day.
    ClearEventStore();
    Add(c.events);
    // No time in the table is later than 23:59, so this event would appear in the result if the
    // scan took anything from the next day.
    Add({{23, 59, "Tomorrow"}}, kToday + 1);
    EXPECT_EQ(1, ScanPendingAlarms(At(c.hour, c.minute)));
    EXPECT_EQ(PendingTexts(), c.taken);
  }
}

TEST_F(AlarmScan, CopiesTheFieldsAndKeepsThemAfterTheStoreChanges) {
  Add({{10, 15, "Dentist\tBring the card", true, 7, 11}});
  ASSERT_EQ(1, ScanPendingAlarms(At(9, 0)));
  // Emptying the store before the checks proves that the entry holds its own copies, the text
  // included, and does not point into the records.
  ClearEventStore();
  ASSERT_EQ(1, pendingAlarmCount);
  const PendingAlarm& alarm = pendingAlarms[0];
  EXPECT_EQ(0, alarm.rung);
  EXPECT_EQ(10, alarm.hour);
  EXPECT_EQ(15, alarm.minute);
  EXPECT_EQ(11, alarm.icon);
  EXPECT_EQ(7, alarm.sound);
  ASSERT_TRUE(alarm.text);
  EXPECT_STREQ("Dentist\tBring the card", alarm.text.get());
}

// Every third event recurs, nine in all (0, 3 and so on to 24), which leaves 16 one-time events,
// below the day's limit of 24.
TEST_F(AlarmScan, KeepsTheFirstTwentyAndALaterScanTakesTheNext) {
  // 25 events 10:00 .. 10:24, added in reverse so that the list order is the time
  // order; a day holds at most 24 one-time events, so some recur.
  for (int i = 24; i >= 0; --i) Add({{10, i, "At " + Two(i), true, 6, 1, i % 3 == 0}});

  ASSERT_EQ(1, ScanPendingAlarms(At(9, 59)));
  std::vector<std::string> first;
  for (int i = 0; i < 20; ++i) first.push_back("At " + Two(i));
  EXPECT_EQ(PendingTexts(), first);

  // A rescan rebuilds the table from the current time and does not continue where the first one
  // stopped. At 10:10 fifteen events are left, among them the five from 10:20 on that did not fit
  // before.
  ASSERT_EQ(1, ScanPendingAlarms(At(10, 10)));
  std::vector<std::string> later;
  for (int i = 10; i < 25; ++i) later.push_back("At " + Two(i));
  EXPECT_EQ(PendingTexts(), later);
}

TEST_F(AlarmScan, AFailedTextCopyLeavesAnEntryWithoutText) {
  Add({{9, 0, "One"}, {9, 1, "Two"}});
  // The events are already stored when allocation starts to fail, so it is the scan that meets the
  // null blocks.
  SetStoreAllocator([](size_t) -> void* { return nullptr; }, [](void* block) { std::free(block); });
  // A failed copy costs the entry its text but not its place: the scan still reports success, and
  // the hour and minute remain to ring by.
  EXPECT_EQ(1, ScanPendingAlarms(At(8, 0)));
  SetStoreAllocator(nullptr, nullptr);
  ASSERT_EQ(2, pendingAlarmCount);
  EXPECT_FALSE(pendingAlarms[0].text);
  EXPECT_FALSE(pendingAlarms[1].text);
  EXPECT_EQ(9, pendingAlarms[1].hour);
  EXPECT_EQ(1, pendingAlarms[1].minute);
}

TEST_F(AlarmScan, AListWithoutRecordsOrNoListTakesNothing) {
  DayList* list = DayListCreate(5);
  ASSERT_NE(nullptr, list);
  // SetUp left the store empty, so reference 100 leads to no record: the list has an entry, but
  // there is nothing to take from it.
  ASSERT_GE(DayListAppendRef(list, 100), 0);
  EXPECT_EQ(0, FillPendingAlarms(list, 0, 0));
  EXPECT_EQ(0, FillPendingAlarms(nullptr, 0, 0));
  DayListFree(list);
}

TEST_F(AlarmScan, DueComparesHourThenMinuteIgnoringSeconds) {
  struct Case {
    int alarmHour, alarmMinute, hour, minute, due;
  };
  // An entry is due from its minute onwards, without an end: 0:00 is still due at 23:59. At 10:00
  // the entry of 9:59 is due although minute 0 is below 59.
  constexpr Case cases[] = {
      {9, 30, 9, 30, 1}, {9, 31, 9, 30, 0}, {9, 30, 9, 31, 1},
      {9, 59, 10, 0, 1}, {10, 0, 9, 59, 0}, {0, 0, 23, 59, 1},
  };
  for (const Case& c : cases) {
    PendingAlarm alarm;
    alarm.hour = static_cast<uint8_t>(c.alarmHour);
    alarm.minute = static_cast<uint8_t>(c.alarmMinute);
    EXPECT_EQ(c.due, AlarmIsDue(alarm, c.hour, c.minute))
        << c.alarmHour << ":" << c.alarmMinute << " at " << c.hour << ":" << c.minute;
  }
}

// A dialog that records which entries it showed and how many were open at once. While
// "open" it lets the timer tick from inside its modal loop, as the real dialog does.
struct FakeDialogs {
  // Everything here is static so that Run, Flash and Ring can be handed over as plain functions;
  // the state therefore outlives a test and needs Reset.
  static inline std::vector<int> shown;
  static inline int open = 0;
  static inline int mostOpen = 0;
  static inline int flashes = 0;
  // What Run reports for its dialog: 1 when it was shown, -1 to play one that could not be made.
  static inline int result = 1;
  static inline AlarmClockReading innerTick{};

  static void Reset() {
    shown.clear();
    open = mostOpen = flashes = 0;
    result = 1;
  }
  // Counts itself as open before it ticks. If that inner tick rang another entry, Run would be
  // entered again and mostOpen would reach 2. No rescan function is passed, which relies on the
  // rule that no rescan starts while an Alarm dialog is up.
  static int Run(int index) {
    shown.push_back(index);
    mostOpen = std::max(mostOpen, ++open);
    TickPendingAlarms(innerTick, 1, Ring, nullptr);
    --open;
    return result;
  }
  static void Flash() { ++flashes; }
  // Goes through the real RingPendingAlarm and replaces only the dialog and the flash, so its
  // checks and its marking of entries are under test as well.
  static int Ring(int index) { return RingPendingAlarm(index, AlarmRinger{Run, Flash}); }
};

class AlarmTick : public AlarmScan {
 protected:
  void SetUp() override {
    AlarmScan::SetUp();
    FakeDialogs::Reset();
    rescans = 0;
  }
  // Only counts and leaves the table as it is, so indexes recorded in shown stay valid after a
  // tick that asks for a rescan.
  static int CountRescan() {
    ++rescans;
    return 1;
  }
  static void Tick(const AlarmClockReading& now, int enabled = 1) {
    // The tick from inside the dialog must read the same time as the outer one, or other entries
    // could be due in it.
    FakeDialogs::innerTick = now;
    TickPendingAlarms(now, enabled, FakeDialogs::Ring, CountRescan);
  }
  static inline int rescans = 0;
};

TEST_F(AlarmTick, RingsEachEntryAtItsMinuteOnce) {
  Add({{9, 30, "Now"}, {9, 31, "Soon"}});
  ASSERT_EQ(1, ScanPendingAlarms(At(9, 30)));
  Tick(At(9, 30));
  EXPECT_EQ(FakeDialogs::shown, (std::vector<int>{0}));
  // The entry is still due in the same minute, so only its rung mark keeps it quiet. The list of
  // shown entries grows over the whole test, hence the repeated 0 in the later expectations.
  Tick(At(9, 30));
  EXPECT_EQ(FakeDialogs::shown, (std::vector<int>{0}));
  Tick(At(9, 31));
  EXPECT_EQ(FakeDialogs::shown, (std::vector<int>{0, 1}));
  Tick(At(9, 45));
  EXPECT_EQ(FakeDialogs::shown, (std::vector<int>{0, 1}));
  EXPECT_EQ(1, pendingAlarms[0].rung);
  EXPECT_EQ(1, pendingAlarms[1].rung);
}

TEST_F(AlarmTick, TwentyFiveDueAtOnceRingOneAfterTheOtherNeverTwoAtATime) {
  for (int i = 0; i < 25; ++i) Add({{14, 0, "Call " + Two(i), true, 6, 1, i % 2 == 1}});
  ASSERT_EQ(1, ScanPendingAlarms(At(13, 59)));
  ASSERT_EQ(20, pendingAlarmCount);

  // One tick has to ring all twenty entries: each dialog returns before the next opens, and no
  // further tick follows.
  Tick(At(14, 0));
  std::vector<int> inOrder;
  for (int i = 0; i < 20; ++i) inOrder.push_back(i);
  EXPECT_EQ(FakeDialogs::shown, inOrder);
  EXPECT_EQ(1, FakeDialogs::mostOpen);
  // A tick from inside an open dialog flashes the main window twice instead, while
  // another entry waits: inside each of the first 19 dialogs, none inside the last.
  EXPECT_EQ(FakeDialogs::flashes, 19 * 2);
  EXPECT_EQ(0, alarmDialogUp);
}

TEST_F(AlarmTick, ADialogThatCannotBeMadeCountsAsRungAndTheNextWaitsForTheNextTick) {
  Add({{8, 0, "First"}, {8, 0, "Second"}});
  ASSERT_EQ(1, ScanPendingAlarms(At(8, 0)));
  // With -1 the tick ends after the first entry instead of trying the second at once. The first is
  // marked as rung all the same, so the next tick moves on to the second.
  FakeDialogs::result = -1;
  Tick(At(8, 0));
  EXPECT_EQ(FakeDialogs::shown, (std::vector<int>{0}));
  EXPECT_EQ(1, pendingAlarms[0].rung);
  EXPECT_EQ(0, pendingAlarms[1].rung);
  FakeDialogs::result = 1;
  Tick(At(8, 0));
  EXPECT_EQ(FakeDialogs::shown, (std::vector<int>{0, 1}));
}

TEST_F(AlarmTick, ARescanKeepsWhatHasRungUnlessTheTimeChanged) {
  // The user dismisses the alarms due at ringAt, changes the day's events to after
  // (nothing, an edit, a new event...), and something rescans today at rescanAt; the
  // ticks of that minute and the next show these dialogs.
  struct Case {
    const char* name;
    std::vector<Event> before;
    AlarmClockReading ringAt;
    std::vector<Event> after;
    AlarmClockReading rescanAt;
    std::vector<std::string> ringsAgain;
  };
  // Rings are remembered by day, so the same hour, minute and name on this day count as a new
  // alarm.
  const AlarmClockReading nextDay{kToday + 1, 9, 30, 6};
  // "Coffee" sorts before "Standup" and gets index 0, which has already rung, so a memory kept by
  // index would silence it. With two events named "Call" and one remembered ring, one is taken as
  // rung and the other still rings.
  const std::vector<Case> cases = {
      {"nothing changed, later in the minute", {{9, 30, "Standup"}}, At(9, 30),
       {{9, 30, "Standup"}}, At(9, 30), {}},
      {"a recurring event", {{9, 30, "Gym", true, 3, 4, true}}, At(9, 30),
       {{9, 30, "Gym", true, 3, 4, true}}, At(9, 30), {}},
      {"the notes edited", {{9, 30, "Standup\tRoom 4"}}, At(9, 30),
       {{9, 30, "Standup\tRoom 4, then 5"}}, At(9, 30), {}},
      {"the icon and sound edited", {{9, 30, "Standup", true, 6, 1}}, At(9, 30),
       {{9, 30, "Standup", true, 2, 9}}, At(9, 30), {}},
      {"moved a minute later", {{9, 30, "Standup"}}, At(9, 30), {{9, 31, "Standup"}},
       At(9, 30), {"Standup"}},
      {"moved from an earlier minute to now", {{9, 25, "Standup"}}, At(9, 25),
       {{9, 30, "Standup"}}, At(9, 30), {"Standup"}},
      {"a new event of the same minute sorting first", {{9, 30, "Standup"}}, At(9, 30),
       {{9, 30, "Standup"}, {9, 30, "Coffee"}}, At(9, 30), {"Coffee"}},
      {"a second event of the same minute and name", {{9, 30, "Call"}}, At(9, 30),
       {{9, 30, "Call"}, {9, 30, "Call"}}, At(9, 30), {"Call"}},
      {"two of the same minute and name, both rung", {{9, 30, "Call"}, {9, 30, "Call"}},
       At(9, 30), {{9, 30, "Call"}, {9, 30, "Call"}}, At(9, 30), {}},
      {"renamed: another event to the user", {{9, 30, "Standup"}}, At(9, 30),
       {{9, 30, "Team standup"}}, At(9, 30), {"Team standup"}},
      {"the same time on the next day", {{9, 30, "Gym", true, 3, 4, true}}, At(9, 30),
       {{9, 30, "Gym", true, 3, 4, true}}, nextDay, {"Gym"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEventStore();
    ForgetRungAlarms();
    FakeDialogs::Reset();
    Add(c.before);
    // Scans from the start of the hour, so that an event of 9:25 is in the table as well as one of
    // 9:30.
    ASSERT_EQ(1, ScanPendingAlarms(At(c.ringAt.hour, 0)));
    Tick(c.ringAt);
    ASSERT_EQ(c.before.size(), FakeDialogs::shown.size());

    ClearEventStore();
    Add(c.after, c.rescanAt.today);
    // Clears only the list of dialogs, so that it shows what rings after the rescan. The
    // remembered rings must stay, as they are what the rescan is tested against.
    FakeDialogs::Reset();
    ASSERT_EQ(1, ScanPendingAlarms(c.rescanAt));
    Tick(c.rescanAt);
    AlarmClockReading nextMinute = c.rescanAt;
    // The extra minute gives the event moved to 9:31 its chance to ring. There is no carry into
    // the hour, so a case must not rescan at minute 59.
    ++nextMinute.minute;
    Tick(nextMinute);
    std::vector<std::string> rang;
    for (int index : FakeDialogs::shown) rang.push_back(std::string(pendingAlarms[index].text.get()));
    EXPECT_EQ(rang, c.ringsAgain);
  }
}

TEST_F(AlarmTick, ADialogThatCouldNotOpenIsNotTakenAgainEither) {
  Add({{8, 0, "Standup"}});
  ASSERT_EQ(1, ScanPendingAlarms(At(7, 59)));
  FakeDialogs::result = -1;
  Tick(At(8, 0));
  FakeDialogs::result = 1;
  ASSERT_EQ(1, ScanPendingAlarms(At(8, 0)));
  // The rescan takes the event again but marks it as rung at once, from the ring remembered when
  // the dialog failed to open.
  EXPECT_EQ(1, pendingAlarms[0].rung);
  Tick(At(8, 0));
  EXPECT_EQ(FakeDialogs::shown, (std::vector<int>{0}));
}

TEST(RungAlarmMemory, MatchesDayMinuteAndNameOnceEach) {
  ForgetRungAlarms();
  RememberRungAlarm(kToday, 9, 30, "Standup\tRoom 4");
  RememberRungAlarm(kToday, 9, 30, "Call");
  RememberRungAlarm(kToday, 9, 30, "Call");
  RememberRungAlarm(kToday, 9, 30, nullptr);  // an entry without its text copy
  struct Case {
    DayNumber day;
    int hour, minute;
    const char* text;
    int taken;
  };
  // Only the part before the tab is compared, exactly and with case: other notes still match,
  // while "Stand" and "Standup " do not. The ring remembered without text matches neither an empty
  // nor a null text.
  const Case cases[] = {
      {kToday, 9, 30, "Standup", 1},       {kToday, 9, 30, "Standup\tOther notes", 1},
      {kToday, 9, 30, "Standup ", 0},      {kToday, 9, 30, "standup", 0},
      {kToday, 9, 31, "Standup", 0},       {kToday, 10, 30, "Standup", 0},
      {kToday + 1, 9, 30, "Standup", 0},   {kToday, 9, 30, "Stand", 0},
      {kToday, 9, 30, "", 0},              {kToday, 9, 30, nullptr, 0},
  };
  for (const Case& c : cases) {
    // Fresh marks for each case; with shared ones, the first "Standup" would use up the ring that
    // the second one needs.
    std::array<uint8_t, kMaxRungAlarms> used{};
    EXPECT_EQ(c.taken, TakeRungAlarm(c.day, c.hour, c.minute, c.text, used))
        << (c.text ? c.text : "(null)") << " " << c.hour << ":" << c.minute;
  }
  // Within one scan each remembered ring matches one event.
  std::array<uint8_t, kMaxRungAlarms> used{};
  EXPECT_EQ(1, TakeRungAlarm(kToday, 9, 30, "Call", used));
  EXPECT_EQ(1, TakeRungAlarm(kToday, 9, 30, "Call\tnotes", used));
  // Two rings of "Call" were remembered and both are now marked in used, so a third event of that
  // name counts as new.
  EXPECT_EQ(0, TakeRungAlarm(kToday, 9, 30, "Call", used));

  // A ring on another day forgets this one's.
  RememberRungAlarm(kToday + 1, 0, 5, "Early");
  // Clearing the marks makes sure that the 0 below comes from the forgotten day and not from rings
  // already used up.
  used = {};
  EXPECT_EQ(0, TakeRungAlarm(kToday, 9, 30, "Call", used));
  EXPECT_EQ(1, TakeRungAlarm(kToday + 1, 0, 5, "Early", used));
  ForgetRungAlarms();
}

TEST(RungAlarmMemory, ANameAtItsLongestIsMatchedWhole) {
  ForgetRungAlarms();
  const std::string longest(kMaxNameLength, 'N');
  RememberRungAlarm(kToday, 12, 0, (longest + "\tnotes").c_str());
  std::array<uint8_t, kMaxRungAlarms> used{};
  // One letter shorter but otherwise equal, so this would match if the memory cut the longest name
  // or compared only its beginning.
  EXPECT_EQ(0, TakeRungAlarm(kToday, 12, 0, longest.substr(1).c_str(), used));
  EXPECT_EQ(1, TakeRungAlarm(kToday, 12, 0, longest.c_str(), used));
  ForgetRungAlarms();
}

TEST(RungAlarmMemory, WhenFullTheEarliestRingsAreForgottenFirst) {
  ForgetRungAlarms();
  // Six more than the memory holds, so rings 0 to 5 must be gone and the rest found. Each ring has
  // its own minute: number 61 would be at 1:01.
  const int rings = kMaxRungAlarms + 6;
  for (int i = 0; i < rings; ++i)
    RememberRungAlarm(kToday, i / 60, i % 60, ("Ring " + std::to_string(i)).c_str());
  for (int i = 0; i < rings; ++i) {
    std::array<uint8_t, kMaxRungAlarms> used{};
    EXPECT_EQ(i >= 6 ? 1 : 0,
              TakeRungAlarm(kToday, i / 60, i % 60, ("Ring " + std::to_string(i)).c_str(), used))
        << i;
  }
  ForgetRungAlarms();
}

TEST_F(AlarmTick, ADateChangeRescansOnlyWhenTheMainWindowIsFree) {
  struct Step {
    int monthDay;
    int enabled;
    int dialogUp;
    int rescansAfter;
  };
  constexpr Step steps[] = {
      {5, 1, 0, 0},  // the first tick remembers the day
      {5, 1, 0, 0},
      {6, 0, 0, 0},  // a modal dialog of the main window is open: wait
      {6, 1, 1, 0},  // an Alarm dialog is open: wait
      {6, 1, 0, 1},  // free again: the new day is scanned once
      {6, 1, 0, 1},
      {7, 1, 0, 2},
  };
  // SetUp has reset the remembered day, so the first tick has nothing to compare with and asks for
  // no rescan. The change to the 6th stays outstanding through both blocked ticks and is then
  // served once.
  for (const Step& s : steps) {
    alarmDialogUp = s.dialogUp;
    Tick(At(0, 0, s.monthDay), s.enabled);
    EXPECT_EQ(s.rescansAfter, rescans) << "day " << s.monthDay;
  }
  alarmDialogUp = 0;
}

TEST_F(AlarmTick, RingingOutsideTheTableDoesNothing) {
  Add({{9, 0, "Only"}});
  ASSERT_EQ(1, ScanPendingAlarms(At(9, 0)));
  // One entry is in the table, so these are an index below it, the first one past it and one
  // beyond its 20 places.
  for (int index : {-1, 1, 20}) EXPECT_EQ(0, FakeDialogs::Ring(index)) << index;
  EXPECT_TRUE(FakeDialogs::shown.empty());
}

TEST_F(AlarmTick, TheInstalledClockIsTheOneRead) {
  SetAlarmClock([] { return AlarmClockReading{kToday + 3, 17, 42, 8}; });
  const AlarmClockReading reading = ReadAlarmClock();
  // Null brings the system clock back, which the second reading below checks and other tests may
  // depend on.
  SetAlarmClock(nullptr);
  EXPECT_EQ(kToday + 3, reading.today);
  EXPECT_EQ(17, reading.hour);
  EXPECT_EQ(42, reading.minute);
  EXPECT_EQ(8, reading.monthDay);
  const AlarmClockReading system = ReadAlarmClock();
  EXPECT_EQ(TodayDayNumber(), system.today);
  EXPECT_GE(system.monthDay, 1);
  EXPECT_LE(system.monthDay, 31);
}

}  // namespace
