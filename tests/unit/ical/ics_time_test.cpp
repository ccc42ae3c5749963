/*
 * Checks how iCalendar times, UTC offsets and time zones are read from text and converted between
 * wall clock and UTC, mostly with tables of cases run in a loop. A point in time is one value that
 * IcsAt builds from a day number and a second of the day, so expected results can be written as
 * that pair. The zone tests run text through ParseIcsStructure and ReadIcsZone before they convert
 * anything. The local clock test changes an offset function that outlives it and has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "ical/ics_lines.h"
#include "ical/ics_time.h"
#include "ical/ics_zone.h"
#include "ical_fixture.h"

namespace {

// Day 0 is 1 January 1600. 09:30:00 is 9 * 3600 + 30 * 60 = 34200, and a second of 60 is held at
// 86399 so that the time stays within its day.
TEST(IcsTime, ReadsDatesAndTimes) {
  struct Case {
    const char* text;
    int ok;
    DayNumber day;
    int second;
    bool dateOnly, utc;
  } cases[] = {
      {"16000101", 1, 0, 0, true, false},
      {"99991231T235959Z", 1, LAST_DAY_NUMBER, 86399, false, true},
      {"20240229T093000", 1, Day(2024, 2, 29), 34200, false, false},
      {"20161231T235960Z", 1, Day(2016, 12, 31), 86399, false, true},  // a leap second
      {"15821015", 1, Day(1582, 10, 15), 0, true, false},               // before the book's calendar
      {"20230229", 0, 0, 0, false, false},
      {"20240431T000000", 0, 0, 0, false, false},
      {"20240101T240000", 0, 0, 0, false, false},
      {"20240101T1200", 0, 0, 0, false, false},
      {"2024-01-01", 0, 0, 0, false, false},
      {"20240101T120000+01", 0, 0, 0, false, false},
      {"", 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    IcsTime t;
    ASSERT_EQ(ParseIcsTime(c.text, t), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(IcsDayOf(t.wall), c.day) << c.text;
    EXPECT_EQ(IcsSecondOfDay(t.wall), c.second) << c.text;
    EXPECT_EQ(t.dateOnly, c.dateOnly) << c.text;
    EXPECT_EQ(t.utc, c.utc) << c.text;
  }
  // 45296 is 12 * 3600 + 34 * 60 + 56. In the second call the first flag drops the time part.
  EXPECT_EQ(FormatIcsTime(IcsAt(Day(2024, 3, 5), 45296), false, false), "20240305T123456");
  EXPECT_EQ(FormatIcsTime(IcsAt(Day(1999, 12, 31), 0), true, false), "19991231");
  // The civil arithmetic agrees with the book's over the whole calendar.
  for (DayNumber d = 0; d <= LAST_DAY_NUMBER; d += 997) {
    CalendarDate date;
    DayNumberToDate(d, &date);
    // CalendarDate counts months and days from 0 and IcsCivilDay from 1, hence the two additions.
    ASSERT_EQ(IcsCivilDay(date.year, date.month + 1, date.day + 1), d);
  }
}

// The sign is required, a colon is refused and minutes stop at 59. Seconds are optional: +013015
// is 3600 + 1800 + 15 = 5415.
TEST(IcsTime, UtcOffsets) {
  struct Case {
    const char* text;
    int ok;
    int32_t seconds;
  } cases[] = {{"+0100", 1, 3600}, {"-0530", 1, -19800}, {"+013015", 1, 5415},
               {"0100", 0, 0},     {"+01:00", 0, 0},     {"+0160", 0, 0}};
  for (const Case& c : cases) {
    int32_t s = 0;
    EXPECT_EQ(ParseUtcOffset(c.text, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(s, c.seconds) << c.text;
    }
  }
}

// Local wall clock to UTC across the clock changes of the machine's zone.
TEST(IcsTime, LocalClockChanges) {
  // This function stays in force for later conversions until it is replaced, so the test ends by
  // clearing it.
  SetLocalOffsetFunction(CentralEurope);
  const DayNumber spring = Day(2024, 3, 31), autumn = Day(2024, 10, 27);
  struct Case {
    DayNumber day;
    int local;  // second of the day, local
    int utc;    // second of the same day, UTC
  } cases[] = {
      {spring, 1 * 3600 + 59 * 60, 59 * 60},       // before the change
      {spring, 2 * 3600 + 30 * 60, 1 * 3600 + 30 * 60},  // in the gap: read as before, after the change
      {spring, 3 * 3600, 1 * 3600},
      {autumn, 2 * 3600 + 30 * 60, 30 * 60},       // happens twice: the first time
      {autumn, 3 * 3600, 2 * 3600},
  };
  // In the gap, 2:30 is taken with the winter offset of one hour and gives 1:30 UTC. The doubled
  // 2:30 in autumn takes the summer offset of two hours and gives 0:30 UTC.
  for (const Case& c : cases)
    EXPECT_EQ(LocalToUtc(IcsAt(c.day, c.local)), IcsAt(c.day, c.utc)) << c.local;
  EXPECT_EQ(UtcToLocal(IcsAt(Day(2024, 7, 1), 0)), IcsAt(Day(2024, 7, 1), 7200));
  SetLocalOffsetFunction(nullptr);
}

// Wraps one VTIMEZONE in a calendar and reads it. The text must end with a newline, because the
// closing line is appended directly. The EXPECT checks do not stop the function, so at() is used
// to throw when nothing was parsed.
IcsZone ReadZone(const std::string& text) {
  std::vector<IcsComponent> calendars;
  IcsError error;
  EXPECT_EQ(ParseIcsStructure("BEGIN:VCALENDAR\n" + text + "END:VCALENDAR\n", calendars, error), 1);
  IcsZone zone;
  EXPECT_EQ(ReadIcsZone(calendars.at(0).children.at(0), zone, error), 1) << error.message;
  return zone;
}

// Outlook writes its zones from 1601; the changes of any later year follow the rules.
TEST(IcsZone, RuleBasedChanges) {
  IcsZone eastern = ReadZone(
      "BEGIN:VTIMEZONE\nTZID:Eastern Standard Time\n"
      "BEGIN:STANDARD\nDTSTART:16011104T020000\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\n"
      "TZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
      "BEGIN:DAYLIGHT\nDTSTART:16010311T020000\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\n"
      "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n");
  struct Case {
    DayNumber day;
    // utcDay is added to the day: 22:00 on 31 December is 03:00 UTC one day later.
    int wall, utcDay, utc;
  } cases[] = {
      {Day(2024, 1, 15), 9 * 3600, 0, 14 * 3600},
      {Day(2024, 3, 10), 1 * 3600 + 59 * 60, 0, 6 * 3600 + 59 * 60},
      {Day(2024, 3, 10), 3 * 3600, 0, 7 * 3600},
      {Day(2024, 3, 12), 9 * 3600, 0, 13 * 3600},
      {Day(2024, 11, 3), 0, 0, 4 * 3600},
      {Day(2024, 11, 3), 3 * 3600, 0, 8 * 3600},
      {Day(2024, 12, 31), 22 * 3600, 1, 3 * 3600},
      {Day(2031, 7, 4), 12 * 3600, 0, 16 * 3600},
  };
  for (const Case& c : cases) {
    const IcsSeconds utc = ZoneToUtc(eastern, IcsAt(c.day, c.wall));
    EXPECT_EQ(utc, IcsAt(c.day + c.utcDay, c.utc)) << DayString(c.day) << " " << c.wall;
    // The way back gives the same wall time because no case lies in the skipped or the repeated
    // hour.
    EXPECT_EQ(UtcToZone(eastern, utc), IcsAt(c.day, c.wall)) << DayString(c.day);
  }
  // A zone of fixed dates (RDATE) and a zone without changes.
  IcsZone dated = ReadZone(
      "BEGIN:VTIMEZONE\nTZID:Dated\n"
      "BEGIN:STANDARD\nDTSTART:20000101T000000\nTZOFFSETFROM:+0000\nTZOFFSETTO:+0300\nEND:STANDARD\n"
      "BEGIN:DAYLIGHT\nDTSTART:20100601T000000\nRDATE:20110601T000000\nTZOFFSETFROM:+0300\nTZOFFSETTO:+0400\nEND:DAYLIGHT\n"
      "BEGIN:STANDARD\nDTSTART:20101001T000000\nRDATE:20111001T000000\nTZOFFSETFROM:+0400\nTZOFFSETTO:+0300\nEND:STANDARD\n"
      "END:VTIMEZONE\n");
  EXPECT_EQ(ZoneToUtc(dated, IcsAt(Day(2011, 7, 1), 0)), IcsAt(Day(2011, 6, 30), 20 * 3600));
  EXPECT_EQ(ZoneToUtc(dated, IcsAt(Day(2011, 12, 1), 0)), IcsAt(Day(2011, 11, 30), 21 * 3600));
  // After the last listed change its offset stays in force, here +0300.
  EXPECT_EQ(ZoneToUtc(dated, IcsAt(Day(2030, 1, 1), 0)), IcsAt(Day(2029, 12, 31), 21 * 3600));
  IcsZone fixed = ReadZone(
      "BEGIN:VTIMEZONE\nTZID:Asia/Kolkata\nBEGIN:STANDARD\nDTSTART:19700101T000000\n"
      "TZOFFSETFROM:+0530\nTZOFFSETTO:+0530\nEND:STANDARD\nEND:VTIMEZONE\n");
  EXPECT_EQ(ZoneToUtc(fixed, IcsAt(Day(2024, 5, 1), 12 * 3600)), IcsAt(Day(2024, 5, 1), 6 * 3600 + 1800));
  // 1960 lies before the zone's first start. Both of its offsets are +0530, so noon is 6:30 UTC
  // here too.
  EXPECT_EQ(ZoneToUtc(fixed, IcsAt(Day(1960, 5, 1), 12 * 3600)), IcsAt(Day(1960, 5, 1), 6 * 3600 + 1800));
}

TEST(IcsZone, BadZonesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"BEGIN:VTIMEZONE\nBEGIN:STANDARD\nEND:STANDARD\nEND:VTIMEZONE\n", 2},
      {"BEGIN:VTIMEZONE\nTZID:X\nBEGIN:STANDARD\nDTSTART:19700101T000000\nTZOFFSETFROM:+0100\nEND:STANDARD\nEND:VTIMEZONE\n", 4},
      {"BEGIN:VTIMEZONE\nTZID:X\nBEGIN:STANDARD\nDTSTART:19700101T000000\nTZOFFSETFROM:+0100\nTZOFFSETTO:1\nEND:STANDARD\nEND:VTIMEZONE\n", 7},
      {"BEGIN:VTIMEZONE\nTZID:X\nBEGIN:STANDARD\nDTSTART:19700101T000000\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0100\nRRULE:FREQ=SOMETIMES\nEND:STANDARD\nEND:VTIMEZONE\n", 8},
      {"BEGIN:VTIMEZONE\nTZID:X\nEND:VTIMEZONE\n", 2},
  };
  for (const Case& c : cases) {
    std::vector<IcsComponent> calendars;
    IcsError error;
    // Must stop on failure, since the lines below index the parsed calendar without a check.
    ASSERT_EQ(ParseIcsStructure(std::string("BEGIN:VCALENDAR\n") + c.text + "END:VCALENDAR\n", calendars, error), 1);
    IcsZone zone;
    EXPECT_EQ(ReadIcsZone(calendars[0].children[0], zone, error), 0) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.message;
  }
}

}  // namespace
