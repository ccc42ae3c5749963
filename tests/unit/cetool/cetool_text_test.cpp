/*
 * Checks the text helpers directly, without starting the program: unescaping arguments, escaping
 * names for the listing, and parsing dates, times and numbers. The parsers return 1 or 0 and hand
 * their values back through reference arguments, which are compared just when the parse succeeds.
 */
#include "cetool_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In the third case the doubled backslash becomes one and the t after it stays a letter. The \x
// form that listings print is not accepted in an argument.
TEST(CetoolText, ArgumentEscapes) {
  struct Case {
    const char* in;
    int ok;
    std::string out;
  };
  const Case cases[] = {
      {"Lunch", 1, "Lunch"},
      {"Lunch\\tat noon\\nsharp", 1, "Lunch\tat noon\nsharp"},
      {"a\\\\tb", 1, "a\\tb"},
      {"", 1, ""},
      {"bad\\x41", 0, ""},
      {"trailing\\", 0, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(UnescapeArgument(c.in, out), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
}

TEST(CetoolText, ListingEscapes) {
  EXPECT_EQ(EscapeForListing("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
  EXPECT_EQ(EscapeForListing("\x01\x1f end"), "\\x01\\x1F end");
  EXPECT_EQ(EscapeForListing("caf\xe9"), "caf\xe9") << "bytes above 127 stay";
}

TEST(CetoolText, DatesTimesAndNumbers) {
  struct DateCase {
    const char* in;
    int ok, y, m, d;
  };
  // Month and day need two digits here, whereas the times below accept a single-digit hour.
  const DateCase dates[] = {
      {"1992-03-05", 1, 1992, 3, 5}, {"1600-01-01", 1, 1600, 1, 1},
      {"9999-12-31", 1, 9999, 12, 31}, {"1599-12-31", 0, 0, 0, 0},
      {"1992-13-01", 0, 0, 0, 0},    {"1992-3-05", 0, 0, 0, 0},
      {"1992-03-00", 0, 0, 0, 0},    {"19920305", 0, 0, 0, 0},
  };
  for (const auto& c : dates) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(ParseDateText(c.in, y, m, d), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.in;
    }
  }
  struct TimeCase {
    const char* in;
    int ok, h, m;
  };
  const TimeCase times[] = {{"09:00", 1, 9, 0}, {"9:05", 1, 9, 5}, {"23:59", 1, 23, 59},
                            {"24:00", 0, 0, 0}, {"12:60", 0, 0, 0}, {"12", 0, 0, 0},
                            {"1:2:3", 0, 0, 0}, {"", 0, 0, 0}};
  for (const auto& c : times) {
    // Starting from -1 shows that the parser really wrote its results, since 0 is a valid hour and
    // minute.
    int h = -1, m = -1;
    EXPECT_EQ(ParseTimeText(c.in, h, m), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(h * 100 + m, c.h * 100 + c.m) << c.in;
    }
  }
  long v = 0;
  // Both bounds belong to the range: 12 passes and 13 fails.
  EXPECT_EQ(ParseNumberText("12", 0, 12, v), 1);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(ParseNumberText("13", 0, 12, v), 0);
  EXPECT_EQ(ParseNumberText("-1", 0, 12, v), 0);
  EXPECT_EQ(ParseNumberText("1x", 0, 12, v), 0);
}

}  // namespace
