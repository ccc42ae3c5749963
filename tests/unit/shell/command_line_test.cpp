/*
 * Checks how a file name is taken out of a command line: a table covers blanks and quotes, and a
 * second test covers buffers too small for the name, a null command line and a zero size.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"

namespace {

struct CommandLineCase {
  const char* commandLine;
  const char* fileName;
};

constexpr CommandLineCase kCases[] = {
    {"", ""},
    {"   ", ""},
    {"diary.ce", "diary.ce"},
    {"  diary.ce  ", "diary.ce"},
    {"C:\\My Documents\\work diary.ce", "C:\\My Documents\\work diary.ce"},
    {"\"C:\\My Documents\\work diary.ce\"", "C:\\My Documents\\work diary.ce"},
    {"  \"spaced name.ce\"  trailing", "spaced name.ce"},
    {"\"unterminated name.ce", "unterminated name.ce"},
    {"\"\"", ""},
    {"name\twith tab.ce\r\n", "name\twith tab.ce"},
};

TEST(CommandLineFileName, TakesOneNameQuotedOrNot) {
  for (const auto& c : kCases) {
    // The returned length leaves out the terminator, so it must equal the size of the expected
    // string.
    char out[260];
    const size_t length = CommandLineFileName(c.commandLine, out, sizeof out);
    EXPECT_STREQ(c.fileName, out) << "command line [" << c.commandLine << "]";
    EXPECT_EQ(std::string(c.fileName).size(), length);
  }
}

TEST(CommandLineFileName, CutsToTheBufferAndToleratesNoText) {
  // Six bytes hold five characters and the terminator; the filler makes a missing terminator
  // visible.
  char out[6] = "xxxxx";
  EXPECT_EQ(5u, CommandLineFileName("abcdefgh", out, sizeof out));
  EXPECT_STREQ("abcde", out);
  EXPECT_EQ(0u, CommandLineFileName(nullptr, out, sizeof out));
  EXPECT_STREQ("", out);
  char one[1] = {'x'};
  EXPECT_EQ(0u, CommandLineFileName("abc", one, sizeof one));
  EXPECT_EQ('\0', one[0]);
  EXPECT_EQ(0u, CommandLineFileName("abc", one, 0));
}

}  // namespace
