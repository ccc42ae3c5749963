// The choice of the start-up animation: any listed one while the pack's "ISA" key is
// nonzero, afterwards a number below five times the count, of which only those below
// the count play.
#include <gtest/gtest.h>

#include <set>

#include "animation/startup_choice.h"

namespace {

TEST(StartupChoice, TheDrawPicksByTheCountOrFiveTimesIt) {
  const struct {
    int count, isa, r, expected;
  } kCases[] = {
      {0, 1, 123, -1},  {-1, 0, 5, -1},                    // nothing listed
      {3, 1, 0, 0},     {3, 1, 5, 2},     {3, 1, 32767, 1},  // while "ISA" is nonzero
      {3, 7, 4, 1},                                          // any nonzero value
      {3, 0, 2, 2},     {3, 0, 3, 3},     {3, 0, 14, 14},    // afterwards: 0 .. 14
      {3, 0, 15, 0},    {1, 0, 4, 4},     {1, 0, 5, 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.expected, ChooseStartupAnimation(c.count, c.isa, c.r))
        << "count " << c.count << " isa " << c.isa << " r " << c.r;
  }
}

TEST(StartupChoice, TheGeneratorRepeatsForASeedAndStaysInRange) {
  StartupRandom first, second;
  SeedStartupRandom(first, 42);
  SeedStartupRandom(second, 42);
  std::set<int> seen;
  for (int k = 0; k < 1000; ++k) {
    const int r = NextStartupRandom(first);
    EXPECT_EQ(r, NextStartupRandom(second));
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 32767);
    seen.insert(r);
  }
  EXPECT_GT(seen.size(), 900u);
}

// Seeded from the time in seconds, as the program does, starts one second apart play
// about one time in five once "ISA" is 0, and spread over all listed numbers.
TEST(StartupChoice, OneStartInFivePlaysOnceTheKeyIsZero) {
  constexpr int kCount = 3, kStarts = 3000;
  int plays = 0;
  int perNumber[kCount] = {};
  for (uint32_t second = 1700000000u; second < 1700000000u + kStarts; ++second) {
    StartupRandom random;
    SeedStartupRandom(random, second);
    const int c = ChooseStartupAnimation(kCount, 0, NextStartupRandom(random));
    ASSERT_GE(c, 0);
    ASSERT_LT(c, 5 * kCount);
    if (c < kCount) {
      ++plays;
      ++perNumber[c];
    }
  }
  EXPECT_NEAR(kStarts / 5, plays, kStarts / 50);
  for (int n : perNumber) EXPECT_NEAR(plays / kCount, n, plays / 10);
}

}  // namespace
