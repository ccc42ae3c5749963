#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/animicon.h"
#include "controls/xlistbox.h"
#include "controls/xspinbtn.h"
#include "dialogs/event_editor.h"
#include "event_editor_driver.h"
#include "event_editor_fixture.h"
#include "events/event_editing.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "shell/main_window.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "shell/program_parts.h"
#include "support/help_recorder.h"

namespace {

using Lines = std::vector<std::string>;

// Day takes day, month and year. Other weekdays are reached by adding to this one: kMonday + 1 is
// Tuesday the 16th, kMonday + 3 is Thursday the 18th.
const int32_t kMonday = Day(15, 6, 1992);

std::string Text(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// CB_GETCURSEL gives -1 when nothing is chosen, so a comparison with 0 really asks for the first
// item.
int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

// A choice from a drop-down list, as the list reports it.
void Choose(HWND dialog, int id, int item) {
  HWND combo = GetDlgItem(dialog, id);
  // CB_SETCURSEL changes the choice without notifying the parent, so CBN_SELCHANGE is sent by
  // hand. The selection is set first, because the handler may read it from the combo box.
  SendMessageA(combo, CB_SETCURSEL, item, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The fields of a new event: 8:00, no name, no notes, no icon, alarm off.
void ExpectNewEventFields(HWND editor) {
  EXPECT_EQ("", Text(editor, IDC_EE_NAME));
  EXPECT_EQ("", Text(editor, IDC_EE_NOTES));
  EXPECT_EQ("08:00", EditorTime(editor));
  EXPECT_EQ(0, Selected(editor, IDC_EE_ICON_LIST));
  // Alarm off goes together with the first sound and with a disabled sound list and Test button;
  // the tests that switch the alarm check the same group from the other side.
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(editor, IDC_EE_ALARM_OFF));
  EXPECT_EQ(0, Selected(editor, IDC_EE_SOUND));
  EXPECT_FALSE(Enabled(editor, IDC_EE_SOUND));
  EXPECT_FALSE(Enabled(editor, IDC_EE_TEST));
  // On the new line there is no stored event to act on, so Add is the one button of the three that
  // is enabled.
  EXPECT_TRUE(Enabled(editor, IDC_EE_ADD));
  EXPECT_FALSE(Enabled(editor, IDC_EE_REPLACE));
  EXPECT_FALSE(Enabled(editor, IDC_EE_DELETE));
}

class EventEditorTest : public EventDialogTest {
 protected:
  void SetUp() override {
    // The base class saves the shell state first; the day set after it is therefore undone by its
    // TearDown.
    EventDialogTest::SetUp();
    shell.currentDay = kMonday;
  }
  // Filled by the Answer steps in the order the boxes appear. Each test starts with an empty list,
  // but a test that loops over cases has to clear it for every case.
  std::vector<SeenMessage> seen;
};

TEST_F(EventEditorTest, OpensOnTheNewLineWithItsListsFilled) {
  Put(kMonday, {9, 0, "Dentist"});
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         EXPECT_EQ((Lines{"\t-- New --", "9:00 AM\tDentist"}), ScheduleLines(editor));
         // Opening with -1 selects the new line even though the day already has an event.
         EXPECT_EQ(0, ScheduleSelection(editor));
         ExpectNewEventFields(editor);
         CalendarDate date{};
         SendDlgItemMessageA(editor, IDC_EE_DATE, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
         EXPECT_EQ(kMonday, DateToDayNumber(&date));
         // Twelve names are offered, so index 11 is the last one; index 6 of the eight sounds is
         // checked the same way below.
         EXPECT_EQ(12, SendDlgItemMessageA(editor, IDC_EE_NAME, CB_GETCOUNT, 0, 0));
         char text[64] = {};
         SendDlgItemMessageA(editor, IDC_EE_NAME, CB_GETLBTEXT, 11, reinterpret_cast<LPARAM>(text));
         EXPECT_STREQ("Class", text);
         EXPECT_EQ(8, SendDlgItemMessageA(editor, IDC_EE_SOUND, CB_GETCOUNT, 0, 0));
         SendDlgItemMessageA(editor, IDC_EE_SOUND, CB_GETLBTEXT, 6, reinterpret_cast<LPARAM>(text));
         EXPECT_STREQ("Mozart", text);
         EXPECT_EQ(13, SendDlgItemMessageA(editor, IDC_EE_ICON_LIST, CB_GETCOUNT, 0, 0));
         // Every icon entry has to carry item data other than zero.
         for (int icon = 0; icon < 13; ++icon) {
           EXPECT_NE(0, SendDlgItemMessageA(editor, IDC_EE_ICON_LIST, CB_GETITEMDATA, icon, 0)) << icon;
         }
         // The icon and its list sit side by side inside the "&Icon" box.
         RECT box, icon, list;
         GetWindowRect(GetDlgItem(editor, IDC_EE_ICON_GROUP), &box);
         GetWindowRect(GetDlgItem(editor, IDC_EE_ICON), &icon);
         GetWindowRect(GetDlgItem(editor, IDC_EE_ICON_LIST), &list);
         // From left to right the edges must run box, icon, list, box, with a gap between icon and
         // list; from top to bottom the icon must stay within the box.
         EXPECT_LT(box.left, icon.left);
         EXPECT_LT(icon.right, list.left);
         EXPECT_LT(list.right, box.right);
         EXPECT_LT(box.top, icon.top);
         EXPECT_LT(icon.bottom, box.bottom);
         EXPECT_EQ(32, icon.right - icon.left);
         EXPECT_EQ(36, SendDlgItemMessageA(editor, IDC_EE_ICON_LIST, CB_GETITEMHEIGHT, 0, 0));
         // The focus is in one of the date control's own fields, so it is the parent of the
         // focused window that is compared.
         EXPECT_EQ(GetDlgItem(editor, IDC_EE_DATE), GetParent(GetFocus()));
         Click(editor, IDC_HELP_BUTTON);  // help leaves the editor up and unchanged
         EXPECT_EQ(L"event-editor.html", TakeHelpPageName());
         Press(editor, IDOK);
       }},
  });
  EXPECT_EQ(EDITOR_UNCHANGED, OpenEventEditor(-1));
  EXPECT_TRUE(script.Done());
  // An unchanged result goes with no call to the views at all.
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventEditorTest, AddStoresTheFieldsAndOkRefreshesTheViews) {
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         TypeInto(NameEdit(editor), "Dentist");
         TypeInto(GetDlgItem(editor, IDC_EE_NOTES), "Bring the card");
         // 2:30 in the afternoon on the 12-hour fields comes back as "2:30 PM" in the list and as
         // 14:30 in the stored record.
         TypeTime(editor, 2, 30, true);
         // Click is sent, so the dialog has already reacted when the next lines look at the sound
         // list and the Test button.
         Click(editor, IDC_EE_ALARM_ON);
         EXPECT_TRUE(Enabled(editor, IDC_EE_SOUND));
         EXPECT_TRUE(Enabled(editor, IDC_EE_TEST));
         Choose(editor, IDC_EE_SOUND, 6);
         Choose(editor, IDC_EE_ICON_LIST, 3);
         // The icon number sits in the low-level style bits selected by AIS_ICON_MASK, so choosing
         // item 3 must show up as 3 there.
         const LONG iconStyle = GetWindowLongA(GetDlgItem(editor, IDC_EE_ICON), GWL_STYLE);
         EXPECT_EQ(3u, iconStyle & AIS_ICON_MASK);  // the animated icon follows the choice
         EXPECT_NE(0u, iconStyle & AIS_PREFERENCE);
         Press(editor, IDC_EE_ADD);
       }},
      {kEditorCaption, [&](HWND editor) {
         // Add does not move to the event just stored: the new line stays selected and the fields
         // return to their defaults, ready for another event.
         EXPECT_EQ((Lines{"\t-- New --", "2:30 PM\tDentist"}), ScheduleLines(editor));
         EXPECT_EQ(0, ScheduleSelection(editor));
         ExpectNewEventFields(editor);
         Press(editor, IDOK);
       }},
  });
  EXPECT_EQ(EDITOR_CHANGED, OpenEventEditor(-1));
  EXPECT_TRUE(script.Done());
  // Name and notes are kept as one text with a tab between them, and the name comes first.
  EXPECT_EQ((Lines{"14:30 Dentist\tBring the card"}), DayEvents(kMonday));
  const DayList* list = GetDayEvents(kMonday);
  ASSERT_EQ(1, list->count);
  const uint8_t* r = list->entries[0].record;
  EXPECT_EQ(EVF_ALARM, RecordFlags(r) & (EVF_ALARM | EVF_RECURRING));
  EXPECT_EQ(6, r[REC_SOUND]);
  EXPECT_EQ(3, r[REC_ICON]);
  // OK leads to exactly one refresh, for the day being shown.
  EXPECT_EQ(std::vector<ViewCall>({{MODE_DAY, true, kMonday, SMK_EVENTS}}), calls);
  EXPECT_EQ(1, store.documentModified);
}

TEST_F(EventEditorTest, AlarmOffShowsNoSoundAndNoTest) {
  // The values after the text are the flags, the icon and the sound: an alarm with sound 3 and
  // icon 0.
  Put(kMonday, {9, 0, "Call", EVF_ALARM, 0, 3});
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(editor, IDC_EE_ALARM_ON));
         EXPECT_EQ(3, Selected(editor, IDC_EE_SOUND));
         EXPECT_TRUE(Enabled(editor, IDC_EE_TEST));
         Click(editor, IDC_EE_ALARM_OFF);
         EXPECT_EQ(0, Selected(editor, IDC_EE_SOUND));
         EXPECT_FALSE(Enabled(editor, IDC_EE_SOUND));
         EXPECT_FALSE(Enabled(editor, IDC_EE_TEST));
         EXPECT_TRUE(Enabled(editor, IDC_EE_REPLACE));  // switching the alarm is an edit
         Press(editor, IDC_EE_REPLACE);
       }},
      {kEditorCaption, [&](HWND editor) {
         // After Replace the same line stays selected, and Replace is disabled again until
         // something else is edited.
         EXPECT_EQ(1, ScheduleSelection(editor));
         EXPECT_FALSE(Enabled(editor, IDC_EE_REPLACE));
         Press(editor, IDOK);
       }},
  });
  EXPECT_EQ(EDITOR_CHANGED, OpenEventEditor(0));
  const DayList* list = GetDayEvents(kMonday);
  ASSERT_EQ(1, list->count);
  EXPECT_EQ(0, RecordFlags(list->entries[0].record) & EVF_ALARM);
  // The sound is cleared with the alarm flag, so the old 3 does not linger in the record.
  EXPECT_EQ(0, list->entries[0].record[REC_SOUND]);
}

TEST_F(EventEditorTest, AnotherLineAfterAnEditAsksToReplace) {
  struct Case {
    int answer;
    Lines stored;
    int result;
  };
  // Both answers move on to the clicked line. Yes stores "A2" first and makes the result a change;
  // No drops the typing and leaves the store as it was.
  const Case cases[] = {
      {IDYES, {"09:00 A2", "10:00 B"}, EDITOR_CHANGED},
      {IDNO, {"09:00 A", "10:00 B"}, EDITOR_UNCHANGED},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so each starts by emptying the store that the case before it
    // filled.
    ClearEventStore();
    Put(kMonday, {9, 0, "A"});
    Put(kMonday, {10, 0, "B"});
    seen.clear();
    EditorScript script({
        {kEditorCaption, [&](HWND editor) {
           EXPECT_EQ(1, ScheduleSelection(editor));
           EXPECT_EQ("A", Text(editor, IDC_EE_NAME));
           // On a stored event the buttons are the reverse of the new line: Delete is available,
           // Add is not, and Replace waits for an edit.
           EXPECT_FALSE(Enabled(editor, IDC_EE_ADD));
           EXPECT_TRUE(Enabled(editor, IDC_EE_DELETE));
           EXPECT_FALSE(Enabled(editor, IDC_EE_REPLACE));
           TypeInto(NameEdit(editor), "A2");
           EXPECT_TRUE(Enabled(editor, IDC_EE_REPLACE));
           ClickScheduleLine(editor, 2);
         }},
        Answer(kQuestionCaption, c.answer, &seen),
        {kEditorCaption, [&](HWND editor) {
           EXPECT_EQ(2, ScheduleSelection(editor));
           EXPECT_EQ("B", Text(editor, IDC_EE_NAME));
           EXPECT_EQ("10:00", EditorTime(editor));
           EXPECT_FALSE(Enabled(editor, IDC_EE_REPLACE));
           Press(editor, IDOK);  // nothing edited since: no question
         }},
    });
    EXPECT_EQ(c.result, OpenEventEditor(0));
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("Replace edited event?", seen[0].text);
    EXPECT_EQ("Vexlo Datebook", seen[0].caption);
    // Changing the line offers just Yes and No; the question asked by OK has Cancel as well, as
    // the next test shows.
    EXPECT_TRUE(seen[0].yes && seen[0].no && !seen[0].cancel);
    EXPECT_EQ(c.stored, DayEvents(kMonday));
  }
}

TEST_F(EventEditorTest, OkAfterAnEditAsksWithCancelToStay) {
  struct Case {
    const char* name;
    // One answer for each question expected. Cancel brings the editor back, so it has to be
    // followed by another answer that lets it close.
    std::vector<int> answers;
    Lines stored;
    int result;
  };
  const Case cases[] = {
      {"yes replaces", {IDYES}, {"09:00 Z"}, EDITOR_CHANGED},
      {"no keeps the event", {IDNO}, {"09:00 A"}, EDITOR_UNCHANGED},
      {"cancel stays, then no", {IDCANCEL, IDNO}, {"09:00 A"}, EDITOR_UNCHANGED},
  };
  for (const Case& c : cases) {
    ClearEventStore();
    Put(kMonday, {9, 0, "A"});
    seen.clear();
    std::vector<ScriptStep> steps = {{kEditorCaption, [&](HWND editor) {
                                        TypeInto(NameEdit(editor), "Z");
                                        Press(editor, IDOK);
                                      }}};
    for (size_t i = 0; i < c.answers.size(); ++i) {
      steps.push_back(Answer(kQuestionCaption, c.answers[i], &seen));
      // Cancel returns to the editor with the typed "Z" intact, and pressing OK again raises the
      // question for the next answer. With {IDCANCEL, IDNO} the steps run editor, question,
      // editor, question.
      if (c.answers[i] == IDCANCEL) {
        steps.push_back({kEditorCaption, [&](HWND editor) {
                           EXPECT_EQ("Z", Text(editor, IDC_EE_NAME));
                           Press(editor, IDOK);
                         }});
      }
    }
    // The script takes its own copy of the steps, so the list must be complete at this point.
    EditorScript script(steps);
    EXPECT_EQ(c.result, OpenEventEditor(0)) << c.name;
    EXPECT_TRUE(script.Done()) << c.name;
    ASSERT_EQ(c.answers.size(), seen.size()) << c.name;
    for (const SeenMessage& m : seen) {
      EXPECT_EQ("Replace edited event?", m.text) << c.name;
      EXPECT_TRUE(m.yes && m.no && m.cancel) << c.name;
    }
    EXPECT_EQ(c.stored, DayEvents(kMonday)) << c.name;
  }
}

TEST_F(EventEditorTest, NewDateAfterEditingAsksToAddToTheDayShownBefore) {
  struct Case {
    int answer;
    Lines monday;
  };
  // With Yes the typed event goes to Monday, the day shown while it was typed, at the default
  // 8:00. With No nothing is added. Tuesday keeps only its lunch in both cases.
  const Case cases[] = {{IDYES, {"08:00 Tea"}}, {IDNO, {}}};
  const int32_t tuesday = kMonday + 1;
  for (const Case& c : cases) {
    ClearEventStore();
    Put(tuesday, {12, 0, "Lunch"});
    seen.clear();
    EditorScript script({
        {kEditorCaption, [&](HWND editor) {
           TypeInto(NameEdit(editor), "Tea");
           // The day field alone differs from the date shown, 15 June 1992, so this is a move by
           // one day.
           TypeDate(editor, IDC_EE_DATE, 16, 6, 1992);
         }},
        Answer(kQuestionCaption, c.answer, &seen),
        {kEditorCaption, [&](HWND editor) {
           // Whatever the answer, the editor ends on Tuesday with its new line selected and the
           // fields emptied.
           EXPECT_EQ((Lines{"\t-- New --", "12:00 PM\tLunch"}), ScheduleLines(editor));
           EXPECT_EQ(0, ScheduleSelection(editor));
           ExpectNewEventFields(editor);
           Press(editor, IDOK);
         }},
    });
    OpenEventEditor(-1);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("Add edited event?", seen[0].text);
    EXPECT_TRUE(seen[0].yes && seen[0].no && !seen[0].cancel);
    EXPECT_EQ(c.monday, DayEvents(kMonday));
    EXPECT_EQ((Lines{"12:00 Lunch"}), DayEvents(tuesday));
  }
}

TEST_F(EventEditorTest, DeleteKeepsTheLineNumberOrTakesTheOneBefore) {
  struct Case {
    const char* name;
    Lines events;  // names at 9, 10, 11 ...
    int line;      // opened and deleted
    int selected;  // afterwards
    std::string shown;
    Lines stored;
  };
  const Case cases[] = {
      {"middle line", {"A", "B", "C"}, 2, 2, "C", {"09:00 A", "11:00 C"}},
      {"last line", {"A", "B", "C"}, 3, 2, "B", {"09:00 A", "10:00 B"}},
      {"only event", {"A"}, 1, 0, "", {}},
  };
  for (const Case& c : cases) {
    ClearEventStore();
    for (size_t i = 0; i < c.events.size(); ++i) Put(kMonday, {9 + static_cast<int>(i), 0, c.events[i]});
    EditorScript script({
        {kEditorCaption, [&](HWND editor) { Press(editor, IDC_EE_DELETE); }},
        {kEditorCaption, [&](HWND editor) {
           // One event fewer plus the new line gives the same number as the events put in: three
           // events leave two, listed in three lines.
           EXPECT_EQ(c.events.size(), ScheduleLines(editor).size()) << c.name;
           EXPECT_EQ(c.selected, ScheduleSelection(editor)) << c.name;
           EXPECT_EQ(c.shown, Text(editor, IDC_EE_NAME)) << c.name;
           if (c.selected == 0) ExpectNewEventFields(editor);
           // The focus must have left the Delete button, which is disabled once no event is
           // selected.
           EXPECT_NE(GetDlgItem(editor, IDC_EE_DELETE), GetFocus()) << c.name;
           Press(editor, IDOK);
         }},
    });
    EXPECT_EQ(EDITOR_CHANGED, OpenEventEditor(c.line - 1)) << c.name;
    EXPECT_EQ(c.stored, DayEvents(kMonday)) << c.name;
  }
}

TEST_F(EventEditorTest, CancelRollsEveryChangeBack) {
  Put(kMonday, {9, 0, "A"});
  Put(kMonday, {7, 0, "Run", EVF_RECURRING});
  Put(kMonday + 1, {10, 0, "Tuesday"});
  // Both days are read from the store instead of written out, so anything the recurring event
  // contributes to Tuesday is part of the comparison.
  const Lines monday = DayEvents(kMonday);
  const Lines tuesday = DayEvents(kMonday + 1);
  // Put may have touched the flag, so it is reset here for the check at the end to depend on the
  // editor alone.
  store.documentModified = 0;
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         ASSERT_EQ((Lines{"\t-- New --", "*7:00 AM\tRun", "9:00 AM\tA"}), ScheduleLines(editor));
         TypeInto(NameEdit(editor), "A2");
         Press(editor, IDC_EE_REPLACE);
       }},
      {kEditorCaption, [&](HWND editor) {
         // The Replace before this has been applied, so moving to another line raises no question.
         ClickScheduleLine(editor, 1);
       }},
      {kEditorCaption, [&](HWND editor) {
         EXPECT_EQ("Run", Text(editor, IDC_EE_NAME));
         Press(editor, IDC_EE_DELETE);
       }},
      {kEditorCaption, [&](HWND editor) {
         TypeDate(editor, IDC_EE_DATE, 16, 6, 1992);
       }},
      {kEditorCaption, [&](HWND editor) {
         TypeInto(NameEdit(editor), "Added");
         Press(editor, IDC_EE_ADD);
       }},
      {kEditorCaption, [&](HWND editor) {
         // The new line, "Tuesday" and "Added". The recurring event was deleted on Monday and does
         // not show up here.
         EXPECT_EQ(3u, ScheduleLines(editor).size());
         Press(editor, IDCANCEL);
       }},
      Answer(kQuestionCaption, IDNO, &seen),
      {kEditorCaption, [&](HWND editor) { Press(editor, IDCANCEL); }},
      Answer(kQuestionCaption, IDYES, &seen),
  });
  // The first Cancel is answered with No and keeps the editor open with its changes; the second,
  // answered with Yes, throws them away. Replace, delete and add, made on two days, are undone
  // together.
  EXPECT_EQ(EDITOR_CANCELLED, OpenEventEditor(1));
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("Are you sure you want to discard changes to events?", seen[0].text);
  EXPECT_TRUE(seen[0].yes && seen[0].no && !seen[0].cancel);
  EXPECT_EQ(monday, DayEvents(kMonday));
  EXPECT_EQ(tuesday, DayEvents(kMonday + 1));
  // The events are back as they were, yet the modified flag stays set after the rollback.
  EXPECT_EQ(1, store.documentModified);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(MSG_NONE, PendingMessageId());
}

TEST_F(EventEditorTest, CancelWithoutChangesAsksNothing) {
  Put(kMonday, {9, 0, "A"});
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         // Cancel asks about changes already made to events, not about text still in the fields,
         // so this typing is dropped without a question.
         TypeInto(NameEdit(editor), "typed but not applied");
         Press(editor, IDCANCEL);
       }},
  });
  EXPECT_EQ(EDITOR_CANCELLED, OpenEventEditor(0));
  EXPECT_TRUE(script.Done());
  EXPECT_EQ((Lines{"09:00 A"}), DayEvents(kMonday));
}

TEST_F(EventEditorTest, ReturnInTheNotesStartsALineAndElsewhereIsOk) {
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         TypeInto(GetDlgItem(editor, IDC_EE_NOTES), "first");
         // TypeInto has left the focus in the notes, and PressKey posts to whichever window has
         // it.
         PressKey(VK_RETURN);
       }},
      {kEditorCaption, [&](HWND editor) {
         HWND notes = GetDlgItem(editor, IDC_EE_NOTES);
         EXPECT_EQ("first\r\n", WindowText(notes));
         EXPECT_EQ(notes, GetFocus());
         // GetKeyState sets the high bit of its signed result for a key that is down, so zero or
         // more means Control is up.
         EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // the Control state is back
         // The characters are sent one by one because TypeInto would first clear the line already
         // there.
         for (char ch : std::string("second")) SendMessageA(notes, WM_CHAR, ch, 1);
         SetFocus(NameEdit(editor));
         // From the name field Return acts as OK: the unsaved text brings up the question,
         // including its Cancel button.
         PressKey(VK_RETURN);
       }},
      Answer(kQuestionCaption, IDYES, &seen),
  });
  EXPECT_EQ(EDITOR_CHANGED, OpenEventEditor(-1));
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Add edited event?", seen[0].text);
  EXPECT_TRUE(seen[0].cancel);
  // The name was left empty, so the stored text begins with the tab; the line break in the notes
  // is stored as it is.
  EXPECT_EQ((Lines{"08:00 \tfirst\r\nsecond"}), DayEvents(kMonday));
}

TEST_F(EventEditorTest, NameAndNotesAreCutToTheirLengths) {
  const std::string name(70, 'n');
  const std::string notes(300, 'x');
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         // The name field stops taking characters at 64, so the last six of the seventy are lost
         // while typing.
         TypeInto(NameEdit(editor), name);
         EXPECT_EQ(std::string(64, 'n'), Text(editor, IDC_EE_NAME));
         // Longer than the field takes from the keyboard, as a paste of a long text may be.
         SetDlgItemTextA(editor, IDC_EE_NOTES, notes.c_str());
         Press(editor, IDC_EE_ADD);
       }},
      {kEditorCaption, [&](HWND editor) { Press(editor, IDOK); }},
  });
  EXPECT_EQ(EDITOR_CHANGED, OpenEventEditor(-1));
  // The notes are cut when the event is stored: of the 300 characters set in the field, 256 reach
  // the record.
  EXPECT_EQ((Lines{"08:00 " + std::string(64, 'n') + "\t" + std::string(256, 'x')}), DayEvents(kMonday));
}

// Coming back to the name by the keyboard (Tab, "&Event:") after another line was
// chosen selects the new name whole, as the other fields do: typing then replaces it
// instead of going in front of it.
TEST_F(EventEditorTest, TheNameIsSelectedWholeWhenTheKeyboardComesBack) {
  Put(kMonday, {9, 0, "Dentist"});
  Put(kMonday, {12, 30, "Lunch"});
  const auto focus = [](HWND editor, int id) {
    // With TRUE as its last parameter WM_NEXTDLGCTL takes a window handle and moves the focus
    // through the dialog manager, which plain SetFocus would bypass.
    SendMessageA(editor, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(editor, id)), TRUE);
  };
  EditorScript script({
      {kEditorCaption, [&](HWND editor) { ClickScheduleLine(editor, 1); }},
      {kEditorCaption, [&](HWND editor) {
         ASSERT_EQ("Dentist", Text(editor, IDC_EE_NAME));
         // The name gets and loses the focus once before the line changes, so the field has
         // already been visited when "Lunch" replaces "Dentist" in it.
         focus(editor, IDC_EE_NAME);
         focus(editor, IDC_EE_NOTES);
         ClickScheduleLine(editor, 2);
       }},
      {kEditorCaption, [&](HWND editor) {
         ASSERT_EQ("Lunch", Text(editor, IDC_EE_NAME));
         focus(editor, IDC_EE_NAME);
         // The start value 99 cannot be mistaken for a result. "Lunch" has five characters, so a
         // full selection runs from 0 to 5.
         DWORD start = 99, end = 99;
         SendMessageA(NameEdit(editor), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
         EXPECT_EQ(0u, start);
         EXPECT_EQ(5u, end);
         SendMessageA(NameEdit(editor), WM_CHAR, 'X', 1);
         EXPECT_EQ("X", Text(editor, IDC_EE_NAME));
         Press(editor, IDCANCEL);
       }},
  });
  EXPECT_EQ(EDITOR_CANCELLED, OpenEventEditor(-1));
  EXPECT_TRUE(script.Done());
}

TEST_F(EventEditorTest, FullDaysRefuseTheAddWithTheirLimit) {
  struct Case {
    const char* name;
    uint16_t flags;
    int count;
    std::string message;
  };
  // One-time and recurring events have separate limits, each with its own message. The day is
  // filled exactly to the limit, so the next event is the first to be refused.
  const Case cases[] = {
      {"one-time", 0, 24,
       "No more non-recurring events may be added to this day.\n\nThe maximum number of 24 has been reached."},
      {"recurring", EVF_RECURRING, 76,
       "No more recurring events may be added to this day.\n\nThe maximum number of 76 has been reached."},
  };
  for (const Case& c : cases) {
    ClearEventStore();
    // Hour and minute are derived so that no two events share a time: number 30 is at 6:01, number
    // 75 at 3:03.
    for (int i = 0; i < c.count; ++i) Put(kMonday, {i % 24, i / 24, "E" + std::to_string(i), c.flags});
    seen.clear();
    std::vector<ScriptStep> steps = {{kEditorCaption, [&](HWND editor) {
                                        TypeInto(NameEdit(editor), "One more");
                                        if (c.flags & EVF_RECURRING) Press(editor, IDC_EE_REPEAT);
                                      }}};
    if (c.flags & EVF_RECURRING) {
      // The rule is accepted as offered; the dialog is visited just to make the typed event
      // recurring. Add must wait for a later step, when this dialog has closed.
      steps.push_back({kRecurringCaption, [&](HWND recurring) { Press(recurring, IDOK); }});
      steps.push_back({kEditorCaption, [&](HWND editor) { Press(editor, IDC_EE_ADD); }});
    } else {
      // A one-time event needs no rule, so its first step is replaced by one that goes straight to
      // Add.
      steps[0].action = [&](HWND editor) {
        TypeInto(NameEdit(editor), "One more");
        Press(editor, IDC_EE_ADD);
      };
    }
    steps.push_back(Answer(kErrorCaption, IDOK, &seen));
    steps.push_back({kEditorCaption, [&](HWND editor) {
                       // The stored events plus the new line, 25 or 77 lines: the refused event is
                       // not listed.
                       EXPECT_EQ(static_cast<size_t>(c.count + 1), ScheduleLines(editor).size()) << c.name;
                       Press(editor, IDOK);
                     }});
    EditorScript script(steps);
    // OK closes without a question, since the box with the limit is the only one recorded, and the
    // result reports no change.
    EXPECT_EQ(EDITOR_UNCHANGED, OpenEventEditor(-1)) << c.name;
    EXPECT_TRUE(script.Done()) << c.name;
    ASSERT_EQ(1u, seen.size()) << c.name;
    EXPECT_EQ(c.message, seen[0].text) << c.name;
    EXPECT_EQ(static_cast<size_t>(c.count), DayEvents(kMonday).size()) << c.name;
  }
}

TEST_F(EventEditorTest, OkStaysWhenTheEditCannotBeApplied) {
  for (int i = 0; i < 24; ++i) Put(kMonday, {i, 0, "E" + std::to_string(i)});
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         TypeInto(NameEdit(editor), "One more");
         Press(editor, IDOK);
       }},
      Answer(kQuestionCaption, IDYES, &seen),
      Answer(kErrorCaption, IDOK, &seen),
      {kEditorCaption, [&](HWND editor) {
         // The failed Add keeps the editor open after OK, with the 24 events and the new line
         // still listed.
         EXPECT_EQ(25u, ScheduleLines(editor).size());
         Press(editor, IDOK);  // nothing is edited any more: closes
       }},
  });
  EXPECT_EQ(EDITOR_UNCHANGED, OpenEventEditor(-1));
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("Add edited event?", seen[0].text);
  EXPECT_EQ("Error", seen[1].caption);
  EXPECT_EQ(24u, DayEvents(kMonday).size());
}

// The editor's Date field typed one key at a time through the dialog's own loop: each
// key is posted, and the next step looks at the editor once the loop has handled it.
HWND DateField(HWND editor, int field) { return GetDlgItem(GetDlgItem(editor, IDC_EE_DATE), field); }
// Asks the Schedule control which day it lists. This can differ from the Date field while a date
// is being typed, and the difference is what the next test watches.
int32_t ScheduleDay(HWND editor) {
  return static_cast<int32_t>(SendDlgItemMessageA(editor, IDC_EE_SCHEDULE, XLM_GETDAY, 0, 0));
}
// Focuses a Date field with its text selected, so the first key replaces it.
void StartTyping(HWND editor, int field) {
  HWND edit = DateField(editor, field);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

TEST_F(EventEditorTest, TheDateIsFollowedOnlyOnceTypedWholeOrLeft) {
  // One date differs from the start by its year, the other from that one by its month, so each
  // move can be traced to a single field. Each day has its own event to recognise it by.
  const int32_t june1993 = Day(15, 6, 1993);
  const int32_t january1993 = Day(15, 1, 1993);
  Put(kMonday, {9, 0, "Monday"});
  Put(june1993, {10, 0, "A year on"});
  Put(january1993, {11, 0, "January"});
  std::vector<ScriptStep> steps = {{kEditorCaption, [&](HWND editor) {
                                      TypeInto(NameEdit(editor), "Typed");
                                      StartTyping(editor, SPIN_FIELD_THIRD);
                                    }}};
  // "1", "19" and "199" of a year are no date: the editor stays on its day, asks nothing
  // and keeps the typed name.
  for (const char* typed : {"1", "19", "199"}) {
    // Only the last character is new at each stage: for "199" it is the second 9. Digit characters
    // have the same values as the virtual keys of the digits, so they can go to PressKey directly.
    const char key = typed[std::strlen(typed) - 1];
    // Key and text are captured by value, because both belong to a loop pass that is over long
    // before the step runs.
    steps.push_back({kEditorCaption, [key](HWND) { PressKey(static_cast<UINT>(key)); }});
    steps.push_back({kEditorCaption, [&, typed](HWND editor) {
                       SCOPED_TRACE(typed);
                       EXPECT_EQ(typed, WindowText(DateField(editor, SPIN_FIELD_THIRD)));
                       EXPECT_EQ(kMonday, ScheduleDay(editor));
                       EXPECT_EQ((Lines{"\t-- New --", "9:00 AM\tMonday"}), ScheduleLines(editor));
                       EXPECT_EQ("Typed", Text(editor, IDC_EE_NAME));
                     }});
  }
  // "1993" is a whole date: the edit is offered to the day shown, then the editor moves.
  steps.push_back({kEditorCaption, [](HWND) { PressKey('3'); }});
  // No drops the typed name, so the later moves to January and to 1994 have no edit to ask about
  // and one question is all that is seen.
  steps.push_back(Answer(kQuestionCaption, IDNO, &seen));
  steps.push_back({kEditorCaption, [&](HWND editor) {
                     EXPECT_EQ(june1993, ScheduleDay(editor));
                     EXPECT_EQ((Lines{"\t-- New --", "10:00 AM\tA year on"}), ScheduleLines(editor));
                     EXPECT_EQ("", Text(editor, IDC_EE_NAME));
                     // "1" of a month could still become 10, 11 or 12 ...
                     StartTyping(editor, SPIN_FIELD_SECOND);
                     PressKey('1');
                   }});
  steps.push_back({kEditorCaption, [&](HWND editor) {
                     EXPECT_EQ("1", WindowText(DateField(editor, SPIN_FIELD_SECOND)));
                     EXPECT_EQ(june1993, ScheduleDay(editor));
                     // ... until the field is left.
                     PressKey(VK_TAB);
                   }});
  steps.push_back({kEditorCaption, [&](HWND editor) {
                     // Leaving the month field with "1" in it makes the date 15 January 1993.
                     EXPECT_EQ(january1993, ScheduleDay(editor));
                     EXPECT_EQ((Lines{"\t-- New --", "11:00 AM\tJanuary"}), ScheduleLines(editor));
                     // January's "1" is whole now that it was accepted: a year typed next
                     // is followed once it has its four digits.
                     StartTyping(editor, SPIN_FIELD_THIRD);
                   }});
  for (const char* typed : {"1", "19", "199", "1994"}) {
    const char key = typed[std::strlen(typed) - 1];
    steps.push_back({kEditorCaption, [key](HWND) { PressKey(static_cast<UINT>(key)); }});
    steps.push_back({kEditorCaption, [&, typed](HWND editor) {
                       SCOPED_TRACE(typed);
                       // Three digits keep January 1993 on show; the fourth completes 1994 and the
                       // editor follows at once, without the field being left.
                       EXPECT_EQ(std::strlen(typed) == 4 ? Day(15, 1, 1994) : january1993, ScheduleDay(editor));
                     }});
  }
  steps.push_back({kEditorCaption, [&](HWND editor) { Press(editor, IDOK); }});
  EditorScript script(steps);
  EXPECT_EQ(1, OpenEventEditor(-1));
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Add edited event?", seen[0].text);
  EXPECT_EQ((Lines{"09:00 Monday"}), DayEvents(kMonday));
}

// A full day refuses the edit: moving to another day or line keeps the typed event in
// the fields, on the day and line it was typed on, as OK does.
TEST_F(EventEditorTest, AnEditThatCannotBeAppliedKeepsTheTypedFields) {
  for (int i = 0; i < 24; ++i) Put(kMonday, {i, 0, "E" + std::to_string(i)});
  // Checks every field, because a refused edit must leave the whole typed event in place. The date
  // fields are back at 15, 6 and 1992 although 16 was typed.
  auto expectKept = [&](HWND editor) {
    EXPECT_EQ(kMonday, ScheduleDay(editor));
    EXPECT_EQ(0, ScheduleSelection(editor));
    EXPECT_EQ("Lunch with Ann", Text(editor, IDC_EE_NAME));
    EXPECT_EQ("Table 4", Text(editor, IDC_EE_NOTES));
    EXPECT_EQ("13:15", EditorTime(editor));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(editor, IDC_EE_ALARM_ON));
    EXPECT_EQ("15", WindowText(DateField(editor, SPIN_FIELD_FIRST)));
    EXPECT_EQ("6", WindowText(DateField(editor, SPIN_FIELD_SECOND)));
    EXPECT_EQ("1992", WindowText(DateField(editor, SPIN_FIELD_THIRD)));
  };
  EditorScript script({
      {kEditorCaption, [&](HWND editor) {
         TypeInto(NameEdit(editor), "Lunch with Ann");
         TypeInto(GetDlgItem(editor, IDC_EE_NOTES), "Table 4");
         TypeTime(editor, 1, 15, true);
         Click(editor, IDC_EE_ALARM_ON);
         // The move to Tuesday first offers the edit to Monday, which is full: Yes is followed by
         // the error box and the editor stays where it was.
         TypeDate(editor, IDC_EE_DATE, 16, 6, 1992);
       }},
      Answer(kQuestionCaption, IDYES, &seen),
      Answer(kErrorCaption, IDOK, &seen),
      {kEditorCaption, [&](HWND editor) {
         SCOPED_TRACE("after a new date");
         expectKept(editor);
         ClickScheduleLine(editor, 3);
       }},
      Answer(kQuestionCaption, IDYES, &seen),
      Answer(kErrorCaption, IDOK, &seen),
      {kEditorCaption, [&](HWND editor) {
         SCOPED_TRACE("after another line");
         expectKept(editor);
         // Still an edit: leaving it for good asks once more, and No lets it go.
         ClickScheduleLine(editor, 3);
       }},
      Answer(kQuestionCaption, IDNO, &seen),
      {kEditorCaption, [&](HWND editor) {
         EXPECT_EQ(3, ScheduleSelection(editor));
         EXPECT_EQ("E2", Text(editor, IDC_EE_NAME));
         Press(editor, IDOK);
       }},
  });
  EXPECT_EQ(1, OpenEventEditor(-1));
  EXPECT_TRUE(script.Done());
  // Question and error alternate for the two refused moves, then one last question is answered
  // with No. Questions are therefore entries 0, 2 and 4, errors 1 and 3.
  ASSERT_EQ(5u, seen.size());
  for (size_t i : {0u, 2u, 4u}) EXPECT_EQ("Add edited event?", seen[i].text) << i;
  for (size_t i : {1u, 3u}) {
    EXPECT_EQ("No more non-recurring events may be added to this day.\n\nThe maximum number of 24 has been reached.",
              seen[i].text)
        << i;
  }
  EXPECT_EQ(24u, DayEvents(kMonday).size());
  // Tuesday is empty too: the typed event was not stored on the day the move aimed at.
  EXPECT_EQ(Lines{}, DayEvents(kMonday + 1));
}

TEST_F(EventEditorTest, RepeatMakesAOneTimeEventRecurringOnReplace) {
  Put(kMonday, {7, 0, "Gym"});
  Put(kMonday, {9, 0, "Other"});
  EditorScript script({
      {kEditorCaption, [&](HWND editor) { Press(editor, IDC_EE_REPEAT); }},
      {kRecurringCaption, [&](HWND recurring) {
         CalendarDate from{}, to{};
         SendDlgItemMessageA(recurring, IDC_RE_FROM, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&from));
         SendDlgItemMessageA(recurring, IDC_RE_TO, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&to));
         // The range offered starts on the event's own day and runs to the end of that year, with
         // the choice set to every so many days.
         EXPECT_EQ(kMonday, DateToDayNumber(&from));
         EXPECT_EQ(Day(31, 12, 1992), DateToDayNumber(&to));
         EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(recurring, IDC_RE_EVERY_DAYS));
         Click(recurring, IDC_RE_WEEKDAYS);
         // The weekday boxes have consecutive ids beginning with Monday, so Thursday is the first
         // id plus 3.
         Click(recurring, IDC_RE_WEEKDAY_FIRST);      // Monday
         Click(recurring, IDC_RE_WEEKDAY_FIRST + 3);  // Thursday
         Press(recurring, IDOK);
       }},
      {kEditorCaption, [&](HWND editor) {
         // The star is shown as soon as the rule is accepted, but Replace is still enabled: the
         // rule counts as an edit waiting to be applied.
         EXPECT_EQ((Lines{"\t-- New --", "*7:00 AM\tGym", "9:00 AM\tOther"}), ScheduleLines(editor));
         EXPECT_EQ(1, ScheduleSelection(editor));
         EXPECT_TRUE(Enabled(editor, IDC_EE_REPLACE));
         Press(editor, IDC_EE_REPLACE);
       }},
      {kEditorCaption, [&](HWND editor) {
         EXPECT_EQ((Lines{"\t-- New --", "*7:00 AM\tGym", "9:00 AM\tOther"}), ScheduleLines(editor));
         EXPECT_EQ(1, ScheduleSelection(editor));
         EXPECT_EQ("Gym", Text(editor, IDC_EE_NAME));
         Press(editor, IDOK);
       }},
  });
  EXPECT_EQ(EDITOR_CHANGED, OpenEventEditor(0));
  EXPECT_TRUE(script.Done());
  EXPECT_EQ((Lines{"*07:00 Gym", "09:00 Other"}), DayEvents(kMonday));
  // Monday and Thursday were chosen, so Tuesday has nothing while Thursday (+3) and the next
  // Monday (+7) do. 4 January 1993 is a Monday as well but lies past the last day of the rule, 31
  // December 1992.
  EXPECT_EQ(Lines{}, DayEvents(kMonday + 1));
  EXPECT_EQ((Lines{"*07:00 Gym"}), DayEvents(kMonday + 3));
  EXPECT_EQ((Lines{"*07:00 Gym"}), DayEvents(kMonday + 7));
  EXPECT_EQ(Lines{}, DayEvents(Day(4, 1, 1993)));
}

TEST_F(EventEditorTest, EditMenuHookOpensTheEditor) {
  const CommandHooks saved = commandHooks;
  // Cleared first, so that a hook found after the call must have been set by InstallEventEditor.
  commandHooks.openEventEditor = nullptr;
  ASSERT_EQ(1, InstallEventEditor());
  ASSERT_NE(nullptr, commandHooks.openEventEditor);
  EditorScript script({{kEditorCaption, [&](HWND editor) {
                          EXPECT_EQ(0, ScheduleSelection(editor));
                          Press(editor, IDCANCEL);
                        }}});
  commandHooks.openEventEditor(-1);
  EXPECT_TRUE(script.Done());
  // The hooks are global, so the saved copy goes back for the tests that run later in the same
  // process.
  commandHooks = saved;
}

}  // namespace
