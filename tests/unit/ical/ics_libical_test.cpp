// libical, an independent reader, against what the book writes and against the rule
// expansion the import relies on.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "events/recurrence.h"
#include "ical/ics_rule.h"
#include "ical_fixture.h"

namespace {

// Only year, month and day are taken; the hour and any zone are left out, so the comparisons below
// are between whole calendar days.
DayNumber DayOfIcal(const icaltimetype& t) { return Day(t.year, t.month, t.day); }

// Every day from lo to hi on which libical puts each event of the text, by SUMMARY.
std::map<std::string, std::set<DayNumber>> IcalDays(const std::string& text, DayNumber lo, DayNumber hi) {
  std::map<std::string, std::set<DayNumber>> out;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  // gtest's ASSERT macros need a function returning void, so the failure is only recorded above
  // and an empty map goes back.
  if (calendar == nullptr) return out;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    // Events that share a SUMMARY share one set, so names must differ for their days to stay
    // apart.
    std::set<DayNumber>& days = out[icalcomponent_get_summary(event)];
    const icaltimetype start = icalcomponent_get_dtstart(event);
    // DTSTART is an occurrence even when the rule does not select it, so it goes in before the
    // rule is read. If the rule gives it too, the set still holds it once.
    days.insert(DayOfIcal(start));
    if (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
      icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
      EXPECT_NE(it, nullptr);
      for (icaltimetype t = icalrecur_iterator_next(it); it && !icaltime_is_null_time(t);
           t = icalrecur_iterator_next(it)) {
        // Occurrences come in order of time, so the first day past hi ends the reading, which also
        // stops a rule without an end. Days before lo are taken in here and cut below.
        if (DayOfIcal(t) > hi) break;
        days.insert(DayOfIcal(t));
      }
      icalrecur_iterator_free(it);
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY))
      days.insert(DayOfIcal(icalproperty_get_rdate(p).time));
    // erase returns the element after the removed one, which keeps d usable. An event with no day
    // left in the window keeps its name with an empty set.
    for (auto d = days.begin(); d != days.end();) d = *d < lo || *d > hi ? days.erase(d) : std::next(d);
  }
  icalcomponent_free(calendar);
  return out;
}

// Random rules of every mode, each on its own name.
void AddRandomRules(std::mt19937& random, int count, int batch) {
  // Starts range from 2019-06-01 to 1499 days later, 2023-07-09, so a rule may be under way when
  // the tested window opens in 2020 or begin inside it.
  const DayNumber base = Day(2019, 6, 1);
  for (int i = 0; i < count; ++i) {
    uint8_t b[kRecordBufferSize] = {};
    SetRecordFlags(b, EVF_RECURRING);
    b[REC_HOUR] = static_cast<uint8_t>(random() % 24);
    b[REC_MINUTE] = static_cast<uint8_t>(random() % 60);
    const DayNumber from = base + static_cast<DayNumber>(random() % 1500);
    SetRuleFromDay(b, from);
    // A nonzero draw, three remainders in four, ends the rule 0 to 2999 days after its start;
    // otherwise it runs to LAST_DAY_NUMBER.
    SetRuleToDay(b, random() % 4 ? from + static_cast<DayNumber>(random() % 3000) : LAST_DAY_NUMBER);
    const uint8_t dayMode[3] = {RB_EVERY_DAYS, RB_DAY_OF_MONTH, RB_WEEKDAYS};
    const uint8_t weekMode[2] = {RB_EVERY_WEEKS, RB_WEEKS_OF_MONTH};
    const uint8_t monthMode[2] = {RB_EVERY_MONTHS, RB_MONTHS};
    const uint8_t day = dayMode[random() % 3], month = monthMode[random() % 2];
    SetRuleBits(b, static_cast<uint8_t>(day | weekMode[random() % 2] | month));
    // With small set, intervals stay between 0 and 2; without it they reach 39 days, 31 weeks or
    // 13 months. The weekday and month masks ignore it and start at 1, so at least one bit is set.
    const bool small = random() % 2;
    SetRuleDayValue(b, static_cast<uint8_t>(day == RB_EVERY_DAYS   ? (small ? random() % 3 : random() % 40)
                                            : day == RB_DAY_OF_MONTH ? random() % 32
                                                                     : 1 + random() % 127));
    SetRuleWeekValue(b, static_cast<uint8_t>(small ? random() % 3 : 1 + random() % 31));
    SetRuleMonthValue(b, static_cast<uint16_t>(month == RB_MONTHS ? 1 + random() % 4095 : (small ? random() % 3 : random() % 14)));
    const std::string name = "R" + std::to_string(batch) + "-" + std::to_string(i);
    // The name is copied without a terminator; the zeroed buffer supplies it. RecordText later
    // returns this text as the key of the comparison.
    std::memcpy(b + kRecurringHeadSize, name.data(), name.size());
    ASSERT_GE(AddEvent(from, b), 0);
  }
}

// The days the store's day query lists for each exported rule are the days libical
// reads from the exported file, over eight years.
TEST_F(IcalTest, LibicalReadsTheDaysOfExportedRules) {
  SetLocalOffsetFunction(Utc);
  // One fixed seed feeds all six batches, so adding or moving a draw in AddRandomRules changes the
  // rules that follow it.
  std::mt19937 random(1992);
  const DayNumber lo = Day(2020, 1, 1), hi = Day(2027, 12, 31);
  int withRule = 0, asDates = 0;
  for (int batch = 0; batch < 6; ++batch) {
    ClearEventStore();
    AddRandomRules(random, 40, batch);
    std::map<std::string, std::set<DayNumber>> listed;
    for (DayNumber d = lo; d <= hi; ++d) {
      int more = 0;
      DayList* list = GetDayEvents(d, &more);
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(more, 0);
      for (uint16_t k = 0; k < list->count; ++k) listed[RecordText(list->entries[k].record)].insert(d);
    }
    IcsExportOptions options;
    options.from = options.datesFrom = lo;
    options.to = options.datesTo = hi;
    std::string text;
    IcsExportSummary summary;
    ASSERT_EQ(ExportIcs(options, text, summary), 1);
    withRule += summary.rules;
    asDates += summary.ruleDates;
    std::map<std::string, std::set<DayNumber>> read = IcalDays(text, lo, hi);
    // The first pass finds days lost or added in the file, the second finds names that only
    // libical reads. A name missing on one side becomes an empty set there, which equals an event
    // without days in the window.
    for (auto& [name, days] : listed) EXPECT_EQ(read[name], days) << name;
    for (auto& [name, days] : read) EXPECT_EQ(listed[name], days) << name;
  }
  // Both ways of writing were tried.
  EXPECT_GT(withRule, 60);
  // The six batches make 240 rules. These floors fail the test if a change to the random rules or
  // the export leaves one form of writing nearly untried.
  EXPECT_GT(asDates, 10);
}

// The expansion the import uses gives libical's days for rules other programs write.
// The starts do not all fall on a day of the rule, which leaves COUNT out: the start
// counts as the first of COUNT, where libical counts only the rule's own days.
TEST(IcsLibical, ExpansionAgreesWithLibical) {
  const char* rules[] = {
      "FREQ=DAILY;INTERVAL=3",
      "FREQ=DAILY;BYMONTH=2,3;BYDAY=SA,SU",
      "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SU;WKST=SU",
      "FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,TH;UNTIL=20261231T000000",
      "FREQ=WEEKLY;UNTIL=20270101T000000;BYDAY=FR;BYMONTH=1,6",
      "FREQ=MONTHLY;BYMONTHDAY=-1,15",
      "FREQ=MONTHLY;BYMONTHDAY=31",
      "FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR,1MO",
      "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
      "FREQ=MONTHLY;BYDAY=SA,SU;BYSETPOS=1,-1;UNTIL=20280615",
      "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13",
      "FREQ=MONTHLY;BYDAY=5WE",
      "FREQ=YEARLY",
      "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
      "FREQ=YEARLY;BYDAY=20MO",
      "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3,10",
      "FREQ=YEARLY;INTERVAL=2;BYMONTH=1;BYDAY=SU",
      "FREQ=YEARLY;BYMONTHDAY=1,-1",
  };
  // A Wednesday, a leap day and a Monday evening. With FREQ=YEARLY the leap day tests years that
  // lack the date.
  const char* starts[] = {"20200101T090000", "20200229T090000", "20210712T183000"};
  const DayNumber lo = Day(2020, 1, 1), hi = Day(2030, 12, 31);
  for (const char* text : rules) {
    for (const char* start : starts) {
      IcsRule rule;
      std::string error;
      ASSERT_EQ(ParseIcsRule(text, rule, error), 1) << text;
      IcsTime t;
      ASSERT_EQ(ParseIcsTime(start, t), 1);
      std::optional<IcsSeconds> until;
      // UNTIL is compared with the time of day as written. Friday 2027-01-01 at 09:00 is later
      // than UNTIL=20270101T000000, so that day is not in the weekly Friday rule.
      if (rule.until) until = rule.until->wall;
      std::vector<DayNumber> ours;
      ExpandIcsRule(rule, t.wall, until, lo, hi, ours);

      const icaltimetype dtstart = icaltime_from_string(start);
      icalrecur_iterator* it = icalrecur_iterator_new(icalrecurrencetype_from_string(text), dtstart);
      ASSERT_NE(it, nullptr) << text;
      std::set<DayNumber> theirs{DayOfIcal(dtstart)};
      for (icaltimetype x = icalrecur_iterator_next(it); !icaltime_is_null_time(x); x = icalrecur_iterator_next(it)) {
        // No cut at lo is needed, because no start lies before it.
        if (DayOfIcal(x) > hi) break;
        theirs.insert(DayOfIcal(x));
      }
      icalrecur_iterator_free(it);
      EXPECT_EQ(std::set<DayNumber>(ours.begin(), ours.end()), theirs) << text << " from " << start;
    }
  }
}

}  // namespace
