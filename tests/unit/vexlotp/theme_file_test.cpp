// The range and record table of theme files: the edges of the range, files cut short,
// offsets that point nowhere, and the file position around each call.
#include "vexlotp/theme_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vexlotp/little_endian.h"

namespace {

// A theme file with the given range, table entries (count may differ from the range)
// and size; the tag and version are MIRTHLY2 and 01.00.
std::vector<uint8_t> ThemeFile(uint32_t first, uint32_t last, const std::vector<uint32_t>& offsets,
                               size_t size) {
  std::vector<uint8_t> f(size < 776 + 4 * offsets.size() ? 776 + 4 * offsets.size() : size, 0);
  std::memcpy(f.data() + 4, "MIRTHLY2", 9);
  std::memcpy(f.data() + 762, "01.00", 6);
  WriteLe32(f.data() + 768, first);
  WriteLe32(f.data() + 772, last);
  for (size_t k = 0; k < offsets.size(); ++k) WriteLe32(f.data() + 776 + 4 * k, offsets[k]);
  return f;
}

struct Opened {
  MemoryBytes memory;
  ByteSource source;
  explicit Opened(const std::vector<uint8_t>& bytes) : memory{bytes}, source(MemorySource(memory)) {}
};

TEST(ThemeFile, PointsAtTheRecordOfEachIndexInTheRange) {
  const std::vector<uint8_t> f = ThemeFile(30, 33, {900, 910, 920, 930}, 1000);
  struct Case {
    uint32_t index;
    int result;
    int64_t position;  // after the call, starting from 5
  };
  const Case cases[] = {
      {30, 1, 900}, {31, 1, 910}, {33, 1, 930}, {29, 0, 5}, {34, 0, 5}, {0, 0, 5},
      {0xFFFFFFFFu, 0, 5},
  };
  for (const Case& c : cases) {
    Opened o(f);
    o.memory.position = 5;
    EXPECT_EQ(PointFileToTheme(o.source, c.index), c.result) << c.index;
    EXPECT_EQ(o.memory.position, c.position) << c.index;
  }
}

// Indexes are unsigned: a range high in the 32-bit space works, and the offset
// arithmetic does not wrap.
TEST(ThemeFile, RangeAtTheTopOfTheUnsignedSpace) {
  const std::vector<uint8_t> f = ThemeFile(0xFFFFFFFEu, 0xFFFFFFFFu, {800, 810}, 900);
  Opened o(f);
  EXPECT_EQ(PointFileToTheme(o.source, 0xFFFFFFFFu), 1);
  EXPECT_EQ(o.memory.position, 810);
  Opened wide(ThemeFile(0, 0xFFFFFFFFu, {800}, 900));
  EXPECT_EQ(PointFileToTheme(wide.source, 0), 1);
  EXPECT_EQ(PointFileToTheme(wide.source, 0x7FFFFFFFu), 0);
  EXPECT_EQ(PointFileToTheme(wide.source, 0xFFFFFFFFu), 0);
}

// Hostile and damaged files: each fails, never reads outside the file, keeps the position.
TEST(ThemeFile, DamagedFilesFail) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    uint32_t index;
  };
  std::vector<uint8_t> noRange(770, 0);
  std::vector<uint8_t> halfRange = ThemeFile(1, 2, {}, 776);
  halfRange.resize(772);
  const Case cases[] = {
      {"empty file", {}, 0},
      {"header without a range", noRange, 0},
      {"range cut after first", halfRange, 1},
      {"table shorter than the range", ThemeFile(1, 9, {800, 810}, 784), 3},
      {"offset before the table", ThemeFile(1, 1, {700}, 900), 1},
      {"offset at the file's end", ThemeFile(1, 1, {900}, 900), 1},
      {"offset far beyond the end", ThemeFile(1, 1, {0xFFFFFFF0u}, 900), 1},
      {"last below first", ThemeFile(5, 4, {800}, 900), 5},
  };
  for (const Case& c : cases) {
    Opened o(c.file);
    o.memory.position = 3;
    EXPECT_EQ(PointFileToTheme(o.source, c.index), 0) << c.name;
    EXPECT_EQ(o.memory.position, 3) << c.name;
  }
  // The entries that are in the short table still work.
  Opened o(ThemeFile(1, 9, {780, 782}, 784));
  EXPECT_EQ(PointFileToTheme(o.source, 2), 1);
  EXPECT_EQ(o.memory.position, 782);
}

TEST(ThemeFile, DateRangeKeepsThePositionAndTellsWhetherItRead) {
  const std::vector<uint8_t> f = ThemeFile(215, 580, {}, 800);
  Opened o(f);
  o.memory.position = 17;
  uint32_t first = 1, last = 2;
  EXPECT_EQ(ReadDateRange(o.source, &first, &last), 1);
  EXPECT_EQ(first, 215u);
  EXPECT_EQ(last, 580u);
  EXPECT_EQ(o.memory.position, 17);
  uint32_t onlyLast = 0;
  EXPECT_EQ(ReadDateRange(o.source, nullptr, &onlyLast), 1);
  EXPECT_EQ(onlyLast, 580u);

  std::vector<uint8_t> cut = f;
  cut.resize(774);
  Opened short_(cut);
  short_.memory.position = 9;
  first = 111;
  last = 222;
  EXPECT_EQ(ReadDateRange(short_.source, &first, &last), 0);
  EXPECT_EQ(first, 111u);
  EXPECT_EQ(last, 222u);
  EXPECT_EQ(short_.memory.position, 9);
}

TEST(ThemeFile, HeaderFields) {
  const std::vector<uint8_t> f = ThemeFile(3, 7, {}, 800);
  Opened o(f);
  ThemeHeader h;
  ASSERT_EQ(ReadThemeHeader(o.source, h), 1);
  EXPECT_EQ(std::memcmp(h.tag, "MIRTHLY2", 9), 0);
  EXPECT_EQ(std::memcmp(h.version, "01.00", 6), 0);
  EXPECT_EQ(h.first, 3u);
  EXPECT_EQ(h.last, 7u);
  std::vector<uint8_t> cut(f.begin(), f.begin() + 775);
  Opened c(cut);
  EXPECT_EQ(ReadThemeHeader(c.source, h), 0);
}

}  // namespace
