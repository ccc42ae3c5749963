/*
 * Checks DlgTenthsToPixels, which turns tenths of dialog units into pixels, against the base units
 * of the running system and then against fixed numbers.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "winbase/dialog_units.h"

namespace {

TEST(ShellDialogUnits, FollowsTheSystemBaseUnits) {
  const LONG base = GetDialogBaseUnits();
  const int baseX = LOWORD(base);
  const int baseY = HIWORD(base);
  ASSERT_GT(baseX, 0);
  ASSERT_GT(baseY, 0);
  struct Case {
    int value;
    int axis;
    int expected;
  };
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height, hence 40 and 80 for tenths. Fractions are dropped: 1234 * 8 / 40 gives 246. An unknown
  // axis gives 0.
  const Case cases[] = {
      {20, AXIS_HORIZONTAL, 20 * baseX / 40},
      {20, AXIS_VERTICAL, 20 * baseY / 80},
      {40, AXIS_HORIZONTAL, baseX},          // four dialog units: one character width
      {80, AXIS_VERTICAL, baseY},            // eight dialog units: one character height
      {1234, AXIS_HORIZONTAL, 1234 * baseX / 40},
      {1234, AXIS_VERTICAL, 1234 * baseY / 80},
      {20, 0, 0},
      {20, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, DlgTenthsToPixels(c.value, c.axis)) << c.value << " axis " << c.axis;
  }
}

TEST(ShellDialogUnits, WineBaseUnitsGiveTheDocumentedExample) {
  const LONG base = GetDialogBaseUnits();
  // The fixed results hold for this base only: 20 * 8 / 40 and 20 * 16 / 80 are both 4.
  if (LOWORD(base) != 8 || HIWORD(base) != 16) GTEST_SKIP() << "base units are not 8 x 16";
  EXPECT_EQ(4, DlgTenthsToPixels(20, AXIS_HORIZONTAL));
  EXPECT_EQ(4, DlgTenthsToPixels(20, AXIS_VERTICAL));
}

}  // namespace
