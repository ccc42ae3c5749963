/*
 * Checks the text of one line in the event list, built by BuildEventListLine from a raw record,
 * and the tab stop that follows the time. Record lays out a block byte by byte, and Line runs the
 * builder into a guarded buffer, so the text cases also check the terminator and the capacity. The
 * time format comes from the global intlSettings, which the fixture puts back to its defaults
 * around each test.
 */
#include "controls/event_line_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar/intl_settings.h"
#include "events/event_record.h"

namespace {

// A record block in its own layout, sized to its text plus the NUL.
std::vector<uint8_t> Record(bool recurring, int hour, int minute, const std::string& text) {
  // The head's size depends on the kind and must agree with the flag set below. The one byte added
  // after the text stays 0 from the fill and is its NUL.
  const size_t head = recurring ? kRecurringHeadSize : kOneTimeHeadSize;
  std::vector<uint8_t> r(head + text.size() + 1, 0);
  SetRecordFlags(r.data(), recurring ? EVF_RECURRING : 0);
  r[REC_HOUR] = static_cast<uint8_t>(hour);
  r[REC_MINUTE] = static_cast<uint8_t>(minute);
  std::copy(text.begin(), text.end(), r.begin() + static_cast<long>(head));
  return r;
}

std::string Line(const std::vector<uint8_t>& record, int mark, size_t capacity = kListLineCapacity) {
  // The buffer is one byte longer than the capacity passed on, and that last '#' shows whether the
  // builder wrote too far.
  std::vector<char> out(capacity + 1, '#');
  const size_t n = BuildEventListLine(record.data(), mark, out.data(), capacity);
  EXPECT_EQ('\0', out[n]);
  EXPECT_EQ('#', out[capacity]) << "wrote past the capacity";
  return std::string(out.data(), n);
}

class EventLineText : public testing::Test {
 protected:
  void SetUp() override { intlSettings = DEFAULT_INTL_SETTINGS; }
  void TearDown() override { intlSettings = DEFAULT_INTL_SETTINGS; }
};

TEST_F(EventLineText, TimeTabAndNameWithTheRecurringMarkWhereAsked) {
  struct Case {
    bool recurring;
    int hour, minute;
    std::string text;
    int mark;
    std::string line;
  };
  // The star needs both a recurring record and a mark of 1. The name ends at the first tab, so a
  // text that starts with one leaves nothing after the time.
  const Case cases[] = {
      {false, 12, 30, "Lunch", 1, "12:30 PM\tLunch"},
      {false, 9, 5, "Dentist\tbring the card\tand more", 0, "9:05 AM\tDentist"},
      {true, 7, 0, "Gym", 1, "*7:00 AM\tGym"},
      {true, 7, 0, "Gym\tlocker 4", 0, "7:00 AM\tGym"},
      {false, 0, 0, "Midnight", 1, "12:00 AM\tMidnight"},
      {false, 23, 59, "\tnotes without a name", 1, "11:59 PM\t"},
      {false, 8, 15, "", 0, "8:15 AM\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line, Line(Record(c.recurring, c.hour, c.minute, c.text), c.mark)) << c.text;
  }
}

TEST_F(EventLineText, FollowsTheUsersClock) {
  intlSettings.clock24 = 1;
  intlSettings.hourLeadingZero = 1;
  std::strcpy(intlSettings.amText, "");
  std::strcpy(intlSettings.timeSeparator, ".");
  EXPECT_EQ("18.45\tTea", Line(Record(false, 18, 45, "Tea"), 1));
  // A morning hour with the AM text set shows that the 24-hour clock leaves the designator out by
  // itself, not because the text was empty.
  std::strcpy(intlSettings.amText, "AM");
  EXPECT_EQ("*07.05\tTea", Line(Record(true, 7, 5, "Tea"), 1));
}

TEST_F(EventLineText, CutsAtTheCapacityAndNeverReadsPastTheLongestText) {
  // The capacity includes the NUL: 5 leaves four characters of "*9:05 AM", and 1 leaves none.
  EXPECT_EQ("*9:0", Line(Record(true, 9, 5, "Meeting"), 1, 5));
  EXPECT_EQ("", Line(Record(false, 9, 5, "Meeting"), 1, 1));

  // A text block without its NUL: only the 322 bytes a text can hold are read.
  std::vector<uint8_t> unterminated(kOneTimeHeadSize + kTextReadSize, 'x');
  SetRecordFlags(unterminated.data(), 0);
  unterminated[REC_HOUR] = 10;
  unterminated[REC_MINUTE] = 0;
  const std::string line = Line(unterminated, 0);
  EXPECT_EQ(std::string("10:00 AM\t") + std::string(kTextReadSize, 'x'), line);
}

TEST_F(EventLineText, NoRecordOrNoBufferGivesNothing) {
  char out[8] = "keep";
  EXPECT_EQ(0u, BuildEventListLine(nullptr, 1, out, sizeof out));
  EXPECT_STREQ("", out);
  std::vector<uint8_t> r = Record(false, 9, 0, "x");
  EXPECT_EQ(0u, BuildEventListLine(r.data(), 1, nullptr, 10));
  // A capacity of 0 has no room even for the NUL, so nothing is written, unlike the null record
  // above, which empties the buffer.
  char untouched = 'u';
  EXPECT_EQ(0u, BuildEventListLine(r.data(), 1, &untouched, 0));
  EXPECT_EQ('u', untouched);
}

TEST(ListTabStop, WidestTimeInDialogUnitsPlusSix) {
  struct Case {
    int width, baseX, stop;
  };
  // The stop is width * 4 / baseX rounded down, plus 6: 51 * 4 / 8 gives 25, so 31. A base of 0
  // counts as 1, so 10 * 4 / 1 + 6 makes 46.
  const Case cases[] = {{50, 8, 31}, {51, 8, 31}, {52, 8, 32}, {0, 8, 6}, {50, 7, 34}, {10, 0, 46}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.stop, ListTabStopDialogUnits(c.width, c.baseX)) << c.width << "/" << c.baseX;
  }
}

}  // namespace
