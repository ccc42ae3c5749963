// The Alarm dialog laid out to its texts, with and without notes and icon, closed by OK,
// Escape or Close, playing its melody once it is up.
#include <cstring>
#include <string>

#include "alarms/alarm_dialog.h"
#include "alarms/alarm_fixture.h"
#include "alarms/alarm_scheduler.h"
#include "alarms/alarm_scheduler_win.h"
#include "calendar/date_text.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "base/pending_message.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"

namespace {

int Height(const RECT& r) { return r.bottom - r.top; }
int Width(const RECT& r) { return r.right - r.left; }

// The expected title goes through FormatTime, so it follows the time format in force instead of
// fixing one.
std::string Title(int hour, int minute, const std::string& name) {
  char time[20] = {};
  FormatTime(hour, minute, time, sizeof time);
  return std::string(time) + "    " + name;
}

// Gives count + 1 lines: Lines(2) is "x", "x" and "end", with CR LF between them.
std::string Lines(int count) {
  std::string notes;
  for (int i = 0; i < count; ++i) notes += "x\r\n";
  return notes + "end";
}

// These tests write to the global shell state, so a copy is taken for each test and put back
// afterwards, even when the test fails.
class AlarmDialogLayout : public AlarmDialogTest {
 protected:
  void SetUp() override {
    AlarmDialogTest::SetUp();
    savedShell = ::shell;
  }
  void TearDown() override {
    ::shell = savedShell;
    AlarmDialogTest::TearDown();
  }
  ShellState savedShell;  // the shell state before the test
};

// One table covers the layout: each case opens a dialog, has it closed its own way and checks the
// snapshot from top to bottom, each control placed relative to the one above it.
TEST_F(AlarmDialogLayout, StacksTitleNotesAndOkTenPixelsApart) {
  struct Case {
    const char* name;
    std::string eventName;
    std::string notes;  // empty: the text has no TAB
    int icon;
    int animation;
    CloseBy close;
    INT_PTR result;
    int titleLines;
    bool widened;  // an unbreakable word makes the title wider than its template
  };
  // Without a space there is no word break to wrap at, which is what forces the title wider.
  const std::string longName(64, 'W');
  const std::string longWords = "Meeting with the whole regional sales team about the budget";
  const Case cases[] = {
      {"notes and icon", "Dentist", "Bring the insurance card", 3, 1, CloseBy::Ok, IDOK, 1, false},
      {"no notes", "Lunch with Pat", "", 1, 1, CloseBy::Escape, IDCANCEL, 1, false},
      {"no icon", "Call home", "Ask about Sunday", 0, 1, CloseBy::SystemClose, IDCANCEL, 1, false},
      {"neither, animation off", "Dentist", "", 0, 0, CloseBy::Ok, IDOK, 1, false},
      {"icon with animation off", "Memo", "Two\r\nlines", 10, 0, CloseBy::Ok, IDOK, 1, false},
      {"a long name wraps", longWords, "", 2, 1, CloseBy::Ok, IDOK, 3, false},
      {"an unbroken name", longName, "", 2, 1, CloseBy::Ok, IDOK, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.iconAnimation = c.animation;
    // The first TAB parts the name from the notes, as in "Dentist", TAB, "Bring the insurance
    // card".
    const std::string text = c.notes.empty() ? c.eventName : c.eventName + "\t" + c.notes;
    Pend(9, 30, text, c.icon, 6);
    // Comes before Run, which blocks until the watcher closes the dialog. Watch also empties the
    // records, so each case counts its snapshots and melodies from zero.
    Watch({c.close});
    EXPECT_EQ(c.result, Run(0));
    StopWatching();
    ASSERT_EQ(1u, Snapshots().size());
    const AlarmSnapshot& s = Snapshots()[0];

    EXPECT_EQ("Alarm", s.caption);
    EXPECT_EQ(Title(9, 30, c.eventName), s.title);
    EXPECT_EQ(c.notes, s.notes);
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), s.titleFont);
    EXPECT_EQ(shellFonts.dialogFont, s.notesFont);

    // Without an icon the title and notes move left into the icon's place.
    const int left = c.icon ? s.titleTemplate.left : s.iconTemplate.left;
    EXPECT_EQ(left, s.titleRect.left);
    EXPECT_EQ(left, s.notesRect.left);
    EXPECT_EQ(10, s.titleRect.top);
    const int systemLine = ScreenFontHeight(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    // With a system font line of 16 pixels, a title of three lines has to be 48 high.
    EXPECT_EQ(c.titleLines * systemLine, Height(s.titleRect));
    if (c.widened) {
      EXPECT_GT(s.titleRect.right, s.titleTemplate.right);
    } else {
      EXPECT_LE(s.titleRect.right, s.titleTemplate.right);
    }

    // Empty notes take up no height and no gap of their own: a title ending at 26 puts OK at 36,
    // not at 46.
    if (c.notes.empty()) {
      EXPECT_EQ(0, Height(s.notesRect));
      EXPECT_EQ(s.titleRect.bottom + 10, s.okRect.top);
    } else {
      EXPECT_EQ(s.titleRect.bottom + 10, s.notesRect.top);
      EXPECT_GT(Height(s.notesRect), 0);
      EXPECT_EQ(s.notesRect.bottom + 10, s.okRect.top);
    }
    EXPECT_EQ(s.okTemplate.left, s.okRect.left);
    EXPECT_EQ(Width(s.okTemplate), Width(s.okRect));
    EXPECT_EQ(Height(s.okTemplate), Height(s.okRect));
    EXPECT_EQ(s.okRect.bottom + 10, Height(s.client));

    EXPECT_EQ(c.icon != 0, s.hasIcon);
    if (c.icon) {
      EXPECT_EQ(s.iconTemplate.left, s.iconRect.left);
      EXPECT_EQ(32, Height(s.iconRect));
      // Centred in the finished client area, not left at the template's height: 120 high gives
      // (120 - 32) / 2 = 44.
      EXPECT_EQ((Height(s.client) - Height(s.iconRect)) / 2, s.iconRect.top);
    }
    // The timer drives the icon, so it takes both an icon and the animation setting to have one.
    EXPECT_EQ(c.icon != 0 && c.animation != 0, s.iconTimer);

    ASSERT_EQ(1u, Heard().size());
    EXPECT_EQ(6, Heard()[0].sound);
    EXPECT_TRUE(Heard()[0].dialogVisible);
  }
}

TEST_F(AlarmDialogLayout, NotesTallerThanTheScreenAreCutToWholeLines) {
  // Lines(120) makes 121 lines of notes.
  Pend(17, 5, "Packing list\t" + Lines(120), 8, 1);
  Watch({CloseBy::Ok});
  EXPECT_EQ(IDOK, Run(0));
  ASSERT_EQ(1u, Snapshots().size());
  const AlarmSnapshot& s = Snapshots()[0];
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_LE(Height(s.window), screen);
  const int line = ScreenFontHeight(shellFonts.dialogFont);
  EXPECT_GT(Height(s.notesRect), line);
  // No line is cut through: at 16 pixels a line, 960 passes as 60 lines and 970 fails.
  EXPECT_EQ(0, Height(s.notesRect) % line);
  // The cut leaves less than one more line of room.
  EXPECT_GT(Height(s.window) + 20 + line, screen);
  EXPECT_EQ(s.notesRect.bottom + 10, s.okRect.top);
}

TEST_F(AlarmDialogLayout, AnEntryWithoutTextEndsAtOnceSilently) {
  Pend(8, 0, "Lost", 3, 6);
  // Takes the text from an entry that is already pending, which Pend itself cannot produce.
  pendingAlarms[0].text.reset();
  // Static because a lambda passed as a plain function cannot capture a local; set to zero
  // separately so that a repeated run starts afresh.
  static int shown;
  shown = 0;
  InstallMessageReporter([](const char*) {
    ++shown;
    return 1;
  });
  Watch({});
  // The entry still counts as rung although no dialog opened, as the check of rung below confirms.
  EXPECT_EQ(1, RingAlarm(0));
  // Three watcher periods, time for a late dialog or melody to show up.
  PumpFor(150);
  InstallMessageReporter(nullptr);
  EXPECT_TRUE(Snapshots().empty());
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(0, shown);
  EXPECT_EQ(1, pendingAlarms[0].rung);
  EXPECT_EQ(0, alarmDialogUp);
}

TEST_F(AlarmDialogLayout, EachDialogPlaysItsMelodyAgain) {
  Pend(12, 0, "Lunch", 1, 3);
  // One action for each dialog, in the order they open.
  Watch({CloseBy::Ok, CloseBy::Escape});
  EXPECT_EQ(IDOK, Run(0));
  EXPECT_EQ(IDCANCEL, Run(0));
  ASSERT_EQ(2u, Heard().size());
  EXPECT_EQ(3, Heard()[0].sound);
  EXPECT_EQ(3, Heard()[1].sound);
  EXPECT_EQ(0, soundPosted);
}

TEST_F(AlarmDialogLayout, IndexesOutsideTheTableOpenNothing) {
  Pend(12, 0, "Lunch", 1, 3);
  Watch({});
  // With one entry pending only index 0 is valid: -1 lies below the table's start, 1 just past its
  // last entry and 25 well beyond it.
  for (int index : {-1, 1, 25}) {
    // Zero is neither IDOK nor IDCANCEL, so it tells a refused index from a dialog the user
    // closed.
    EXPECT_EQ(0, Run(index)) << index;
    EXPECT_EQ(0, RingAlarm(index)) << index;
  }
  PumpFor(100);
  EXPECT_TRUE(Snapshots().empty());
  EXPECT_TRUE(Heard().empty());
}

}  // namespace
