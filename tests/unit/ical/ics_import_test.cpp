/*
 * Runs iCalendar text through planning and applying into the event store, then compares day
 * listings, the plan's notes and refusals, and the report's counts with fixed expectations. The
 * IcalTest cases read fixture files or small calendars put together by Calendar and Event. The
 * IcalRoundTrip cases fill the store themselves, export it, clear it and import the text again,
 * sometimes edited in between. They all work on the one global store, which the fixture empties
 * around each test; inside a test it keeps its events until ClearEventStore, and some cases import
 * twice on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ical_fixture.h"

namespace {

// The added newline ties the match to the end of a line, so "Choir" is not found in "Choir
// (moved)". The start is free, which is why callers begin with the date.
bool Has(const std::string& listing, const std::string& line) { return listing.find(line + "\n") != std::string::npos; }

// Counts places, not lines: the search goes on one character after each hit, so part should be
// something that stands once in an event's listing.
size_t Lines(const std::string& listing, const std::string& part) {
  size_t n = 0;
  for (size_t at = listing.find(part); at != std::string::npos; at = listing.find(part, at + 1)) ++n;
  return n;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

const DayNumber kYearStart = Day(2024, 1, 1), kYearEnd = Day(2024, 12, 31);

std::string Calendar(const std::string& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& lines) {
  return "BEGIN:VEVENT\r\nUID:x\r\nDTSTAMP:20240101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

TEST_F(IcalTest, ThunderbirdFile) {
  const IcsPlan plan = Import(ReadFixture("thunderbird.ics"), kYearStart, kYearEnd);
  // Texts are listed in the book's single-byte characters. The literal with \xDC is split after it
  // because a hex escape would also take in the "be" that follows.
  const std::string all = Listing(kYearStart, kYearEnd);
  // A zone's time in the machine's own zone; an alarm before the start rings at it.
  EXPECT_TRUE(Has(all, "2024-03-15 14:30 O A 2 0 Zahnarzt\tBitte Versichertenkarte mitbringen, und die \xDC" "berweisung."));
  EXPECT_TRUE(Mentions(plan.notes, "1 alarms set before or after the start ring at the start"));
  // Excluded dates have no book form: the days are written out, the excluded one left out.
  EXPECT_TRUE(Has(all, "2024-03-04 09:15 O - 0 0 Standup"));
  EXPECT_TRUE(Has(all, "2024-03-20 09:15 O - 0 0 Standup"));
  EXPECT_FALSE(Has(all, "2024-03-18 09:15 O - 0 0 Standup"));
  // 19 March is a Tuesday, which the rule does not name; 18 March is a Monday and missing because
  // it is excluded.
  EXPECT_FALSE(Has(all, "2024-03-19 09:15 O - 0 0 Standup"));
  // 4 March to 31 December are 303 days, 43 weeks and two days: 43 * 3 + 1 = 130, and 129 without
  // the excluded day.
  EXPECT_EQ(Lines(all, "Standup"), 129u);  // Mondays, Wednesdays and Fridays from 4 March, less one
  EXPECT_TRUE(Mentions(plan.notes, "\"Standup\": it has excluded dates (EXDATE)"));
  // A birthday of all-day dates is one recurring event from 1940 on.
  EXPECT_TRUE(Has(all, "2024-06-12 00:00 R - 0 0 Geburtstag Oma"));
  // The import range is 2024 alone, yet the birthday is found in 1940: a series taken as a
  // recurring event keeps its own first day and is not cut to the range.
  EXPECT_TRUE(Has(Listing(Day(1940, 6, 12), Day(1940, 6, 12)), "1940-06-12 00:00 R - 0 0 Geburtstag Oma"));
  EXPECT_EQ(Listing(Day(1939, 6, 12), Day(1939, 6, 12)), "");
  // Five all-day dates, five events; the folded name is whole again (and cut to 64).
  const std::string name = "Urlaub an der Ostsee mit der ganzen Familie und dem Hund, endlic";
  for (int d = 22; d <= 26; ++d) EXPECT_TRUE(Has(all, "2024-07-" + std::to_string(d) + " 00:00 O - 0 0 " + name)) << d;
  EXPECT_FALSE(Has(all, "2024-07-27 00:00 O - 0 0 " + name));
  EXPECT_TRUE(Mentions(plan.notes, "texts were cut"));
  EXPECT_TRUE(Mentions(plan.notes, "to-dos and journal entries are not events"));
  EXPECT_EQ(RecurringCount(), 1);
}

TEST_F(IcalTest, OutlookFile) {
  const IcsPlan plan = Import(ReadFixture("outlook.ics"), kYearStart, kYearEnd);
  const std::string all = Listing(kYearStart, kYearEnd);
  // The first Friday, ten times: one recurring event that ends on the tenth.
  const std::string review = "10:00 R A 2 0 Review\tQuarterly numbers.\r\n\r\nPlease bring the report.\r\n";
  EXPECT_TRUE(Has(all, "2024-01-05 " + review));
  EXPECT_TRUE(Has(all, "2024-10-04 " + review));
  // 1 November 2024 is a first Friday as well, but it would be the eleventh.
  EXPECT_FALSE(Has(all, "2024-11-01 " + review));
  EXPECT_EQ(Lines(all, "Review"), 10u);
  // The last weekday of the month (BYSETPOS) has no book form: twelve one-time events.
  for (const char* day : {"2024-01-31", "2024-02-29", "2024-03-29", "2024-06-28", "2024-08-30", "2024-12-31"})
    EXPECT_TRUE(Has(all, std::string(day) + " 16:00 O - 0 0 Timesheets")) << day;
  // A month that ends on a weekend falls back to its Friday: 31 March 2024 is a Sunday, so the
  // event stands on the 29th.
  EXPECT_EQ(Lines(all, "Timesheets"), 12u);
  // New York's clock changes three weeks before Europe's: 9:00 there is 14:00 here
  // for those weeks, 15:00 otherwise, so the weekly call becomes one-time events.
  EXPECT_TRUE(Has(all, "2024-03-13 14:00 O - 0 0 Call with New York"));
  // 9:00 in New York on 5 March is 14:00 UTC, 15:00 here at +1. On 19 March New York is already on
  // summer time, so it is 13:00 UTC and 14:00 here; on 2 April both are, and 13:00 UTC is 15:00 at
  // +2.
  EXPECT_TRUE(Has(all, "2024-03-05 15:00 O - 0 0 US team"));
  EXPECT_TRUE(Has(all, "2024-03-19 14:00 O - 0 0 US team"));
  EXPECT_TRUE(Has(all, "2024-04-02 15:00 O - 0 0 US team"));
  EXPECT_TRUE(Has(all, "2024-06-25 15:00 O - 0 0 US team"));
  EXPECT_FALSE(Has(all, "2024-07-02 15:00 O - 0 0 US team"));
  EXPECT_EQ(Lines(all, "US team"), 25u);
  EXPECT_TRUE(Mentions(plan.notes, "\"US team\": its local times differ from day to day"));
  EXPECT_TRUE(Has(all, "2024-05-01 00:00 O - 0 0 Tag der Arbeit"));
  EXPECT_EQ(RecurringCount(), 1);
}

TEST_F(IcalTest, GoogleFile) {
  const IcsPlan plan = Import(ReadFixture("google.ics"), kYearStart, kYearEnd);
  const std::string all = Listing(kYearStart, kYearEnd);
  EXPECT_TRUE(Has(all, "2024-04-02 09:00 O - 0 0 Swimming"));
  // A changed occurrence takes the place of its day.
  const std::string notes = "\tBitte Noten mitbringen: Schubert, Brahms und Mendelssohn Bartholdy \x96 sch\xF6n!";
  EXPECT_TRUE(Has(all, "2024-02-05 18:00 O - 0 0 Choir" + notes));
  // One changed day is enough to have the whole series written out as one-time events. The 12th
  // must be gone, since its replacement stands on the 13th under another name.
  EXPECT_FALSE(Has(all, "2024-02-12 18:00 O - 0 0 Choir" + notes));
  EXPECT_TRUE(Has(all, "2024-02-13 19:00 O - 0 0 Choir (moved)"));
  EXPECT_TRUE(Has(all, "2024-12-30 18:00 O - 0 0 Choir" + notes));
  EXPECT_TRUE(Mentions(plan.notes, "\"Choir\": some of its days were changed"));
  EXPECT_TRUE(Has(all, "2024-05-01 00:00 R - 0 0 May Day"));
  EXPECT_TRUE(Has(Listing(Day(2020, 5, 1), Day(2020, 5, 1)), "2020-05-01 00:00 R - 0 0 May Day"));
  EXPECT_TRUE(Mentions(plan.refused, "\"Dentist\": it is cancelled"));
  EXPECT_TRUE(Mentions(plan.notes, "\"America/Los_Angeles\" is not defined in the file"));
  EXPECT_TRUE(Has(all, "2024-06-01 10:00 O - 0 0 Call Anna"));
  // Five mornings in UTC are one recurring event at the local time.
  EXPECT_TRUE(Has(all, "2024-06-10 08:00 R A 2 0 Morning run"));
  // The local offset is +2 all through June, so 06:00 UTC is 08:00 on all five days and one rule
  // with one time can hold them. "US team" in the Outlook test crosses clock changes and cannot be
  // kept that way.
  EXPECT_TRUE(Has(all, "2024-06-14 08:00 R A 2 0 Morning run"));
  EXPECT_FALSE(Has(all, "2024-06-15 08:00 R A 2 0 Morning run"));
  EXPECT_FALSE(Mentions(plan.notes, "alarms set before or after"));
  // May Day and Morning run; Choir became one-time events.
  EXPECT_EQ(RecurringCount(), 2);
}

// A changed occurrence named in UTC replaces the day it falls on in the event's zone.
TEST_F(IcalTest, ChangedOccurrenceOnAnotherClock) {
  // Both changes come at 01:00 UTC (03:00 at +2 and 02:00 at +1) on the last Sundays of October
  // and March, just as in the fixture's CentralEurope, so times in this zone reach the store
  // unchanged.
  const std::string zone =
      "BEGIN:VTIMEZONE\r\nTZID:Berlin\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
      "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
      "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  // 23:30 UTC on 11 February is 00:30 on the 12th at +1, which is the second of the three weekly
  // dates 5, 12 and 19 February. Taken by its UTC date, the RECURRENCE-ID would name a Sunday on
  // which the series has no event.
  Import(Calendar(zone +
                  "BEGIN:VEVENT\r\nUID:late\r\nDTSTAMP:20240101T000000Z\r\n"
                  "DTSTART;TZID=Berlin:20240205T003000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Late\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:late\r\nDTSTAMP:20240101T000000Z\r\nRECURRENCE-ID:20240211T233000Z\r\n"
                  "DTSTART;TZID=Berlin:20240212T013000\r\nSUMMARY:Late (later)\r\nEND:VEVENT\r\n"),
         kYearStart, kYearEnd);
  // The whole month is compared, so a 00:30 event left on the 12th beside its replacement would
  // show.
  EXPECT_EQ(Listing(Day(2024, 2, 1), Day(2024, 2, 29)),
            "2024-02-05 00:30 O - 0 0 Late\n"
            "2024-02-12 01:30 O - 0 0 Late (later)\n"
            "2024-02-19 00:30 O - 0 0 Late\n");
}

TEST_F(IcalTest, AlarmsThatRingHere) {
  struct Case {
    const char* alarm;
    const char* listed;  // alarm flag and sound
    // Whether the plan must note that the alarm was shifted to the start. A zero trigger, PT0S or
    // P0D, is not a shift. The trigger related to the end and the absolute one are expected to be
    // noted, though 08:00 UTC is 09:00 at +1, the event's own time. ACTION:NONE and EMAIL give no
    // alarm at all, so there is nothing to note.
    bool moved;
  } cases[] = {
      {"ACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:x\r\n", "A 2", true},
      {"ACTION:AUDIO\r\nTRIGGER;RELATED=START:PT0S\r\n", "A 2", false},
      {"action:display\r\nTRIGGER:P0D\r\nDESCRIPTION:x\r\n", "A 2", false},
      {"ACTION:DISPLAY\r\nTRIGGER;RELATED=END:PT0S\r\nDESCRIPTION:x\r\n", "A 2", true},
      {"ACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:20240301T080000Z\r\nDESCRIPTION:x\r\n", "A 2", true},
      {"ACTION:NONE\r\nTRIGGER;VALUE=DATE-TIME:19760401T005545Z\r\n", "- 0", false},
      {"ACTION:EMAIL\r\nTRIGGER:-PT1H\r\nSUMMARY:x\r\nDESCRIPTION:x\r\nATTENDEE:mailto:a@b.c\r\n", "- 0", false},
  };
  for (const Case& c : cases) {
    // The cases all put "Ring" at the same minute, so an event left from an earlier case could
    // turn up in the next listing.
    ClearEventStore();
    const IcsPlan plan = Import(Calendar(Event("DTSTART:20240301T090000\r\nSUMMARY:Ring\r\nBEGIN:VALARM\r\n" +
                                               std::string(c.alarm) + "END:VALARM\r\n")),
                                kYearStart, kYearEnd);
    EXPECT_EQ(Listing(Day(2024, 3, 1), Day(2024, 3, 1)), "2024-03-01 09:00 O " + std::string(c.listed) + " 0 Ring\n")
        << c.alarm;
    EXPECT_EQ(Mentions(plan.notes, "ring at the start"), c.moved) << c.alarm;
  }
  // The book's own sound comes back, also none with the alarm on.
  ClearEventStore();
  // Sound and alarm are independent here: "Quiet" has an alarm but keeps sound 0 where a plain
  // VALARM gave 2, and "Loud" keeps sound 6 without any alarm.
  Import(Calendar(Event("DTSTART:20240301T090000\r\nSUMMARY:Quiet\r\nX-VEXLO-SOUND:0\r\n"
                        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nDESCRIPTION:x\r\nEND:VALARM\r\n") +
                  Event("DTSTART:20240301T100000\r\nSUMMARY:Loud\r\nX-VEXLO-SOUND:6\r\nX-VEXLO-ICON:12\r\n")),
         kYearStart, kYearEnd);
  EXPECT_EQ(Listing(Day(2024, 3, 1), Day(2024, 3, 1)),
            "2024-03-01 09:00 O A 0 0 Quiet\n2024-03-01 10:00 O - 6 12 Loud\n");
}

TEST_F(IcalTest, DayLimitsRefuseWhatDoesNotFit) {
  std::string events;
  // The counter goes into the seconds, 12:00:00 to 12:00:29. The book lists hours and minutes
  // only, so all thirty compete for the same day at 12:00 and differ by their text.
  for (int i = 0; i < 30; ++i)
    events += Event("DTSTART:20240301T1200" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\nSUMMARY:E" +
                    std::to_string(i) + "\r\n");
  for (int i = 0; i < 80; ++i)
    events += Event("DTSTART:20240301T080000\r\nRRULE:FREQ=DAILY\r\nSUMMARY:R" + std::to_string(i) + "\r\n");
  IcsImportReport report;
  Import(Calendar(events), kYearStart, kYearEnd, &report);
  EXPECT_EQ(report.addedOneTime, 24);
  EXPECT_EQ(report.addedRules, 76);
  // Six of the 30 one-time events (E24 to E29) and four of the 80 rules (R76 to R79).
  EXPECT_EQ(report.refused.size(), 10u);
  EXPECT_TRUE(Mentions(report.refused, "\"E24\": 2024-03-01 already holds 24 one-time events"));
  EXPECT_TRUE(Mentions(report.refused, "\"R79\": 2024-03-01 already holds 76 recurring events"));
  // The same file again adds nothing: every event is there already.
  Import(Calendar(events), kYearStart, kYearEnd, &report);
  // The same report object is passed again, so applying a plan has to start its counts afresh for
  // this sum to be 0.
  EXPECT_EQ(report.addedOneTime + report.addedRules, 0);
  EXPECT_TRUE(Mentions(report.refused, "\"E0\": it is in the book already on 2024-03-01"));

  // What the file holds twice is added twice, and once read, not again.
  ClearEventStore();
  const std::string twice = Calendar(Event("DTSTART:20240105T080000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Twice\r\n") +
                                     Event("DTSTART:20240105T080000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Twice\r\n") +
                                     Event("DTSTART:20240105T090000\r\nSUMMARY:Two\r\n") +
                                     Event("DTSTART:20240105T090000\r\nSUMMARY:Two\r\n"));
  // The store is deliberately not cleared between the rounds. Round 0 adds two rules and two
  // one-time events, 4 in all; round 1 meets them in the store, adds 0, and the listing must be
  // the same.
  for (int round = 0; round < 2; ++round) {
    Import(twice, kYearStart, kYearEnd, &report);
    EXPECT_EQ(report.addedRules + report.addedOneTime, round == 0 ? 4 : 0) << round;
    EXPECT_EQ(Listing(Day(2024, 1, 5), Day(2024, 1, 5)),
              "2024-01-05 08:00 R - 0 0 Twice\n2024-01-05 08:00 R - 0 0 Twice\n"
              "2024-01-05 09:00 O - 0 0 Two\n2024-01-05 09:00 O - 0 0 Two\n");
  }
}

// What breaks a value is a malformed file too, with the line of the value.
TEST_F(IcalTest, BadValuesNameTheirLine) {
  struct Case {
    std::string event;
    // Counted from 1 over the whole calendar: three lines from Calendar and three from Event come
    // first, so the second line of a case is 8 and the third is 9.
    int line;
    const char* says;
  } cases[] = {
      {"DTSTART:2024-03-01\r\n", 7, "DTSTART: a bad date or time"},
      {"DTSTART:20240301T090000\r\nRRULE:FREQ=DAILY;COUNT=x\r\n", 8, "RRULE: a bad COUNT"},
      {"DTSTART:20240301T090000\r\nRRULE:FREQ=DAILY\r\nEXDATE:20240302T090000,2024\r\n", 9, "EXDATE: a bad date"},
      {"DTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:20240230\r\n", 8, "DTEND: a bad date"},
  };
  for (const Case& c : cases) {
    IcsPlan plan;
    IcsError error;
    IcsImportOptions options;
    options.from = kYearStart;
    options.to = kYearEnd;
    // Calls PlanIcsImport directly, because the fixture's Import expects planning to succeed.
    EXPECT_EQ(PlanIcsImport(Calendar(Event(c.event)), options, plan, error), 0) << c.event;
    EXPECT_EQ(error.line, c.line) << c.event << " -> " << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    // One bad value fails the whole file, so no event may be left in the plan.
    EXPECT_TRUE(plan.events.empty());
  }
  // Semantics the book cannot follow refuse the event alone.
  IcsPlan plan = Import(Calendar(Event("DTSTART:20240301T090000\r\nRRULE:FREQ=HOURLY\r\nSUMMARY:Hourly\r\n") +
                                 Event("SUMMARY:No start\r\n") + Event("DTSTART:15000101T090000\r\nSUMMARY:Old\r\n")),
                        kYearStart, kYearEnd);
  EXPECT_TRUE(Mentions(plan.refused, "line 4 \"Hourly\": its rule cannot be followed (FREQ=HOURLY)"));
  EXPECT_TRUE(Mentions(plan.refused, "\"No start\": it has no DTSTART"));
  EXPECT_TRUE(Mentions(plan.refused, "\"Old\": it lies outside the calendar"));
}

// The book's events of many kinds, exported and read back: the same events.
class IcalRoundTrip : public IcalTest {
 protected:
  void AddOne(DayNumber day, int hour, int minute, const std::string& text, uint16_t flags = 0, int icon = 0,
              int sound = 0) {
    // The text goes behind the recurring head although the event is a one-time one, as this is the
    // layout AddEvent is given for both kinds. The zeroed buffer supplies the NUL after the text,
    // so the text must leave at least one byte free.
    uint8_t b[kRecordBufferSize] = {};
    SetRecordFlags(b, flags);
    b[REC_HOUR] = static_cast<uint8_t>(hour);
    b[REC_MINUTE] = static_cast<uint8_t>(minute);
    b[REC_ICON] = static_cast<uint8_t>(icon);
    b[REC_SOUND] = static_cast<uint8_t>(sound);
    std::memcpy(b + kRecurringHeadSize, text.data(), text.size());
    ASSERT_GE(AddEvent(day, b), 0);
  }
  // What the values mean depends on bits. As intervals they hold one less than the count: dayValue
  // 4 is every fifth day, monthValue 59 every 60 months. A day of the month also counts from 0, so
  // 30 is the 31st. As sets they are bit masks from the lowest bit up: weekdays 0x15 is Monday,
  // Wednesday and Friday, months 0x0841 is January, July and December, and weeks 0x19 is the
  // first, fourth and last.
  void AddRule(DayNumber from, DayNumber to, uint8_t bits, uint8_t dayValue, uint8_t weekValue, uint16_t monthValue,
               const std::string& text, int hour = 7, int minute = 45) {
    uint8_t b[kRecordBufferSize] = {};
    SetRecordFlags(b, EVF_RECURRING);
    b[REC_HOUR] = static_cast<uint8_t>(hour);
    b[REC_MINUTE] = static_cast<uint8_t>(minute);
    SetRuleFromDay(b, from);
    SetRuleToDay(b, to);
    SetRuleBits(b, bits);
    SetRuleDayValue(b, dayValue);
    SetRuleWeekValue(b, weekValue);
    SetRuleMonthValue(b, monthValue);
    std::memcpy(b + kRecurringHeadSize, text.data(), text.size());
    ASSERT_GE(AddEvent(from, b), 0);
  }
  void Fill() {
    // Comma, semicolon, backslash and line break all need escaping in iCalendar text. The event is
    // added twice so that equal events are seen to survive as two.
    AddOne(Day(2024, 3, 5), 12, 30, "Lunch\twith Ann, Bob; and \\ Carl\r\nsecond line", EVF_ALARM, 2, 3);
    AddOne(Day(2024, 3, 5), 12, 30, "Lunch\twith Ann, Bob; and \\ Carl\r\nsecond line", EVF_ALARM, 2, 3);
    AddOne(Day(2024, 3, 5), 0, 0, "");
    // 0x80 and 0x9F are among the bytes where Windows-1252 and Latin-1 differ, so a mix-up of the
    // two would change this text.
    AddOne(Day(2024, 12, 31), 23, 59, "Caf\xE9 \x80 \x9F " + std::string(50, 'x'), 0, 12, 7);
    // The name has exactly the 64 characters to which the Thunderbird test sees a longer one cut,
    // so here nothing may be lost.
    AddOne(Day(2025, 2, 28), 6, 5, std::string(64, 'n') + "\t" + std::string(256, 'o'), EVF_ALARM, 0, 0);
    const DayNumber a = Day(2024, 1, 3), z = Day(2026, 12, 31);
    AddRule(a, z, RB_EVERY_DAYS | RB_EVERY_MONTHS, 0, 0, 0, "Every day");
    AddRule(a, z, RB_EVERY_DAYS | RB_MONTHS, 4, 0, 0x0841, "Every fifth day of some months");
    AddRule(a, z, RB_EVERY_DAYS | RB_EVERY_MONTHS, 0, 0, 2, "Every day of every third month");
    AddRule(a, z, RB_EVERY_DAYS | RB_EVERY_MONTHS, 2, 0, 1, "Every third day of every other month");
    AddRule(a, LAST_DAY_NUMBER, RB_DAY_OF_MONTH | RB_EVERY_MONTHS, RB_DAY_LAST, 0, 0, "Last day");
    AddRule(a, z, RB_DAY_OF_MONTH | RB_MONTHS, 30, 0, 0xFFF, "The 31st");
    AddRule(a, z, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 0x15, 1, 0, "MO WE FR every other week");
    AddRule(a, z, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_MONTHS, 0x60, 0, 0x0C0, "Weekends of summer");
    AddRule(a, z, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 0x02, 0, 3, "Tuesdays every fourth month");
    AddRule(a, z, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 0x02, 2, 3, "No RRULE says this");
    AddRule(a, z, RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_EVERY_MONTHS, 0x11, 0x19, 0, "1st, 4th and last MO and FR");
    AddRule(a, z, RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS, 0x40, 0x08, 0x801, "4th Sunday of Jan and Dec");
    // Ends the day before it begins, so it has no day at all and the export has to skip it.
    AddRule(Day(2024, 2, 10), Day(2024, 2, 9), RB_NEW_RULE, 0, 0, 0, "Never");
  }
};

TEST_F(IcalRoundTrip, ExportAndImportGiveTheSameEvents) {
  Fill();
  const DayNumber from = Day(2024, 1, 1), to = Day(2026, 12, 31);
  const std::string before = Listing(from, to);
  IcsExportOptions options;
  options.from = options.datesFrom = from;
  options.to = options.datesTo = to;
  // Both exports below use this same stamp, which lets their texts be compared as a whole.
  options.stampUtc = IcsAt(Day(2024, 1, 1), 0);
  std::string text;
  IcsExportSummary summary;
  ASSERT_EQ(ExportIcs(options, text, summary), 1);
  EXPECT_EQ(summary.oneTime, 5);
  // Fill adds 13 rules: 10 are written with an RRULE, 2 as their dates, and 1, "Never", is
  // skipped.
  EXPECT_EQ(summary.rules, 10);
  EXPECT_EQ(summary.ruleDates, 2);
  EXPECT_EQ(summary.skippedRules, 1);
  std::vector<std::string> rules;
  for (uint16_t i = 0; i < store.RecurringList->count; ++i) {
    const uint8_t* r = store.RecurringList->entries[i].record;
    // Copies the bytes, since the store is cleared before they are compared. "Never" is left out
    // because it is not exported and cannot come back.
    if (std::string(RecordText(r)) != "Never") rules.emplace_back(reinterpret_cast<const char*>(r), RecordSize(r));
  }
  ClearEventStore();
  IcsImportReport report;
  const IcsPlan plan = Import(text, from, to, &report);
  EXPECT_EQ(Listing(from, to), before);
  EXPECT_TRUE(report.refused.empty()) << report.refused.front();
  // The two rules written as dates must also return as rules, not as single events.
  EXPECT_EQ(plan.expandedEvents, 0);
  // The recurring records come back byte for byte.
  std::vector<std::string> after;
  for (uint16_t i = 0; i < store.RecurringList->count; ++i) {
    const uint8_t* r = store.RecurringList->entries[i].record;
    after.emplace_back(reinterpret_cast<const char*>(r), RecordSize(r));
  }
  // Compares the order of the list as well as the bytes.
  EXPECT_EQ(after, rules);
  // The same UIDs every time the same events are written.
  std::string again;
  // This export runs over the imported store, not the one Fill made, so the UIDs must not depend
  // on how an event got there.
  ASSERT_EQ(ExportIcs(options, again, summary), 1);
  EXPECT_EQ(again, text);
}

// A rule written as its dates of one year comes back whole when read over three.
TEST_F(IcalRoundTrip, DatesOfOneYearBringTheWholeRule) {
  Fill();
  const std::string before = Listing(Day(2024, 1, 1), Day(2026, 12, 31));
  IcsExportOptions options;
  // Limits the dates written for rules that have no RRULE. The text then names only days of 2024
  // for them, and their days in 2025 and 2026 can only come from the rule carried along with them.
  options.datesFrom = Day(2024, 1, 1);
  options.datesTo = Day(2024, 12, 31);
  std::string text;
  IcsExportSummary summary;
  ASSERT_EQ(ExportIcs(options, text, summary), 1);
  EXPECT_EQ(summary.ruleDates, 2);
  ClearEventStore();
  const IcsPlan plan = Import(text, Day(2024, 1, 1), Day(2026, 12, 31));
  EXPECT_EQ(plan.expandedEvents, 0);
  EXPECT_EQ(Listing(Day(2024, 1, 1), Day(2026, 12, 31)), before);
}

// A rule is written from its first day; one without any is left out.
TEST_F(IcalRoundTrip, RulesStartOnTheirFirstDay) {
  AddRule(Day(2025, 1, 1), LAST_DAY_NUMBER, RB_DAY_OF_MONTH | RB_MONTHS, 29, 0, 0x002, "30 February");
  // Day value 28 is the 29th and month mask 0x002 is February. The first such day after 1 January
  // 2025 is in 2028, which is the DTSTART expected below.
  AddRule(Day(2025, 1, 1), LAST_DAY_NUMBER, RB_DAY_OF_MONTH | RB_MONTHS, 28, 0, 0x002, "29 February");
  AddRule(Day(2025, 1, 1), LAST_DAY_NUMBER, RB_DAY_OF_MONTH | RB_EVERY_MONTHS, 30, 0, 59, "31st every five years");
  IcsExportOptions options;
  std::string text;
  IcsExportSummary summary;
  ASSERT_EQ(ExportIcs(options, text, summary), 1);
  EXPECT_EQ(summary.rules, 2);
  EXPECT_EQ(summary.skippedRules, 1);
  EXPECT_EQ(text.find("30 February"), std::string::npos);
  EXPECT_NE(text.find("DTSTART:20280229T074500\r\nSUMMARY:29 February\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=29;BYMONTH=2\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("DTSTART:20250131T074500\r\nSUMMARY:31st every five years\r\n"
                      "RRULE:FREQ=MONTHLY;INTERVAL=60;BYMONTHDAY=31\r\n"),
            std::string::npos);
}

// Another calendar that kept the book's X- rule but ended the series earlier, beyond
// the import range: the end of its RRULE counts.
TEST_F(IcalRoundTrip, AnEndMovedElsewhereWins) {
  Fill();
  IcsExportOptions options;
  options.from = options.datesFrom = Day(2024, 1, 1);
  options.to = options.datesTo = Day(2026, 12, 31);
  std::string text;
  IcsExportSummary summary;
  ASSERT_EQ(ExportIcs(options, text, summary), 1);
  // UNTIL is the rule's last day at the event's time, not its last occurrence: 31 December 2026 is
  // a Thursday, which this rule does not include.
  const std::string rule = "BYDAY=MO,WE,FR;UNTIL=20261231T074500";
  const size_t at = text.find(rule);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, rule.size(), "BYDAY=MO,WE,FR;UNTIL=20250630T074500");
  ClearEventStore();
  Import(text, Day(2024, 1, 1), Day(2024, 12, 31));
  // 30 June 2025 lies 78 weeks after the week in which the rule starts, an even number, while 25
  // and 27 June fall in the week between. The day found is therefore the new end itself, which
  // still counts.
  EXPECT_NE(Listing(Day(2025, 6, 25), Day(2025, 6, 30)).find("MO WE FR every other week"), std::string::npos);
  EXPECT_EQ(Listing(Day(2025, 7, 1), Day(2025, 12, 31)).find("MO WE FR every other week"), std::string::npos);
  // The other rules kept their own bytes, their first day among them.
  bool found = false;
  for (uint16_t i = 0; i < store.RecurringList->count; ++i) {
    const uint8_t* r = store.RecurringList->entries[i].record;
    if (std::string(RecordText(r)) == "Weekends of summer") {
      found = true;
      // The first weekend this rule reaches is 6 July 2024, so a from-day of 3 January shows that
      // the stored rule was used and not the DTSTART.
      EXPECT_EQ(RuleFromDay(r), Day(2024, 1, 3));
    }
  }
  EXPECT_TRUE(found);
}

// Another calendar that keeps none of the X- properties: the RRULEs alone give the
// same days, and the rules without one become one-time events on theirs.
TEST_F(IcalRoundTrip, WithoutTheBooksOwnPropertiesTheDaysStay) {
  Fill();
  const DayNumber from = Day(2024, 1, 1), to = Day(2026, 12, 31);
  std::string before = Listing(from, to);
  IcsExportOptions options;
  options.from = options.datesFrom = from;
  options.to = options.datesTo = to;
  std::string text;
  IcsExportSummary summary;
  ASSERT_EQ(ExportIcs(options, text, summary), 1);
  std::string foreign;
  for (size_t at = 0; at < text.size();) {
    // The + 2 keeps the CRLF with its line. The text must end in CRLF, as npos + 2 would wrap
    // round to 1.
    size_t end = text.find("\r\n", at) + 2;
    const std::string line = text.substr(at, end - at);
    // rfind at position 0 tests for a prefix. Only the rule lines go; other X- lines stay, so
    // sounds and icons can still be compared.
    if (line.rfind("X-VEXLO-RULE", 0) != 0) foreign += line;
    at = end;
  }
  ClearEventStore();
  const IcsPlan plan = Import(foreign, from, to);
  // The same 10 and 2 as in the export's summary: each RRULE is taken as a rule, and the two rules
  // given as dates are written out.
  EXPECT_EQ(plan.takenRules, 10);
  EXPECT_EQ(plan.expandedEvents, 2);
  std::string after = Listing(from, to);
  // The two written out are one-time now; everything else is as it was.
  for (std::string* s : {&before, &after})
    for (size_t at = s->find(" R "); at != std::string::npos; at = s->find(" R ", at + 1)) (*s)[at + 1] = 'O';
  // A rule that became one-time events may stand elsewhere among events of the same minute, so
  // both listings are split into lines and sorted. The lunch text has a line break of its own and
  // yields two entries, alike on both sides.
  std::vector<std::string> a, b;
  for (const std::string* s : {&before, &after}) {
    std::vector<std::string>& lines = s == &before ? a : b;
    for (size_t at = 0; at < s->size();) {
      size_t end = s->find('\n', at);
      lines.push_back(s->substr(at, end - at));
      at = end + 1;
    }
    std::sort(lines.begin(), lines.end());
  }
  EXPECT_EQ(a, b);
}

}  // namespace
