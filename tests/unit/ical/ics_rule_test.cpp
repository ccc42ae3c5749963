/*
 * Takes recurrence rules from text to days and on to the book's own record, checking each stage
 * against tables. ParseIcsRule reads the text, ExpandIcsRule lists its days inside a window,
 * IcsRuleLimits names what cannot be taken over, and IcsRuleToBook writes the rule into a record.
 * The mapping test uses the expansion as its standard, comparing it day by day with what
 * RecurrenceMatches says of the record. An error in the expansion can therefore show up there as
 * well, so the listing test is the one to read first. Each case builds its own rule and record,
 * and no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/recurrence.h"
#include "ical/ics_rule.h"
#include "ical_fixture.h"

namespace {

// Runs the parser and the expansion as one step and turns the days into strings, so a failed
// comparison prints dates rather than day numbers. The list keeps the order and any duplicates of
// ExpandIcsRule, and both are part of what is compared.
std::vector<std::string> Days(const char* rrule, const char* start, DayNumber lo, DayNumber hi) {
  IcsRule rule;
  std::string error;
  EXPECT_EQ(ParseIcsRule(rrule, rule, error), 1) << rrule << ": " << error;
  IcsTime t;
  EXPECT_EQ(ParseIcsTime(start, t), 1);
  std::optional<IcsSeconds> until;
  // The wall time is used as written, without conversion, even for an UNTIL ending in Z. With
  // UNTIL=19971007T000000Z and a start at 09:00, Tuesday 1997-10-07 comes too late and the list
  // ends on 1997-10-02.
  if (rule.until) until = rule.until->wall;
  std::vector<DayNumber> days;
  ExpandIcsRule(rule, t.wall, until, lo, hi, days);
  std::vector<std::string> out;
  for (DayNumber d : days) out.push_back(DayString(d));
  return out;
}

using List = std::vector<std::string>;

// Rules with the days RFC 5545 gives for them.
TEST(IcsRule, ListsTheDaysOfARule) {
  const DayNumber lo = Day(1990, 1, 1), hi = Day(2030, 12, 31);
  // For the two WKST cases, 1997-08-05 is a Tuesday. With weeks from Monday, its week holds Sunday
  // the 10th and the next counted week begins on the 18th, giving the 19th and 24th. With weeks
  // from Sunday, its week began on the 3rd, before the start, and the next counted week begins on
  // the 17th, giving the 17th and 19th. A date that a month or year lacks is skipped and not
  // counted, as with the 31st and 29 February.
  struct Case {
    const char* rule;
    const char* start;
    List days;
  } cases[] = {
      {"FREQ=DAILY;COUNT=3", "19970902T090000", {"1997-09-02", "1997-09-03", "1997-09-04"}},
      {"FREQ=DAILY;INTERVAL=10;COUNT=3", "19970902T090000", {"1997-09-02", "1997-09-12", "1997-09-22"}},
      {"FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH", "19970902T090000",
       {"1997-09-02", "1997-09-04", "1997-09-09", "1997-09-11", "1997-09-16", "1997-09-18", "1997-09-23",
        "1997-09-25", "1997-09-30", "1997-10-02"}},
      // The RFC's example of WKST: the same rule gives other days when weeks start on Sunday.
      {"FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO", "19970805T090000",
       {"1997-08-05", "1997-08-10", "1997-08-19", "1997-08-24"}},
      {"FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", "19970805T090000",
       {"1997-08-05", "1997-08-17", "1997-08-19", "1997-08-31"}},
      {"FREQ=MONTHLY;COUNT=6;BYDAY=1FR", "19970905T090000",
       {"1997-09-05", "1997-10-03", "1997-11-07", "1997-12-05", "1998-01-02", "1998-02-06"}},
      {"FREQ=MONTHLY;COUNT=4;BYDAY=-2MO", "19970922T090000", {"1997-09-22", "1997-10-20", "1997-11-17", "1997-12-22"}},
      {"FREQ=MONTHLY;BYMONTHDAY=-3;COUNT=3", "19970928T090000", {"1997-09-28", "1997-10-29", "1997-11-28"}},
      {"FREQ=MONTHLY;COUNT=5", "20240131T090000", {"2024-01-31", "2024-03-31", "2024-05-31", "2024-07-31", "2024-08-31"}},
      {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=3", "19970930T090000",
       {"1997-09-30", "1997-10-31", "1997-11-28"}},
      {"FREQ=YEARLY;COUNT=3", "20000229T000000", {"2000-02-29", "2004-02-29", "2008-02-29"}},
      {"FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU;COUNT=3", "20240331T020000", {"2024-03-31", "2025-03-30", "2026-03-29"}},
      {"FREQ=YEARLY;BYDAY=20MO;COUNT=3", "19970519T090000", {"1997-05-19", "1998-05-18", "1999-05-17"}},
      {"FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8;COUNT=3", "19961105T090000",
       {"1996-11-05", "2000-11-07", "2004-11-02"}},
      {"FREQ=DAILY;BYMONTH=1;UNTIL=19980103T090000", "19980101T090000", {"1998-01-01", "1998-01-02", "1998-01-03"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Days(c.rule, c.start, lo, hi), c.days) << c.rule;
  // The window cuts without changing what COUNT counts.
  EXPECT_EQ(Days("FREQ=DAILY;COUNT=5", "19970902T090000", Day(1997, 9, 5), hi), (List{"1997-09-05", "1997-09-06"}));
  // The rule has no end, so hi closes the list, and hi itself belongs to the window. The weeks are
  // still counted from the Tuesday in 1997, 33 years before the window.
  EXPECT_EQ(Days("FREQ=WEEKLY", "19970902T090000", Day(2030, 12, 20), hi), (List{"2030-12-24", "2030-12-31"}));
}

// Two kinds of refusal are kept apart. Broken syntax makes ParseIcsRule return 0, while a
// well-formed rule that the import cannot carry parses with 1 and is named by IcsRuleLimits; an
// empty string there means no objection.
TEST(IcsRule, SyntaxAndLimits) {
  struct Case {
    const char* rule;
    int ok;
    const char* unsupported;
  } cases[] = {
      {"FREQ=WEEKLY;BYDAY=MO", 1, ""},
      {"freq=weekly;byday=mo", 1, ""},
      {"FREQ=HOURLY;INTERVAL=2", 1, "FREQ=HOURLY"},
      {"FREQ=YEARLY;BYWEEKNO=20", 1, "BYWEEKNO"},
      {"FREQ=DAILY;BYDAY=1MO", 1, "BYDAY with a number in a daily or weekly rule"},
      {"FREQ=WEEKLY;BYHOUR=9,17", 1, "more than one time of the day"},
      {"FREQ=WEEKLY;BYHOUR=9;BYMINUTE=0", 1, ""},
      {"BYDAY=MO", 0, ""},
      {"FREQ=FORTNIGHTLY", 0, ""},
      {"FREQ=DAILY;INTERVAL=0", 0, ""},
      {"FREQ=DAILY;COUNT=2;UNTIL=20240101", 0, ""},
      {"FREQ=MONTHLY;BYMONTHDAY=32", 0, ""},
      {"FREQ=MONTHLY;BYDAY=0MO", 0, ""},
      {"FREQ=MONTHLY;BYDAY=XX", 0, ""},
      {"FREQ=MONTHLY;BYMONTH=13", 0, ""},
      {"FREQ=MONTHLY;UNTIL=2024", 0, ""},
      {"FREQ=MONTHLY;FOO=1", 0, ""},
      {"FREQ", 0, ""},
  };
  for (const Case& c : cases) {
    IcsRule rule;
    std::string error;
    ASSERT_EQ(ParseIcsRule(c.rule, rule, error), c.ok) << c.rule;
    if (c.ok) {
      // 9 * 3600 is 32400, 09:00 as seconds of the day, the same time that BYHOUR=9;BYMINUTE=0
      // gives.
      EXPECT_EQ(IcsRuleLimits(rule, 9 * 3600), c.unsupported) << c.rule;
    }
  }
}

// Foreign rules that the book's rule says exactly map to it; the book's rule then
// selects the rule's days over a dozen years. The others have no form in the book.
TEST(IcsRule, MapsToTheBooksRuleOnlyWhenExact) {
  // The two WKST=SU cases differ in their weekdays. Tuesday alone falls every 14 days wherever the
  // week starts, so that rule maps; with Tuesday and Sunday the start of the week decides which
  // Sundays count, and it does not.
  struct Case {
    const char* rule;
    const char* start;
    bool maps;
  } cases[] = {
      {"FREQ=DAILY", "20240105T080000", true},
      {"FREQ=DAILY;INTERVAL=3;BYMONTH=1,7", "20240105T080000", true},
      {"FREQ=DAILY;BYDAY=MO,FR", "20240105T080000", true},
      {"FREQ=DAILY;INTERVAL=2;BYDAY=MO", "20240108T080000", false},
      {"FREQ=WEEKLY", "20240105T080000", true},
      {"FREQ=WEEKLY;INTERVAL=3;BYDAY=TU,TH;BYMONTH=2,3,4", "20240206T080000", true},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SU;WKST=SU", "20240102T080000", false},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;WKST=SU", "20240102T080000", true},
      {"FREQ=MONTHLY", "20240131T080000", true},
      {"FREQ=MONTHLY;INTERVAL=5;BYMONTHDAY=-1", "20240131T080000", true},
      {"FREQ=MONTHLY;BYDAY=2TU,4TU", "20240109T080000", true},
      {"FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR", "20240126T080000", true},
      {"FREQ=MONTHLY;BYDAY=1MO,-1FR", "20240101T080000", false},
      {"FREQ=MONTHLY;BYDAY=5SU", "20240331T080000", false},
      {"FREQ=MONTHLY;BYDAY=-2SU", "20240324T080000", false},
      {"FREQ=MONTHLY;BYMONTHDAY=1,15", "20240101T080000", false},
      {"FREQ=MONTHLY;BYDAY=SA,SU", "20240106T080000", true},
      {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "20240131T080000", false},
      {"FREQ=MONTHLY;INTERVAL=2;BYMONTH=3", "20240301T080000", false},
      {"FREQ=YEARLY", "20000229T080000", true},
      {"FREQ=YEARLY;INTERVAL=3", "20240615T080000", true},
      {"FREQ=YEARLY;BYMONTH=3,9;BYDAY=-1SU", "20240331T080000", true},
      {"FREQ=YEARLY;BYMONTH=5;BYMONTHDAY=1", "20240501T080000", true},
      {"FREQ=YEARLY;BYDAY=1MO", "20240101T080000", false},
      {"FREQ=YEARLY;BYMONTHDAY=13", "20240113T080000", true},
      {"FREQ=DAILY;UNTIL=20240110T075959", "20240105T080000", true},
      {"FREQ=WEEKLY;COUNT=10", "20240105T080000", true},
  };
  const DayNumber lo = Day(2024, 1, 1), hi = Day(2036, 12, 31);
  for (const Case& c : cases) {
    IcsRule rule;
    std::string error;
    ASSERT_EQ(ParseIcsRule(c.rule, rule, error), 1) << c.rule;
    IcsTime start;
    ASSERT_EQ(ParseIcsTime(c.start, start), 1);
    std::optional<IcsSeconds> until;
    if (rule.until) until = rule.until->wall;
    std::vector<DayNumber> days;
    ExpandIcsRule(rule, start.wall, until, lo, hi, days);
    // As the import finds the last day: UNTIL's day (one less when the time of the day
    // is past it), or the COUNT-th day.
    DayNumber toDay = LAST_DAY_NUMBER;
    // The comparison adds up as 0 or 1. For UNTIL=20240110T075959 and a start at 08:00, 28799 is
    // less than 28800, so the last day is 2024-01-09.
    if (rule.until) toDay = IcsDayOf(*until) - (IcsSecondOfDay(*until) < IcsSecondOfDay(start.wall));
    // This holds only while the COUNT-th day lies inside the window, since the expansion is cut at
    // hi. The weekly rule with COUNT=10 ends on 2024-03-08.
    if (rule.count) toDay = days.back();
    uint8_t record[kRecordBufferSize] = {};
    SetRecordFlags(record, EVF_RECURRING);
    const int mapped = IcsRuleToBook(rule, IcsDayOf(start.wall), toDay, record);
    if (!c.maps) {
      if (mapped) {
        // A rule may map only if it selects the same days; this one must not.
        std::vector<DayNumber> book;
        for (DayNumber d = lo; d <= hi; ++d)
          if (RecurrenceMatches(record, d)) book.push_back(d);
        // Both expectations failing means the record selects the right days and the table's false
        // is in doubt. Only the next one failing means the rule was mapped to different days.
        EXPECT_NE(book, days) << c.rule;
      }
      EXPECT_EQ(mapped, 0) << c.rule;
      continue;
    }
    ASSERT_EQ(mapped, 1) << c.rule;
    std::vector<DayNumber> book;
    // Days are asked in ascending order, so the two vectors match only if the expansion is
    // ascending and without duplicates too.
    for (DayNumber d = lo; d <= hi; ++d)
      if (RecurrenceMatches(record, d)) book.push_back(d);
    EXPECT_EQ(book, days) << c.rule;
  }
}

}  // namespace
