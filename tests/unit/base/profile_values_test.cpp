/*
 * Runs tables of profile texts through the color and start-mode parsers, and checks the default
 * face color for display classes 1 to 3. Unreadable text falls back instead of failing: a color to
 * the caller's default, an initial mode to 1000. The start mode takes two steps, because the
 * number from InitialModeFromText decides whether the second text counts at all.
 */
#include "base/profile_values.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kGrey = COLOR_DARK_GREY;

TEST(ProfileValues, ColorTexts) {
  struct Case {
    const char* text;
    uint32_t expected;
  };
  // The first number lands in the low byte, so "1 2 3" gives 0x00030201. 300 is 0x12C and keeps
  // 0x2C, which is 44.
  const Case cases[] = {
      {"0 0 255", MakeColor(0, 0, 255)},
      {"255 0 0", 0x000000FFu},
      {"1 2 3", 0x00030201u},
      {"300 0 0", MakeColor(44, 0, 0)},           // only the low 8 bits
      {"-1 0 0", MakeColor(255, 0, 0)},
      {"0x10 010 16", MakeColor(16, 8, 16)},      // "%i": hex and octal too
      {"  7\t8  9  ", MakeColor(7, 8, 9)},
      {"1 2 3 4", MakeColor(1, 2, 3)},            // text after the third is not read
      {"4 5 6 junk", MakeColor(4, 5, 6)},
      {"99999999999999999999 0 0", MakeColor(0xFF, 0, 0)},  // low 8 bits of the true value
      {"0 0", kGrey},
      {"", kGrey},
      {"red green blue", kGrey},
      {"1,2,3", kGrey},
      {"1 2 x", kGrey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ParseColorValue(c.text, kGrey)) << '"' << c.text << '"';
  }
  EXPECT_EQ(kGrey, ParseColorValue(nullptr, kGrey));
}

TEST(ProfileValues, ThemeFaceDefaultFollowsDisplayClass) {
  EXPECT_EQ(MakeColor(128, 128, 128), DefaultThemeFaceColor(1));
  EXPECT_EQ(MakeColor(192, 192, 192), DefaultThemeFaceColor(2));
  EXPECT_EQ(MakeColor(192, 192, 192), DefaultThemeFaceColor(3));
}

TEST(ProfileValues, StartMode) {
  struct Case {
    const char* initialMode;  // nullptr: the key is missing
    const char* mode;
    int expectedSetting;
    int expectedMode;
  };
  // 1003 and 1004 carry the mode in the setting itself and ignore the second text. 1005 takes it
  // from that text, where 7 or -1 gives 0.
  const Case cases[] = {
      {nullptr, nullptr, 1000, 0},
      {"", "3", 1000, 0},
      {"1005", "3", 1005, 3},
      {"1005", "7", 1005, 0},
      {"1005", "x", 1005, 0},
      {"1005", "-1", 1005, 0},
      {"1005", nullptr, 1005, 0},
      {"1005", " 4 ", 1005, 4},
      {"1003", "1", 1003, 3},
      {"1004", "", 1004, 4},
      {"1006", "2", 1000, 0},
      {"999", "2", 1000, 0},
      {"1001x", "2", 1000, 0},
      {"0x3ED", "2", 1005, 2},
  };
  for (const Case& c : cases) {
    const int setting = InitialModeFromText(c.initialMode);
    EXPECT_EQ(c.expectedSetting, setting) << c.initialMode;
    EXPECT_EQ(c.expectedMode, StartModeFromSetting(setting, c.mode)) << c.initialMode;
  }
}

}  // namespace
