/*
 * Tests the recurring event editor, which edits the recurrence rule inside a raw event record. The
 * fixture builds a record in buffer, an EditorScript is prepared for the modal dialog, and Run
 * opens the editor on that buffer; the script works the controls while Run is waiting. Afterwards
 * the rule is read back through the record accessors. The editor returns 1 when the rule was
 * accepted and 2 when it was cancelled, and a cancelled run must leave the buffer byte for byte as
 * it was.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "controls/xspinbtn.h"
#include "dialogs/event_edit_buffer.h"
#include "dialogs/recurring_editor.h"
#include "event_editor_driver.h"
#include "event_editor_fixture.h"
#include "events/event_record.h"
#include "resources/caldesk_ids.h"
#include "base/pending_message.h"
#include "support/help_recorder.h"

namespace {

using Buffer = std::array<uint8_t, kRecordBufferSize + 1>;

// 15 June 1992 is a Monday.
const int32_t kMonday = Day(15, 6, 1992);

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// CB_GETCURSEL gives -1 when no item is selected.
int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

// CB_GETLBTEXT takes no buffer size, so item texts read this way must fit in 64 bytes with their
// terminator.
std::string ItemText(HWND dialog, int id, int item) {
  char text[64] = {};
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
  return text;
}

// CB_SETCURSEL does not notify the parent the way a user's choice does, so CBN_SELCHANGE is sent
// by hand. Items count from zero: item 2 of the day intervals is every third day.
void Choose(HWND dialog, int id, int item) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, item, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

int32_t ShownDay(HWND dialog, int id) {
  CalendarDate date{};
  SendDlgItemMessageA(dialog, id, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
  return DateToDayNumber(&date);
}

// Which of the day, week and month controls are enabled, in one line of letters:
// d day interval, w weekdays, m day of month, G week group and radios, i week interval,
// b week boxes, n month interval, x month boxes; "-" for a disabled one.
std::string Enabling(HWND dialog) {
  // Both helpers walk a range of ids, so the controls of a group need consecutive numbers. They
  // are not opposites: for a partly enabled group, both are false.
  auto all = [&](int first, int last) {
    for (int id = first; id <= last; ++id) {
      if (!Enabled(dialog, id)) return false;
    }
    return true;
  };
  auto none = [&](int first, int last) {
    for (int id = first; id <= last; ++id) {
      if (Enabled(dialog, id)) return false;
    }
    return true;
  };
  // A group that is neither wholly enabled nor wholly disabled shows as "?", which no expected
  // string contains, so a half-switched group fails the comparison.
  auto letter = [](bool on, bool off, char c) { return on ? c : off ? '-' : '?'; };
  std::string s;
  s += letter(Enabled(dialog, IDC_RE_DAY_INTERVAL), !Enabled(dialog, IDC_RE_DAY_INTERVAL), 'd');
  s += letter(all(IDC_RE_WEEKDAY_FIRST, IDC_RE_WEEKDAY_LAST), none(IDC_RE_WEEKDAY_FIRST, IDC_RE_WEEKDAY_LAST), 'w');
  s += letter(Enabled(dialog, IDC_RE_DAY_OF_MONTH_LIST), !Enabled(dialog, IDC_RE_DAY_OF_MONTH_LIST), 'm');
  // The group box and its two radio buttons have to agree. If the box is enabled and a radio
  // button is not, neither flag is set and the letter becomes "?".
  const bool group = Enabled(dialog, IDC_RE_WEEK_GROUP) && all(IDC_RE_EVERY_WEEKS, IDC_RE_WEEKS_OF_MONTH);
  const bool noGroup = !Enabled(dialog, IDC_RE_WEEK_GROUP) && none(IDC_RE_EVERY_WEEKS, IDC_RE_WEEKS_OF_MONTH);
  s += letter(group, noGroup, 'G');
  s += letter(Enabled(dialog, IDC_RE_WEEK_INTERVAL), !Enabled(dialog, IDC_RE_WEEK_INTERVAL), 'i');
  s += letter(all(IDC_RE_WEEK_FIRST, IDC_RE_WEEK_LAST), none(IDC_RE_WEEK_FIRST, IDC_RE_WEEK_LAST), 'b');
  s += letter(Enabled(dialog, IDC_RE_MONTH_INTERVAL), !Enabled(dialog, IDC_RE_MONTH_INTERVAL), 'n');
  s += letter(all(IDC_RE_MONTH_FIRST, IDC_RE_MONTH_LAST), none(IDC_RE_MONTH_FIRST, IDC_RE_MONTH_LAST), 'x');
  // Always eight characters, one per position. "-w-Gi-n-" reads: weekdays, week group, week
  // interval and month interval enabled, the rest disabled.
  return s;
}

class RecurringEditorTest : public EventDialogTest {
 protected:
  void SetUp() override {
    EventDialogTest::SetUp();
    // The size passed is one less than that of Buffer, so the last byte lies outside the record
    // handed over. The hour and the text are set afterwards, on top of the fresh record.
    InitNewEventRecord({buffer.data(), kRecordBufferSize}, kMonday);
    buffer[REC_HOUR] = 14;
    // The text starts behind the recurring head, where the editor is expected to leave it, so the
    // rule can be rewritten without moving it.
    std::strcpy(reinterpret_cast<char*>(buffer.data() + kRecurringHeadSize), "Tennis\tcourt 3");
  }
  // Blocks until the dialog closes, so the script has to exist before this is called.
  int Run() { return RunRecurringEditor(mainWindow, buffer.data()); }

  Buffer buffer{};
  // Collects the message boxes that a script answers, for checking after the run.
  std::vector<SeenMessage> seen;
};

// Opens the editor on a fresh record and accepts it unchanged. The range runs from the event's day
// to 31 December of the same year, and the default rule is every day, every week, every month.
TEST_F(RecurringEditorTest, NewEventStartsEveryDayToTheEndOfTheYear) {
  EditorScript script({{kRecurringCaption, [&](HWND dialog) {
                          EXPECT_EQ(kMonday, ShownDay(dialog, IDC_RE_FROM));
                          EXPECT_EQ(Day(31, 12, 1992), ShownDay(dialog, IDC_RE_TO));
                          EXPECT_TRUE(Checked(dialog, IDC_RE_EVERY_DAYS));
                          EXPECT_TRUE(Checked(dialog, IDC_RE_EVERY_WEEKS));
                          EXPECT_TRUE(Checked(dialog, IDC_RE_EVERY_MONTHS));
                          EXPECT_EQ("day", ItemText(dialog, IDC_RE_DAY_INTERVAL, Selected(dialog, IDC_RE_DAY_INTERVAL)));
                          EXPECT_EQ("week", ItemText(dialog, IDC_RE_WEEK_INTERVAL, Selected(dialog, IDC_RE_WEEK_INTERVAL)));
                          EXPECT_EQ("month", ItemText(dialog, IDC_RE_MONTH_INTERVAL, Selected(dialog, IDC_RE_MONTH_INTERVAL)));
                          // The "every weeks" radio button is checked, yet the whole week group is
                          // disabled, because a rule counted in days does not use it.
                          EXPECT_EQ("d-----n-", Enabling(dialog));
                          EXPECT_EQ(6, SendDlgItemMessageA(dialog, IDC_RE_DAY_INTERVAL, CB_GETCOUNT, 0, 0));
                          // The item index is the interval less one: item 0 is "day" and item 5 is
                          // "six days".
                          EXPECT_EQ("six days", ItemText(dialog, IDC_RE_DAY_INTERVAL, 5));
                          EXPECT_EQ("other week", ItemText(dialog, IDC_RE_WEEK_INTERVAL, 1));
                          EXPECT_EQ(11, SendDlgItemMessageA(dialog, IDC_RE_MONTH_INTERVAL, CB_GETCOUNT, 0, 0));
                          EXPECT_EQ("eleven months", ItemText(dialog, IDC_RE_MONTH_INTERVAL, 10));
                          // Items 0 to 30 are the days 1 to 31, and item 31 is "Last".
                          EXPECT_EQ(32, SendDlgItemMessageA(dialog, IDC_RE_DAY_OF_MONTH_LIST, CB_GETCOUNT, 0, 0));
                          EXPECT_EQ("31", ItemText(dialog, IDC_RE_DAY_OF_MONTH_LIST, 30));
                          EXPECT_EQ("Last", ItemText(dialog, IDC_RE_DAY_OF_MONTH_LIST, 31));
                          // The focus sits on a field inside the date control, so it is the parent
                          // of the focused window that is compared.
                          EXPECT_EQ(GetDlgItem(dialog, IDC_RE_FROM), GetParent(GetFocus()));
                          Click(dialog, IDC_HELP_BUTTON);
                          EXPECT_EQ(L"recurring-event-editor.html", TakeHelpPageName());
                          Press(dialog, IDOK);
                        }}});
  EXPECT_EQ(1, Run());
  EXPECT_TRUE(RecordIsRecurring(buffer.data()));
  EXPECT_EQ(RB_NEW_RULE, RuleBits(buffer.data()));
  EXPECT_EQ(kMonday, RuleFromDay(buffer.data()));
  EXPECT_EQ(Day(31, 12, 1992), RuleToDay(buffer.data()));
  EXPECT_EQ(MSG_NONE, PendingMessageId());
}

// The day, week and month radio groups keep their own choices. In the third case the weekdays open
// the week group, and "weeks of the month" then swaps the week interval for the week boxes,
// turning "-w-Gi-n-" into "-w-G-bn-".
TEST_F(RecurringEditorTest, RadiosEnableTheirControls) {
  struct Case {
    std::vector<int> clicks;
    std::string enabled;
  };
  const Case cases[] = {
      {{}, "d-----n-"},
      {{IDC_RE_WEEKDAYS}, "-w-Gi-n-"},
      {{IDC_RE_WEEKDAYS, IDC_RE_WEEKS_OF_MONTH}, "-w-G-bn-"},
      {{IDC_RE_WEEKDAYS, IDC_RE_WEEKS_OF_MONTH, IDC_RE_DAY_OF_MONTH}, "--m---n-"},
      // Back to weekdays: the week radio checked before decides again.
      {{IDC_RE_WEEKDAYS, IDC_RE_WEEKS_OF_MONTH, IDC_RE_EVERY_DAYS, IDC_RE_WEEKDAYS}, "-w-G-bn-"},
      {{IDC_RE_MONTHS}, "d------x"},
      {{IDC_RE_MONTHS, IDC_RE_EVERY_MONTHS}, "d-----n-"},
  };
  for (const Case& c : cases) {
    EditorScript script({{kRecurringCaption, [&](HWND dialog) {
                            for (int id : c.clicks) Click(dialog, id);
                            EXPECT_EQ(c.enabled, Enabling(dialog)) << c.clicks.size();
                            Press(dialog, IDCANCEL);
                          }}});
    // Cancelling leaves the record alone, so each case begins with the same default rule.
    EXPECT_EQ(2, Run());
  }
}

// OK refuses a rule whose enabled boxes are all empty, names the gap in a message box and keeps
// the editor open. In the last case "weeks of the month" is still checked with no week ticked, but
// choosing a day of the month has disabled that group, so OK goes through.
TEST_F(RecurringEditorTest, OkNamesWhatIsMissingAndStays) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    std::string message;  // empty: accepted at once
  };
  const Case cases[] = {
      {"no weekday", {IDC_RE_WEEKDAYS}, "No days have been selected."},
      {"no week of the month", {IDC_RE_WEEKDAYS, IDC_RE_WEEKDAY_FIRST, IDC_RE_WEEKS_OF_MONTH},
       "No weeks have been selected."},
      {"no month", {IDC_RE_MONTHS}, "No months have been selected."},
      {"week boxes of a disabled week group",
       {IDC_RE_WEEKDAYS, IDC_RE_WEEKS_OF_MONTH, IDC_RE_DAY_OF_MONTH}, ""},
  };
  for (const Case& c : cases) {
    // An accepted case writes its rule into the buffer, so the record is made afresh for each
    // case.
    InitNewEventRecord({buffer.data(), kRecordBufferSize}, kMonday);
    const Buffer before = buffer;
    seen.clear();
    std::vector<ScriptStep> steps = {{kRecurringCaption, [&](HWND dialog) {
                                        for (int id : c.clicks) Click(dialog, id);
                                        Press(dialog, IDOK);
                                      }}};
    if (!c.message.empty()) {
      // A refused OK adds two steps: the message box is answered, then the editor, which must
      // still be up, is cancelled. Were the editor gone, the script could not finish and Done
      // would be false.
      steps.push_back(Answer(kQuestionCaption, IDOK, &seen));
      steps.push_back({kRecurringCaption, [&](HWND dialog) { Press(dialog, IDCANCEL); }});
    }
    EditorScript script(steps);
    const int result = Run();
    EXPECT_TRUE(script.Done()) << c.name;
    if (c.message.empty()) {
      EXPECT_EQ(1, result) << c.name;
      EXPECT_TRUE(seen.empty()) << c.name;
      // An accepted rule changes the record, so the comparison with before applies to refused
      // cases alone.
      continue;
    }
    EXPECT_EQ(2, result) << c.name;
    ASSERT_EQ(1u, seen.size()) << c.name;
    EXPECT_EQ(c.message, seen[0].text) << c.name;
    // The box offers OK without Cancel: it informs and asks nothing.
    EXPECT_TRUE(seen[0].ok && !seen[0].cancel) << c.name;
    EXPECT_EQ(before, buffer) << c.name;
  }
}

TEST_F(RecurringEditorTest, OkWritesTheRuleAndKeepsTheEvent) {
  struct Case {
    const char* name;
    std::function<void(HWND)> set;
    // How the values are read depends on the bits: dayValue is an interval index, a set of weekday
    // bits or a day-of-month index, and weekValue and monthValue are likewise either an index or a
    // set of bits.
    uint8_t bits, dayValue, weekValue;
    uint16_t monthValue;
  };
  const Case cases[] = {
      {"every third day, every other month",
       [](HWND d) {
         Choose(d, IDC_RE_DAY_INTERVAL, 2);
         Choose(d, IDC_RE_MONTH_INTERVAL, 1);
       },
       RB_EVERY_DAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 2, 0, 1},
      {"Monday and Friday of every other week",
       [](HWND d) {
         Click(d, IDC_RE_WEEKDAYS);
         Click(d, IDC_RE_WEEKDAY_FIRST);
         // Weekday bits start with Monday at bit 0, so Friday is bit 4 and the two together are
         // 0x01 + 0x10 = 0x11.
         Click(d, IDC_RE_WEEKDAY_FIRST + 4);
         Choose(d, IDC_RE_WEEK_INTERVAL, 1);
       },
       RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 0x11, 1, 0},
      {"last Sunday in March and October",
       [](HWND d) {
         Click(d, IDC_RE_WEEKDAYS);
         Click(d, IDC_RE_WEEKDAY_LAST);
         Click(d, IDC_RE_WEEKS_OF_MONTH);
         // The fifth week box stands for the last week and is stored as bit 4, 0x10. Sunday, the
         // seventh weekday, is bit 6, 0x40.
         Click(d, IDC_RE_WEEK_LAST);
         Click(d, IDC_RE_MONTHS);
         Click(d, IDC_RE_MONTH_FIRST + 2);
         // January is bit 0, so March is 0x0004 and October 0x0200, together 0x0204.
         Click(d, IDC_RE_MONTH_FIRST + 9);
       },
       RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS, 0x40, 0x10, 0x0204},
      {"the last day of every month",
       [](HWND d) {
         Click(d, IDC_RE_DAY_OF_MONTH);
         // Item 31 is "Last", and its index is stored as it is.
         Choose(d, IDC_RE_DAY_OF_MONTH_LIST, 31);
       },
       RB_DAY_OF_MONTH | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 31, 0, 0},
  };
  for (const Case& c : cases) {
    InitNewEventRecord({buffer.data(), kRecordBufferSize}, kMonday);
    // The alarm flag, hour, sound and text have nothing to do with the rule. They are given
    // distinct values so that the checks after OK can show that the editor kept them and merely
    // added EVF_RECURRING.
    SetRecordFlags(buffer.data(), EVF_ALARM);
    buffer[REC_HOUR] = 14;
    buffer[REC_SOUND] = 5;
    std::strcpy(reinterpret_cast<char*>(buffer.data() + kRecurringHeadSize), "Tennis\tcourt 3");
    EditorScript script({{kRecurringCaption, [&](HWND dialog) {
                            c.set(dialog);
                            Press(dialog, IDOK);
                          }}});
    EXPECT_EQ(1, Run()) << c.name;
    EXPECT_EQ(EVF_ALARM | EVF_RECURRING, RecordFlags(buffer.data())) << c.name;
    EXPECT_EQ(c.bits, RuleBits(buffer.data())) << c.name;
    EXPECT_EQ(c.dayValue, RuleDayValue(buffer.data())) << c.name;
    EXPECT_EQ(c.weekValue, RuleWeekValue(buffer.data())) << c.name;
    EXPECT_EQ(c.monthValue, RuleMonthValue(buffer.data())) << c.name;
    EXPECT_EQ(14, buffer[REC_HOUR]) << c.name;
    EXPECT_EQ(5, buffer[REC_SOUND]) << c.name;
    EXPECT_STREQ("Tennis\tcourt 3", reinterpret_cast<const char*>(buffer.data() + kRecurringHeadSize)) << c.name;
  }
}

// The reverse direction: a stored rule has to appear in the controls, and cancelling after a
// change must not touch the record.
TEST_F(RecurringEditorTest, AnExistingRuleShowsInTheControls) {
  SetRecordFlags(buffer.data(), EVF_RECURRING);
  SetRuleFromDay(buffer.data(), Day(1, 2, 1991));
  SetRuleToDay(buffer.data(), Day(30, 6, 1995));
  SetRuleBits(buffer.data(), RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS);
  // Bits 0 and 2 are Monday and Wednesday. The values below are bits 0 and 1 for the first two
  // weeks, and bit 11 for December.
  SetRuleDayValue(buffer.data(), 0x05);
  SetRuleWeekValue(buffer.data(), 0x03);
  SetRuleMonthValue(buffer.data(), 0x0800);
  const Buffer before = buffer;
  EditorScript script({{kRecurringCaption, [&](HWND dialog) {
                          EXPECT_EQ(Day(1, 2, 1991), ShownDay(dialog, IDC_RE_FROM));
                          EXPECT_EQ(Day(30, 6, 1995), ShownDay(dialog, IDC_RE_TO));
                          EXPECT_TRUE(Checked(dialog, IDC_RE_WEEKDAYS));
                          std::string days, weeks, months;
                          // The strings are built from the lowest id upwards, so the lowest bit
                          // comes first: 0x05 reads "1010000".
                          for (int id = IDC_RE_WEEKDAY_FIRST; id <= IDC_RE_WEEKDAY_LAST; ++id) days += Checked(dialog, id) ? '1' : '0';
                          for (int id = IDC_RE_WEEK_FIRST; id <= IDC_RE_WEEK_LAST; ++id) weeks += Checked(dialog, id) ? '1' : '0';
                          for (int id = IDC_RE_MONTH_FIRST; id <= IDC_RE_MONTH_LAST; ++id) months += Checked(dialog, id) ? '1' : '0';
                          EXPECT_EQ("1010000", days);
                          EXPECT_EQ("11000", weeks);
                          EXPECT_EQ("000000000001", months);
                          EXPECT_TRUE(Checked(dialog, IDC_RE_WEEKS_OF_MONTH));
                          EXPECT_TRUE(Checked(dialog, IDC_RE_MONTHS));
                          EXPECT_EQ("-w-G-b-x", Enabling(dialog));
                          Click(dialog, IDC_RE_EVERY_DAYS);  // changed, then cancelled
                          Press(dialog, IDCANCEL);
                        }}});
  EXPECT_EQ(2, Run());
  EXPECT_EQ(before, buffer);
  // Besides the return value, a cancelled editor leaves MSG_CANCELLED as the pending message,
  // where an accepted new event leaves MSG_NONE.
  EXPECT_EQ(MSG_CANCELLED, PendingMessageId());
}

// The order of the two dates is not checked by OK: a range from 1 September 1993 back to 28
// February 1993 is accepted and stored without swapping the ends.
TEST_F(RecurringEditorTest, TypedDatesAreTakenEvenWhenToIsBeforeFrom) {
  EditorScript script({{kRecurringCaption, [&](HWND dialog) {
                          TypeDate(dialog, IDC_RE_FROM, 1, 9, 1993);
                          TypeDate(dialog, IDC_RE_TO, 31, 2, 1993);  // 31 February: the 28th
                          Press(dialog, IDOK);
                        }}});
  EXPECT_EQ(1, Run());
  EXPECT_EQ(Day(1, 9, 1993), RuleFromDay(buffer.data()));
  EXPECT_EQ(Day(28, 2, 1993), RuleToDay(buffer.data()));
}

}  // namespace
