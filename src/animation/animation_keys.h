#pragma once
// The keys of the current pack's section that name animation files: prefix (text 602),
// the display class word (texts 599-601), for a secondary animation text 603, then the
// animation number; the credits animation ends in "CR" instead of a number.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

constexpr int ANIMATION_KIND_NUMBERED = 0;
constexpr int ANIMATION_KIND_SECONDARY = 1;
constexpr int ANIMATION_KIND_CREDITS = 2;

constexpr size_t kAnimationPathCapacity = 144;  // a key's value, the file's path
constexpr int kMaxAnimationNumbers = 100;

// The texts keys are made of.
struct AnimationKeyTexts {
  const char* prefix = "";     // text 602
  const char* classWord = "";  // text 599, 600 or 601 for the display class
  const char* secondary = "";  // text 603
  const char* credits = "";    // string 4300
};

// The key of an animation of a kind; the empty text for an unknown kind.
std::string AnimationKeyName(const AnimationKeyTexts& texts, int number, int kind);

// The numbers that key names of a section give, for the class of texts: a name holding
// prefix + class word (ASCII letters without regard to case) gives the decimal number
// that starts right after prefix + class word + secondary when it holds that, else right
// after prefix + class word, counted from the name's start (names without digits there
// give 0). At most numbers.size() (and 100) are taken; they are written sorted ascending
// without repeats. The count written.
int ListAnimationNumbersIn(const std::vector<std::string>& keyNames, const AnimationKeyTexts& texts,
                           std::span<int> numbers);
