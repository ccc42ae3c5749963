#include "printing/fit_event_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// Every character 10 units wide; counts the measurements.
struct Meter {
  int calls = 0;
  TextMeasure measure() {
    return {this, [](void* context, const char*, int count) {
              ++static_cast<Meter*>(context)->calls;
              return static_cast<int32_t>(count * 10);
            }};
  }
};

std::string Fit(const std::string& text, int32_t width, int32_t bound, int* calls = nullptr) {
  std::array<char, 80> buffer{};
  std::memcpy(buffer.data(), text.data(), text.size());
  Meter meter;
  const int n = FitEventText(buffer.data(), static_cast<int>(text.size()), buffer.size(), width, bound, meter.measure());
  if (calls) *calls = meter.calls;
  return std::string(buffer.data(), static_cast<size_t>(n));
}

}  // namespace

TEST(FitEventText, CutsAtTheLastWholeWordThatFits) {
  struct Case {
    const char* text;
    int32_t width;
    const char* drawn;
  };
  const Case cases[] = {
      // Fits: unchanged, leading and trailing blank included.
      {" Lunch ", 100, " Lunch "},
      {" Lunch ", 70, " Lunch "},
      // Several words lose the last ones; "..." follows the last whole word, then two
      // blanks, the second dropped when the result is narrower than the width.
      {" Lunch with Bob ", 110, " Lunch...  "},
      {" Lunch with Bob ", 100, " Lunch...  "},
      {" Lunch with Bob ", 150, " Lunch with...  "},
      {" Lunch verylongword ", 150, " Lunch... "},
      // The cut point inside a run of two blanks ends with the word before them.
      {" Lunch  with Bob ", 110, " Lunch...  "},
      {" Lunch  with Bob ", 90, " Lunch...  "},
      // One word too long for the column.
      {" Anniversary ", 60, " ...  "},
      {" Anniversary ", 40, " ...  "},
      {" Anniversary ", 70, " ... "},
      // No room at all still gives the mark, and nothing before the start is touched.
      {" Anniversary ", 0, " ...  "},
      {"Anniversary", 30, " ...  "},
  };
  for (const Case& c : cases) EXPECT_EQ(Fit(c.text, c.width, 0), c.drawn) << c.text << " in " << c.width;
}

TEST(FitEventText, TextsWithinTheBoundAreNotMeasured) {
  int calls = -1;
  // 14 characters within a bound of 14 are drawn as they are, even in a narrow column.
  EXPECT_EQ(Fit(" Lunch with B ", 20, 14, &calls), " Lunch with B ");
  EXPECT_EQ(calls, 0);
  // One beyond the bound is measured once and kept when it fits.
  EXPECT_EQ(Fit(" Lunch with B ", 200, 13, &calls), " Lunch with B ");
  EXPECT_EQ(calls, 1);
}

TEST(FitEventText, BufferWithoutRoomForTheMarkIsLeftAlone) {
  std::array<char, 12> buffer{};
  std::memcpy(buffer.data(), " Anniversary", 12);
  Meter meter;
  EXPECT_EQ(FitEventText(buffer.data(), 11, buffer.size(), 30, 0, meter.measure()), 11);
  EXPECT_EQ(FitEventText(buffer.data(), 0, buffer.size(), 30, 0, meter.measure()), 0);
  EXPECT_EQ(FitEventText(nullptr, 5, 0, 30, 0, meter.measure()), 0);
}
