#include "almanac/day_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "almanac/moon_phase.h"
#include "almanac_dates.h"

namespace {

constexpr DayPlace kDefaultPlace{50.0, 10.0};

long CountColour(const PixelBuffer& b, uint32_t colour) {
  long n = 0;
  for (uint32_t p : b.pixels) n += p == colour;
  return n;
}

PixelBuffer Blank(int w, int h) {
  PixelBuffer b;
  b.width = w;
  b.height = h;
  b.pixels.assign(static_cast<size_t>(w) * h, 0);
  return b;
}

// The lit part of the drawn disc follows the phase: none at new moon, half at the
// quarters (on the right while waxing, on the left while waning), all at full moon.
TEST(DayPicture, MoonDiscIsLitAsThePhase) {
  struct Case {
    double cycle;
    double litShare;
    int rightLit;  // 1 right half lit, 0 left half lit, -1 either
  };
  constexpr Case kCases[] = {
      {0.0, 0.0, -1}, {0.125, 0.146, 1}, {0.25, 0.5, 1}, {0.5, 1.0, -1},
      {0.75, 0.5, 0}, {0.875, 0.146, 0}, {1.0, 0.0, -1},
  };
  for (const Case& c : kCases) {
    PixelBuffer b = Blank(101, 101);
    DrawMoonDisc(&b, 50, 50, 40, c.cycle);
    const long lit = CountColour(b, MOON_LIT_COLOUR);
    const long dark = CountColour(b, MOON_DARK_COLOUR);
    ASSERT_GT(lit + dark, 4900);  // pi * 40^2 is about 5027
    EXPECT_NEAR(static_cast<double>(lit) / (lit + dark), c.litShare, 0.03) << c.cycle;
    if (c.rightLit >= 0) {
      const uint32_t right = b.pixels[50 * 101 + 80], left = b.pixels[50 * 101 + 20];
      EXPECT_EQ(right, c.rightLit ? MOON_LIT_COLOUR : MOON_DARK_COLOUR) << c.cycle;
      EXPECT_EQ(left, c.rightLit ? MOON_DARK_COLOUR : MOON_LIT_COLOUR) << c.cycle;
    }
  }
}

TEST(DayPicture, MoonDiscIsClippedToTheBuffer) {
  PixelBuffer b = Blank(20, 10);
  DrawMoonDisc(&b, 0, 0, 30, 0.5);
  DrawMoonDisc(&b, 19, 9, 30, 0.3);
  DrawMoonDisc(&b, -100, 500, 30, 0.3);
  EXPECT_EQ(b.pixels.size(), 200u);
  EXPECT_GT(CountColour(b, MOON_LIT_COLOUR), 0);
}

TEST(DayPicture, SameDaySamePictureAndNeighboursDiffer) {
  for (DayNumber day : {FIRST_DAY_NUMBER, DayOf(2024, 12, 23), DayOf(2026, 6, 1), LAST_DAY_NUMBER}) {
    PixelBuffer a, b;
    ASSERT_EQ(DrawDayPicture(day, kDefaultPlace, 268, 308, &a), 1);
    ASSERT_EQ(DrawDayPicture(day, kDefaultPlace, 268, 308, &b), 1);
    EXPECT_EQ(PictureHash(a), PictureHash(b)) << day;
    EXPECT_EQ(a.pixels, b.pixels);
    const DayNumber neighbour = day == LAST_DAY_NUMBER ? day - 1 : day + 1;
    PixelBuffer n;
    DrawDayPicture(neighbour, kDefaultPlace, 268, 308, &n);
    EXPECT_NE(PictureHash(a), PictureHash(n)) << day;
    // The Moon alone tells neighbouring days apart.
    EXPECT_NE(CountColour(a, MOON_LIT_COLOUR), CountColour(n, MOON_LIT_COLOUR)) << day;
  }
}

// The full moon of 25 January 2024 shows a whole disc; the new moon of 11 January none.
TEST(DayPicture, PictureShowsTheDaysMoon) {
  PixelBuffer full, dark;
  DrawDayPicture(DayOf(2024, 1, 25), kDefaultPlace, 268, 308, &full);
  DrawDayPicture(DayOf(2024, 1, 11), kDefaultPlace, 268, 308, &dark);
  const double disc = 3.14159265 * 33 * 33;  // radius 268 / 8
  EXPECT_GT(CountColour(full, MOON_LIT_COLOUR), 0.97 * disc);
  EXPECT_LT(CountColour(dark, MOON_LIT_COLOUR), 0.03 * disc);
  EXPECT_GT(CountColour(dark, MOON_DARK_COLOUR), 0.9 * disc);
}

TEST(DayPicture, SeasonsColourTheHills) {
  PixelBuffer winter, summer;
  DrawDayPicture(DayOf(2024, 1, 20), kDefaultPlace, 200, 150, &winter);
  DrawDayPicture(DayOf(2024, 7, 20), kDefaultPlace, 200, 150, &summer);
  const uint32_t w = winter.pixels[149 * 200 + 199 - 200 * 10], s = summer.pixels[149 * 200 + 199 - 200 * 10];
  // Snow is light in every channel; summer grass is green above red and blue.
  EXPECT_GT(w & 0xFF, 0x70u);
  EXPECT_GT((s >> 8) & 0xFF, (s >> 16) & 0xFF);
  EXPECT_GT((s >> 8) & 0xFF, s & 0xFF);
}

TEST(DayPicture, SizesAreHeldToTheirRange) {
  PixelBuffer b;
  DrawDayPicture(DayOf(2024, 1, 1), kDefaultPlace, 0, -5, &b);
  EXPECT_EQ(b.width, 8);
  EXPECT_EQ(b.height, 8);
  DrawDayPicture(-40, {1e9, -1e9}, 100000, 12, &b);
  EXPECT_EQ(b.width, 2048);
  EXPECT_EQ(b.pixels.size(), 2048u * 12u);
}

// A small picture of every day of the calendar, in stretches the runner spreads out:
// each is drawn and shows some of its Moon.
class EveryDayPicture : public ::testing::TestWithParam<int> {};

TEST_P(EveryDayPicture, EveryDayIsDrawn) {
  constexpr int kStretches = 8;
  const DayNumber days = LAST_DAY_NUMBER + 1;
  const DayNumber first = static_cast<DayNumber>(int64_t{days} * GetParam() / kStretches);
  const DayNumber last = static_cast<DayNumber>(int64_t{days} * (GetParam() + 1) / kStretches) - 1;
  long failures = 0;
  PixelBuffer b;
  for (DayNumber day = first; day <= last; ++day) {
    DrawDayPicture(day, kDefaultPlace, 16, 16, &b);
    const bool ok = b.pixels.size() == 256u &&
                    CountColour(b, MOON_LIT_COLOUR) + CountColour(b, MOON_DARK_COLOUR) > 0;
    if (!ok && ++failures <= 5) ADD_FAILURE() << "day " << day;
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Stretches, EveryDayPicture, ::testing::Range(0, 8));

}  // namespace

// The pack draws straight into its bitmap's memory: every pixel is written, the same as
// into a buffer, and a view of the wrong shape is refused untouched.
TEST(DayPicture, DrawingIntoAViewWritesEveryPixelAsTheBufferDoes) {
  const DayPlace place{50.0, 10.0};
  constexpr uint32_t kUnwritten = 0xA5A5A5A5;
  for (const auto& [w, h] : {std::pair{268, 308}, std::pair{8, 8}, std::pair{97, 13}}) {
    SCOPED_TRACE(w);
    PixelBuffer buffer;
    ASSERT_EQ(1, DrawDayPicture(160000, place, w, h, &buffer));
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, kUnwritten);
    ASSERT_EQ(1, DrawDayPictureInto(160000, place, PixelView{w, h, pixels.data()}));
    EXPECT_EQ(buffer.pixels, pixels);
  }
  std::vector<uint32_t> pixels(16 * 16, kUnwritten);
  EXPECT_EQ(0, DrawDayPictureInto(160000, place, PixelView{7, 16, pixels.data()}));
  EXPECT_EQ(0, DrawDayPictureInto(160000, place, PixelView{16, 4000, pixels.data()}));
  EXPECT_EQ(0, DrawDayPictureInto(160000, place, PixelView{16, 16, nullptr}));
  for (uint32_t p : pixels) ASSERT_EQ(kUnwritten, p);
}
