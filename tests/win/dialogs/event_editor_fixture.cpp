/*
 * Prepares the globals the event dialogs read, fills and reads the event store directly, and works
 * the editor's controls through window messages. SetUp changes intlSettings, shell and the store,
 * which outlive a single test, so TearDown puts the first two back and empties the third. The free
 * functions after the fixture take the editor's window and need it open, so they are called from
 * inside script steps.
 */
#include "event_editor_fixture.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "controls/control_classes.h"
#include "controls/xspinbtn.h"
#include "events/event_editing.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "winbase/message_box_reporter.h"
#include "base/pending_message.h"
#include "base/shell_state.h"

void EventDialogTest::SetUp() {
  BookWindowTest::SetUp();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_EQ(1, RegisterControlClasses(instance));
  ASSERT_EQ(1, RegisterSpinButtonClass(instance));
  savedIntl = intlSettings;
  intlSettings = DEFAULT_INTL_SETTINGS;
  savedShell = ::shell;
  shell.iconAnimation = 1;
  UseRecordingViews();
  Build();
  // The store is created by the first test that finds it missing and then kept; later tests only
  // empty it.
  if (!store.DayEventList) ASSERT_EQ(1, InitEventStore());
  ClearEventStore();
  InstallMessageBoxReporter();
  SetMessageOwnerWindow(mainWindow);
  EnableMessageReports(1);
  ClearPendingMessage();
  // Comes last, so that view calls recorded during the set-up do not count in a test.
  calls.clear();
}

void EventDialogTest::TearDown() {
  EndEditTransaction();
  ClearEventStore();
  ClearPendingMessage();
  SetMessageOwnerWindow(nullptr);
  InstallMessageReporter(nullptr);
  intlSettings = savedIntl;
  ::shell = savedShell;
  BookWindowTest::TearDown();
}

void EventDialogTest::Put(int32_t day, const TestEvent& e) {
  std::array<uint8_t, kRecordBufferSize> record{};
  SetRecordFlags(record.data(), e.flags);
  record[REC_HOUR] = static_cast<uint8_t>(e.hour);
  record[REC_MINUTE] = static_cast<uint8_t>(e.minute);
  record[REC_ICON] = static_cast<uint8_t>(e.icon);
  record[REC_SOUND] = static_cast<uint8_t>(e.sound);
  if (e.flags & EVF_RECURRING) {
    // Zero for either end picks a default: the rule starts on the day itself and ends 365 days
    // after it. A one-time event skips this block and leaves the rule bytes zero.
    SetRuleFromDay(record.data(), e.fromDay ? e.fromDay : day);
    SetRuleToDay(record.data(), e.toDay ? e.toDay : day + 365);
    SetRuleBits(record.data(), e.ruleBits);
    SetRuleDayValue(record.data(), e.dayValue);
    SetRuleWeekValue(record.data(), e.weekValue);
    SetRuleMonthValue(record.data(), e.monthValue);
  }
  std::strncpy(reinterpret_cast<char*>(record.data() + kRecurringHeadSize), e.text.c_str(), kMaxTextLength);
  ASSERT_GE(AddEvent(day, record.data()), 0) << e.text;
}

std::vector<std::string> EventDialogTest::DayEvents(int32_t day) {
  std::vector<std::string> out;
  const DayList* list = GetDayEvents(day);
  if (!list) return {"<no list>"};
  for (int i = 0; i < list->count; ++i) {
    const uint8_t* r = list->entries[i].record;
    // Entries without a record are left out, so the result can be shorter than the list's count.
    if (!r) continue;
    char head[16];
    std::snprintf(head, sizeof head, "%s%02d:%02d ", RecordIsRecurring(r) ? "*" : "", r[REC_HOUR], r[REC_MINUTE]);
    out.push_back(head + std::string(RecordText(r)));
  }
  return out;
}

namespace {

HWND InnerList(HWND editor) { return GetDlgItem(GetDlgItem(editor, IDC_EE_SCHEDULE), 10); }

void TypeField(HWND spin, int field, const std::string& text) {
  HWND edit = GetDlgItem(spin, field);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

}  // namespace

std::vector<std::string> ScheduleLines(HWND editor) {
  HWND list = InnerList(editor);
  std::vector<std::string> lines;
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[600] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}

int ScheduleSelection(HWND editor) { return static_cast<int>(SendMessageA(InnerList(editor), LB_GETCURSEL, 0, 0)); }

void ClickScheduleLine(HWND editor, int line) {
  HWND list = InnerList(editor);
  RECT item{};
  SendMessageA(list, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&item));
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  SetFocus(list);
  // The click is posted, not sent: the dialog's loop handles it after the step has returned, and a
  // question it raises is then met by the next step.
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(list, WM_LBUTTONUP, 0, at);
}

std::string EditorTime(HWND editor) {
  // The hour is in the high word and the minute in the low word, on a 24-hour clock: 2:30 PM reads
  // as "14:30".
  const LRESULT time = SendDlgItemMessageA(editor, IDC_EE_TIME, XSM_GETVALUE, 0, 0);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", HIWORD(time), LOWORD(time));
  return text;
}

void TypeTime(HWND editor, int hour12, int minute, bool afternoon) {
  HWND spin = GetDlgItem(editor, IDC_EE_TIME);
  TypeField(spin, SPIN_FIELD_FIRST, std::to_string(hour12));
  TypeField(spin, SPIN_FIELD_SECOND, std::to_string(minute));
  TypeField(spin, SPIN_FIELD_THIRD, afternoon ? "PM" : "AM");
  SetFocus(GetDlgItem(editor, IDC_EE_NAME));
}

void TypeDate(HWND dialog, int controlId, int day, int month, int year) {
  HWND spin = GetDlgItem(dialog, controlId);
  // The day goes last, with year and month already in place: from 15 to 16 June 1992, retyping
  // 1992 and 6 ends on the same date and only the day field moves it.
  TypeField(spin, SPIN_FIELD_THIRD, std::to_string(year));
  TypeField(spin, SPIN_FIELD_SECOND, std::to_string(month));
  TypeField(spin, SPIN_FIELD_FIRST, std::to_string(day));
}

HWND NameEdit(HWND editor) { return GetWindow(GetDlgItem(editor, IDC_EE_NAME), GW_CHILD); }
