/*
 * Checks how an event record becomes a line of the day list, and how that line is measured and
 * laid out. A record yields two separate values, a text and a packed number with hour, minute and
 * icon, and ParseDayLine needs both to give the parts back. The parts point into the text they
 * were parsed from, so that buffer has to outlive them. BuildTimeAndName then works from the
 * parts, while the layout tests use plain pixel numbers and no record.
 */
#include "views/day_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/event_record.h"

namespace {

// Builds the raw bytes of a record. The flag and the head size must agree, because the text begins
// right after a head whose length depends on whether the event recurs. Numbers are stored
// unchecked, so out-of-range ones can be tested too.
std::vector<uint8_t> Record(int hour, int minute, int icon, const std::string& text, bool recurring = false) {
  const size_t head = recurring ? kRecurringHeadSize : kOneTimeHeadSize;
  std::vector<uint8_t> r(head + text.size() + 1, 0);
  SetRecordFlags(r.data(), recurring ? EVF_RECURRING : 0);
  r[REC_HOUR] = static_cast<uint8_t>(hour);
  r[REC_MINUTE] = static_cast<uint8_t>(minute);
  r[REC_ICON] = static_cast<uint8_t>(icon);
  std::memcpy(r.data() + head, text.c_str(), text.size() + 1);
  return r;
}

// Packs a mark of 1 into the top byte, then icon, minute and hour: 9:05 with icon 3 is 0x01030509.
// Thanks to the mark, midnight without an icon is 0x01000000 and differs from an item with no data
// at all. Nothing is range-checked, so the refused cases can use it as well.
uint32_t Data(int hour, int minute, int icon) {
  return 0x01000000u | static_cast<uint32_t>(icon) << 16 | static_cast<uint32_t>(minute) << 8 |
         static_cast<uint32_t>(hour);
}

struct LineCase {
  const char* what;
  int hour, minute, icon;
  std::string text;
  bool recurring;
  std::string expectedText;
  uint32_t expectedData;
};

TEST(DayLineText, TheTextHoldsTheEventsTextAndTheDataItsNumbers) {
  // Hour 24, minute 60 and icon 13 are each the first value past their range. They become 0 in the
  // number while the text stays unchanged.
  const LineCase cases[] = {
      {"one-time with notes", 9, 5, 3, "Dentist\tbring card", false, "Dentist\tbring card", Data(9, 5, 3)},
      {"recurring text starts after the rule", 23, 59, 12, "Run", true, "Run", Data(23, 59, 12)},
      {"midnight without icon is still data", 0, 0, 0, "", false, "", Data(0, 0, 0)},
      {"values out of range count as 0", 24, 60, 13, "Odd", false, "Odd", Data(0, 0, 0)},
      {"notes keep tabs and line breaks", 7, 30, 1, "A\tx\ty\r\nz", false, "A\tx\ty\r\nz", Data(7, 30, 1)},
      // Hours and minutes whose old leading bytes were lead bytes of code page 932.
      {"lead-byte values", 1, 31, 12, "\x82\xa0 text", false, "\x82\xa0 text", Data(1, 31, 12)},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> record = Record(c.hour, c.minute, c.icon, c.text, c.recurring);
    char line[kDayLineCapacity];
    EXPECT_EQ(c.expectedText.size(), BuildDayLineText(record.data(), line, sizeof line));
    EXPECT_EQ(c.expectedText, std::string(line));
    EXPECT_EQ(c.expectedData, DayLineData(record.data()));
    DayLineParts parts;
    ASSERT_EQ(1, ParseDayLine(line, DayLineData(record.data()), &parts));
    // The expected parts are cut out of the packed number. The shift binds tighter than the mask,
    // and for the icon the mask also drops the mark: 0x01030509 >> 16 is 0x0103, which leaves 3.
    EXPECT_EQ(static_cast<int>(c.expectedData & 0xFF), parts.hour);
    EXPECT_EQ(static_cast<int>(c.expectedData >> 8 & 0xFF), parts.minute);
    EXPECT_EQ(static_cast<int>(c.expectedData >> 16 & 0xFF), parts.icon);
    // This compares addresses, not characters: the name must be the start of the caller's own
    // buffer and not a copy.
    EXPECT_EQ(line, parts.name);
  }
}

// No hour, minute or icon of any event puts a byte into the text the list keeps.
TEST(DayLineText, NoNumberReachesTheText) {
  for (int hour = 0; hour < 24; ++hour) {
    for (int minute = 0; minute < 60; ++minute) {
      // The remainder runs through icons 0 to 12, the whole accepted range.
      const std::vector<uint8_t> record = Record(hour, minute, minute % 13, "Tea");
      char line[kDayLineCapacity];
      BuildDayLineText(record.data(), line, sizeof line);
      ASSERT_STREQ("Tea", line) << hour << ":" << minute;
      DayLineParts parts;
      ASSERT_EQ(1, ParseDayLine(line, DayLineData(record.data()), &parts));
      ASSERT_EQ(hour, parts.hour);
      ASSERT_EQ(minute, parts.minute);
      ASSERT_EQ(minute % 13, parts.icon);
    }
  }
}

TEST(DayLineText, LongestTextFitsAndSmallBuffersAreCut) {
  // The longest name, the tab and the longest notes must fit kDayLineCapacity together with the
  // terminator.
  const std::string longest = std::string(kMaxNameLength, 'n') + "\t" + std::string(kMaxNotesLength, 'm');
  const std::vector<uint8_t> record = Record(12, 0, 2, longest);
  char line[kDayLineCapacity];
  EXPECT_EQ(longest.size(), BuildDayLineText(record.data(), line, sizeof line));

  char small[8];
  // Filled with a visible byte first, so that a missing terminator would not go unnoticed. Eight
  // bytes hold seven characters and the terminator, and the returned length leaves the terminator
  // out.
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(7u, BuildDayLineText(record.data(), small, sizeof small));
  EXPECT_EQ("nnnnnnn", std::string(small));

  char tiny[1] = {'x'};
  EXPECT_EQ(0u, BuildDayLineText(record.data(), tiny, sizeof tiny));
  EXPECT_EQ('\0', tiny[0]);
  // The buffer still holds the longest text here, so the empty string proves that a null record
  // clears it.
  EXPECT_EQ(0u, BuildDayLineText(nullptr, line, sizeof line));
  EXPECT_EQ('\0', line[0]);
}

TEST(DayLineText, ParseSplitsNameAndNotes) {
  DayLineParts parts;
  // Only the first tab splits; later ones belong to the notes. The name has no terminator of its
  // own and must be read with nameLength.
  ASSERT_EQ(1, ParseDayLine("Call Bob\tabout the\tcar", Data(14, 45, 5), &parts));
  EXPECT_EQ(14, parts.hour);
  EXPECT_EQ(45, parts.minute);
  EXPECT_EQ(5, parts.icon);
  EXPECT_EQ("Call Bob", std::string(parts.name, parts.nameLength));
  ASSERT_NE(nullptr, parts.notes);
  EXPECT_STREQ("about the\tcar", parts.notes);

  ASSERT_EQ(1, ParseDayLine("Plain", Data(8, 0, 0), &parts));
  EXPECT_EQ("Plain", std::string(parts.name, parts.nameLength));
  EXPECT_EQ(nullptr, parts.notes);

  // A tab with nothing after it gives empty notes, while a line without a tab gives null. Callers
  // can tell the two apart.
  ASSERT_EQ(1, ParseDayLine("Name\t", Data(8, 0, 0), &parts));
  ASSERT_NE(nullptr, parts.notes);
  EXPECT_STREQ("", parts.notes);

  struct Refused {
    const char* what;
    const char* line;
    uintptr_t data;
  };
  // The two numbers written out hold a valid 9:08 without an icon, so only the top byte can be the
  // reason for refusing them.
  const Refused refused[] = {
      {"no data given to the item", "Name", 0},
      {"data without its mark", "Name", 0x00000809},
      {"another mark", "Name", 0x03000809},
      {"hour 24", "Name", Data(24, 0, 0)},
      {"minute 60", "Name", Data(0, 60, 0)},
      {"icon 13", "Name", Data(0, 0, 13)},
      {"no line", nullptr, Data(8, 0, 0)},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    // A leftover value that a refusal must wipe: after a failed parse the hour is 0 and the name
    // null, not what the previous line left there.
    parts.hour = 99;
    EXPECT_EQ(0, ParseDayLine(r.line, r.data, &parts));
    EXPECT_EQ(0, parts.hour);
    EXPECT_EQ(nullptr, parts.name);
  }
  EXPECT_EQ(0, ParseDayLine("Name", Data(8, 0, 0), nullptr));
}

TEST(DayLineText, TimeTwoSpacesAndTheName) {
  DayLineParts parts;
  ASSERT_EQ(1, ParseDayLine("Staff meeting\tRoom 4", Data(9, 0, 0), &parts));
  char out[64];
  EXPECT_EQ(std::strlen("9:00 AM  Staff meeting"), BuildTimeAndName("9:00 AM", parts, out, sizeof out));
  EXPECT_STREQ("9:00 AM  Staff meeting", out);
  // Ten bytes leave room for the seven characters of the time and the two spaces, so the name is
  // cut away entirely.
  char cut[10];
  EXPECT_EQ(9u, BuildTimeAndName("9:00 AM", parts, cut, sizeof cut));
  EXPECT_STREQ("9:00 AM  ", cut);
}

struct NotesCase {
  const char* what;
  int lineTop, notesTop, measured, lineHeight;
  int expectedBottom;
};

TEST(DayLineLayout, NotesAreCutToWholeSmallFontLines) {
  // Notes may reach 252 below the line's top. From 20 that leaves 232 pixels, and 232 / 13 = 17
  // whole lines take 221, so they end at 241 and no line is cut in half. A top already past the
  // limit gives an empty rectangle, and a line height of 0 must not be divided by.
  const NotesCase cases[] = {
      {"fits", 0, 20, 39, 13, 59},
      {"ends exactly at the limit", 0, 20, 232, 13, 252},
      {"too long: 232 pixels of room hold 17 lines of 13", 0, 20, 400, 13, 20 + 221},
      {"the same on a line further down the list", 500, 520, 400, 13, 520 + 221},
      {"no room left at all", 0, 254, 26, 13, 254},
      {"a zero line height cuts at the limit", 0, 20, 400, 0, 252},
  };
  for (const NotesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expectedBottom, NotesBottom(c.lineTop, c.notesTop, c.measured, c.lineHeight));
  }
}

struct HeightCase {
  const char* what;
  int name, notes, icon;
  int expected;
};

TEST(DayLineLayout, HeightFromTextsAndIcon) {
  // The height is the larger of name + notes + 6 and, with an icon, icon + 4, capped at 254. For
  // 16 + 13 + 6 = 35 against 32 + 4 = 36 the icon wins.
  const HeightCase cases[] = {
      {"name only", 16, 0, 0, 22},
      {"name and notes", 16, 26, 0, 48},
      {"a short text beside an icon is as tall as the icon plus 4", 16, 13, 32, 36},
      {"texts taller than the icon", 32, 39, 32, 77},
      {"never more than 254", 250, 200, 0, 254},
      {"the icon rule is capped too", 0, 0, 300, 254},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, DayLineHeight(c.name, c.notes, c.icon));
  }
  // The name rectangle ends at most 252 below the line's top.
  EXPECT_EQ(2 + 16, NameBottom(0, 2, 16));
  // 102 + 400 would end at 502, so the limit of 100 + 252 applies. The negative height in the next
  // check counts as 0, and the bottom then equals the top.
  EXPECT_EQ(100 + 252, NameBottom(100, 102, 400));
  EXPECT_EQ(2, NameBottom(0, 2, -5));
}

TEST(DayLineLayout, IconSitsAtTheRightCentredVertically) {
  // The arguments are the line's top and bottom, its right edge and the icon's size. The line is
  // 48 high, so (48 - 32) / 2 = 8 pixels lie above the icon. In the second call the 3 spare pixels
  // halve to 1, rounded down.
  const DayIconPlace place = PlaceDayIcon(100, 148, 300, 32, 32);
  EXPECT_EQ(300 - 32 - 4, place.x);
  EXPECT_EQ(100 + 8, place.y);
  EXPECT_EQ(10 + 1, PlaceDayIcon(10, 45, 200, 32, 32).y);
}

}  // namespace
