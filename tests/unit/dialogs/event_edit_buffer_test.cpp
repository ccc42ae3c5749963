/*
 * Checks the record buffer behind the event editor: filling it for a new event, loading a stored
 * record, splitting and joining the event text, storing the fields back, and deciding when a typed
 * date is whole. The buffer keeps the recurring layout whatever the event's kind, so its text has
 * one fixed place and a one-time event has a rule ready as well. StoreEditorFields works on a
 * buffer that already holds a record and must leave its rule alone. The date tests need no buffer
 * and compare day numbers.
 */
#include "dialogs/event_edit_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "calendar/day_number.h"
#include "events/event_record.h"

namespace {

using Buffer = std::array<uint8_t, kRecordBufferSize>;

// Takes the day and month counted from 1, while CalendarDate counts them from 0: Day(1992, 6, 15)
// fills in 14 and 5. The year goes in unchanged.
DayNumber Day(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

// The offset is fixed on purpose: RecordTextOffset would follow the flags and look at the one-time
// place for an event that does not recur, but the buffer's text does not move.
std::string TextOf(const Buffer& b) { return reinterpret_cast<const char*>(b.data() + kRecurringHeadSize); }

// A record as the store lends it: one-time layout (text at 6) or recurring (text at 19).
std::array<uint8_t, kRecordBufferSize> Record(uint16_t flags, int hour, int minute, int icon, int sound,
                                              const char* text) {
  std::array<uint8_t, kRecordBufferSize> r{};
  // The flags go in first because RecordTextOffset reads them below to decide where the text
  // starts.
  SetRecordFlags(r.data(), flags);
  r[REC_HOUR] = static_cast<uint8_t>(hour);
  r[REC_MINUTE] = static_cast<uint8_t>(minute);
  r[REC_ICON] = static_cast<uint8_t>(icon);
  r[REC_SOUND] = static_cast<uint8_t>(sound);
  std::strcpy(reinterpret_cast<char*>(r.data() + RecordTextOffset(r.data())), text);
  return r;
}

TEST(EventEditBuffer, NewEventRunsToTheEndOfTheYearEveryDay) {
  struct Case {
    DayNumber day;
    DayNumber endOfYear;
  };
  // The last day of a year gives a range of that single day, and 1600 and 9999 are the first and
  // last years a date may have.
  const Case cases[] = {
      {Day(1992, 6, 15), Day(1992, 12, 31)},
      {Day(1992, 12, 31), Day(1992, 12, 31)},
      {Day(1600, 1, 1), Day(1600, 12, 31)},
      {Day(9999, 3, 1), Day(9999, 12, 31)},
  };
  for (const Case& c : cases) {
    Buffer b;
    // A buffer full of 0xAA shows up any field the init leaves unset; in a zeroed buffer a
    // forgotten field would pass as 0.
    b.fill(0xAA);
    InitNewEventRecord(b, c.day);
    EXPECT_EQ(0, RecordFlags(b.data()));
    EXPECT_EQ(8, b[REC_HOUR]);
    EXPECT_EQ(0, b[REC_MINUTE]);
    EXPECT_EQ(0, b[REC_ICON]);
    EXPECT_EQ(0, b[REC_SOUND]);
    EXPECT_EQ(c.day, RuleFromDay(b.data()));
    EXPECT_EQ(c.endOfYear, RuleToDay(b.data()));
    EXPECT_EQ(0x29, RuleBits(b.data()));
    EXPECT_EQ(0, RuleDayValue(b.data()));
    EXPECT_EQ(0, RuleWeekValue(b.data()));
    EXPECT_EQ(0, RuleMonthValue(b.data()));
    EXPECT_EQ("", TextOf(b));
  }
}

TEST(EventEditBuffer, LoadingAnEventKeepsItsFieldsAndDropsChangeCodes) {
  struct Case {
    const char* name;
    uint16_t flags;
    int icon, sound;
    uint16_t expectedFlags;
    int expectedIcon, expectedSound;
  };
  // The change codes are dropped but the alarm flag beside them stays. Icon 12 and sound 7 are the
  // highest values kept; 13 and 8 each become 0 rather than the nearest valid number.
  const Case cases[] = {
      {"file event with alarm", EVF_ALARM, 3, 6, EVF_ALARM, 3, 6},
      {"replaced in the change log", CHG_REPLACED | EVF_ALARM, 12, 7, EVF_ALARM, 12, 7},
      {"added in the change log", CHG_ADDED, 1, 0, 0, 1, 0},
      {"icon and sound beyond their lists", 0, 13, 8, 0, 0, 0},
  };
  const DayNumber day = Day(1992, 3, 5);
  for (const Case& c : cases) {
    auto record = Record(c.flags, 9, 45, c.icon, c.sound, "Dentist\tBring the card");
    Buffer b{};
    LoadEventIntoBuffer(b, record.data(), day);
    EXPECT_EQ(c.expectedFlags, RecordFlags(b.data())) << c.name;
    EXPECT_EQ(9, b[REC_HOUR]) << c.name;
    EXPECT_EQ(45, b[REC_MINUTE]) << c.name;
    EXPECT_EQ(c.expectedIcon, b[REC_ICON]) << c.name;
    EXPECT_EQ(c.expectedSound, b[REC_SOUND]) << c.name;
    EXPECT_EQ("Dentist\tBring the card", TextOf(b)) << c.name;
    // A one-time event starts Re&peat... from the rule of a new event on the editor's day.
    EXPECT_EQ(day, RuleFromDay(b.data())) << c.name;
    EXPECT_EQ(Day(1992, 12, 31), RuleToDay(b.data())) << c.name;
    EXPECT_EQ(RB_NEW_RULE, RuleBits(b.data())) << c.name;
  }
}

TEST(EventEditBuffer, LoadingARecurringEventCopiesItsRule) {
  auto record = Record(EVF_RECURRING | EVF_ALARM, 7, 5, 4, 2, "Golf");
  SetRuleFromDay(record.data(), Day(1991, 1, 1));
  SetRuleToDay(record.data(), Day(1995, 6, 30));
  SetRuleBits(record.data(), RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS);
  SetRuleDayValue(record.data(), 0x11);
  SetRuleWeekValue(record.data(), 0x10);
  SetRuleMonthValue(record.data(), 0x0F0F);
  Buffer b{};
  LoadEventIntoBuffer(b, record.data(), Day(1992, 3, 5));
  // The flags hold no change code here, so the whole head must match byte for byte. That also
  // shows that the day passed in does not replace the start of a recurring event's own rule.
  EXPECT_EQ(0, std::memcmp(record.data(), b.data(), kRecurringHeadSize));
  EXPECT_EQ("Golf", TextOf(b));
}

TEST(EventEditBuffer, TextSplitsAtTheFirstTabAndIsCutToTheFields) {
  const std::string longName(80, 'n');
  const std::string longNotes(300, 'x');
  struct Case {
    std::string text;
    std::string name, notes;
  };
  // A text without a tab is all name, and tabs after the first stay in the notes. The 80-character
  // name comes back as 64 characters and the 300-character notes as 256.
  const Case cases[] = {
      {"Lunch", "Lunch", ""},
      {"Lunch\tWith Ann\tat noon", "Lunch", "With Ann\tat noon"},
      {"\tOnly notes", "", "Only notes"},
      {"", "", ""},
      {longName, std::string(64, 'n'), ""},
      {"N\t" + longNotes, "N", std::string(256, 'x')},
  };
  for (const Case& c : cases) {
    std::array<char, kNameFieldSize> name{};
    std::array<char, kNotesFieldSize> notes{};
    SplitEventText(c.text.c_str(), name.data(), name.size(), notes.data(), notes.size());
    EXPECT_EQ(c.name, name.data()) << c.text;
    EXPECT_EQ(c.notes, notes.data()) << c.text;
  }
}

TEST(EventEditBuffer, ComposedTextCutsNameAndNotesAndKeepsTheTabForNotesOnly) {
  const std::string longName(70, 'n');
  const std::string longNotes(300, 'x');
  struct Case {
    std::string name, notes, expected;
  };
  // The tab is written only when there are notes, so notes without a name start with it and split
  // back into an empty name. The longest result is 64 + 1 + 256 = 321 characters.
  const Case cases[] = {
      {"Lunch", "", "Lunch"},
      {"Lunch", "With Ann\r\nat noon", "Lunch\tWith Ann\r\nat noon"},
      {"", "Only notes", "\tOnly notes"},
      {longName, "", std::string(64, 'n')},
      {"N", longNotes, "N\t" + std::string(256, 'x')},
      {longName, longNotes, std::string(64, 'n') + "\t" + std::string(256, 'x')},
      {"A\tB", "c", "A B\tc"},  // a TAB in the name would make the rest of it notes
  };
  for (const Case& c : cases) {
    std::array<char, kMaxTextLength + 1> text;
    // The filler holds no NUL, so the comparison below works only if ComposeEventText ends the
    // text itself.
    text.fill('#');
    const size_t length = ComposeEventText(c.name.c_str(), c.notes.c_str(), text.data(), text.size());
    EXPECT_EQ(c.expected, text.data());
    EXPECT_EQ(c.expected.size(), length);
  }
  // A small output buffer is never overrun.
  std::array<char, 8> small{};
  // Eight bytes hold seven characters and the NUL, so the name is cut to "Breakfa" and the notes
  // do not get in at all.
  ComposeEventText("Breakfast", "notes", small.data(), small.size());
  EXPECT_EQ(std::string("Breakfa"), small.data());
}

TEST(EventEditBuffer, StoredFieldsKeepTheKindAndTheRule) {
  struct Case {
    const char* name;
    uint16_t flags;
    EditorFields fields;
    uint16_t expectedFlags;
    int hour, minute, icon, sound;
  };
  // The fourth field value is the alarm, which alone decides EVF_ALARM, while EVF_RECURRING is
  // kept from the buffer. Hour 25 and minute 75 are clamped to 23 and 59, but an icon or sound
  // beyond its list becomes 0.
  const Case cases[] = {
      {"alarm on", 0, {9, 30, 3, 1, 6, "Dentist", "card"}, EVF_ALARM, 9, 30, 3, 6},
      {"alarm off keeps recurring", EVF_RECURRING | EVF_ALARM, {23, 59, 12, 0, 0, "Golf", ""}, EVF_RECURRING, 23,
       59, 12, 0},
      {"out-of-range values", 0, {25, 75, 20, 1, 9, "X", ""}, EVF_ALARM, 23, 59, 0, 0},
  };
  for (const Case& c : cases) {
    Buffer b{};
    InitNewEventRecord(b, Day(1992, 3, 5));
    // These come after the init because it writes both the flags and the rule bits. 0x52 differs
    // from the 0x29 of a new event, so a store that reset the rule would be noticed.
    SetRecordFlags(b.data(), c.flags);
    SetRuleBits(b.data(), 0x52);
    StoreEditorFields(b, c.fields);
    EXPECT_EQ(c.expectedFlags, RecordFlags(b.data())) << c.name;
    EXPECT_EQ(c.hour, b[REC_HOUR]) << c.name;
    EXPECT_EQ(c.minute, b[REC_MINUTE]) << c.name;
    EXPECT_EQ(c.icon, b[REC_ICON]) << c.name;
    EXPECT_EQ(c.sound, b[REC_SOUND]) << c.name;
    EXPECT_EQ(0x52, RuleBits(b.data())) << c.name;
  }
}

TEST(EventEditBuffer, OnlyWholeDatesCount) {
  struct Case {
    int day, month, year;  // as the fields give them: day and month from 0
    bool complete;
  };
  // Day 28 of month 1 is 29 February, which exists in 1992 but not in 1993, and day 30 of month 3
  // would be 31 April. Years such as 1 and 199 are what a field holds while 1992 is being typed.
  const Case cases[] = {
      {14, 5, 1992, true},  {28, 1, 1992, true},  {28, 1, 1993, false}, {30, 3, 1992, false},
      {0, 0, 1600, true},   {30, 11, 9999, true}, {0, 0, 199, false},   {0, 0, 1, false},
      {-1, 0, 1992, false}, {0, -1, 1992, false}, {0, 12, 1992, false},
  };
  for (const Case& c : cases) {
    CalendarDate date{static_cast<int16_t>(c.day), static_cast<int16_t>(c.month), static_cast<int16_t>(c.year), 0};
    EXPECT_EQ(c.complete, IsCompleteDate(date)) << c.day << "/" << c.month << "/" << c.year;
  }
}

// Keystroke by keystroke, the Date field's texts name a day only once nothing typed next
// could change it.
TEST(EventEditBuffer, TypedDatesCountOnceTheyAreWhole) {
  constexpr TypingPart D = TypingPart::Day, M = TypingPart::Month, Y = TypingPart::Year, N = TypingPart::None;
  struct Date {
    int day, month, year;  // 0: not yet a day
  };
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    // Only the part being typed can still grow, so the same text may count in one row and not in
    // another: day "1" is whole with None but not with Day, where 10 to 19 could follow.
    TypingPart typing;
    Date expected;
  };
  // A lone "3" could still become 30 in June, so it does not count, but February has no such day
  // and there it does. "4" counts at once because no day starts with it. A leading zero or space
  // fills the first place, which makes "01" and " 1" whole.
  const Case cases[] = {
      // A year typed digit by digit.
      {"15", "6", "", Y, {}}, {"15", "6", "1", Y, {}}, {"15", "6", "19", Y, {}}, {"15", "6", "199", Y, {}},
      {"15", "6", "1992", Y, {15, 6, 1992}}, {"15", "6", " 1992 ", Y, {15, 6, 1992}},
      {"15", "6", "19921", Y, {}}, {"15", "6", "1599", Y, {}}, {"15", "6", "0199", Y, {}},
      // The parts not being typed hold what the field accepted: January's "1" and the 3rd's
      // "3" stay whole while the year is typed.
      {"3", "1", "1993", Y, {3, 1, 1993}}, {"3", "1", "199", Y, {}}, {"15", "1", "1992", D, {15, 1, 1992}},
      // Day fields: one digit is whole only when no second digit could follow it.
      {"1", "6", "1992", D, {}}, {"3", "6", "1992", D, {}}, {"4", "6", "1992", D, {4, 6, 1992}},
      {"3", "2", "1993", D, {3, 2, 1993}}, {"0", "6", "1992", D, {}}, {"01", "6", "1992", D, {1, 6, 1992}},
      {" 1", "6", "1992", D, {1, 6, 1992}}, {"31", "6", "1992", D, {}}, {"30", "6", "1992", D, {30, 6, 1992}},
      {"", "6", "1992", D, {}},
      // Month fields likewise.
      {"15", "1", "1992", M, {}}, {"15", "01", "1992", M, {15, 1, 1992}}, {"15", " 1", "1992", M, {15, 1, 1992}},
      {"15", "2", "1992", M, {15, 2, 1992}}, {"15", "12", "1992", M, {15, 12, 1992}}, {"15", "13", "1992", M, {}},
      {"15", "", "1992", M, {}},
      // Nothing being typed: every part counts as it is, if it is a date.
      {"1", "1", "1993", N, {1, 1, 1993}}, {"15", "6", "199", N, {}}, {"31", "6", "1992", N, {}},
      // Whatever else a field can hold.
      {"1x", "6", "1992", D, {}}, {"15", "6", "19 92", Y, {}}, {"-5", "6", "1992", D, {}},
      {nullptr, "6", "1992", N, {}}, {"29", "2", "1900", D, {}}, {"29", "2", "2000", D, {29, 2, 2000}},
      {"1", "1", "1600", D, {}}, {"01", "01", "1600", M, {1, 1, 1600}}, {"31", "12", "9999", Y, {31, 12, 9999}},
  };
  for (const Case& c : cases) {
    // A row with {} leaves the day at 0, so -1 stays as the expected answer for a date that is not
    // whole yet. Other rows count day and month from 1 and are shifted to 0 below.
    DayNumber expected = -1;
    if (c.expected.day != 0) {
      CalendarDate d{static_cast<int16_t>(c.expected.day - 1), static_cast<int16_t>(c.expected.month - 1),
                     static_cast<int16_t>(c.expected.year), 0};
      expected = DateToDayNumber(&d);
    }
    // One row passes a null day, and streaming a null char pointer is undefined, so the message
    // puts a word in its place.
    EXPECT_EQ(expected, TypedDateDay(c.day, c.month, c.year, c.typing))
        << (c.day ? c.day : "null") << "/" << c.month << "/" << c.year << " typing " << static_cast<int>(c.typing);
  }
}

}  // namespace
