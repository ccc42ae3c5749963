/*
 * Formats printf-like templates into buffers of a given capacity and compares both the text and
 * the returned length. Tables cover integers, text and odd templates; the later tests force the
 * output to be cut. A nonzero capacity must leave a terminated text, and the length returned is
 * that of the text as stored.
 */
#include "base/message_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

struct IntCase {
  const char* format;
  int value;
  const char* expected;
};

TEST(MessageFormat, IntegerConversions) {
  const IntCase cases[] = {
      {"%d", 42, "42"},
      {"%d", -7, "-7"},
      {"%i", 1005, "1005"},
      {"%d", INT32_MIN, "-2147483648"},
      {"%u", -1, "4294967295"},
      {"%x", 255, "ff"},
      {"%X", 255, "FF"},
      {"%#x", 255, "0xff"},
      {"%#x", 0, "0"},
      {"%5d", 42, "   42"},
      {"%-5d|", 42, "42   |"},
      {"%05d", -42, "-0042"},
      {"%-05d|", 42, "42   |"},
      {"%.3d", 7, "007"},
      {"%c", 'A', "A"},
      {"%3c", 'A', "  A"},
      {"%c", 0, ""},
      {"%d%%", 50, "50%"},
      {"The maximum number of %d has been reached.", 76,
       "The maximum number of 76 has been reached."},
  };
  for (const IntCase& c : cases) {
    std::array<char, 64> out{};
    const size_t length = FormatBounded(out.data(), out.size(), c.format, c.value);
    EXPECT_STREQ(c.expected, out.data()) << c.format;
    // A character of 0 ends the text, so "%c" with 0 must give length 0 and not 1.
    EXPECT_EQ(std::strlen(c.expected), length) << c.format;
  }
}

TEST(MessageFormat, LongPrefixTakesLong) {
  std::array<char, 64> out{};
  FormatBounded(out.data(), out.size(), "%ld %lu %lx", -100000L, 4000000000UL, 0xABCDEFUL);
  EXPECT_STREQ("-100000 4000000000 abcdef", out.data());
}

struct TextCase {
  const char* format;
  const char* value;
  const char* expected;
};

TEST(MessageFormat, TextConversions) {
  // Precision is applied before width: "%5.2s" first cuts "abcdef" to "ab" and then pads it to
  // five characters.
  const TextCase cases[] = {
      {"Cannot open %s.", "C:\\MAIN.CE", "Cannot open C:\\MAIN.CE."},
      {"%s", nullptr, "(null)"},
      {"[%8s]", "abc", "[     abc]"},
      {"[%-8s]", "abc", "[abc     ]"},
      {"[%.2s]", "abcdef", "[ab]"},
      {"[%5.2s]", "abcdef", "[   ab]"},
      {"[%.0s]", "abc", "[]"},
      {"%s", "", ""},
  };
  for (const TextCase& c : cases) {
    std::array<char, 64> out{};
    FormatBounded(out.data(), out.size(), c.format, c.value);
    EXPECT_STREQ(c.expected, out.data()) << c.format;
  }
}

TEST(MessageFormat, OddTemplatesTakeNoArguments) {
  // An unknown conversion consumes no argument, so in "%y%s" the "x" is still there for "%s".
  const TextCase cases[] = {
      {"100%", nullptr, "100"},        // a lone '%' at the end
      {"%y%s", "x", "yx"},             // unknown conversion prints its character
      {"%%s", "unused", "%s"},
      {"%-0#s", "t", "t"},
  };
  for (const TextCase& c : cases) {
    std::array<char, 64> out{};
    FormatBounded(out.data(), out.size(), c.format, c.value);
    EXPECT_STREQ(c.expected, out.data()) << c.format;
  }
}

// Fills a buffer with a canary, formats into its first capacity bytes and checks that
// nothing beyond them changed.
void ExpectStaysInside(size_t capacity, const char* format, const char* text, int number) {
  // The buffer is larger than the largest capacity tested, 256, so a write past the capacity lands
  // in the canary and is found.
  std::array<char, 600> buffer;
  buffer.fill('#');
  const size_t length = FormatBounded(buffer.data(), capacity, format, text, number);
  // With capacity 0 there is no room even for the terminator, so nothing may be written.
  if (capacity > 0) {
    EXPECT_LT(length, capacity);
    EXPECT_EQ('\0', buffer[length]);
    EXPECT_EQ(length, std::strlen(buffer.data()));
  } else {
    EXPECT_EQ(0u, length);
  }
  for (size_t i = capacity; i < buffer.size(); ++i) {
    ASSERT_EQ('#', buffer[i]) << "byte " << i << " written for capacity " << capacity;
  }
}

TEST(MessageFormat, NeverWritesPastCapacity) {
  const std::string longText(1000, 'p');
  // The text of 1000 characters overfills each capacity by itself, so the number that follows is
  // formatted with no room left.
  const char* formats[] = {"%s and %d", "%300s%d", "%-400s%d", "%s%0500d", "%s%999999999d"};
  for (const char* format : formats) {
    for (size_t capacity : {size_t{0}, size_t{1}, size_t{2}, size_t{10}, size_t{256}}) {
      ExpectStaysInside(capacity, format, longText.c_str(), -12345);
    }
  }
}

TEST(MessageFormat, CutTextKeepsItsBeginning) {
  std::array<char, 8> out{};
  // Seven characters fit beside the terminator, and the result is 7, not the 13 that the whole
  // text would need as with snprintf.
  EXPECT_EQ(7u, FormatBounded(out.data(), out.size(), "File %s", "ABCDEFGH"));
  EXPECT_STREQ("File AB", out.data());
}

TEST(MessageFormat, HugeWidthIsLimited) {
  std::array<char, 4096> out{};
  const size_t length = FormatBounded(out.data(), out.size(), "%999999999d", 1);
  // The buffer could hold over 4000 characters, so the length below 2000 comes from a limit on the
  // width, and the digit still ends the text.
  EXPECT_GT(length, 100u);
  EXPECT_LT(length, 2000u);
  EXPECT_EQ('1', out[length - 1]);
}

}  // namespace
