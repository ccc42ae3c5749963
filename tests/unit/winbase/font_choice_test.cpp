/*
 * Checks the rules that choose a small and a large font while fonts are enumerated one at a time.
 * Pick plays the enumeration: it offers each font together with the height taken last, and the
 * rule answers skip, take, or take and stop.
 */
#include "winbase/font_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Enumerated {
  int height;
  bool raster;
};

// Runs a rule over an enumeration as EnumFonts would; the index taken last, or -1.
template <typename Step>
int Pick(const std::vector<Enumerated>& fonts, int startHeight, Step step) {
  int candidate = startHeight;
  int taken = -1;
  for (size_t i = 0; i < fonts.size(); ++i) {
    const FontStep s = step(candidate, fonts[i]);
    if (s == FontStep::Skip) continue;
    taken = static_cast<int>(i);
    // The next font competes with the one just taken, so the small rule goes from 200 to 16 to 13
    // over {16, 13, 13} and then skips the equal 13.
    candidate = fonts[i].height;
    // The index is recorded before stopping, so the font that stops the search is itself the
    // result.
    if (s == FontStep::TakeAndStop) break;
  }
  return taken;
}

int PickSmall(const std::vector<Enumerated>& fonts) {
  return Pick(fonts, SMALL_FONT_START_HEIGHT,
              [](int candidate, const Enumerated& f) { return SmallFontStep(candidate, f.height); });
}

int PickLarge(const std::vector<Enumerated>& fonts) {
  return Pick(fonts, LARGE_FONT_START_HEIGHT, [](int candidate, const Enumerated& f) {
    return LargeFontStep(candidate, f.height, f.raster);
  });
}

TEST(FontChoice, SmallTakesTheLowestSize) {
  struct Case {
    std::vector<Enumerated> fonts;
    int expected;
  };
  const Case cases[] = {
      {{{13, true}, {16, true}, {20, true}}, 0},
      {{{20, true}, {16, true}, {13, true}}, 2},
      {{{16, true}, {13, true}, {13, true}}, 1},   // an equal size does not replace
      {{{250, true}}, -1},                         // none below 200
      {{}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, PickSmall(c.fonts));
}

TEST(FontChoice, LargeTakesTallestRasterUpTo72OrFirstScalable) {
  struct Case {
    std::vector<Enumerated> fonts;
    int expected;
  };
  // With 13, a scalable 0 and 20, the 13 is taken, then replaced by the scalable font in spite of
  // its height 0, and the 20 is never offered.
  const Case cases[] = {
      {{{13, true}, {16, true}, {20, true}}, 2},
      {{{20, true}, {13, true}, {16, true}}, 0},
      {{{13, true}, {72, true}, {96, true}}, 1},    // 72 is the most
      {{{96, true}}, -1},
      {{{13, true}, {0, false}, {20, true}}, 1},    // scalable: taken and stops
      {{{0, false}, {0, false}}, 0},
      {{}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, PickLarge(c.fonts));
}

}  // namespace
