/*
 * Checks the text layer beneath calendar files: character conversion, escaping, line folding and
 * the parsing of lines into nested components. Conversions that can be undone are run both ways
 * over one table, and those that lose something are tested apart with their counts. Folding is
 * checked by undoing it here in the test, while ParseIcsStructure is checked on whole texts, first
 * for the tree it builds and then for the line it blames.
 */
#include <gtest/gtest.h>

#include <string>

#include "ical/ics_lines.h"
#include "ical/ics_text.h"

namespace {

TEST(IcsText, CodePageAndUtf8) {
  struct Case {
    std::string codePage, utf8;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xE9", "caf\xC3\xA9"},
      {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},   // euro sign, Y with diaeresis
      {"\x81\x8D", "\xC2\x81\xC2\x8D"},        // the code page's holes survive as C1 controls
      {"tab\there\r\nline", "tab\there\r\nline"},
      {"\xFF", "\xC3\xBF"},
  };
  // Both directions use the same pair, so a row belongs in this table only if nothing is lost
  // either way.
  for (const Case& c : cases) {
    EXPECT_EQ(CodePageToUtf8(c.codePage), c.utf8) << c.codePage;
    EXPECT_EQ(Utf8ToCodePage(c.utf8), c.codePage) << c.codePage;
  }
  int dropped = 0;
  // The literal is split because \x01b would be read as a single hex escape. Of the four bytes,
  // 0x01 and 0x7F are dropped.
  EXPECT_EQ(CodePageToUtf8(std::string("a\x01" "b\x7F", 4), &dropped), "ab");
  EXPECT_EQ(dropped, 2);
  int replaced = 0;
  // Replacement counts characters, not octets: one of three octets and one of four give two
  // question marks, while C3 A4 fits the code page as E4.
  EXPECT_EQ(Utf8ToCodePage("\xE6\x97\xA5 \xF0\x9F\x98\x80 \xC3\xA4", &replaced), "? ? \xE4");
  EXPECT_EQ(replaced, 2);
}

TEST(IcsText, EscapesBothWays) {
  // Backslashes are doubled for C++, so the first value in a file reads a\,b\;c\\d. A CR LF
  // becomes a backslash and an n.
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"two\r\nlines", "two\\nlines"},
      {"colon: stays", "colon: stays"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeIcsText(c.text), c.value);
    EXPECT_EQ(UnescapeIcsText(c.value), c.text);
  }
  // Breaks written by other programs: \N, and a lone LF or CR on the way out.
  EXPECT_EQ(UnescapeIcsText("a\\Nb"), "a\r\nb");
  // Unescaping would return CR LF for both breaks, so this cannot stand in the two-way table.
  EXPECT_EQ(EscapeIcsText("a\nb\rc"), "a\\nb\\nc");
  EXPECT_EQ(UnescapeIcsText("end\\"), "end\\");
}

// Every folded line holds at most 75 octets, no character is split, and unfolding
// gives the line back.
TEST(IcsText, FoldingKeepsCharactersWhole) {
  const std::string ascii(200, 'x');
  std::string umlauts;
  // DESCRIPTION: takes 12 octets and leaves 63 on the first line. That holds 31 of these
  // characters, and a cut at 75 would split the next.
  for (int i = 0; i < 60; ++i) umlauts += "\xC3\xA4";  // two octets each
  std::string mixed = "SUMMARY:" + std::string(66, 'y');
  mixed += "\xE2\x82\xAC\xE2\x82\xAC\xF0\x9F\x98\x80 end";  // a cut would fall inside these
  for (const std::string& value : {ascii, umlauts, mixed}) {
    std::string out;
    AppendFoldedLine(out, "DESCRIPTION:" + value);
    size_t at = 0;
    std::string unfolded;
    while (at < out.size()) {
      size_t end = out.find("\r\n", at);
      // Each line, the last included, must end in CR LF; stopping here also keeps npos out of the
      // arithmetic below.
      ASSERT_NE(end, std::string::npos);
      const std::string line = out.substr(at, end - at);
      EXPECT_LE(line.size(), 75u);
      EXPECT_TRUE(IsValidUtf8(line)) << line;
      // Only the one octet added by the fold is removed, so spaces belonging to the value survive.
      unfolded += at == 0 ? line : line.substr(1);
      if (at != 0) {
        EXPECT_EQ(line[0], ' ');
      }
      at = end + 2;
    }
    EXPECT_EQ(unfolded, "DESCRIPTION:" + value);
  }
}

TEST(IcsLines, UnfoldsAndSplitsLines) {
  // LF alone, CR LF, a continuation with a TAB, a character split by the fold,
  // parameters with quotes and lists.
  const std::string text =
      "BEGIN:VCALENDAR\n"
      "BEGIN:VEVENT\r\n"
      "summary;LANGUAGE=de:Gr\xC3\r\n \xBC\xC3\x9F" "e\n"
      "DTSTART;TZID=\"W. Europe Standard Time\":20240105T100000\n"
      "X-LIST;A=1,\"two;three\",4:value: with colon\n"
      "DESCRIPTION:one\n\t two\n"
      "END:VEVENT\n"
      "END:VCALENDAR\n";
  std::vector<IcsComponent> calendars;
  IcsError error;
  ASSERT_EQ(ParseIcsStructure(text, calendars, error), 1) << error.line << ": " << error.message;
  ASSERT_EQ(calendars.size(), 1u);
  ASSERT_EQ(calendars[0].children.size(), 1u);
  const IcsComponent& event = calendars[0].children[0];
  EXPECT_EQ(event.line, 2);
  ASSERT_NE(event.Find("SUMMARY"), nullptr);
  // The name matches despite its lower case in the text. The fold separates C3 from BC, so lines
  // must be joined before UTF-8 is checked.
  EXPECT_EQ(event.Find("SUMMARY")->value, "Gr\xC3\xBC\xC3\x9F" "e");
  // A folded property carries the number of its first physical line.
  EXPECT_EQ(event.Find("SUMMARY")->line, 3);
  EXPECT_EQ(*event.Find("DTSTART")->Parameter("TZID"), "W. Europe Standard Time");
  const IcsProperty* list = event.Find("X-LIST");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->parameters.size(), 1u);
  // Inside quotes the semicolon does not end the parameter, and the quotes themselves are removed.
  EXPECT_EQ(list->parameters[0].values, (std::vector<std::string>{"1", "two;three", "4"}));
  EXPECT_EQ(list->value, "value: with colon");
  // The TAB marks the continuation and goes; the space after it is content.
  EXPECT_EQ(event.Find("DESCRIPTION")->value, "one two");
}

// What breaks the syntax is refused with the line where it is.
TEST(IcsLines, MalformedFilesNameTheirLine) {
  struct Case {
    std::string text;
    int line;
    const char* says;
  } cases[] = {
      {"", 1, "empty"},
      {"hello world\n", 1, "no colon"},
      {"BEGIN:VEVENT\nEND:VEVENT\n", 1, "BEGIN:VCALENDAR expected"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nEND:VCALENDAR\n", 4, "does not close BEGIN:VEVENT of line 2"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\n", 3, "ends inside BEGIN:VEVENT of line 2"},
      {"BEGIN:VCALENDAR\nEND:VCALENDAR\nEND:VCALENDAR\n", 3, "without a BEGIN"},
      {"BEGIN:VCALENDAR\nDTSTART;TZID=\"Europe:20240101T000000\nEND:VCALENDAR\n", 2, "unclosed quote"},
      {"BEGIN:VCALENDAR\nX-A;=1:v\nEND:VCALENDAR\n", 2, "bad parameter"},
      {"BEGIN:VCALENDAR\nSUMMARY:caf\xE9\nEND:VCALENDAR\n", 2, "not UTF-8"},
      {" continued\nBEGIN:VCALENDAR\n", 1, "continuation"},
      {std::string("BEGIN:VCALENDAR\nSUMMARY:a\0b\nEND:VCALENDAR\n", 40), 2, "NUL"},
      {"BEGIN:VCALENDAR\r\nSUMMARY:a\rb\r\nEND:VCALENDAR\r\n", 2, "carriage return"},
  };
  for (const Case& c : cases) {
    std::vector<IcsComponent> calendars;
    IcsError error;
    EXPECT_EQ(ParseIcsStructure(c.text, calendars, error), 0) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " -> " << error.message;
  }
  // Nesting has a floor it cannot go below.
  std::string deep = "BEGIN:VCALENDAR\n";
  for (int i = 0; i < 40; ++i) deep += "BEGIN:X\n";
  std::vector<IcsComponent> calendars;
  IcsError error;
  EXPECT_EQ(ParseIcsStructure(deep, calendars, error), 0);
  EXPECT_EQ(error.line, 17);
}

}  // namespace
