/*
 * Checks the rules for wildcard patterns and save names, then the parsing of what a user types
 * into a file dialog. The first tests are tables of strings, many of which also pin what happens
 * to the caller's buffer when a text is refused or does not fit. The parsing tests hand
 * ParseDialogFileName a set of callbacks from FakeDialog, which answers from a small set of
 * directories and records each listing made. The pending message is shared by the whole process,
 * so the table tests clear it before each case, and the last test sets it on purpose.
 */
#include "files/file_patterns.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/pending_message.h"

namespace {

TEST(FilePatterns, AdoptsOnlyUsablePatterns) {
  struct Case {
    const char* path;
    int longNames;
    int adopted;
    const char* pattern;  // afterwards; "*.ce" when not adopted
  };
  // A pattern is judged by its last path part, with leading blanks dropped. Allowing long names
  // lifts only the limit of 12 characters: "*.tar.gz" is refused either way for its second dot.
  const Case cases[] = {
      {"*.txt", 0, 1, "*.txt"},
      {"  c:\\cal\\*.ce", 0, 1, "*.ce"},
      {"sub/??.ce", 0, 1, "??.ce"},
      {"a:*.d?", 0, 1, "*.d?"},
      {"*", 0, 1, "*"},
      {"abcdefgh.c?e", 0, 1, "abcdefgh.c?e"},     // exactly 12
      {"abcdefghi.c?e", 0, 0, "*.ce"},            // 13: too long for 8.3 names
      {"abcdefghi.c?e", 1, 1, "abcdefghi.c?e"},   // kept where names are long
      {"*.tar.gz", 0, 0, "*.ce"},                 // two dots
      {"*.tar.gz", 1, 0, "*.ce"},
      {"diary.ce", 0, 0, "*.ce"},                 // no wildcard
      {"c:\\*.x\\", 0, 0, "*.ce"},                // wildcard only in a directory part
      {"", 0, 0, "*.ce"},
      {"   ", 0, 0, "*.ce"},
  };
  for (const Case& c : cases) {
    std::array<char, 144> pattern{};
    // Starting from the default shows whether a refused pattern left the buffer alone.
    std::snprintf(pattern.data(), pattern.size(), "*.ce");
    EXPECT_EQ(AdoptFilePattern(c.path, pattern.data(), pattern.size(), c.longNames), c.adopted) << c.path;
    EXPECT_STREQ(pattern.data(), c.pattern) << c.path;
  }
}

TEST(FilePatterns, AdoptRefusesAPatternThatDoesNotFit) {
  // Six bytes hold five characters and the NUL. "*.txt" just fits, while "*.longer" would need
  // nine and must leave the old pattern whole instead of being cut.
  std::array<char, 6> pattern{'*', '.', 'c', 'e', '\0'};
  EXPECT_EQ(AdoptFilePattern("*.longer", pattern.data(), pattern.size(), 1), 0);
  EXPECT_STREQ(pattern.data(), "*.ce");
  EXPECT_EQ(AdoptFilePattern("*.txt", pattern.data(), pattern.size(), 1), 1);
  EXPECT_STREQ(pattern.data(), "*.txt");
}

TEST(FilePatterns, KeepSaveFileNameTakesTheFilePart) {
  struct Case {
    const char* path;
    const char* target;  // before
    const char* kept;    // after
  };
  // The target changes only when the path ends in a real file name. Then it becomes that name
  // alone, so the first case loses "c:\cal\" as well as the old name.
  const Case cases[] = {
      {"new.ce", "c:\\cal\\work.ce", "new.ce"},
      {"sub\\new.ce", "work.ce", "new.ce"},
      {"c:new.ce", "work.ce", "new.ce"},
      {"d:/x/y/new", "work.ce", "new"},
      {"sub\\*.*", "work.ce", "work.ce"},   // a listing keeps the name
      {"new?.ce", "work.ce", "work.ce"},
      {"sub\\", "work.ce", "work.ce"},      // no file part
      {"c:", "work.ce", "work.ce"},
      {"", "work.ce", "work.ce"},
  };
  for (const Case& c : cases) {
    std::array<char, 144> target{};
    std::snprintf(target.data(), target.size(), "%s", c.target);
    EXPECT_STREQ(KeepSaveFileName(c.path, target.data(), target.size()), c.kept) << c.path;
  }
}

TEST(FilePatterns, KeepSaveFileNameCutsTheTargetToItsOwnFilePart) {
  std::array<char, 144> target{};
  std::snprintf(target.data(), target.size(), "C:\\CAL\\WORK.CE");
  // Source and target are the same buffer here, so the name has to be moved in a way that allows
  // overlap.
  EXPECT_STREQ(KeepSaveFileName(target.data(), target.data(), target.size()), "WORK.CE");
  // "toolong.ce" does not fit into four bytes, and the old "a" stays; a cut name would lead to a
  // save under a name that nobody typed.
  std::array<char, 4> small{'a', '\0'};
  EXPECT_STREQ(KeepSaveFileName("x\\toolong.ce", small.data(), small.size()), "a");
}

TEST(FilePatterns, SaveAsShowsTheFileNameOnlyInTheCurrentDirectory) {
  struct Case {
    const char* target;
    const char* directory;
    const char* shown;
  };
  // The directory is compared without regard to case or to a closing backslash. What follows it
  // must be a plain, non-empty name: a further "\" or "/" keeps the full path, and "C:\CAL" does
  // not match inside "C:\CALENDAR".
  const Case cases[] = {
      {"C:\\CAL\\WORK.CE", "C:\\CAL", "WORK.CE"},
      {"C:\\CAL\\WORK.CE", "c:\\cal\\", "WORK.CE"},
      {"C:\\CAL\\WORK.CE", "C:\\", "C:\\CAL\\WORK.CE"},
      {"C:\\WORK.CE", "C:\\", "WORK.CE"},
      {"C:\\CALENDAR\\WORK.CE", "C:\\CAL", "C:\\CALENDAR\\WORK.CE"},  // not a directory prefix
      {"C:\\CAL\\SUB\\WORK.CE", "C:\\CAL", "C:\\CAL\\SUB\\WORK.CE"},
      {"C:\\CAL\\SUB/WORK.CE", "C:\\CAL", "C:\\CAL\\SUB/WORK.CE"},
      {"work.ce", "C:\\CAL", "work.ce"},
      {"", "C:\\CAL", ""},
      {"C:\\CAL\\", "C:\\CAL", "C:\\CAL\\"},
  };
  for (const Case& c : cases) {
    std::array<char, 144> shown{};
    SaveAsShownName(c.target, c.directory, shown.data(), shown.size());
    EXPECT_STREQ(shown.data(), c.shown) << c.target << " in " << c.directory;
  }
  // For display, a name that is too long is cut, unlike in the adopting and keeping functions:
  // five bytes give four characters and the NUL.
  std::array<char, 5> small{};
  SaveAsShownName("C:\\LONGNAME.CE", "D:\\", small.data(), small.size());
  EXPECT_STREQ(small.data(), "C:\\L");
}

TEST(FilePatterns, DirectoryBecomesAListing) {
  struct Case {
    const char* text;
    size_t capacity;
    int fits;
    const char* result;
  };
  // A backslash is added only where one is needed, so not after "\", after a drive's colon or to
  // an empty text. "sub" becomes 3 + 1 + 4 characters plus the NUL, which fits a capacity of 9 but
  // not 8, and a text that does not fit stays unchanged.
  const Case cases[] = {
      {"sub", 144, 1, "sub\\*.ce"},
      {"sub\\", 144, 1, "sub\\*.ce"},
      {"c:", 144, 1, "c:*.ce"},
      {"", 144, 1, "*.ce"},
      {"sub", 9, 1, "sub\\*.ce"},
      {"sub", 8, 0, "sub"},
  };
  for (const Case& c : cases) {
    std::array<char, 144> text{};
    std::snprintf(text.data(), text.size(), "%s", c.text);
    EXPECT_EQ(AppendListingPattern(text.data(), c.capacity, "*.ce"), c.fits) << c.text;
    EXPECT_STREQ(text.data(), c.result) << c.text;
  }
}

// A small file system of relative directories and a current directory, listed as the
// dialogs' listings are: a name without wildcard is listed only when it is a directory.
struct FakeDialog {
  std::string field;
  std::set<std::string> directories{"sub", "sub\\deeper", "c:"};
  // Moved only by a listing that succeeds, so a failed attempt leaves the dialog where it was.
  std::string current;
  std::vector<std::string> listed;  // "d:" or "f:" plus place and mask
  bool lastDeviceFailure = false;

  // Drops closing backslashes but keeps the one after a drive's colon: "sub\" becomes "sub", while
  // "c:\" stays, since it names the root.
  static std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') path.pop_back();
    return path;
  }
  bool IsDirectory(const std::string& path) {
    // Set anew by each lookup. Drive a: stands for a device that does not answer, so a path there
    // is both not found and marked as a device failure.
    lastDeviceFailure = path.rfind("a:", 0) == 0;
    return directories.count(Trimmed(path)) > 0;
  }
  int List(const char* kind, char* spec) {
    // Copied first because the spec is rewritten below while its old text is still needed.
    const std::string text = spec;
    const std::string last = PathLastPart(spec);
    const std::string place = text.substr(0, text.size() - last.size());
    // A bare name has to be a directory and is then listed with "*.*". With a mask, the part
    // before it is the place: "sub\deeper\*.t?t" moves to "sub\deeper" and leaves "*.t?t" in the
    // spec. On failure the spec and the current directory stay as they were.
    if (!HasWildcard(last.c_str())) {
      if (!IsDirectory(text)) return 0;
      current = Trimmed(text);
      std::snprintf(spec, 4, "*.*");
    } else if (!place.empty()) {
      if (!IsDirectory(place)) return 0;
      current = Trimmed(place);
      // The two ranges overlap, hence memmove; the extra byte carries the NUL along.
      std::memmove(spec, spec + place.size(), last.size() + 1);
    }
    listed.push_back(std::string(kind) + current + "|" + spec);
    return 1;
  }

  // The callbacks are lambdas without captures, so the context pointer is their only way back to
  // the dialog, which must outlive the listing made from it.
  static FakeDialog& Of(void* context) { return *static_cast<FakeDialog*>(context); }
  // Without files the listFiles callback is not set, and this is the form the Save As test uses.
  DialogListing Listing(bool withFiles, int longNames) {
    DialogListing listing;
    listing.context = this;
    listing.readName = [](void* c, char* buffer, size_t capacity) {
      const std::string& text = Of(c).field;
      // An equal length is refused too, because the NUL needs a byte of its own.
      if (text.size() >= capacity) return 0;
      std::snprintf(buffer, capacity, "%s", text.c_str());
      return 1;
    };
    listing.directoryExists = [](void* c, const char* path) { return Of(c).IsDirectory(path) ? 1 : 0; };
    listing.listDirectories = [](void* c, char* spec, size_t) { return Of(c).List("d:", spec); };
    if (withFiles) listing.listFiles = [](void* c, char* spec, size_t) { return Of(c).List("f:", spec); };
    listing.deviceFailed = [](void* c) { return Of(c).lastDeviceFailure ? 1 : 0; };
    listing.longNames = longNames;
    return listing;
  }
};

struct ParseCase {
  const char* typed;
  int longNames;
  // The value ParseDialogFileName returns: 1 keeps the dialog open, 0 accepts the typed name.
  int stay;
  const char* name;     // the buffer afterwards
  const char* pattern;  // the pattern afterwards
  const char* current;  // the current directory afterwards
  const char* files;    // the file listing made ("" for none)
  uint16_t pending;
};

TEST(ParseDialogFileName, FileOpenListsPatternsAndDirectoriesAndAcceptsNames) {
  // The buffer ends as the mask that was listed, even when that mask is not adopted: "*.t.x" is
  // listed once, but the lasting pattern stays "*.ce". A pending MSG_CANCELLED goes with accepted
  // names and with a missing directory alike, so only the return value tells the two apart.
  const ParseCase cases[] = {
      {"", 0, 1, "", "*.ce", "", "", MSG_NONE},
      {"*.txt", 0, 1, "*.txt", "*.txt", "", "f:|*.txt", MSG_NONE},
      {"sub", 0, 1, "*.ce", "*.ce", "sub", "f:sub|*.ce", MSG_NONE},
      {"sub\\", 0, 1, "*.ce", "*.ce", "sub", "f:sub|*.ce", MSG_NONE},
      {"c:", 0, 1, "*.ce", "*.ce", "c:", "f:c:|*.ce", MSG_NONE},
      {"sub\\deeper\\*.t?t", 0, 1, "*.t?t", "*.t?t", "sub\\deeper", "f:sub\\deeper|*.t?t", MSG_NONE},
      {"*.t.x", 0, 1, "*.t.x", "*.ce", "", "f:|*.t.x", MSG_NONE},
      {"sub\\longername*.txt", 0, 1, "longername*.txt", "*.ce", "sub", "f:sub|longername*.txt", MSG_NONE},
      {"sub\\longername*.txt", 1, 1, "longername*.txt", "longername*.txt", "sub", "f:sub|longername*.txt",
       MSG_NONE},
      {"nosuch\\*.ce", 0, 1, "nosuch\\*.ce", "*.ce", "", "", MSG_CANCELLED},
      {"diary", 0, 0, "diary", "*.ce", "", "", MSG_CANCELLED},
      {"sub\\diary.ce", 0, 0, "sub\\diary.ce", "*.ce", "", "", MSG_CANCELLED},
      {"a:diary.ce", 0, 1, "a:diary.ce", "*.ce", "", "", MSG_NONE},  // the drive did not answer
  };
  for (const ParseCase& c : cases) {
    FakeDialog dialog;
    dialog.field = c.typed;
    std::array<char, 144> name{};
    std::array<char, 144> pattern{'*', '.', 'c', 'e', '\0'};
    ClearPendingMessage();
    const int stay = ParseDialogFileName(dialog.Listing(true, c.longNames), name.data(), name.size(),
                                         pattern.data(), pattern.size());
    EXPECT_EQ(stay, c.stay) << c.typed;
    EXPECT_STREQ(name.data(), c.name) << c.typed;
    EXPECT_STREQ(pattern.data(), c.pattern) << c.typed;
    EXPECT_EQ(dialog.current, c.current) << c.typed;
    std::string files;
    for (const std::string& entry : dialog.listed)
      if (entry.rfind("f:", 0) == 0) files = entry;
    EXPECT_EQ(files, c.files) << c.typed;
    // The directory list always shows the same place as the file list.
    if (!files.empty()) {
      // Exactly two listings, directories first; the check after this skips the "d:" mark and
      // compares the place.
      ASSERT_EQ(dialog.listed.size(), 2u) << c.typed;
      EXPECT_EQ(dialog.listed[0].substr(2, dialog.current.size()), dialog.current) << c.typed;
    }
    EXPECT_EQ(PendingMessageId(), c.pending) << c.typed;
  }
}

TEST(ParseDialogFileName, SaveAsListsDirectoriesAndKeepsTheTypedName) {
  // The listing rewrites its spec in place, yet the name must end as typed, and the "*.*" pattern
  // is not replaced either.
  const ParseCase cases[] = {
      {"", 0, 1, "", "*.*", "", "", MSG_NONE},
      {"sub", 0, 1, "sub", "*.*", "sub", "", MSG_NONE},
      {"sub\\*.*", 0, 1, "sub\\*.*", "*.*", "sub", "", MSG_NONE},
      {"nosuch\\*.*", 0, 1, "nosuch\\*.*", "*.*", "", "", MSG_CANCELLED},
      {"new.ce", 0, 0, "new.ce", "*.*", "", "", MSG_CANCELLED},
      {"sub\\new", 0, 0, "sub\\new", "*.*", "", "", MSG_CANCELLED},
  };
  for (const ParseCase& c : cases) {
    FakeDialog dialog;
    dialog.field = c.typed;
    std::array<char, 144> name{};
    std::array<char, 4> pattern{'*', '.', '*', '\0'};
    ClearPendingMessage();
    EXPECT_EQ(ParseDialogFileName(dialog.Listing(false, 1), name.data(), name.size(), pattern.data(),
                                  pattern.size()),
              c.stay)
        << c.typed;
    EXPECT_STREQ(name.data(), c.name) << c.typed;
    EXPECT_STREQ(pattern.data(), c.pattern) << c.typed;
    EXPECT_EQ(dialog.current, c.current) << c.typed;
    EXPECT_EQ(PendingMessageId(), c.pending) << c.typed;
  }
}

TEST(ParseDialogFileName, ANameLongerThanTheBufferIsNotUsed) {
  FakeDialog dialog;
  dialog.field = "averyveryverylongname.ce";
  // The typed name has 24 characters, so readName fails for these eight bytes. The dialog then
  // stays open and nothing is listed.
  std::array<char, 8> name{};
  std::array<char, 144> pattern{'*', '.', 'c', 'e', '\0'};
  EXPECT_EQ(ParseDialogFileName(dialog.Listing(true, 1), name.data(), name.size(), pattern.data(),
                                pattern.size()),
            1);
  EXPECT_TRUE(dialog.listed.empty());
}

// Lies outside the test because the reporter is a plain function that cannot carry a context.
std::vector<std::string> reported;
int Capture(const char* text) {
  reported.push_back(text);
  return 1;
}

TEST(ParseDialogFileName, ReportsWhatThePreviousAttemptLeftPending) {
  InstallMessageReporter(Capture);
  EnableMessageReports(1);
  // A cancelled attempt is not shown to the user, while a real error is shown once. In both cases
  // the new name is still accepted.
  const struct {
    uint16_t id;
    size_t shown;
  } cases[] = {{MSG_CANCELLED, 0}, {MSG_INSUFFICIENT_MEMORY, 1}};
  for (const auto& c : cases) {
    reported.clear();
    SetPendingMessage(c.id);
    FakeDialog dialog;
    dialog.field = "diary";
    std::array<char, 144> name{};
    std::array<char, 144> pattern{'*', '.', 'c', 'e', '\0'};
    EXPECT_EQ(ParseDialogFileName(dialog.Listing(true, 0), name.data(), name.size(), pattern.data(),
                                  pattern.size()),
              0);
    EXPECT_EQ(reported.size(), c.shown) << c.id;
  }
  // The reporter is shared by the process; left installed, it would go on catching the messages of
  // later tests.
  InstallMessageReporter(nullptr);
}

}  // namespace
