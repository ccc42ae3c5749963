/*
 * Runs the real program through its commands new, add, replace, delete, days and resave, each in a
 * child process of its own, so the event file alone carries state from one step to the next. The
 * tests build a book with Ok, which stops the surrounding check on failure, and then compare exact
 * listings, messages and file bytes. Exit status 2 stands for a command line that makes no sense
 * and comes with the usage text; status 1 stands for a sensible request that could not be carried
 * out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cetool_fixture.h"

namespace {

TEST_F(CetoolTest, NewAddAndDays) {
  const std::string f = File("a.ce");
  Ok({"new", f});
  EXPECT_EQ(std::filesystem::file_size(f), 260u);
  EXPECT_EQ(Run({"new", f}).status, 1) << "new never overwrites a file";

  // The doubled backslashes are for C++: the program receives a backslash and a letter, stores the
  // real tab or line break, and the listing escapes it again. The event with "ctl" passes raw
  // control bytes instead, which are listed as \r and \x01.
  Ok({"add", f, "1992-03-05", "12:30", "Lunch\\twith Ann\\nand Bob", "--alarm", "3", "--icon", "2"});
  Ok({"add", f, "1992-03-05", "9:05", "back\\\\slash"});
  Ok({"add", f, "1992-03-05", "09:05", std::string("ctl\r\x01")});
  Ok({"add", f, "1992-03-02", "07:00", "Run", "--rule", "1992-03-02", "1992-03-31", "41", "2", "0", "0"});

  Result r = Run({"days", f, "1992-03-01", "1992-03-08"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1992-03-02 07:00 R - 0 0 Run\n"
            "1992-03-05 07:00 R - 0 0 Run\n"
            "1992-03-05 09:05 O - 0 0 back\\\\slash\n"
            "1992-03-05 09:05 O - 0 0 ctl\\r\\x01\n"
            "1992-03-05 12:30 O A 3 2 Lunch\\twith Ann\\nand Bob\n"
            "1992-03-08 07:00 R - 0 0 Run\n");
  // 6 and 7 March lie between the rule's days, 5 and 8 March, and days without events print no
  // line.
  EXPECT_EQ(Run({"days", f, "1992-03-06", "1992-03-07"}).out, "");
  EXPECT_EQ(Leftovers({"a.ce"}), 0u) << "no working copies or partial files remain";
}

// Events are addressed by their position in the day's listing, counted from 0 and ordered by time.
// On 29 February that gives 0 for "Daily", 1 for "One" and 2 for "Two". A replacement that moves
// an event past another would change the numbers used further down.
TEST_F(CetoolTest, ReplaceAndDelete) {
  const std::string f = File("r.ce");
  Ok({"new", f});
  Ok({"add", f, "2024-02-29", "10:00", "One", "--alarm", "5", "--icon", "4"});
  Ok({"add", f, "2024-02-29", "11:00", "Two"});
  Ok({"add", f, "2024-02-28", "08:00", "Daily", "--rule", "2024-02-28", "2024-03-01", "41", "0", "0", "0"});
  // Options left out take their defaults; a recurring event keeps its rule.
  Ok({"replace", f, "2024-02-29", "1", "10:30", "One again"});
  // Replacing a recurring event on one day changes it on all its days, so 28 February and 1 March
  // show the new time and text as well.
  Ok({"replace", f, "2024-02-29", "0", "08:15", "Daily later", "--icon", "1"});
  Result r = Run({"days", f, "2024-02-28", "2024-03-01"});
  EXPECT_EQ(r.out,
            "2024-02-28 08:15 R - 0 1 Daily later\n"
            "2024-02-29 08:15 R - 0 1 Daily later\n"
            "2024-02-29 10:30 O - 0 0 One again\n"
            "2024-02-29 11:00 O - 0 0 Two\n"
            "2024-03-01 08:15 R - 0 1 Daily later\n");
  // A one-time event given a rule becomes recurring.
  Ok({"replace", f, "2024-02-29", "2", "11:00", "Two", "--rule", "2024-02-29", "2024-03-01", "41", "0", "0", "0"});
  // Position 1 is "One again" at 10:30, between the 08:15 and 11:00 events. Two events remain, so
  // position 5 below does not exist.
  Ok({"delete", f, "2024-02-29", "1"});
  r = Run({"days", f, "2024-02-29", "2024-03-01"});
  EXPECT_EQ(r.out,
            "2024-02-29 08:15 R - 0 1 Daily later\n"
            "2024-02-29 11:00 R - 0 0 Two\n"
            "2024-03-01 08:15 R - 0 1 Daily later\n"
            "2024-03-01 11:00 R - 0 0 Two\n");
  r = Run({"delete", f, "2024-02-29", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no event 5"), std::string::npos) << r.err;
}

TEST_F(CetoolTest, ResaveWritesTheSameBytes) {
  const std::string f = File("in.ce"), g = File("out.ce");
  Ok({"new", f});
  Ok({"add", f, "2000-01-01", "00:00", "Millennium\\tparty", "--alarm", "7"});
  Ok({"add", f, "2000-01-01", "23:59", "Rule", "--rule", "2000-01-01", "2000-12-31", "0x42", "0x7F", "0", "0xFFF"});
  // The book holds a one-time event and a rule given in hexadecimal, so both kinds of record take
  // part in the byte comparison.
  Ok({"resave", f, g});
  EXPECT_EQ(Slurp(g), Slurp(f));
  EXPECT_EQ(Leftovers({"in.ce", "out.ce"}), 0u);
}

TEST_F(CetoolTest, DayLimitsRefuseAndLeaveTheFile) {
  const std::string f = File("full.ce");
  Ok({"new", f});
  for (int i = 0; i < 24; ++i) Ok({"add", f, "1999-12-31", "12:00", "E" + std::to_string(i)});
  const std::string before = Slurp(f);
  // The 25th event of the day, as the names start at E0.
  Result r = Run({"add", f, "1999-12-31", "12:00", "E24"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "No more non-recurring events may be added to this day.\n\n"
            "The maximum number of 24 has been reached.\n");
  EXPECT_EQ(Slurp(f), before);
}

TEST_F(CetoolTest, MoreThanSeventySixRecurringShowsMore) {
  const std::string f = File("more.ce");
  Ok({"new", f});
  // Numbering from 100 keeps the names at one length, which the 29-character comparison below
  // counts on.
  for (int i = 0; i < 76; ++i)
    Ok({"add", f, "2001-05-02", "06:00", "R" + std::to_string(100 + i), "--rule", "2001-05-02",
        "2001-05-02", "41", "0", "0", "0"});
  Result refused = Run({"add", f, "2001-05-02", "06:00", "R", "--rule", "2001-05-02", "2001-05-02", "41", "0", "0", "0"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "No more recurring events may be added to this day.\n\n"
            "The maximum number of 76 has been reached.\n");
  // A rule added on the day before also falls on the full day.
  Ok({"add", f, "2001-05-01", "05:00", "Early", "--rule", "2001-05-01", "2001-05-02", "41", "0", "0", "0"});
  Result r = Run({"days", f, "2001-05-02", "2001-05-02"});
  ASSERT_EQ(r.status, 0);
  // The day now has 77 recurring events. The output has 77 lines too: 76 events and the closing
  // "more". "Early" at 05:00 would sort to the top, yet R100 stands there, so it is the late
  // arrival that is left out.
  EXPECT_EQ(r.out.substr(0, 29), "2001-05-02 06:00 R - 0 0 R100");
  EXPECT_EQ(r.out.substr(r.out.size() - 16), "2001-05-02 more\n");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 77);
}

TEST_F(CetoolTest, UsageErrorsAndFailures) {
  const std::string f = File("u.ce");
  Ok({"new", f});
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // The cases with status 2 include values just outside a range, such as hour 24, icon 13 and the
  // year 1599, a day that February lacks, and a --rule with one of its six values. The last two
  // are well-formed requests for a file and an event that do not exist, hence status 1.
  const Case cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"new"}, 2},
      {{"days", f, "1992-02-30", "1992-03-01"}, 2},
      {{"days", f, "1599-12-31", "1600-01-01"}, 2},
      {{"add", f, "1992-03-05", "24:00", "x"}, 2},
      {{"add", f, "1992-03-05", "10:00", "x", "--icon", "13"}, 2},
      {{"add", f, "1992-03-05", "10:00", "x", "--alarm", "0"}, 2},
      {{"add", f, "1992-03-05", "10:00", "x", "--rule", "1992-03-05"}, 2},
      {{"add", f, "1992-03-05", "10:00", "bad\\escape"}, 2},
      {{"add", f, "1992-03-05", "10:00", std::string(65, 'n')}, 2},
      {{"replace", f, "1992-03-05", "x", "10:00", "x"}, 2},
      {{"delete", f, "1992-03-05"}, 2},
      {{"days", File("missing.ce"), "1992-03-05", "1992-03-05"}, 1},
      {{"replace", f, "1992-03-05", "0", "10:00", "x"}, 1},
  };
  for (const auto& c : cases) {
    Result r = Run(c.args);
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.status, c.status) << shown;
    if (c.status == 2) {
      EXPECT_NE(r.err.find("usage:"), std::string::npos) << shown;
    }
  }
  // Asked for without an extension, the file is named with ".ce" in the message.
  Result missing = Run({"days", File("missing"), "1992-03-05", "1992-03-05"});
  EXPECT_EQ(missing.err, "The file:\n\n\"" + File("missing.ce") + "\"\n\ndoes not exist.\n");
  EXPECT_EQ(Slurp(f).size(), 260u) << "no usage error touched the file";
}

TEST_F(CetoolTest, ReadOnlyFileIsListedButNotChanged) {
  const std::string f = File("ro.ce");
  Ok({"new", f});
  Ok({"add", f, "1992-03-05", "10:00", "Kept"});
  // Done after the add, which would otherwise be refused. The cleanup still works, since removing
  // a file depends on the folder's permissions and not on the file's.
  std::filesystem::permissions(f, std::filesystem::perms::owner_read);
  const std::string before = Slurp(f);
  EXPECT_EQ(Run({"days", f, "1992-03-05", "1992-03-05"}).out, "1992-03-05 10:00 O - 0 0 Kept\n");
  Result r = Run({"delete", f, "1992-03-05", "0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "The event file:\n\n\"" + f + "\"\n\nis marked \"read only\" and cannot be modified.\n");
  EXPECT_EQ(Slurp(f), before);
  EXPECT_EQ(Leftovers({"ro.ce"}), 0u);
}

TEST_F(CetoolTest, DamagedFileIsRefused) {
  const std::string f = File("bad.ce");
  // 400 bytes is more than the 260 of an empty book, so shortness alone cannot explain the
  // refusal. The temporary stream closes at the end of the statement, before the program reads the
  // file.
  std::ofstream(f, std::ios::binary) << std::string(400, '\xCC');
  Result r = Run({"resave", f, File("out.ce")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "The file:\n\n\"" + f + "\"\n\nis not an event file.\n");
  EXPECT_EQ(Leftovers({"bad.ce"}), 0u);
}

}  // namespace
