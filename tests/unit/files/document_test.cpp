/*
 * Drives opening, saving, closing and replacing a document from the outside, with scripted answers
 * standing in for the user. Each test queues answers and file names in one shared record, runs a
 * command, and then compares the messages, questions and caption recorded there with the store,
 * the document folder and the temporary folder. The queues are consumed from the front, so their
 * order must match the order in which the command asks. Most failure cases check the same promise:
 * the open document, its unsaved changes and the file on disk survive, and no stray working copy
 * or partial file is left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "store_fixture.h"

namespace {

// What the user interface saw and how it answers.
struct Ui {
  std::vector<std::string> questions;
  std::vector<std::string> shown;  // messages reported
  std::vector<int> answers;        // next answers to questions, in order
  std::vector<std::string> saveAsNames;  // "" cancels
  std::vector<std::string> openNames;
  std::string caption;
  int refreshes = 0;
};
// The callbacks are functions without captures, so they reach the test's state through this
// global. SetUp replaces it with a fresh one, which keeps answers left over from one test out of
// the next.
Ui ui;

int Answer(const char* text, const char* caption, unsigned style) {
  ui.questions.push_back(text);
  EXPECT_STREQ(caption, "Vexlo Datebook");
  // A question nobody queued an answer for is cancelled, so an unexpected prompt neither saves nor
  // discards anything.
  if (ui.answers.empty()) return DA_CANCEL;
  int answer = ui.answers.front();
  ui.answers.erase(ui.answers.begin());
  return answer;
}

// Each name is given as typed; "" is Cancel and "!" a dialog that cannot be shown.
int TakeName(std::vector<std::string>& names, char* buffer, size_t capacity) {
  // An exhausted list acts like Cancel and returns 0, which also ends a dialog that would
  // otherwise be shown again and again. A "" or "!" entry is used up like a name, so the entry
  // after it answers the next dialog.
  if (names.empty() || names.front().empty() || names.front() == "!") {
    int result = !names.empty() && names.front() == "!" ? -1 : 0;
    if (!names.empty()) names.erase(names.begin());
    return result;
  }
  std::snprintf(buffer, capacity, "%s", names.front().c_str());
  names.erase(names.begin());
  return 1;
}

int Show(const char* text) {
  ui.shown.push_back(text);
  return 1;
}

class DocumentTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The record is emptied before the callbacks that write to it are installed.
    ui = Ui{};
    callbacks_.ask = Answer;
    callbacks_.saveAsDialog = [](char* b, size_t c) { return TakeName(ui.saveAsNames, b, c); };
    callbacks_.openDialog = [](char* b, size_t c) { return TakeName(ui.openNames, b, c); };
    callbacks_.setCaption = [](const char* text) { ui.caption = text; };
    callbacks_.refreshViews = [] { ++ui.refreshes; };
    InstallDocumentCallbacks(callbacks_);
    InstallMessageReporter(Show);
  }
  void TearDown() override {
    // Taken out before the base class cleans up, so that messages from the cleanup are no longer
    // recorded.
    InstallMessageReporter(nullptr);
    StoreTest::TearDown();
  }

  // A saved document at name with one event at 9:00 on 5 March 1992.
  std::string MakeFile(const char* name, const char* text = "Meeting") {
    std::string path = folder.File(name);
    // Starts from an empty store, so the file holds this one event and nothing from an earlier
    // document. The close at the end means the caller begins with no document open.
    CloseDocument();
    EXPECT_GE(AddEvent(kMarch5th1992, Event(9, 0, text).data()), 0);
    ui.saveAsNames = {path};
    EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1);
    EXPECT_EQ(DocumentPath(), path);
    CloseDocument();
    return path;
  }

  // Working copies left in the temporary folder.
  size_t WorkingCopies() const { return temp.Names().size(); }
};

TEST_F(DocumentTest, OpenMakesAWorkingCopyAndCloseRemovesIt) {
  std::string path = MakeFile("a.ce");
  ASSERT_EQ(Open(path), 1);
  EXPECT_STREQ(DocumentPath(), path.c_str());
  // rfind with position 0 matches at the start of the string only, so this tests that the working
  // copy lies in the temporary folder.
  EXPECT_EQ(std::string(WorkingFilePath()).rfind(temp.path.string(), 0), 0u);
  EXPECT_EQ(WorkingCopies(), 1u);
  EXPECT_EQ(ReadBytes(WorkingFilePath()), ReadBytes(path));
  EXPECT_EQ(ui.caption, "Vexlo Datebook - a.ce");
  // Counted since SetUp, so the save and the closes inside MakeFile are included: together with
  // this open they may cause one refresh, no more.
  EXPECT_EQ(ui.refreshes, 1);
  EXPECT_EQ(Day(kMarch5th1992), std::vector<std::string>{"09:00 Meeting"});
  char name[256];
  EXPECT_STREQ(GetDocumentName(name, sizeof name), path.c_str());
  CloseDocument();
  EXPECT_EQ(WorkingCopies(), 0u);
  EXPECT_STREQ(GetDocumentName(name, sizeof name), "(Untitled)");
}

TEST_F(DocumentTest, OpenAddsTheDefaultExtension) {
  std::string path = MakeFile("diary.ce");
  ASSERT_EQ(Open(folder.File("diary")), 1);
  EXPECT_STREQ(DocumentPath(), path.c_str());
}

// Every failed open leaves the previous document open and untouched.
TEST_F(DocumentTest, FailedOpensKeepThePreviousDocument) {
  std::string good = MakeFile("good.ce");
  WriteBytes(folder.File("bad.ce"), std::vector<unsigned char>(300, 'x'));
  struct Case {
    std::string name;
    std::string message;
  };
  // The first name is given without an extension while its message says missing.ce, which shows
  // that the extension is added before the file is looked for.
  const Case cases[] = {
      {folder.File("missing"),
       "The file:\n\n\"" + folder.File("missing.ce") + "\"\n\ndoes not exist."},
      {folder.File("bad.ce"),
       "The file:\n\n\"" + folder.File("bad.ce") + "\"\n\nis not an event file."},
  };
  ASSERT_EQ(Open(good), 1);
  // This event is not in good.ce. Finding it after a failed open proves that the store was left
  // alone, not emptied and read again from the file.
  ASSERT_GE(AddEvent(kMarch5th1992, Event(10, 0, "Unsaved").data()), 0);
  for (const auto& c : cases) {
    ClearPendingMessage();
    EXPECT_EQ(Open(c.name), 0) << c.name;
    EXPECT_EQ(std::string(PendingMessageText()), c.message);
    EXPECT_STREQ(DocumentPath(), good.c_str());
    EXPECT_EQ(store.documentModified, 1);
    EXPECT_EQ(Day(kMarch5th1992), (std::vector<std::string>{"09:00 Meeting", "10:00 Unsaved"}));
    EXPECT_EQ(WorkingCopies(), 1u) << "no second working copy is left behind";
  }
}

TEST_F(DocumentTest, WorkingCopyFailuresKeepThePreviousDocument) {
  std::string good = MakeFile("good.ce");
  std::string other = MakeFile("other.ce", "Other");
  ASSERT_EQ(Open(good), 1);

  const std::string missingFolder = temp.File("gone");
  // The folder is never created, so the open fails as soon as it tries to create the working copy.
  // The variable is set back below, because the next step needs a copy that can be created but not
  // filled.
  setenv("TMPDIR", missingFolder.c_str(), 1);
  EXPECT_EQ(Open(other), 0);
  const std::string message = PendingMessageText();
  // Just the start and the end of the message are compared, since the rest of the temporary file's
  // name is not known beforehand.
  EXPECT_EQ(message.rfind("Cannot create temporary file:  \"" + missingFolder + "/~vx", 0), 0u) << message;
  EXPECT_NE(message.find("\".  The event file:\n\n\"" + other + "\"\n\ncannot be opened."),
            std::string::npos) << message;
  setenv("TMPDIR", temp.path.string().c_str(), 1);

  // Too little for the whole copy, so the failure comes while writing. The half-written copy must
  // then be removed, which the count of one at the end confirms; -1 lifts the limit.
  FileSetWriteBudget(10);
  EXPECT_EQ(Open(other), 0);
  FileSetWriteBudget(-1);
  EXPECT_EQ(std::string(PendingMessageText()).rfind("Insufficient disk space for temporary file:  \"", 0), 0u)
      << PendingMessageText();
  EXPECT_STREQ(DocumentPath(), good.c_str());
  EXPECT_EQ(Day(kMarch5th1992), std::vector<std::string>{"09:00 Meeting"});
  EXPECT_EQ(WorkingCopies(), 1u);
}

TEST_F(DocumentTest, SaveAsIntoAMissingFolderShowsTheDialogAgain) {
  ASSERT_GE(AddEvent(kMarch5th1992, Event(8, 0, "Early").data()), 0);
  const std::string bad = folder.File("no/such/dir.ce");
  // The first name fails when the file is written, not in the dialog. The save reports that, asks
  // for a name again and takes the second, so the result is still 1.
  ui.saveAsNames = {bad, folder.File("ok.ce")};
  EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0], "The event file:\n\n\"" + bad + "\"\n\ncannot be saved.");
  EXPECT_STREQ(DocumentPath(), folder.File("ok.ce").c_str());
}

TEST_F(DocumentTest, ReadOnlyFileOpensWithWarningAndRefusesSave) {
  std::string path = MakeFile("ro.ce");
  chmod(path.c_str(), 0444);
  const std::vector<unsigned char> before = ReadBytes(path);
  ASSERT_EQ(Open(path), 1);
  const std::string readOnly =
      "The event file:\n\n\"" + path + "\"\n\nis marked \"read only\" and cannot be modified.";
  // The open succeeded, yet a message is waiting: here it is a warning and not the reason for a
  // failure.
  EXPECT_EQ(std::string(PendingMessageText()), readOnly);
  ASSERT_GE(AddEvent(kMarch5th1992, Event(11, 0, "More").data()), 0);
  ui.shown.clear();
  EXPECT_EQ(SaveDocument(SD_SAVE), 0);
  EXPECT_EQ(ui.shown.back(), readOnly);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(store.documentModified, 1);
  EXPECT_EQ(folder.Names().size(), 1u);
}

TEST_F(DocumentTest, SaveReplacesTheFileAndReopensIt) {
  std::string path = MakeFile("s.ce");
  ASSERT_EQ(Open(path), 1);
  const std::string oldWorking = WorkingFilePath();
  ASSERT_GE(AddEvent(kMarch5th1992, Event(8, 0, "Early").data()), 0);
  // Set to zero here because opening the file has already counted a refresh.
  ui.refreshes = 0;
  ASSERT_EQ(SaveDocument(SD_SAVE), 1);
  EXPECT_TRUE(ui.questions.empty()) << "saving onto the document's own file asks nothing";
  EXPECT_EQ(store.documentModified, 0);
  EXPECT_EQ(store.ChangeLog->count, 0);
  EXPECT_EQ(ui.refreshes, 0) << "the reopen after a save does not refresh";
  EXPECT_EQ(Day(kMarch5th1992), (std::vector<std::string>{"08:00 Early", "09:00 Meeting"}));
  // The save reopens the file with a new working copy under another name, so the old one has to be
  // gone and exactly one may remain.
  EXPECT_EQ(FileExists(oldWorking.c_str()), 0);
  EXPECT_EQ(WorkingCopies(), 1u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"s.ce"}) << "no partial file remains";
}

TEST_F(DocumentTest, SaveRecreatesADeletedFile) {
  std::string path = MakeFile("gone.ce");
  ASSERT_EQ(Open(path), 1);
  // The events can still be written because the open document reads from its working copy, not
  // from the deleted file. Nothing was modified either, so Save must write even without changes.
  FileDelete(path.c_str());
  ASSERT_EQ(SaveDocument(SD_SAVE), 1);
  EXPECT_EQ(FileExists(path.c_str()), 1);
  EXPECT_EQ(Day(kMarch5th1992), std::vector<std::string>{"09:00 Meeting"});
}

// A save that fails while writing leaves the target as it was, removes its partial
// file and keeps the document with its changes.
TEST_F(DocumentTest, FailedSaveKeepsTheTargetAndTheChanges) {
  std::string path = MakeFile("keep.ce");
  ASSERT_EQ(Open(path), 1);
  ASSERT_GE(AddEvent(kMarch5th1992, Event(8, 0, "Early").data()), 0);
  const std::vector<unsigned char> before = ReadBytes(path);
  // The budgets stop the write at different points, from before the first byte to well into the
  // file. All rounds use the same open document, so each failure must leave it fit for the next
  // attempt, and the last save, without a limit, must succeed.
  for (int64_t budget : {0, 200, 258, 300}) {
    FileSetWriteBudget(budget);
    ui.shown.clear();
    EXPECT_EQ(SaveDocument(SD_SAVE), 0) << budget;
    FileSetWriteBudget(-1);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), "Insufficient disk space.  The event file:\n\n\"" + path +
                                   "\"\n\ncannot be saved.");
    EXPECT_EQ(ReadBytes(path), before) << budget;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.ce"}) << budget;
    EXPECT_EQ(store.documentModified, 1);
    EXPECT_EQ(Day(kMarch5th1992), (std::vector<std::string>{"08:00 Early", "09:00 Meeting"}));
  }
  ASSERT_EQ(SaveDocument(SD_SAVE), 1) << "the user can save again";
}

TEST_F(DocumentTest, SaveAsOntoAnExistingFileAsksToReplace) {
  std::string other = MakeFile("other.ce", "Other");
  std::string path = MakeFile("mine.ce");
  ASSERT_EQ(Open(path), 1);
  const std::vector<unsigned char> otherBytes = ReadBytes(other);

  // No: the dialog comes again; its Cancel ends the save without writing.
  ui.saveAsNames = {other, ""};
  ui.answers = {DA_NO};
  // Returns 1 although nothing was written: backing out of the dialog is not an error.
  EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1);
  EXPECT_EQ(ui.questions, std::vector<std::string>{"Replace existing file?"});
  EXPECT_EQ(ReadBytes(other), otherBytes);
  EXPECT_STREQ(DocumentPath(), path.c_str());

  ui.questions.clear();
  // Typed without its extension. That the replace question still appears shows that the extension
  // is added before the check for an existing file.
  ui.saveAsNames = {folder.File("other")};
  ui.answers = {DA_YES};
  EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1);
  EXPECT_EQ(ui.questions, std::vector<std::string>{"Replace existing file?"});
  EXPECT_STREQ(DocumentPath(), other.c_str()) << "the extension was added";
  EXPECT_EQ(ui.caption, "Vexlo Datebook - other.ce");
  EXPECT_EQ(Day(kMarch5th1992), std::vector<std::string>{"09:00 Meeting"});
}

TEST_F(DocumentTest, CancelledSaveAsFromTheMenuIsSilent) {
  ASSERT_GE(AddEvent(kMarch5th1992, Event(8, 0, "Early").data()), 0);
  ui.saveAsNames = {""};
  EXPECT_EQ(SaveDocument(SD_SAVE), 1) << "an untitled document asks for a name";
  EXPECT_TRUE(ui.shown.empty());
  // The result 1 does not mean that the document was saved; the modified flag, still set, tells a
  // cancelled save from a finished one.
  EXPECT_EQ(store.documentModified, 1);
  ui.saveAsNames = {"!"};
  EXPECT_EQ(SaveDocument(SD_SAVE_AS), 1);
  EXPECT_EQ(ui.shown, std::vector<std::string>{"Insufficient memory."})
      << "a dialog that cannot be shown is reported";
}

// "Save changes?" Yes, then Cancel in Save As: the new, open or close does not happen.
TEST_F(DocumentTest, CancelledSaveAsAfterYesCancelsTheCommand) {
  std::string path = MakeFile("x.ce");
  struct Case {
    const char* what;
    int (*command)();
  };
  // Static, because the commands below are plain function pointers and their lambdas cannot
  // capture a local variable.
  static std::string openName;
  openName = path;
  const Case cases[] = {
      {"new", [] { return NewDocument(); }},
      {"open", [] {
         SetRequestedFileName(openName.c_str());
         return OpenDocument(OD_NAMED);
       }},
      {"close", [] { return QuerySaveChanges(); }},
  };
  for (const auto& c : cases) {
    // Drops the event left by the previous round; otherwise the day would list "Unsaved" twice.
    CloseDocument();
    ASSERT_GE(AddEvent(kMarch5th1992, Event(8, 0, "Unsaved").data()), 0);
    ui.questions.clear();
    ui.answers = {DA_YES};
    // The document has no name, so Yes leads to the Save As dialog, where this entry cancels. The
    // command must notice that and return 0, even though a cancelled Save As by itself returns 1.
    ui.saveAsNames = {""};
    EXPECT_EQ(c.command(), 0) << c.what;
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Save changes to event file?"}) << c.what;
    EXPECT_EQ(store.documentModified, 1) << c.what;
    EXPECT_EQ(Day(kMarch5th1992), std::vector<std::string>{"08:00 Unsaved"}) << c.what;
    EXPECT_STREQ(DocumentPath(), "") << c.what;
  }
}

TEST_F(DocumentTest, NewAsksAboutUnsavedChanges) {
  struct Case {
    int answer;
    int result;
    size_t eventsAfter;
  };
  // Cancel stops the command and keeps the one event; No goes on and discards it. The modified
  // flag has to follow: 1 while the event is there, 0 once it is gone.
  const Case cases[] = {{DA_CANCEL, 0, 1}, {DA_NO, 1, 0}};
  for (const auto& c : cases) {
    CloseDocument();
    ASSERT_GE(AddEvent(kMarch5th1992, Event(8, 0, "Unsaved").data()), 0);
    ui.answers = {c.answer};
    EXPECT_EQ(NewDocument(), c.result) << c.answer;
    EXPECT_EQ(Day(kMarch5th1992).size(), c.eventsAfter) << c.answer;
    EXPECT_EQ(store.documentModified, c.eventsAfter ? 1 : 0);
  }
  ui.questions.clear();
  EXPECT_EQ(NewDocument(), 1);
  EXPECT_TRUE(ui.questions.empty()) << "nothing to ask without changes";
  EXPECT_EQ(ui.caption, "Vexlo Datebook - (Untitled)");
}

TEST_F(DocumentTest, OpenDocumentFlags) {
  std::string path = MakeFile("f.ce");
  // Named without a name: nothing happens, nothing is shown.
  SetRequestedFileName("");
  EXPECT_EQ(OpenDocument(OD_NAMED | OD_SHOWERRORS), 0);
  EXPECT_TRUE(ui.shown.empty());
  // Quiet: a missing default file fails silently; with OD_SHOWERRORS it is shown.
  SetRequestedFileName(folder.File("main.ce").c_str());
  EXPECT_EQ(OpenDocument(OD_NAMED | OD_QUIET), 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(OpenDocument(OD_NAMED | OD_SHOWERRORS), 0);
  EXPECT_EQ(ui.shown.size(), 1u);
  // The dialog: a failed name shows its message and the dialog comes again.
  ui.shown.clear();
  // The missing file produces the single message, then the dialog is shown a second time and path
  // opens.
  ui.openNames = {folder.File("nope.ce"), path};
  EXPECT_EQ(OpenDocument(OD_ASK), 1);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_STREQ(DocumentPath(), path.c_str());
  ui.openNames = {""};
  EXPECT_EQ(OpenDocument(OD_ASK), 0);
  EXPECT_STREQ(DocumentPath(), path.c_str()) << "a cancelled dialog keeps the document";
}

// Memory that runs out while the store is built: the document becomes an empty
// untitled one and no working copy is left behind.
TEST_F(DocumentTest, MemoryRunningOutWhileReading) {
  std::string path = MakeFile("m.ce");
  ASSERT_EQ(Open(path), 1);
  ASSERT_GE(AddEvent(kMarch5th1992, Rule(Event(7, 0, "Run"), 0, LAST_DAY_NUMBER, 0x29).data()), 0);
  ASSERT_EQ(SaveDocument(SD_SAVE), 1);
  CloseDocument();

  static int allowed;
  bool everOpened = false;
  for (int n = 0; n < 24 && !everOpened; ++n) {
    // Exactly n allocations succeed and later ones fail: with n = 2 the third request gets null.
    // Raising n by one each round moves the failure through every allocation of the open until one
    // round has enough.
    allowed = n;
    SetStoreAllocator([](size_t size) { return allowed-- > 0 ? std::malloc(size) : nullptr; },
                      std::free);
    int opened = Open(path);
    // Restored before the checks, so that they do not run short of memory themselves.
    SetStoreAllocator(nullptr, nullptr);
    if (opened) {
      everOpened = true;
      EXPECT_GT(n, 0) << "reading needs memory";
      // The saved file holds the 9:00 meeting and the 7:00 rule, so a complete read lists two
      // entries on this day.
      EXPECT_EQ(Day(kMarch5th1992).size(), 2u) << n;
      continue;
    }
    // Before the copy is made the message waits; after it, emptying the store shows it.
    const bool shown = !ui.shown.empty() && ui.shown.back() == "Insufficient memory.";
    EXPECT_TRUE(shown || PendingMessageId() == MSG_INSUFFICIENT_MEMORY) << n;
    ui.shown.clear();
    ClearPendingMessage();
    EXPECT_STREQ(DocumentPath(), "") << n;
    // The file has both a dated event and a rule, so both lists are checked for remains of a
    // partial read.
    EXPECT_EQ(store.FileDayIndex->count + store.RecurringList->count, 0) << n;
    EXPECT_EQ(WorkingCopies(), 0u) << n;
  }
  // Without this the test could pass with every round failing, should 24 rounds not be enough.
  EXPECT_TRUE(everOpened) << "enough memory opens the file";
}

}  // namespace
