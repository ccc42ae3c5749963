/*
 * Checks the conversion of tenths of dialog units to pixels, value * baseX / 40 across and value *
 * baseY / 80 down, truncated toward zero.
 */
#include "winbase/dialog_units.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, TenthsToPixels) {
  struct Case {
    int value;
    int axis;
    int baseX;
    int baseY;
    int expected;
  };
  // 100 tenths at 6 x 13 give 600 / 40 = 15 across and 1300 / 80 = 16.25, so 16, down. An axis
  // that is neither of the two gives 0.
  const Case cases[] = {
      {20, AXIS_HORIZONTAL, 8, 16, 4},
      {20, AXIS_VERTICAL, 8, 16, 4},
      {39, AXIS_HORIZONTAL, 8, 16, 7},       // 312 / 40, truncated
      {79, AXIS_VERTICAL, 8, 16, 15},        // 1264 / 80, truncated
      {1, AXIS_HORIZONTAL, 8, 16, 0},
      {-20, AXIS_HORIZONTAL, 8, 16, -4},
      {-39, AXIS_HORIZONTAL, 8, 16, -7},     // towards zero
      {32767, AXIS_HORIZONTAL, 8, 16, 6553},
      {32767, AXIS_VERTICAL, 8, 16, 6553},
      {32767, AXIS_HORIZONTAL, 9, 20, 7372}, // product above 16 bits
      {100, AXIS_HORIZONTAL, 6, 13, 15},
      {100, AXIS_VERTICAL, 6, 13, 16},
      {20, 0, 8, 16, 0},
      {20, 3, 8, 16, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ScaleDialogTenths(c.value, c.axis, c.baseX, c.baseY))
        << c.value << " axis " << c.axis;
  }
}

}  // namespace
