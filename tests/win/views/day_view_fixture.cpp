/*
 * Sets up the ground for tests of the Day and Week views: an empty event store, a recorder in
 * place of the Event Editor, and a book built on a chosen mode and day. SetUp saves the global
 * shell state and command hooks and TearDown puts them back, so a test may change them freely.
 * Events must be added once SetUp has emptied the store; the free helpers then find the view's
 * windows and turn list lines into text that tests can compare.
 */
#include "views/day_view_fixture.h"

#include <cstdio>
#include <cstring>

#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "controls/control_classes.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "base/book_modes.h"
#include "base/shell_state.h"
#include "base/window_messages.h"
#include "views/day_mode.h"
#include "views/week_mode.h"
#include "shell/program_parts.h"

std::vector<OpenRequest> openRequests;

namespace {

// Takes the current day at the moment of the request, so a test can tell which page had made its
// day current by then.
void RecordOpen(int line) { openRequests.push_back({line, shell.currentDay}); }

// The order matters: the transaction is opened and the day backed up before the event goes in. A
// negative result from AddEvent means it was not added.
void AddRecord(int32_t day, std::vector<uint8_t>& record) {
  ASSERT_TRUE(BeginEditTransaction());
  ASSERT_TRUE(BackupDay(day));
  ASSERT_GE(AddEvent(day, record.data()), 0);
  EndEditTransaction();
}

// The buffer is zeroed, so fields not set here are 0. The text goes behind the longer recurring
// head for one-time events too, with its ending zero, and must fit in what is left of the buffer.
std::vector<uint8_t> EditorRecord(int hour, int minute, int icon, const std::string& text) {
  std::vector<uint8_t> record(kRecordBufferSize, 0);
  record[REC_HOUR] = static_cast<uint8_t>(hour);
  record[REC_MINUTE] = static_cast<uint8_t>(minute);
  record[REC_ICON] = static_cast<uint8_t>(icon);
  std::memcpy(record.data() + kRecurringHeadSize, text.c_str(), text.size() + 1);
  return record;
}

}  // namespace

void BookViewsTest::SetUp() {
  BookWindowTest::SetUp();
  ASSERT_EQ(1, RegisterControlClasses(GetModuleHandleA(nullptr)));
  // A store that already exists is used and left in place; madeStore remembers whether TearDown
  // has one to free.
  if (!store.DayEventList) {
    ASSERT_EQ(1, InitEventStore());
    madeStore = true;
  }
  ClearEventStore();
  savedHooks = commandHooks;
  commandHooks.openEventEditor = RecordOpen;
  openRequests.clear();
  savedShell = ::shell;
  // Animation is off by default, so no icon timer runs unless a test asks for it.
  shell.iconAnimation = 0;
  RegisterDayModeView();
  RegisterWeekModeView();
}

void BookViewsTest::TearDown() {
  // The base class goes first, while the store and the hooks are still there for whatever it
  // closes.
  BookWindowTest::TearDown();
  commandHooks = savedHooks;
  ::shell = savedShell;
  ClearEventStore();
  if (madeStore) FreeEventStore();
  madeStore = false;
}

void BookViewsTest::BuildIn(int mode, int32_t day) {
  // Build takes no arguments, so day and mode must be in the shell state before it runs.
  shell.currentDay = day;
  shell.currentMode = mode;
  Build();
}

void BookViewsTest::ShowOnTop() {
  ShowWindow(mainWindow, SW_SHOW);
  SetForegroundWindow(mainWindow);
  UpdateWindow(mainWindow);
  PumpPending();
}

void AddOneTime(int32_t day, int hour, int minute, int icon, const std::string& text) {
  std::vector<uint8_t> record = EditorRecord(hour, minute, icon, text);
  AddRecord(day, record);
}

void AddEveryDay(int32_t from, int hour, int minute, const std::string& text) {
  std::vector<uint8_t> record = EditorRecord(hour, minute, 0, text);
  SetRecordFlags(record.data(), EVF_RECURRING);
  SetRuleFromDay(record.data(), from);
  // The rule ends on the last day there is, so the event repeats on every day from its first one.
  SetRuleToDay(record.data(), LAST_DAY_NUMBER);
  SetRuleBits(record.data(), RB_NEW_RULE);
  AddRecord(from, record);
}

void PumpPending() {
  MSG message;
  // PeekMessage returns at once when the queue is empty, where GetMessage would wait.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::string DateText(int32_t day) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  char text[32] = {};
  FormatDate(&date, text, sizeof text);
  return text;
}

void FindDayViewWindows(HWND mainWindow, DayViewWindows* windows) {
  windows->shell = GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_DAY);
  // Checked before its children are looked up; a failed assertion returns from this function and
  // leaves the later handles unset.
  ASSERT_NE(nullptr, windows->shell);
  windows->left = GetDlgItem(windows->shell, kDayLeftPageId);
  windows->right = GetDlgItem(windows->shell, kDayRightPageId);
  ASSERT_NE(nullptr, windows->left);
  ASSERT_NE(nullptr, windows->right);
  windows->leftList = GetDlgItem(windows->left, kDayPageListId);
  windows->rightList = GetDlgItem(windows->right, kDayPageListId);
  ASSERT_NE(nullptr, windows->leftList);
  ASSERT_NE(nullptr, windows->rightList);
}

int ListLines(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }

std::string ListLine(HWND list, int index) {
  char text[512] = {};
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
  // LB_GETTEXT takes no buffer size, so the length is checked first. 511 bytes and the ending zero
  // just fit; a missing line gives a negative length.
  if (length < 0 || length >= static_cast<LRESULT>(sizeof text)) return "<none>";
  SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

std::string LineNumbers(HWND list, int index) {
  const LRESULT data = SendMessageA(list, LB_GETITEMDATA, index, 0);
  // The hour is in the lowest byte, then the minute, then the icon: 0x050F08 reads as 8:15 with
  // icon 5, "08:15 i5".
  return LineNumbers(static_cast<int>(data & 0xFF), static_cast<int>(data >> 8 & 0xFF),
                     static_cast<int>(data >> 16 & 0xFF));
}

std::string LineNumbers(int hour, int minute, int icon) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d i%d", hour, minute, icon);
  return text;
}
