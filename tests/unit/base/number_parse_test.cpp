/*
 * Reads bounded integers and reals from editable text buffers, and checks the return value, the
 * result and the text left behind together. The return value tells whether the text was one
 * number, not whether it lay within the bounds. A text that fails, or a value rejected by the
 * bounds, gives the default and the fallback text; without rejection the value is moved to the
 * nearest bound and the text rewritten. Other texts stay as typed. Later tests use canary-filled
 * buffers to see that rewriting respects the capacity.
 */
#include "base/number_parse.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>

namespace {

struct IntCase {
  const char* text;
  int mode;
  int minimum;
  int maximum;
  int reject;
  int expectedReturn;
  int expectedResult;
  const char* expectedText;
};

// No text in the table parses to this value, so it can only come from the default argument.
constexpr int kDefault = -99;

TEST(ParseBoundedInt, TableOfTexts) {
  // The reject column decides what a value outside the bounds does. "1007" within 1000 to 1005
  // gives the default and "FB" when it is 1, but 1005 and "1005" when it is 0; both return 1
  // because an integer was read. An accepted value is not rewritten, so " 0x10 " keeps its blanks
  // and its hexadecimal form.
  const IntCase cases[] = {
      // Forms that "%i" accepts, blanks around.
      {"1003", BOUND_NONE, 0, 0, 0, 1, 1003, "1003"},
      {" 0x10 ", BOUND_NONE, 0, 0, 0, 1, 16, " 0x10 "},
      {"0X1f", BOUND_NONE, 0, 0, 0, 1, 31, "0X1f"},
      {"010", BOUND_NONE, 0, 0, 0, 1, 8, "010"},
      {"-0x10", BOUND_NONE, 0, 0, 0, 1, -16, "-0x10"},
      {"+12", BOUND_NONE, 0, 0, 0, 1, 12, "+12"},
      {"\t-5\r\n", BOUND_NONE, 0, 0, 0, 1, -5, "\t-5\r\n"},
      {"0", BOUND_NONE, 0, 0, 0, 1, 0, "0"},
      // Not exactly one integer: the fallback "FB" and the default.
      {"12abc", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},
      {"1 2", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},
      {"", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},
      {"   ", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},
      {"x", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},
      {"- 5", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},
      {"08", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},     // octal stops before the 8
      {"0x", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},     // "0" then an "x" left over
      {"1.5", BOUND_NONE, 0, 0, 0, 0, kDefault, "FB"},
      // Bounds.
      {"1007", BOUND_BOTH, 1000, 1005, 1, 1, kDefault, "FB"},
      {"1007", BOUND_BOTH, 1000, 1005, 0, 1, 1005, "1005"},
      {"999", BOUND_BOTH, 1000, 1005, 0, 1, 1000, "1000"},
      {"1005", BOUND_BOTH, 1000, 1005, 1, 1, 1005, "1005"},
      {"1000", BOUND_BOTH, 1000, 1005, 1, 1, 1000, "1000"},
      {"50", BOUND_MAX, 0, 10, 0, 1, 10, "10"},
      {"-50", BOUND_MAX, 0, 10, 0, 1, -50, "-50"},
      {"0", BOUND_MIN, 1, 0, 0, 1, 1, "1"},
      {"0", BOUND_MIN, 1, 0, 1, 1, kDefault, "FB"},
      {"99999", BOUND_MIN, 1, 0, 0, 1, 99999, "99999"},
      {"7", 9, 0, 1, 1, 1, 7, "7"},                      // unknown mode: no check
      // Beyond 32 and 64 bits: outside every bound, saturated without one.
      {"99999999999", BOUND_BOTH, 0, 4, 1, 1, kDefault, "FB"},
      {"99999999999", BOUND_BOTH, 0, 4, 0, 1, 4, "4"},
      {"-99999999999999999999999", BOUND_BOTH, 0, 4, 0, 1, 0, "0"},
      {"99999999999", BOUND_NONE, 0, 0, 0, 1, INT_MAX, "99999999999"},
      {"-0x8000000000000000000", BOUND_NONE, 0, 0, 0, 1, INT_MIN, "-0x8000000000000000000"},
  };
  for (const IntCase& c : cases) {
    std::array<char, 64> text{};
    std::strcpy(text.data(), c.text);
    // The start value differs from all expected results, so a call that leaves the result
    // unwritten is noticed.
    int result = 12345;
    const int returned = ParseBoundedInt(text.data(), text.size(), "FB", &result, kDefault,
                                         c.mode, c.minimum, c.maximum, c.reject);
    EXPECT_EQ(c.expectedReturn, returned) << '"' << c.text << '"';
    EXPECT_EQ(c.expectedResult, result) << '"' << c.text << '"';
    EXPECT_STREQ(c.expectedText, text.data()) << '"' << c.text << '"';
  }
}

TEST(ParseBoundedInt, OptionalArguments) {
  // A null text or a capacity of 0 returns 0 before anything else matters, and the result pointer
  // may be null as well.
  EXPECT_EQ(0, ParseBoundedInt(nullptr, 10, "FB", nullptr, 0, 0, 0, 0, 0));
  char empty[1] = {'\0'};
  EXPECT_EQ(0, ParseBoundedInt(empty, 0, "FB", nullptr, 0, 0, 0, 0, 0));

  char text[16] = "12abc";  // no fallback: the text stays as it is
  int result = 0;
  EXPECT_EQ(0, ParseBoundedInt(text, sizeof text, nullptr, &result, 7, 0, 0, 0, 0));
  EXPECT_STREQ("12abc", text);
  EXPECT_EQ(7, result);

  char clamp[16] = "20";  // no result variable: the rewrite still happens
  EXPECT_EQ(1, ParseBoundedInt(clamp, sizeof clamp, nullptr, nullptr, 0, BOUND_MAX, 0, 5, 0));
  EXPECT_STREQ("5", clamp);
}

// Writes into the first capacity bytes of a canary-filled buffer only.
TEST(ParseBoundedInt, StaysInsideTheBuffer) {
  // The fallback is longer than any capacity below but shorter than the buffer, so an unbounded
  // copy would hit the canary, not foreign memory.
  const std::string longFallback(100, 'f');
  struct Case {
    const char* text;
    size_t capacity;
    const char* expected;
  };
  // The upper bound is INT_MIN + 1, below both numbers, so both are clamped. "-2147483647" has 11
  // characters and just fits 12 bytes with its terminator. With 4 bytes the input is first cut to
  // "-21", which is still above the bound, and the rewritten number is cut to "-21" again.
  const Case cases[] = {
      {"bad", 4, "fff"},                   // fallback cut to the capacity
      {"-2147483000", 12, "-2147483647"},  // clamped rewrite that fits
      {"-2147483000", 4, "-21"},           // clamped rewrite cut to the capacity
  };
  for (const Case& c : cases) {
    std::array<char, 128> buffer;
    buffer.fill('#');
    std::strcpy(buffer.data(), c.text);
    // Ends the input within the capacity, since a text without a terminator there counts as no
    // number.
    buffer[c.capacity - 1] = '\0';
    ParseBoundedInt(buffer.data(), c.capacity, longFallback.c_str(), nullptr, 0, BOUND_MAX,
                    0, INT_MIN + 1, 0);
    EXPECT_STREQ(c.expected, buffer.data()) << c.text;
    for (size_t i = c.capacity; i < buffer.size(); ++i) {
      // The copied input may itself reach past the capacity, so bytes up to its terminator are not
      // canary and are left out.
      if (i > std::strlen(c.text)) {
        ASSERT_EQ('#', buffer[i]) << c.text;
      }
    }
  }
  // A text without a NUL inside its capacity is not read past it.
  std::array<char, 8> unterminated;
  unterminated.fill('7');
  int result = 0;
  // The four sevens are not taken as 7777: with no terminator in the capacity the call fails and
  // gives the fallback and the default.
  EXPECT_EQ(0, ParseBoundedInt(unterminated.data(), 4, "1", &result, 3, 0, 0, 0, 0));
  EXPECT_STREQ("1", unterminated.data());
  EXPECT_EQ(3, result);
}

TEST(ParseBoundedInt, FallbackFromAnotherBuffer) {
  char text[16] = "junk";
  char fallback[16] = "1000";
  int result = 0;
  EXPECT_EQ(0, ParseBoundedInt(text, sizeof text, fallback, &result, 1000, BOUND_BOTH, 1000,
                               1005, 1));
  EXPECT_STREQ("1000", text);
  // The fallback is only read; the caller's buffer must come back unchanged.
  EXPECT_STREQ("1000", fallback);
  EXPECT_EQ(1000, result);
}

struct RealCase {
  const char* text;
  int mode;
  double minimum;
  double maximum;
  int reject;
  int expectedReturn;
  double expectedResult;
  const char* expectedText;
};

TEST(ParseBoundedReal, TableOfTexts) {
  // The first row parses to this same value, so there the return value and the untouched text tell
  // a parsed number from the default.
  constexpr double d = 0.75;
  // The accepted forms are narrower than those of strtod: "inf", "nan" and hexadecimal are
  // refused, as is a number too large for a double. A clamped value is written with six decimals,
  // "2.500000", while "2.5" on the bound stays as typed.
  const RealCase cases[] = {
      {".75", BOUND_NONE, 0, 0, 0, 1, 0.75, ".75"},
      {" 1 ", BOUND_NONE, 0, 0, 0, 1, 1.0, " 1 "},
      {"-2.5e1", BOUND_NONE, 0, 0, 0, 1, -25.0, "-2.5e1"},
      {"3.", BOUND_NONE, 0, 0, 0, 1, 3.0, "3."},
      {"1e", BOUND_NONE, 0, 0, 0, 0, d, "FB"},        // "e" without digits is left over
      {"abc", BOUND_NONE, 0, 0, 0, 0, d, "FB"},
      {".", BOUND_NONE, 0, 0, 0, 0, d, "FB"},
      {"1.2.3", BOUND_NONE, 0, 0, 0, 0, d, "FB"},
      {"inf", BOUND_NONE, 0, 0, 0, 0, d, "FB"},
      {"nan", BOUND_NONE, 0, 0, 0, 0, d, "FB"},
      {"0x1p3", BOUND_NONE, 0, 0, 0, 0, d, "FB"},
      {"1e999", BOUND_NONE, 0, 0, 0, 0, d, "FB"},     // too large for a double
      {"", BOUND_NONE, 0, 0, 0, 0, d, "FB"},
      {"5", BOUND_BOTH, 0, 2.5, 0, 1, 2.5, "2.500000"},
      {"-1", BOUND_BOTH, 0.25, 2.5, 0, 1, 0.25, "0.250000"},
      {"5", BOUND_BOTH, 0, 2.5, 1, 1, d, "FB"},
      {"2.5", BOUND_BOTH, 0, 2.5, 1, 1, 2.5, "2.5"},
  };
  for (const RealCase& c : cases) {
    std::array<char, 64> text{};
    std::strcpy(text.data(), c.text);
    double result = 123.0;
    const int returned = ParseBoundedReal(text.data(), text.size(), "FB", &result, d, c.mode,
                                          c.minimum, c.maximum, c.reject);
    EXPECT_EQ(c.expectedReturn, returned) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(c.expectedResult, result) << '"' << c.text << '"';
    EXPECT_STREQ(c.expectedText, text.data()) << '"' << c.text << '"';
  }
}

TEST(ParseBoundedReal, ClampedRewriteStaysInsideTheBuffer) {
  std::array<char, 32> buffer;
  buffer.fill('#');
  std::strcpy(buffer.data(), "9");
  double result = 0;
  // Cutting the text does not touch the number: the result is the full bound even when fewer
  // decimals fit.
  EXPECT_EQ(1, ParseBoundedReal(buffer.data(), 5, nullptr, &result, 0, BOUND_MAX, 0, 1, 0));
  EXPECT_DOUBLE_EQ(1.0, result);
  EXPECT_STREQ("1.00", buffer.data());  // "1.000000" cut to the 5 bytes
  for (size_t i = 5; i < buffer.size(); ++i) ASSERT_EQ('#', buffer[i]);
}

}  // namespace
