// The animation keys of a pack's section: their names, and the numbers a list of key
// names gives for a display class.
#include "animation/animation_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

const AnimationKeyTexts kSvga{"Anim", "SVGA", "S", "CR"};
const AnimationKeyTexts kVga{"Anim", "VGA", "S", "CR"};

std::vector<int> Numbers(const std::vector<std::string>& names, const AnimationKeyTexts& texts, size_t room = 100) {
  std::vector<int> out(room + 1, -7);  // one guard entry past the room
  const int n = ListAnimationNumbersIn(names, texts, std::span<int>(out.data(), room));
  EXPECT_EQ(out[room], -7) << "written past the list";
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

TEST(AnimationKeys, NamesOfTheThreeKinds) {
  EXPECT_EQ(AnimationKeyName(kSvga, 7, 0), "AnimSVGA7");
  EXPECT_EQ(AnimationKeyName(kSvga, 7, 1), "AnimSVGAS7");
  EXPECT_EQ(AnimationKeyName(kVga, 7, 2), "AnimVGACR");
  EXPECT_EQ(AnimationKeyName(kVga, 0, 0), "AnimVGA0");
  EXPECT_EQ(AnimationKeyName(kVga, 1, 3), "");
}

TEST(AnimationKeys, ListedNumbersAreSortedWithoutRepeats) {
  const std::vector<std::string> names = {"Master",    "animsvga3",  "AnimSVGA1", "ANIMSVGAS7", "AnimSVGAS1",
                                          "AnimVGA9",  "AnimSVGACR", "Reminder1", "AnimSVGA12x", "AnimSVGA"};
  // The secondary key lists its number like a numbered one; the credits key and a name
  // without a number list none; another class's keys are not looked at.
  EXPECT_EQ(Numbers(names, kSvga), (std::vector<int>{1, 3, 7, 12}));
  EXPECT_EQ(Numbers(names, kVga), (std::vector<int>{9}));
  EXPECT_EQ(Numbers({}, kSvga), (std::vector<int>{}));
}

TEST(AnimationKeys, NumbersAreReadAtThePrefixsLengthFromTheNameStart) {
  // Names are expected to start with the prefix; one that holds it further on is read at
  // the same place.
  EXPECT_EQ(Numbers({"XAnimVGA4", "xxxxxxx12AnimVGA"}, kVga), (std::vector<int>{12}));
  // Numbers beyond the 16-bit range animations are numbered in list nothing.
  EXPECT_EQ(Numbers({"AnimVGA32767", "AnimVGA32768", "AnimVGA99999999999999"}, kVga), (std::vector<int>{32767}));
}

TEST(AnimationKeys, NoMoreThanTheListHoldsIsTaken) {
  std::vector<std::string> names;
  for (int k = 150; k > 0; --k) names.push_back("AnimVGA" + std::to_string(k));
  const std::vector<int> hundred = Numbers(names, kVga, 100);
  ASSERT_EQ(hundred.size(), 100u);
  // The first hundred names in the section's order: 150 down to 51.
  EXPECT_EQ(hundred.front(), 51);
  EXPECT_EQ(hundred.back(), 150);
  EXPECT_EQ(Numbers(names, kVga, 5), (std::vector<int>{146, 147, 148, 149, 150}));
  // A larger list still takes no more than 100.
  EXPECT_EQ(Numbers(names, kVga, 120).size(), 100u);
}

}  // namespace
