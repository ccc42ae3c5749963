/*
 * Drives import-ics and export-ics of the real program and checks exit status, messages and the
 * resulting book. A test writes a calendar file into its own folder, imports it, and reads the
 * book back through the days command, so an import is judged by what a user would see listed.
 * Failed imports are checked by comparing the target's bytes before and after. Leftovers then
 * shows that no stray file stayed behind, which means it has to run before a test creates further
 * files of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "cetool_fixture.h"

namespace {

class CetoolIcsTest : public CetoolTest {
 protected:
  void SetUp() override {
    CetoolTest::SetUp();
    // Set in this process because the forked children inherit its environment. The start at
    // 090000Z is then listed as 09:00 whatever zone the machine is in.
    setenv("TZ", "UTC", 1);  // the children's local time
  }
  void Write(const char* name, const std::string& text) { std::ofstream(File(name), std::ios::binary) << text; }
};

const char* const kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240301T090000Z\r\nSUMMARY:Once\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240304T100000\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=3\r\nSUMMARY:Thrice\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:c\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240329T110000\r\n"
    "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=2\r\nSUMMARY:Last weekday\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:d\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240301T120000\r\n"
    "RRULE:FREQ=MINUTELY\r\nSUMMARY:Busy\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

TEST_F(CetoolIcsTest, ImportSaysWhatItTookExpandedAndRefused) {
  const std::string ics = File("in.ics"), ce = File("book.ce");
  Write("in.ics", kCalendar);
  Result r = Run({"import-ics", ics, ce, "--from", "2024-01-01", "--to", "2024-12-31"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The expanded event is counted apart from the imported ones, so the first line says 1 and 1
  // although the book receives three one-time events in all.
  EXPECT_EQ(r.out,
            "imported: 1 one-time event, 1 recurring event\n"
            "expanded: 1 event into 2 one-time events from 2024-01-01 to 2024-12-31\n"
            "refused: 1\n"
            "  line 24 \"Busy\": its rule cannot be followed (FREQ=MINUTELY)\n"
            "note: line 17 \"Last weekday\": the book has no rule for it; written as 2 one-time events from "
            "2024-01-01 to 2024-12-31\n");
  // The listing ends on 31 March, so it shows the first of the two "Last weekday" dates, Friday 29
  // March, and not the second, Tuesday 30 April.
  EXPECT_EQ(Run({"days", ce, "2024-03-01", "2024-03-31"}).out,
            "2024-03-01 09:00 O - 0 0 Once\n"
            "2024-03-04 10:00 R - 0 0 Thrice\n"
            "2024-03-11 10:00 R - 0 0 Thrice\n"
            "2024-03-18 10:00 R - 0 0 Thrice\n"
            "2024-03-29 11:00 O - 0 0 Last weekday\n");
  EXPECT_EQ(Leftovers({"in.ics", "book.ce"}), 0u);
  // Read again: all there already, nothing added, the file untouched.
  const std::string before = Slurp(ce);
  // Finding nothing new still counts as success: the status stays 0 and the events already present
  // are reported on the normal output.
  r = Run({"import-ics", ics, ce, "--from", "2024-01-01", "--to", "2024-12-31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("imported: 0 one-time events, 0 recurring events\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Once\": it is in the book already on 2024-03-01"), std::string::npos) << r.out;
  EXPECT_EQ(Slurp(ce), before);
}

// A DTSTART off its rule's days is an occurrence of its own (a Tuesday here, the rule
// says Mondays and Wednesdays): the event is written out, and the note names that
// cause, not the time zone, which plays no part in a floating time.
TEST_F(CetoolIcsTest, StartOffTheRuleIsNamedAsTheCause) {
  const std::string ics = File("in.ics"), ce = File("book.ce");
  Write("in.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
        "BEGIN:VEVENT\r\nUID:g\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240305T080000\r\n"
        "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20240311T235959\r\nSUMMARY:Gym\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");
  Result r = Run({"import-ics", ics, ce, "--from", "2024-01-01", "--to", "2024-12-31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("line 4 \"Gym\": its first day (DTSTART) is not one of its rule's days"), std::string::npos)
      << r.out;
  // 5 March is the start itself; 6 March, a Wednesday, and 11 March, a Monday, come from the rule.
  // UNTIL falls late on 11 March, so that day's 08:00 still counts.
  EXPECT_EQ(Run({"days", ce, "2024-03-01", "2024-03-31"}).out,
            "2024-03-05 08:00 O - 0 0 Gym\n"
            "2024-03-06 08:00 O - 0 0 Gym\n"
            "2024-03-11 08:00 O - 0 0 Gym\n");
}

// A malformed file is refused with its line, and the event file stays as it was.
TEST_F(CetoolIcsTest, MalformedFileChangesNothing) {
  const std::string ce = File("book.ce");
  Ok({"new", ce});
  Ok({"add", ce, "2024-03-01", "08:00", "Kept"});
  const std::string before = Slurp(ce);
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {std::string(kCalendar).replace(std::string(kCalendar).find("DTSTART:20240304T100000"), 23,
                                      "DTSTART:20240304T1000"),
       "line 13: DTSTART: a bad date or time \"20240304T1000\""},
      {std::string(kCalendar).substr(0, std::string(kCalendar).size() - 15), "line 30: the file ends inside BEGIN:VCALENDAR of line 1"},
      {"<html>not a calendar</html>\n", "line 1: a content line must start with a property name"},
  };
  for (const Case& c : cases) {
    Write("bad.ics", c.text);
    // With --replace the old events are meant to go, which makes this the harder case: a calendar
    // that cannot be read must not cost the book its contents.
    Result r = Run({"import-ics", File("bad.ics"), ce, "--replace"});
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Slurp(ce), before);
  }
  // Checked here because notes.txt and in.ics, written next, would count as leftovers.
  EXPECT_EQ(Leftovers({"bad.ics", "book.ce"}), 0u);
  // A file that is not an event file is not replaced by an import either.
  Write("notes.txt", "my notes\n");
  // A well-formed calendar this time, so the refusal can only be due to the target file.
  Write("in.ics", kCalendar);
  Result r = Run({"import-ics", File("in.ics"), File("notes.txt"), "--replace"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("is not an event file"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(File("notes.txt")), "my notes\n");
}

// A name without an extension is the book of that name with ".ce", as everywhere:
// its events stay and the calendar's join them.
TEST_F(CetoolIcsTest, NameWithoutExtensionFindsTheBook) {
  Ok({"new", File("book.ce")});
  Ok({"add", File("book.ce"), "2024-03-01", "08:00", "Kept"});
  Write("in.ics", kCalendar);
  Result r = Run({"import-ics", File("in.ics"), File("book"), "--from", "2024-01-01", "--to", "2024-12-31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Run({"days", File("book.ce"), "2024-03-01", "2024-03-01"}).out,
            "2024-03-01 08:00 O - 0 0 Kept\n2024-03-01 09:00 O - 0 0 Once\n");
  // A second file called plain "book" would be counted here.
  EXPECT_EQ(Leftovers({"in.ics", "book.ce"}), 0u);
}

// "Gone" is put on the same day as "Once", so the one-day listing at the end would show it if the
// old events had survived.
TEST_F(CetoolIcsTest, ReplaceStartsFromAnEmptyBook) {
  const std::string ce = File("book.ce");
  Ok({"new", ce});
  Ok({"add", ce, "2024-03-01", "08:00", "Gone"});
  Write("in.ics", kCalendar);
  Result r = Run({"import-ics", File("in.ics"), ce, "--replace", "--from", "2024-01-01", "--to", "2024-12-31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Run({"days", ce, "2024-03-01", "2024-03-01"}).out, "2024-03-01 09:00 O - 0 0 Once\n");
}

// The book's events through a calendar file and back, through the real program.
TEST_F(CetoolIcsTest, RoundTripThroughACalendarFile) {
  const std::string a = File("a.ce"), ics = File("a.ics"), b = File("b.ce");
  Ok({"new", a});
  // The same event is added twice on purpose. Both copies must come through, so the export and the
  // import each count three one-time events; dropping the twin would give two.
  Ok({"add", a, "2024-03-05", "12:30", "Lunch\\twith Ann, Bob; and \\\\ more", "--alarm", "3", "--icon", "2"});
  Ok({"add", a, "2024-03-05", "12:30", "Lunch\\twith Ann, Bob; and \\\\ more", "--alarm", "3", "--icon", "2"});
  // Bytes above 127 that are not valid UTF-8 as they stand; they have to come back unchanged.
  Ok({"add", a, "2024-12-31", "23:59", std::string("Caf\xE9 \x80"), "--icon", "12"});
  Ok({"add", a, "2024-01-01", "07:00", "Fortnight", "--rule", "2024-01-01", "2025-06-30", "0x2a", "0x15", "1", "0"});
  Ok({"add", a, "2024-01-01", "08:00", "Odd", "--rule", "2024-01-01", "2025-12-31", "0x21", "2", "0", "1"});
  Ok({"add", a, "2024-01-01", "09:00", "Last", "--rule", "2024-01-01", "9999-12-31", "0x24", "31", "0", "0"});
  Result r = Run({"export-ics", a, ics, "2024-01-01", "2025-12-31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "exported: 3 one-time events, 2 recurring events with a rule, 1 recurring event as 124 dates from "
            "2024-01-01 to 2025-12-31\n");
  // CR LF lines of at most 75 octets.
  const std::string text = Slurp(ics);
  for (size_t at = 0, end; at < text.size(); at = end + 2) {
    // This must be an ASSERT: going on with npos would set at to npos + 2, which wraps round to 1,
    // and the loop would never end. It also proves that the last line is closed by CR LF. The 75
    // octets leave out those two bytes.
    end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - at, 75u);
    EXPECT_EQ(text.substr(at, end - at).find('\n'), std::string::npos);
  }
  r = Run({"import-ics", ics, b, "--from", "2024-01-01", "--to", "2025-12-31"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The recurring event that was exported as 124 dates returns as one recurring event, hence three
  // of them and no extra one-time events.
  EXPECT_EQ(r.out, "imported: 3 one-time events, 3 recurring events\n");
  // The listing reaches a month beyond both ends of the exported range, so events lost or added
  // just outside it would show too.
  const Result before = Run({"days", a, "2023-12-01", "2026-02-01"});
  EXPECT_EQ(Run({"days", b, "2023-12-01", "2026-02-01"}).out, before.out);
  // Two empty listings would also be equal; the size proves that there was something to compare.
  EXPECT_GT(before.out.size(), 5000u);
  EXPECT_EQ(Leftovers({"a.ce", "a.ics", "b.ce"}), 0u);
  // The calendar file never takes the event file's place, under any of its names.
  const std::string bytes = Slurp(a);
  std::filesystem::create_symlink(a, File("link.ce"));
  const std::string withoutExtension = File("a");
  // Comparing path strings would catch just the first pair. The link and "./a.ce" reach the same
  // file by another spelling, and in the last pair it is the input that is named without its
  // extension.
  for (const auto& [in, out] : {std::pair{a, a}, std::pair{a, File("link.ce")}, std::pair{a, File("./a.ce")},
                                std::pair{withoutExtension, a}}) {
    r = Run({"export-ics", in, out});
    EXPECT_EQ(r.status, 2) << out;
    EXPECT_NE(r.err.find("the calendar file would replace the event file"), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(a), bytes);
  }
}

}  // namespace
