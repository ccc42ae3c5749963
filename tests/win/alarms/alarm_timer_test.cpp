// The alarm timer on the main window with a clock the test sets: a due event opens the
// Alarm dialog at its minute, alarms due together open one after the other, a change of
// events rescans today keeping what has rung, and midnight rescans once the main window
// is free.
#include <string>

#include "alarms/alarm_fixture.h"
#include "alarms/alarm_scheduler.h"
#include "alarms/alarm_scheduler_win.h"
#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_store.h"
#include "controls/control_classes.h"
#include "book/mode_views.h"
#include "base/pending_message.h"
#include "shell/program_parts.h"

namespace {

DayNumber DayOf(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1),
                    static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

const DayNumber kToday = DayOf(2026, 3, 14);
AlarmClockReading clockNow{};

AlarmClockReading TestClock() { return clockNow; }

void SetClock(DayNumber day, int hour, int minute) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  clockNow = AlarmClockReading{day, hour, minute, date.day + 1};
}

std::string Title(int hour, int minute, const std::string& name) {
  char time[20] = {};
  FormatTime(hour, minute, time, sizeof time);
  return std::string(time) + "    " + name;
}

class AlarmTimer : public AlarmDialogTest {
 protected:
  void SetUp() override {
    AlarmDialogTest::SetUp();
    SetAlarmClock(TestClock);
    EnableWindow(mainWindow, TRUE);
    savedHooks = bookHooks;
    InstallAlarmScheduler();
  }
  void TearDown() override {
    StopAlarmScheduler();
    bookHooks = savedHooks;
    SetAlarmClock(nullptr);
    EnableWindow(mainWindow, TRUE);
    AlarmDialogTest::TearDown();
  }
  BookHooks savedHooks;  // the book's hooks before the test
  static void Add(DayNumber day, int hour, int minute, const char* text, int icon = 1,
                  int sound = 6, bool alarm = true) {
    ASSERT_GE(AddEvent(day, Event(hour, minute, text, icon, sound, alarm).data()), 0) << text;
  }
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const AlarmSnapshot& s : Snapshots()) titles.push_back(s.title);
    return titles;
  }
  template <size_t N>
  static bool WaitForDialogs(int timeoutMs) {
    return PumpUntil([] { return Snapshots().size() >= N && !alarmDialogUp; }, timeoutMs);
  }
};

TEST_F(AlarmTimer, RingsADueEventAtItsMinuteOnceUntilItsTimeIsChanged) {
  Add(kToday, 9, 31, "Dentist\tBring the card", 3, 4);
  Add(kToday, 9, 29, "Missed");
  Add(kToday, 9, 45, "Quiet", 1, 6, false);
  Add(kToday + 1, 9, 31, "Tomorrow");
  SetClock(kToday, 9, 30);
  Watch({});
  ASSERT_EQ(1, StartAlarmScheduler(mainWindow));
  ASSERT_EQ(1, pendingAlarmCount);

  PumpFor(1300);
  EXPECT_TRUE(Snapshots().empty()) << "rang a minute early";

  SetClock(kToday, 9, 31);
  ASSERT_TRUE(WaitForDialogs<1>(4000));
  EXPECT_EQ(Titles(), (std::vector<std::string>{Title(9, 31, "Dentist")}));
  EXPECT_EQ("Bring the card", Snapshots()[0].notes);
  ASSERT_EQ(1u, Heard().size());
  EXPECT_EQ(4, Heard()[0].sound);
  EXPECT_EQ(1, pendingAlarms[0].rung);

  PumpFor(1300);
  EXPECT_EQ(1u, Snapshots().size()) << "a rung alarm rang again";

  // Within the alarm's minute the mode switch rescans after changed events (an edit,
  // a save, new preferences): the dismissed alarm stays rung.
  ASSERT_NE(nullptr, bookHooks.rescanAlarms);
  bookHooks.rescanAlarms();
  ASSERT_EQ(1, pendingAlarmCount);
  EXPECT_EQ(1, pendingAlarms[0].rung);
  Add(kToday, 9, 31, "Call the garage", 2, 0);
  bookHooks.rescanAlarms();
  ASSERT_TRUE(WaitForDialogs<2>(4000));
  PumpFor(1300);
  EXPECT_EQ(Titles(), (std::vector<std::string>{Title(9, 31, "Dentist"),
                                                Title(9, 31, "Call the garage")}));

  // The user moves the appointment a minute on: it rings at its new time.
  ClearEventStore();
  Add(kToday, 9, 32, "Dentist\tBring the card", 3, 4);
  bookHooks.rescanAlarms();
  ASSERT_EQ(1, pendingAlarmCount);
  EXPECT_EQ(0, pendingAlarms[0].rung);
  PumpFor(1300);
  EXPECT_EQ(2u, Snapshots().size()) << "rang before its new time";
  SetClock(kToday, 9, 32);
  ASSERT_TRUE(WaitForDialogs<3>(4000));
  EXPECT_EQ(Title(9, 32, "Dentist"), Titles().back());

  StopAlarmScheduler();
  // The joined hook stays, but a change of events after the stop scans nothing.
  bookHooks.rescanAlarms();
  EXPECT_EQ(0, pendingAlarmCount);
  EXPECT_FALSE(KillTimer(mainWindow, ALARM_TIMER_ID)) << "the timer outlived the scheduler";
}

TEST_F(AlarmTimer, AlarmsDueTogetherOpenOneAfterTheOther) {
  Add(kToday, 14, 0, "Board meeting");
  Add(kToday, 14, 0, "Alpha review", 4, 5);
  SetClock(kToday, 13, 59);
  ASSERT_EQ(1, StartAlarmScheduler(mainWindow));
  SetClock(kToday, 14, 0);
  // Each dialog stays up long enough for the alarm timer to tick inside it.
  Watch({CloseBy::Ok, CloseBy::Escape}, 1600);
  ASSERT_TRUE(WaitForDialogs<2>(8000));
  EXPECT_EQ(Titles(), (std::vector<std::string>{Title(14, 0, "Alpha review"),
                                                Title(14, 0, "Board meeting")}));
  EXPECT_EQ(1, MostOpenAtOnce());
  ASSERT_EQ(2u, Heard().size());
  EXPECT_EQ(5, Heard()[0].sound);
  EXPECT_EQ(6, Heard()[1].sound);
  EXPECT_TRUE(Heard()[0].dialogVisible);
  EXPECT_TRUE(Heard()[1].dialogVisible);
}

TEST_F(AlarmTimer, MidnightRescansOnceTheMainWindowIsEnabled) {
  Add(kToday + 1, 0, 0, "New day");
  SetClock(kToday, 23, 59);
  Watch({});
  ASSERT_EQ(1, StartAlarmScheduler(mainWindow));
  EXPECT_EQ(0, pendingAlarmCount);
  PumpFor(1200);  // the first tick remembers the day

  EnableWindow(mainWindow, FALSE);
  SetClock(kToday + 1, 0, 0);
  PumpFor(1300);
  EXPECT_EQ(0, pendingAlarmCount) << "rescanned under a modal dialog";

  EnableWindow(mainWindow, TRUE);
  ASSERT_TRUE(WaitForDialogs<1>(4000));
  EXPECT_EQ(Titles(), (std::vector<std::string>{Title(0, 0, "New day")}));
}

TEST_F(AlarmTimer, FailuresAreShownOnce) {
  static std::vector<std::string> shown;
  shown.clear();
  InstallMessageReporter([](const char* text) {
    shown.push_back(text);
    return 1;
  });

  // No window to carry the timer: the start says so once and reports failure.
  SetClock(kToday, 8, 0);
  EXPECT_EQ(0, StartAlarmScheduler(nullptr));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Insufficient resources to activate alarms.  ALARMS WILL NOT BE DISPLAYED!"}));
  StopAlarmScheduler();

  // A dialog that cannot be created: the memory message, the entry counts as rung.
  shown.clear();
  Add(kToday, 8, 0, "Standup");
  ASSERT_EQ(1, StartAlarmScheduler(mainWindow));
  StopWatching();
  UnregisterControlClasses(GetModuleHandleA(nullptr));
  EXPECT_EQ(0, RingAlarm(0));
  ASSERT_EQ(1, RegisterControlClasses(GetModuleHandleA(nullptr)));
  InstallMessageReporter(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"Insufficient memory."}));
  EXPECT_EQ(1, pendingAlarms[0].rung);
  EXPECT_EQ(0, alarmDialogUp);
}

}  // namespace
