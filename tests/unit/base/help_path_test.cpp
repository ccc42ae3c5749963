/*
 * Checks how a module's path is turned into the path of its help file: the extension after the
 * last point of the file name becomes HLP, and a name without one is kept. The result must fit the
 * caller's buffer with its terminator, otherwise the call returns 0 and leaves an empty string.
 */
#include "base/help_path.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(HelpPath, ReplacesTheExtension) {
  struct Case {
    const char* module;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\CAL\\CALDESK.EXE", "C:\\CAL\\CALDESK.HLP"},
      {"C:\\Program Files\\Vexlo\\caldesk.exe", "C:\\Program Files\\Vexlo\\caldesk.HLP"},
      {"C:\\CAL\\CALDESK", "C:\\CAL\\CALDESK"},           // no point: unchanged
      {"C:\\CAL.V2\\CALDESK", "C:\\CAL.V2\\CALDESK"},     // a folder's point does not count
      {"C:\\CAL\\CAL.DESK.EXE", "C:\\CAL\\CAL.DESK.HLP"}, // the last point
      {"CALDESK.", "CALDESK.HLP"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::array<char, 64> out{};
    EXPECT_EQ(1, MakeHelpFilePath(c.module, out.data(), out.size())) << c.module;
    EXPECT_STREQ(c.expected, out.data()) << c.module;
  }
}

TEST(HelpPath, TooLongForTheBufferGivesNothing) {
  std::array<char, 13> out;
  // The fill shows that the empty string was written by the call and was not there before.
  out.fill('#');
  EXPECT_EQ(0, MakeHelpFilePath("C:\\CAL\\A.EXE", out.data(), 12));  // 13 bytes needed
  EXPECT_STREQ("", out.data());
  EXPECT_EQ(1, MakeHelpFilePath("C:\\CAL\\A.EXE", out.data(), 13));
  EXPECT_STREQ("C:\\CAL\\A.HLP", out.data());
  EXPECT_EQ(0, MakeHelpFilePath(nullptr, out.data(), 12));
}

}  // namespace
