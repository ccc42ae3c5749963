/*
 * Drives modal File Open and File Save As dialogs from inside their own message loops and checks
 * what they show, return and leave behind. A test hands a list of steps to the fixture's Open or
 * SaveAs, which starts a DialogScript timer and then makes the blocking dialog call; each tick
 * runs one step against the dialog window. Steps read controls, send input and record findings,
 * and the test checks the result, the name buffer, the pending message and the current directory
 * once the call has returned. The current directory, the kept open pattern and the list of shown
 * messages are process-wide, so they are reset before each test, and again inside loops where one
 * case would affect the next.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "events/event_store.h"
#include "files/document.h"
#include "dialogs/file_dialogs.h"
#include "resources/caldesk_ids.h"
#include "base/pending_message.h"
#include "support/help_recorder.h"

namespace {

using Step = std::function<void(HWND)>;

// Plays a user's part in the modal dialog of this thread: a thread timer, which the
// dialog's own loop dispatches, runs one step per tick once the dialog is up, and
// cancels a dialog that the steps left open.
class DialogScript {
 public:
  // The script must exist before the dialog call, since that call returns only after the dialog
  // has ended. The timer has no window, so the thread's message loop calls Tick directly.
  DialogScript(const char* caption, std::vector<Step> steps) : caption_(caption), steps_(std::move(steps)) {
    // One script at a time: a second live one would take over this pointer, and the first would
    // get no more ticks.
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 40, Tick);
  }
  ~DialogScript() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
  }
  // A copy would stop the same timer twice and clear active_ while the other object still needed
  // it.
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  size_t StepsRun() const { return next_; }
  bool LeftOpen() const { return leftOpen_; }

 private:
  // A timer procedure gets no pointer of the caller's, so the running script is found through
  // active_.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogScript* self = active_;
    if (!self) return;
    // "#32770" is the window class of standard Windows dialogs; the caption tells the wanted one
    // from others.
    HWND dialog = FindWindowA("#32770", self->caption_.c_str());
    // A tick that comes before the dialog is visible uses up no step, so a slow start only delays
    // the script.
    if (!dialog || !IsWindowVisible(dialog)) return;
    // Reached one tick after the last step if the dialog is still there. With two steps, next_ is
    // 2 here and stays 2, so the forced cancel does not count as a step.
    if (self->next_ == self->steps_.size()) {
      self->leftOpen_ = true;
      // Posted, not sent, so that Tick returns before the dialog handles the cancel.
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    // next_ moves on before the step runs, so a step during which messages are dispatched is not
    // started again by a nested tick, and a step that ends the dialog is already counted.
    self->steps_[self->next_++](dialog);
  }

  static inline DialogScript* active_ = nullptr;
  std::string caption_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
  bool leftOpen_ = false;
};

std::string Lower(std::string text) {
  // Works in place on a copy with an explicit length, so an empty string is fine.
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::string TextOf(HWND dialog, int id) {
  // Zero-filled, so a control without text gives an empty string; text beyond 1023 characters is
  // cut.
  std::array<char, 1024> text{};
  GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Returns the entries in list order and in lower case, so what callers compare with must be lower
// case too.
std::vector<std::string> Items(HWND dialog, int listId) {
  std::vector<std::string> items;
  // An error gives LB_ERR, which is -1, so the loop does not run and the result is empty.
  const LRESULT count = SendDlgItemMessageA(dialog, listId, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::array<char, 1024> text{};
    // LB_GETTEXT takes no buffer size, so an entry has to fit in 1024 bytes with its terminating
    // null.
    SendDlgItemMessageA(dialog, listId, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(Lower(text.data()));
  }
  return items;
}

// Compares whole entries without regard to case. Directory entries carry brackets, so the
// directory sub is looked up as "[sub]".
bool Lists(HWND dialog, int listId, const std::string& item) {
  for (const std::string& entry : Items(dialog, listId))
    if (entry == Lower(item)) return true;
  return false;
}

// Selects all of the field and types text over it, key by key.
void Type(HWND dialog, const std::string& text) {
  HWND field = GetDlgItem(dialog, IDC_FD_NAME);
  SetFocus(field);
  SendMessageA(field, EM_SETSEL, 0, -1);
  // The backspace deletes the selection, so an empty text leaves an empty field instead of the old
  // contents.
  SendMessageA(field, WM_CHAR, VK_BACK, 0);
  // The cast keeps characters above 127 from being sign-extended into a wrong key code.
  for (char c : text) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// Return in the name field, through the dialog's own loop as a key would come.
void PressReturn(HWND dialog) {
  HWND field = GetDlgItem(dialog, IDC_FD_NAME);
  SetFocus(field);
  // Posted, because a sent message would go straight to the field and bypass the loop's dialog key
  // handling. The effect comes only after the step has returned, so check it in the next step:
  // WM_TIMER is delivered after posted messages.
  PostMessageA(field, WM_KEYDOWN, VK_RETURN, 1);
  // The top two bits mark a key that was down and is now released, as for a real key-up.
  PostMessageA(field, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// BM_CLICK is sent, so the dialog has handled the click when this returns and the same step can
// check the outcome.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Clicks (twice for a double click) on an entry of a list, scrolled into view first.
void ClickEntry(HWND dialog, int listId, const std::string& item, bool twice) {
  HWND list = GetDlgItem(dialog, listId);
  const auto items = Items(dialog, listId);
  LRESULT index = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == Lower(item)) index = static_cast<LRESULT>(i);
  // A fatal assertion leaves only this helper; the calling step and the rest of the script go on.
  ASSERT_GE(index, 0) << item;
  // Must come before the rectangle is read, because item rectangles are client coordinates that
  // change with scrolling.
  SendMessageA(list, LB_SETTOPINDEX, index, 0);
  RECT rect{};
  SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
  // Aims at the middle of the entry: a rectangle from 0 to 100 across and 16 to 32 down gives the
  // point 50, 24.
  const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
  if (!twice) return;
  // Windows reports a double click as down, up, double-click, up, so the entry is selected by the
  // first pair before this message arrives.
  SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
}

// Kept outside the fixture because Remember is a plain function without access to the test object.
std::vector<std::string> shown;
int Remember(const char* text) {
  shown.push_back(text);
  return 1;
}

// A folder with event files, other files, a long name and subdirectories, made current.
class FileDialogs : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.ce", "b.ce", "notes.txt", "A long file name for testing.ce",
                             "report.verylongext", "x.t.xyt"})
      Touch(folder.File(name));
    CreateDirectoryA(folder.File("sub").c_str(), nullptr);
    CreateDirectoryA(folder.File("sub\\deeper").c_str(), nullptr);
    Touch(folder.File("sub\\c.ce"));
    Touch(folder.File("sub\\d.txt"));
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    // The pattern outlives a dialog run. Emptied, it makes the next File Open start with "*.ce".
    fileDialogs.openPattern[0] = '\0';
    shown.clear();
    InstallMessageReporter(Remember);
    EnableMessageReports(1);
    ClearPendingMessage();
  }
  void TearDown() override {
    InstallMessageReporter(nullptr);
    ClearPendingMessage();
  }

  // Creates an empty file, or empties an existing one, and closes it at once so that no handle
  // stays open on it.
  static void Touch(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    CloseHandle(file);
  }
  // Gives the test folder, or a path below it, in lower case; compare it only with text that went
  // through Lower.
  std::string Here(const char* relative = nullptr) const {
    return Lower(relative ? folder.File(relative) : folder.Path());
  }

  // Runs File Open to its end, with name as both the initial buffer text and the returned text.
  // Set stepsWanted first. Steps may capture a test's locals by reference, since the dialog is
  // over before this returns.
  int Open(std::vector<Step> steps, std::string& name) {
    std::array<char, 1024> buffer{};
    lstrcpynA(buffer.data(), name.c_str(), static_cast<int>(buffer.size()));
    DialogScript script("File Open", std::move(steps));
    const int result = RunFileOpenDialog(buffer.data(), buffer.size());
    // Expectations inside a step that never ran would pass unnoticed; the count turns a dialog
    // that closed early into a failure.
    EXPECT_EQ(script.StepsRun(), stepsWanted) << "the dialog ended before its script";
    name = buffer.data();
    leftOpen = script.LeftOpen();
    return result;
  }
  // Same contract as Open, for the Save As dialog: target goes in as the proposed name and comes
  // back as the buffer's final text.
  int SaveAs(std::vector<Step> steps, std::string& target) {
    std::array<char, 1024> buffer{};
    lstrcpynA(buffer.data(), target.c_str(), static_cast<int>(buffer.size()));
    DialogScript script("File Save As", std::move(steps));
    const int result = RunFileSaveAsDialog(buffer.data(), buffer.size());
    EXPECT_EQ(script.StepsRun(), stepsWanted) << "the dialog ended before its script";
    target = buffer.data();
    leftOpen = script.LeftOpen();
    return result;
  }

  CurrentDirectoryGuard keepDirectory;
  TempFolder folder;
  // The number of steps the next Open or SaveAs must run; the extra tick that cancels a dialog
  // left open is not part of it.
  size_t stepsWanted = 0;
  bool leftOpen = false;
};

TEST_F(FileDialogs, FirstOpenShowsThePatternItsFilesAndTheDirectories) {
  std::string name;
  stepsWanted = 2;
  const int result = Open({[&](HWND dialog) {
                             EXPECT_EQ(TextOf(dialog, IDC_FD_NAME), "*.ce");
                             // Compares the complete list, so order counts and the .txt and other
                             // files must be missing.
                             EXPECT_EQ(Items(dialog, IDC_FD_FILES),
                                       (std::vector<std::string>{"a long file name for testing.ce", "a.ce",
                                                                 "b.ce"}));
                             EXPECT_TRUE(Lists(dialog, IDC_FD_DIRECTORIES, "[sub]"));
                             EXPECT_TRUE(Lists(dialog, IDC_FD_DIRECTORIES, "[..]"));
                             EXPECT_FALSE(Lists(dialog, IDC_FD_DIRECTORIES, "[a.ce]"));
                             EXPECT_EQ(Lower(TextOf(dialog, IDC_FD_DIRECTORY)), Here());
                             EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FD_NAME));
                             Click(dialog, IDC_HELP_BUTTON);
                             EXPECT_EQ(L"file-open.html", TakeHelpPageName());
                           },
                           [](HWND dialog) { Click(dialog, IDCANCEL); }},
                          name);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(leftOpen);
  EXPECT_EQ(PendingMessageId(), MSG_CANCELLED);
  // The default pattern is stored even though the dialog was cancelled.
  EXPECT_STREQ(fileDialogs.openPattern.data(), "*.ce");
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileDialogs, TypedPatternsAreListedAndUsablePatternsKept) {
  struct Case {
    const char* typed;
    const char* field;    // after OK
    const char* pattern;  // the File Open pattern afterwards
    const char* listed;   // a file the list must show
    const char* absent;   // one it must not
  };
  // The last row changes directory as well: after "sub\\*.txt" the field holds just "*.txt", d.txt
  // from sub is listed and notes.txt from the parent is not.
  const Case cases[] = {
      {"*.txt", "*.txt", "*.txt", "notes.txt", "a.ce"},
      {"*.VERYLONGEXT", "*.verylongext", "*.verylongext", "report.verylongext", "notes.txt"},
      {"*.t.x?t", "*.t.x?t", "*.ce", "x.t.xyt", "notes.txt"},  // two dots: listed, not kept
      {"sub\\*.txt", "*.txt", "*.txt", "d.txt", "notes.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // SetUp runs once per test, not per case, so the directory and pattern changed by the previous
    // row are put back here.
    SetCurrentDirectoryA(folder.Path().c_str());
    fileDialogs.openPattern[0] = '\0';
    std::string name;
    stepsWanted = 3;
    Open({[&](HWND dialog) { Type(dialog, c.typed); },
          [&](HWND dialog) {
            Click(dialog, IDOK);
            EXPECT_EQ(TextOf(dialog, IDC_FD_NAME), c.field);
            EXPECT_TRUE(Lists(dialog, IDC_FD_FILES, c.listed));
            EXPECT_FALSE(Lists(dialog, IDC_FD_FILES, c.absent));
          },
          [](HWND dialog) { Click(dialog, IDCANCEL); }},
         name);
    EXPECT_STREQ(fileDialogs.openPattern.data(), c.pattern);

    // The next File Open of the run starts with the kept pattern.
    name.clear();
    std::string startsWith;
    stepsWanted = 1;
    // For "*.t.x?t" this starts with "*.ce", which shows that a pattern can be listed without
    // being kept.
    Open({[&](HWND dialog) {
           startsWith = TextOf(dialog, IDC_FD_NAME);
           Click(dialog, IDCANCEL);
         }},
         name);
    EXPECT_EQ(startsWith, c.pattern);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileDialogs, OpenWalksIntoDirectoriesTypedOrDoubleClicked) {
  struct Case {
    const char* name;
    std::vector<std::function<void(HWND)>> actions;  // before the check
    const char* field;
    const char* directory;  // current afterwards, relative to the folder ("" for itself)
    const char* listed;
  };
  // A single click only writes "sub\\*.ce" into the field and stays in the folder; a double click
  // moves into sub and leaves "*.ce". For the missing directory, the typed text and the old
  // listing both remain.
  const Case cases[] = {
      {"typed directory", {[](HWND d) { Type(d, "sub"); }, [](HWND d) { Click(d, IDOK); }}, "*.ce", "sub",
       "c.ce"},
      {"typed with backslash", {[](HWND d) { Type(d, "sub\\"); }, [](HWND d) { Click(d, IDOK); }}, "*.ce",
       "sub", "c.ce"},
      {"empty directory", {[](HWND d) { Type(d, "sub\\deeper"); }, [](HWND d) { Click(d, IDOK); }}, "*.ce",
       "sub\\deeper", ""},
      {"missing directory", {[](HWND d) { Type(d, "nosuch\\*.ce"); }, [](HWND d) { Click(d, IDOK); }},
       "nosuch\\*.ce", "", "a.ce"},
      {"clicked directory", {[](HWND d) { ClickEntry(d, IDC_FD_DIRECTORIES, "[sub]", false); }}, "sub\\*.ce",
       "", "a.ce"},
      {"double-clicked directory", {[](HWND d) { ClickEntry(d, IDC_FD_DIRECTORIES, "[sub]", true); }},
       "*.ce", "sub", "c.ce"},
      {"down and up again",
       {[](HWND d) { ClickEntry(d, IDC_FD_DIRECTORIES, "[sub]", true); },
        [](HWND d) { ClickEntry(d, IDC_FD_DIRECTORIES, "[..]", true); }},
       "*.ce", "", "b.ce"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCurrentDirectoryA(folder.Path().c_str());
    std::vector<Step> steps(c.actions.begin(), c.actions.end());
    std::string field, label;
    bool listed = false;
    // Added after the row's own actions, so it sees their final state. It stores the values for
    // checks after the dialog and then cancels, which is why each row must leave the dialog open.
    steps.push_back([&](HWND dialog) {
      field = TextOf(dialog, IDC_FD_NAME);
      label = Lower(TextOf(dialog, IDC_FD_DIRECTORY));
      // An empty listed name means the file list itself must be empty, as in sub\deeper.
      listed = *c.listed ? Lists(dialog, IDC_FD_FILES, c.listed) : Items(dialog, IDC_FD_FILES).empty();
      Click(dialog, IDCANCEL);
    });
    stepsWanted = steps.size();
    std::string name;
    EXPECT_EQ(Open(steps, name), 0);
    EXPECT_EQ(field, c.field);
    const std::string expected = *c.directory ? Here(c.directory) : Here();
    EXPECT_EQ(label, expected);
    EXPECT_EQ(Lower(CurrentDirectory()), expected);  // kept after Cancel
    EXPECT_TRUE(listed);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileDialogs, OpenAcceptsTypedAndChosenNames) {
  struct Case {
    const char* name;
    std::vector<std::function<void(HWND)>> actions;
    const char* chosen;
  };
  // Names come back without an added extension or a check that the file exists: "a" stays "a", and
  // "new" is accepted although there is no such file.
  const Case cases[] = {
      {"without extension", {[](HWND d) { Type(d, "a"); }, [](HWND d) { Click(d, IDOK); }}, "a"},
      {"with extension", {[](HWND d) { Type(d, "A.CE"); }, [](HWND d) { Click(d, IDOK); }}, "a.ce"},
      {"in a subdirectory", {[](HWND d) { Type(d, "sub\\c.ce"); }, [](HWND d) { Click(d, IDOK); }},
       "sub\\c.ce"},
      {"not yet existing", {[](HWND d) { Type(d, "new"); }, [](HWND d) { Click(d, IDOK); }}, "new"},
      {"double-clicked file", {[](HWND d) { ClickEntry(d, IDC_FD_FILES, "b.ce", true); }}, "b.ce"},
      {"long name",
       {[](HWND d) { ClickEntry(d, IDC_FD_FILES, "A long file name for testing.ce", true); }},
       "a long file name for testing.ce"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name;
    // The row's last action must itself close the dialog, so no cancel step is added.
    stepsWanted = c.actions.size();
    EXPECT_EQ(Open(std::vector<Step>(c.actions.begin(), c.actions.end()), name), 1);
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(Lower(name), c.chosen);
    // Accepting "sub\\c.ce" returns the relative path and does not move into sub.
    EXPECT_EQ(Lower(CurrentDirectory()), Here());
    EXPECT_EQ(PendingMessageId(), MSG_NONE);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileDialogs, ClickingAFileShowsItAndClearsTheDirectorySelection) {
  std::string name;
  stepsWanted = 3;
  Open({[](HWND d) { ClickEntry(d, IDC_FD_DIRECTORIES, "[sub]", false); },
        [](HWND d) {
          // LB_ERR from LB_GETCURSEL means no selection. The checks go both ways: choosing a file
          // clears the directory list, and choosing a directory clears the file list.
          EXPECT_NE(SendDlgItemMessageA(d, IDC_FD_DIRECTORIES, LB_GETCURSEL, 0, 0), LB_ERR);
          ClickEntry(d, IDC_FD_FILES, "A long file name for testing.ce", false);
          EXPECT_EQ(Lower(TextOf(d, IDC_FD_NAME)), "a long file name for testing.ce");
          EXPECT_EQ(SendDlgItemMessageA(d, IDC_FD_DIRECTORIES, LB_GETCURSEL, 0, 0), LB_ERR);
          ClickEntry(d, IDC_FD_DIRECTORIES, "[sub]", false);
          EXPECT_EQ(SendDlgItemMessageA(d, IDC_FD_FILES, LB_GETCURSEL, 0, 0), LB_ERR);
        },
        [](HWND d) { Click(d, IDCANCEL); }},
       name);
}

TEST_F(FileDialogs, OpenWithNothingTypedStays) {
  std::string name;
  stepsWanted = 3;
  // The third step can run only if OK on the empty field left the dialog open, so the step count
  // is part of the check.
  Open({[](HWND d) { Type(d, ""); }, [](HWND d) { Click(d, IDOK); },
        [](HWND d) {
          EXPECT_EQ(TextOf(d, IDC_FD_NAME), "");
          Click(d, IDCANCEL);
        }},
       name);
  EXPECT_FALSE(leftOpen);
}

TEST_F(FileDialogs, AFirstListingThatFailsEndsTheDialogWithItsMessage) {
  // Preset to a directory that does not exist, so the very first listing fails.
  lstrcpyA(fileDialogs.openPattern.data(), "nosuch\\*.ce");
  std::string name;
  // No step may run. The caller gets the same result, 0 with MSG_CANCELLED, as after a cancel by
  // the user, and the message in shown tells the two apart.
  stepsWanted = 0;
  EXPECT_EQ(Open({}, name), 0);
  EXPECT_EQ(shown, std::vector<std::string>{"Cannot create directory listing."});
  EXPECT_EQ(PendingMessageId(), MSG_CANCELLED);
  EXPECT_EQ(Lower(CurrentDirectory()), Here());
}

TEST_F(FileDialogs, SaveAsShowsTheTargetAsSeenFromTheCurrentDirectory) {
  struct Case {
    const char* current;  // relative to the folder
    std::string target;
    std::string field;
    bool okEnabled;
  };
  // The bare name appears only when the target lies in the current directory: work.ce seen from
  // sub, or sub\work.ce seen from the folder, is shown with its full path. With no target, OK
  // starts disabled.
  const Case cases[] = {
      {"", folder.File("work.ce"), "work.ce", true},
      {"sub", folder.File("work.ce"), Here("work.ce"), true},
      {"", folder.File("sub\\work.ce"), Here("sub\\work.ce"), true},
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " from " + c.current);
    // The temporary string from File lives until the end of the whole call, so its c_str stays
    // valid here.
    SetCurrentDirectoryA(*c.current ? folder.File(c.current).c_str() : folder.Path().c_str());
    std::string target = c.target;
    stepsWanted = 1;
    SaveAs({[&](HWND d) {
             EXPECT_EQ(Lower(TextOf(d, IDC_FD_NAME)), Lower(c.field));
             EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, IDOK)) != 0, c.okEnabled);
             EXPECT_TRUE(Lists(d, IDC_FD_DIRECTORIES, "[..]"));
             EXPECT_EQ(SendDlgItemMessageA(d, IDC_FD_NAME, EM_GETLIMITTEXT, 0, 0), 139);
             Click(d, IDCANCEL);
           }},
           target);
    // Compared without Lower: a cancelled dialog must leave the caller's buffer exactly as it was.
    EXPECT_EQ(target, c.target);
  }
}

TEST_F(FileDialogs, SaveAsKeepsTheTypedNameWhileWalkingDirectories) {
  std::string target = folder.File("work.ce");
  stepsWanted = 4;
  const int result = SaveAs({[](HWND d) { Type(d, "NEW.CE"); },
                             [](HWND d) {
                               // Compared without Lower, so the field itself must show the typed
                               // capitals in lower case.
                               EXPECT_EQ(TextOf(d, IDC_FD_NAME), "new.ce");
                               ClickEntry(d, IDC_FD_DIRECTORIES, "[sub]", false);
                               // A selected directory replaces the name in the field for the
                               // moment; the double click in the next step brings "new.ce" back.
                               EXPECT_EQ(TextOf(d, IDC_FD_NAME), "sub\\*.*");
                             },
                             [&](HWND d) {
                               ClickEntry(d, IDC_FD_DIRECTORIES, "[sub]", true);
                               EXPECT_EQ(TextOf(d, IDC_FD_NAME), "new.ce");
                               EXPECT_EQ(Lower(TextOf(d, IDC_FD_DIRECTORY)), Here("sub"));
                               EXPECT_TRUE(Lists(d, IDC_FD_DIRECTORIES, "[deeper]"));
                             },
                             [](HWND d) { Click(d, IDOK); }},
                            target);
  EXPECT_EQ(result, 1);
  // The returned name is relative to the directory reached in the dialog, so it means sub\new.ce
  // only as long as sub stays current.
  EXPECT_EQ(target, "new.ce");
  EXPECT_EQ(Lower(CurrentDirectory()), Here("sub"));
  EXPECT_EQ(PendingMessageId(), MSG_NONE);
}

TEST_F(FileDialogs, SaveAsTypedEntries) {
  struct Case {
    const char* typed;
    int result;
    const char* field;      // when the dialog stays
    const char* directory;  // current afterwards
    const char* target;
  };
  // Field counts only for rows with result 0 and target only for rows with result 1; the unused
  // one is empty.
  const Case cases[] = {
      {"sub", 0, "work.ce", "sub", ""},            // a directory: walked into, name kept
      {"sub\\deeper\\*.*", 0, "work.ce", "sub\\deeper", ""},
      {"nosuch\\*.*", 0, "nosuch\\*.*", "", ""},   // nothing happens
      {"other", 1, "", "", "other"},
      {"sub\\other.ce", 1, "", "", "sub\\other.ce"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetCurrentDirectoryA(folder.Path().c_str());
    std::string target = folder.File("work.ce");
    std::string field;
    std::vector<Step> steps{[&](HWND d) { Type(d, c.typed); }, [](HWND d) { Click(d, IDOK); }};
    // Only a dialog that stays open can run a third step. For an accepted name it would never run,
    // and the step count would fail.
    if (!c.result) steps.push_back([&](HWND d) {
      field = TextOf(d, IDC_FD_NAME);
      Click(d, IDCANCEL);
    });
    stepsWanted = steps.size();
    EXPECT_EQ(SaveAs(steps, target), c.result);
    EXPECT_FALSE(leftOpen);
    if (c.result) EXPECT_EQ(target, c.target);
    else EXPECT_EQ(Lower(field), c.field);
    EXPECT_EQ(Lower(CurrentDirectory()), *c.directory ? Here(c.directory) : Here());
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileDialogs, SaveAsOkIsOnlyEnabledWithAName) {
  std::string target = folder.File("work.ce");
  stepsWanted = 3;
  const int result = SaveAs({[](HWND d) {
                               Type(d, "");
                               EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                               // Return must not get round the disabled OK button; the next step
                               // runs only if the dialog is still open.
                               PressReturn(d);
                             },
                             [](HWND d) {
                               EXPECT_EQ(TextOf(d, IDC_FD_NAME), "");
                               Click(d, IDC_HELP_BUTTON);
                               EXPECT_EQ(L"file-save-as.html", TakeHelpPageName());
                               Type(d, "x");
                               EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                             },
                             [](HWND d) { Click(d, IDCANCEL); }},
                            target);
  EXPECT_EQ(result, 0);
  // The "x" typed before the cancel does not reach the caller's buffer.
  EXPECT_EQ(target, folder.File("work.ce"));
  EXPECT_EQ(PendingMessageId(), MSG_CANCELLED);
}

// The document runs the dialogs as the program installs them: a new document saved
// under a typed name, then opened again by that name without its extension.
TEST_F(FileDialogs, DocumentSavesAndOpensThroughTheDialogs) {
  // The event store is global and may already be set up by an earlier test in the same process.
  if (store.FileDayIndex == nullptr) ASSERT_EQ(InitEventStore(), 1);
  DocumentCallbacks callbacks;
  callbacks.openDialog = RunFileOpenDialog;
  callbacks.saveAsDialog = RunFileSaveAsDialog;
  InstallDocumentCallbacks(callbacks);
  ASSERT_EQ(NewDocument(), 1);

  {
    // Built directly because SaveDocument, not the fixture, starts the dialog. The block ends this
    // script before the next one begins, as the two would share active_.
    DialogScript script("File Save As", {[](HWND d) { Type(d, "fresh"); }, [](HWND d) { Click(d, IDOK); }});
    EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1);
    EXPECT_EQ(script.StepsRun(), 2u);
  }
  // The dialog returns "fresh" as typed, so the extension is added after it, on the document's
  // side.
  EXPECT_EQ(Lower(DocumentPath()), Here("fresh.ce"));
  CloseDocument();

  {
    DialogScript script("File Open", {[](HWND d) { Type(d, "fresh"); }, [](HWND d) { Click(d, IDOK); }});
    EXPECT_EQ(OpenDocument(OD_ASK), 1);
    EXPECT_EQ(script.StepsRun(), 2u);
  }
  // Opening by "fresh" ends at the same full path, so the extension is added on this way too.
  EXPECT_EQ(Lower(DocumentPath()), Here("fresh.ce"));
  EXPECT_TRUE(shown.empty());
  CloseDocument();
  // The fixture does not reset the callbacks, so the test puts default ones back for whatever runs
  // next.
  InstallDocumentCallbacks(DocumentCallbacks{});
}

}  // namespace
