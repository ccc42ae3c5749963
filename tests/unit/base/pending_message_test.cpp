/*
 * Sets messages by identifier, reads back their formatted text and reports them through an
 * installed function. The lookup, the reporter, the enabled switch and the pending message outlive
 * a single call, so a fixture sets all of them before each test and resets them after it.
 * Reporting takes the message away whether or not it was shown. The tests cover missing templates,
 * silent identifiers, disabled reports, a reporter that sets a message itself, and texts near the
 * size limit.
 */
#include "base/pending_message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/string_source.h"

namespace {

constexpr uint16_t kOpenFailed = 4200;   // "%s" template
constexpr uint16_t kDayFull = 4201;      // "%d" template
constexpr uint16_t kTwoPaths = 4202;     // two "%s"
constexpr uint16_t kNoTemplate = 4203;

const char* TestLookup(uint16_t id) {
  switch (id) {
    case kOpenFailed: return "Cannot open file %s.";
    case kDayFull: return "The maximum number of %d has been reached.";
    case kTwoPaths: return "Cannot copy %s to %s.";
    // This identifier has a text, so its silence in the tests comes from its number and not from a
    // failed lookup.
    case 0xF123: return "silent text";
    default: return nullptr;
  }
}

std::vector<std::string> shown;

int CaptureReport(const char* text) {
  shown.emplace_back(text);
  return 1;
}

class PendingMessageTest : public testing::Test {
 protected:
  void SetUp() override {
    shown.clear();
    InstallStringLookup(TestLookup);
    InstallMessageReporter(CaptureReport);
    EnableMessageReports(1);
    ClearPendingMessage();
  }
  // The reporter and lookup of this file must not stay installed, or tests run later in the same
  // process would call them.
  void TearDown() override {
    InstallMessageReporter(nullptr);
    InstallStringLookup(nullptr);
    EnableMessageReports(1);
    ClearPendingMessage();
  }
};

TEST_F(PendingMessageTest, TemplatesAreFormattedWithTheirArguments) {
  struct Case {
    uint16_t id;
    const char* text;
    int number;
    const char* expected;
  };
  // An identifier without a template gets the memory text but keeps its own number, and a null
  // argument is printed as "(null)".
  const Case cases[] = {
      {kOpenFailed, "C:\\CAL\\MAIN.CE", 0, "Cannot open file C:\\CAL\\MAIN.CE."},
      {kOpenFailed, nullptr, 0, "Cannot open file (null)."},
      {MSG_INSUFFICIENT_MEMORY, "ignored", 0, "Insufficient memory."},
      {kNoTemplate, "ignored", 0, "Insufficient memory."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(1, SetPendingMessage(c.id, c.text));
    EXPECT_EQ(c.id, PendingMessageId());
    EXPECT_STREQ(c.expected, PendingMessageText());
  }
  SetPendingMessage(kDayFull, 76);
  EXPECT_STREQ("The maximum number of 76 has been reached.", PendingMessageText());
}

TEST_F(PendingMessageTest, ReportShowsOnceAndClears) {
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  EXPECT_EQ(1, ReportPendingMessage());
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("Insufficient memory.", shown[0]);
  EXPECT_EQ(MSG_NONE, PendingMessageId());
  EXPECT_STREQ("", PendingMessageText());
  EXPECT_EQ(0, ReportPendingMessage());  // nothing pending: MSG_NONE is silent
  EXPECT_EQ(1u, shown.size());
}

TEST_F(PendingMessageTest, LaterMessageReplacesEarlier) {
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  SetPendingMessage(kOpenFailed, "B.CE");
  EXPECT_EQ(1, ReportPendingMessage());
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("Cannot open file B.CE.", shown[0]);
}

TEST_F(PendingMessageTest, SilentIdentifiersAreNeverShown) {
  // Identifiers from 0xF000 up to 0xFFFF are silent, as are the two named ones; reporting them
  // returns 0 but still clears them.
  for (uint16_t id : {MSG_CANCELLED, MSG_NONE, uint16_t{0xF000}, uint16_t{0xF123},
                      uint16_t{0xFFFF}}) {
    SetPendingMessage(id);
    EXPECT_EQ(0, ReportPendingMessage()) << id;
    EXPECT_EQ(MSG_NONE, PendingMessageId());
  }
  // 0xEFFF lies just below the silent range. It has no template here, yet it is shown, with the
  // text used for missing ones.
  for (uint16_t id : {uint16_t{0xEFFF}, uint16_t{0x7000}, MSG_INSUFFICIENT_MEMORY}) {
    SetPendingMessage(id);
    EXPECT_EQ(1, ReportPendingMessage()) << id;
  }
  EXPECT_EQ(3u, shown.size());
}

TEST_F(PendingMessageTest, DisabledReportsDropTheMessage) {
  // The switch returns its former setting: 1 from the fixture here, and 0 when it is turned on
  // again at the end.
  EXPECT_EQ(1, EnableMessageReports(0));
  SetPendingMessage(kOpenFailed, "X.CE");
  // The message is dropped, not kept back, so enabling reports later does not bring it up.
  EXPECT_EQ(0, ReportPendingMessage());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(MSG_NONE, PendingMessageId());
  EXPECT_EQ(0, EnableMessageReports(1));
}

// A reporter that sets a new message must not see its own text cleared under it.
int ReportAndSetAnother(const char* text) {
  shown.emplace_back(text);
  SetPendingMessage(kOpenFailed, "NESTED");
  return 1;
}

TEST_F(PendingMessageTest, ReporterGetsAStableCopy) {
  InstallMessageReporter(ReportAndSetAnother);
  SetPendingMessage(kOpenFailed, "FIRST");
  EXPECT_EQ(1, ReportPendingMessage());
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("Cannot open file FIRST.", shown[0]);
  // The message set inside the reporter is still pending, so the clearing must not come after the
  // reporter returns.
  EXPECT_EQ(kOpenFailed, PendingMessageId());
}

TEST_F(PendingMessageTest, LongTextIsCutToTheTextSize) {
  const std::string first(3000, 'a');
  const std::string second(3000, 'b');
  SetPendingMessage(kTwoPaths, first.c_str(), second.c_str());
  const std::string text = PendingMessageText();
  EXPECT_EQ(kPendingTextCapacity - 1, text.size());
  // The 16 counts the fixed parts before the second path: 12 characters of "Cannot copy " and 4 of
  // " to ". The cut falls within the second path, so the closing full stop is lost.
  EXPECT_EQ("Cannot copy " + first + " to " + second.substr(0, text.size() - 16 - first.size()), text);
}

// The program's own messages with the longest paths the file layer takes: each one is
// whole, down to its last words, and the report shows all of it.
TEST_F(PendingMessageTest, MessagesWithLongPathsAreWhole) {
  InstallStringLookup(nullptr);  // the program's own texts
  const std::string path = "C:\\" + std::string(1017, 'p') + ".ce";  // 1023 bytes, the longest
  const std::string temp = "C:\\TEMP\\" + std::string(1011, 't') + ".tmp";
  ASSERT_EQ(1023u, path.size());
  ASSERT_EQ(1023u, temp.size());
  struct Case {
    uint16_t id;
    bool twoPaths;
    const char* ending;
  };
  const Case cases[] = {
      {4131, false, "\"\n\nis locked by another application and cannot be opened."},
      {4133, false, "\"\n\nis not an event file."},
      {4137, true, "\"\n\ncannot be opened."},
      {4138, true, "\"\n\ncannot be opened."},
      {4145, false, "\"\n\ncannot be saved."},
      {4148, false, "because of insufficient temporary disk space or insufficient memory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const char* format = LookupString(c.id);
    ASSERT_NE(nullptr, format);
    if (c.twoPaths) {
      // The temporary path fills the first placeholder and the file's path the second.
      SetPendingMessage(c.id, temp.c_str(), path.c_str());
    } else {
      SetPendingMessage(c.id, path.c_str());
    }
    const std::string text = PendingMessageText();
    const size_t placeholders = c.twoPaths ? 2 : 1;
    // Each "%s" takes two characters out of the template and puts a path in. Both paths are 1023
    // bytes long, so one size serves for both: with two placeholders the text is the template less
    // 4 plus 2046.
    EXPECT_EQ(std::strlen(format) - 2 * placeholders + path.size() * placeholders, text.size());
    EXPECT_EQ(c.ending, text.substr(text.size() - std::strlen(c.ending)));
    EXPECT_NE(std::string::npos, text.find(path));
    if (c.twoPaths) EXPECT_NE(std::string::npos, text.find(temp));
    // Emptied for each case, so the count of one below belongs to this message alone.
    shown.clear();
    EXPECT_EQ(1, ReportPendingMessage());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(text, shown[0]);
  }
  InstallStringLookup(TestLookup);
}

}  // namespace
