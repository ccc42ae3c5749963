/*
 * Checks how stored margin texts become inches and how the print size table is turned for
 * landscape. Blanks round a number are accepted, while trailing characters, empty text and null
 * give the default.
 */
#include "printing/page_setup_values.h"

#include <gtest/gtest.h>

#include "printing/print_job.h"

TEST(MarginInches, StoredTextsReadAsNumbersOrTheirDefault) {
  struct Case {
    const char* text;
    double defaultInches;
    double expected;
  };
  const Case cases[] = {
      {".75", 0.75, 0.75},     {"1", 1.0, 1.0},      {" 0.5 ", 0.75, 0.5},
      {"1.5abc", 0.75, 0.75},  {"", 1.0, 1.0},       {"abc", 1.0, 1.0},
      {"-0.25", 0.75, -0.25},  {nullptr, 0.75, 0.75}, {"2 3", 1.0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(MarginInches(c.text, c.defaultInches), c.expected) << (c.text ? c.text : "(null)");
}

TEST(PrintSizeTable, LandscapeTurnsEachSize) {
  const PrintSizeTable portrait = PrintSizeTableFor(PRINT_PORTRAIT);
  const PrintSizeTable landscape = PrintSizeTableFor(PRINT_LANDSCAPE);
  // Small, Medium and Large in inches, upright. Landscape swaps the two sides, so Small turns from
  // 3.75 x 6.75 into 6.75 x 3.75.
  const double expected[3][2] = {{3.75, 6.75}, {5.5, 8.5}, {8.5, 11.0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(portrait[i].width, expected[i][0]);
    EXPECT_DOUBLE_EQ(portrait[i].height, expected[i][1]);
    EXPECT_DOUBLE_EQ(landscape[i].width, expected[i][1]);
    EXPECT_DOUBLE_EQ(landscape[i].height, expected[i][0]);
  }
}
