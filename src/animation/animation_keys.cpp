#include "animation/animation_keys.h"

#include <algorithm>

namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The decimal number at the start of text: 1 with number set, or 0 when text does not
// start with a digit or the number leaves the 16-bit range animations are numbered in.
int LeadingNumber(const char* text, int& number) {
  if (*text < '0' || *text > '9') return 0;
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 32767) return 0;
  }
  number = static_cast<int>(value);
  return 1;
}

}  // namespace

std::string AnimationKeyName(const AnimationKeyTexts& texts, int number, int kind) {
  std::string key = std::string(texts.prefix) + texts.classWord;
  switch (kind) {
    case ANIMATION_KIND_NUMBERED: return key + std::to_string(number);
    case ANIMATION_KIND_SECONDARY: return key + texts.secondary + std::to_string(number);
    case ANIMATION_KIND_CREDITS: return key + texts.credits;
    default: return {};
  }
}

int ListAnimationNumbersIn(const std::vector<std::string>& keyNames, const AnimationKeyTexts& texts,
                           std::span<int> numbers) {
  const std::string prefix = Upper(std::string(texts.prefix) + texts.classWord);
  const std::string secondary = prefix + Upper(texts.secondary);
  const size_t room = std::min(numbers.size(), static_cast<size_t>(kMaxAnimationNumbers));
  size_t count = 0;
  for (const std::string& name : keyNames) {
    if (count == room) break;
    const std::string upper = Upper(name);
    if (prefix.empty() || upper.find(prefix) == std::string::npos) continue;
    // Names are expected to start with the prefix: the number is read at its length.
    const bool isSecondary = secondary.size() > prefix.size() && upper.find(secondary) != std::string::npos;
    const size_t at = isSecondary ? secondary.size() : prefix.size();
    int number = 0;
    if (at <= upper.size() && LeadingNumber(upper.c_str() + at, number)) numbers[count++] = number;
  }
  std::sort(numbers.begin(), numbers.begin() + count);
  return static_cast<int>(std::unique(numbers.begin(), numbers.begin() + count) - numbers.begin());
}
