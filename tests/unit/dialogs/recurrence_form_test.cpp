/*
 * Tests the conversion between a stored recurrence rule and the set of choices an editor shows for
 * it. Rule values go into a record buffer through setters, FormFromRule turns them into a form,
 * and StoreFormInRule writes the form to a buffer whose values are read out and compared. Beside
 * this round trip, tables of cases check which message CheckRecurrenceForm returns, which controls
 * EnablingOf switches on and how IntervalItemText words a list item. The tests share no state;
 * each builds its own records and forms.
 */
#include "dialogs/recurrence_form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calendar/day_number.h"
#include "events/event_record.h"
#include "events/recurrence.h"

namespace {

// CalendarDate counts days and months from 0 and starts with the day, so Day(1992, 3, 2) fills in
// {1, 2, 1992, 0}.
DayNumber Day(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

// The mode bits decide how the other values are read: dayValue is an interval, a weekday mask or a
// day of the month.
struct Rule {
  uint8_t bits, dayValue, weekValue;
  uint16_t monthValue;
};

// The date range is the same for every rule, so the round trip can check it against two constants.
std::array<uint8_t, kRecordBufferSize> Recurring(const Rule& rule) {
  std::array<uint8_t, kRecordBufferSize> r{};
  SetRecordFlags(r.data(), EVF_RECURRING);
  SetRuleFromDay(r.data(), Day(1992, 3, 2));
  SetRuleToDay(r.data(), Day(1992, 12, 31));
  SetRuleBits(r.data(), rule.bits);
  SetRuleDayValue(r.data(), rule.dayValue);
  SetRuleWeekValue(r.data(), rule.weekValue);
  SetRuleMonthValue(r.data(), rule.monthValue);
  return r;
}

Rule RuleOf(const uint8_t* r) { return {RuleBits(r), RuleDayValue(r), RuleWeekValue(r), RuleMonthValue(r)}; }

bool operator==(const Rule& a, const Rule& b) {
  return a.bits == b.bits && a.dayValue == b.dayValue && a.weekValue == b.weekValue && a.monthValue == b.monthValue;
}

// The casts to int matter: a uint8_t streams as a character, so a day value of 5 would print as a
// control character.
std::ostream& operator<<(std::ostream& out, const Rule& r) {
  return out << "bits " << int(r.bits) << " day " << int(r.dayValue) << " week " << int(r.weekValue) << " month "
             << r.monthValue;
}

TEST(RecurrenceForm, RulesTheEditorWritesComeBackUnchanged) {
  // Intervals are list positions counted from 0, so 5 is the last of six day items and 10 the last
  // of eleven month items. The masks reach their end bits too: 0x0801 sets month bits 0 and 11 of
  // the twelve.
  const Rule rules[] = {
      {RB_NEW_RULE, 0, 0, 0},
      {RB_EVERY_DAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 5, 0, 10},
      {RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 0x09, 1, 0},
      {RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS, 0x10, 0x11, 0x0801},
      {RB_DAY_OF_MONTH | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 31, 0, 2},
      {RB_DAY_OF_MONTH | RB_EVERY_WEEKS | RB_MONTHS, 14, 0, 0x0FFF},
  };
  for (const Rule& rule : rules) {
    auto record = Recurring(rule);
    const RecurrenceForm form = FormFromRule(record.data());
    EXPECT_EQ(0, CheckRecurrenceForm(form)) << rule;
    // A fresh zeroed buffer, so the range and the recurring flag checked below can only come from
    // the form, not from the record it was read from.
    std::array<uint8_t, kRecordBufferSize> out{};
    StoreFormInRule(form, out.data());
    EXPECT_EQ(rule, RuleOf(out.data()));
    EXPECT_EQ(Day(1992, 3, 2), RuleFromDay(out.data()));
    EXPECT_EQ(Day(1992, 12, 31), RuleToDay(out.data()));
    EXPECT_TRUE(RecordIsRecurring(out.data()));
  }
}

TEST(RecurrenceForm, DamagedRulesShowAsChoicesTheListsHold) {
  struct Case {
    const char* name;
    Rule stored;
    Rule written;
  };
  // Values a list cannot show fall back to 0: month interval 11 is one past the last position, 10.
  // Masks lose only their surplus bits, so 0x81 becomes 0x01 and 0xF001 becomes 0x0001.
  const Case cases[] = {
      {"no mode bits at all", {0, 0, 0, 0}, {RB_NEW_RULE, 0, 0, 0}},
      {"day interval beyond the list", {RB_NEW_RULE, 200, 0, 0}, {RB_NEW_RULE, 0, 0, 0}},
      {"month interval beyond the list", {RB_NEW_RULE, 0, 0, 11}, {RB_NEW_RULE, 0, 0, 0}},
      {"day of month beyond Last", {RB_DAY_OF_MONTH | 0x28, 40, 0, 0}, {RB_DAY_OF_MONTH | 0x28, 0, 0, 0}},
      {"weekday bit 7", {RB_WEEKDAYS | 0x28, 0x81, 0, 0}, {RB_WEEKDAYS | 0x28, 0x01, 0, 0}},
      {"month bits above December", {RB_EVERY_DAYS | 0x48, 0, 0, 0xF001}, {RB_EVERY_DAYS | 0x48, 0, 0, 0x0001}},
      // The week mode only shows with weekdays; otherwise "every week" is written.
      {"week mode without weekdays", {RB_EVERY_DAYS | RB_WEEKS_OF_MONTH | 0x20, 0, 3, 0}, {RB_NEW_RULE, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto record = Recurring(c.stored);
    std::array<uint8_t, kRecordBufferSize> out{};
    StoreFormInRule(FormFromRule(record.data()), out.data());
    EXPECT_EQ(c.written, RuleOf(out.data())) << c.name;
  }
}

TEST(RecurrenceForm, StoringTheRuleLeavesTheRestOfTheEvent) {
  auto record = Recurring({RB_NEW_RULE, 0, 0, 0});
  // This drops the recurring flag that Recurring() set, so the flag expected below has to be added
  // by StoreFormInRule while EVF_ALARM stays.
  SetRecordFlags(record.data(), EVF_ALARM);  // one-time so far
  record[REC_HOUR] = 14;
  record[REC_SOUND] = 6;
  // The first byte after the recurring head; a store that wrote past the head would overwrite it.
  record[kRecurringHeadSize] = 'Z';
  RecurrenceForm form = FormFromRule(record.data());
  form.day = DayChoice::DayOfMonth;
  form.dayOfMonth = 31;
  StoreFormInRule(form, record.data());
  EXPECT_EQ(EVF_ALARM | EVF_RECURRING, RecordFlags(record.data()));
  EXPECT_EQ(14, record[REC_HOUR]);
  EXPECT_EQ(6, record[REC_SOUND]);
  EXPECT_EQ('Z', record[kRecurringHeadSize]);
  EXPECT_EQ(RB_DAY_LAST, RuleDayValue(record.data()));
  // "Last" in the day-of-month list: the last day of every month.
  EXPECT_TRUE(RecurrenceMatches(record.data(), Day(1992, 3, 31)));
  // April has no day 31, so this matches only if 31 is taken as the last day rather than as a
  // plain day number. 30 March must fail for the same reason, as March goes on to the 31st.
  EXPECT_TRUE(RecurrenceMatches(record.data(), Day(1992, 4, 30)));
  EXPECT_FALSE(RecurrenceMatches(record.data(), Day(1992, 3, 30)));
}

TEST(RecurrenceForm, OkNamesWhatIsMissing) {
  struct Case {
    const char* name;
    DayChoice day;
    uint8_t weekdays;
    WeekChoice week;
    uint8_t weeks;
    MonthChoice month;
    uint16_t months;
    uint16_t message;
  };
  // A message of 0 means the form can be accepted. Gaps are reported one at a time in the order
  // days, weeks, months, so a form lacking all three yields MSG_NO_DAYS. Week boxes are looked at
  // only when weekdays are chosen.
  const Case cases[] = {
      {"every day", DayChoice::EveryDays, 0, WeekChoice::EveryWeeks, 0, MonthChoice::EveryMonths, 0, 0},
      {"weekdays without a day", DayChoice::Weekdays, 0, WeekChoice::EveryWeeks, 0, MonthChoice::EveryMonths, 0,
       MSG_NO_DAYS},
      {"no day comes before no week", DayChoice::Weekdays, 0, WeekChoice::WeeksOfMonth, 0, MonthChoice::Months, 0,
       MSG_NO_DAYS},
      {"weeks of the month without a week", DayChoice::Weekdays, 0x01, WeekChoice::WeeksOfMonth, 0,
       MonthChoice::EveryMonths, 0, MSG_NO_WEEKS},
      {"week boxes do not count for a day of the month", DayChoice::DayOfMonth, 0, WeekChoice::WeeksOfMonth, 0,
       MonthChoice::EveryMonths, 0, 0},
      {"months without a month", DayChoice::EveryDays, 0, WeekChoice::EveryWeeks, 0, MonthChoice::Months, 0,
       MSG_NO_MONTHS},
      {"no week comes before no month", DayChoice::Weekdays, 0x40, WeekChoice::WeeksOfMonth, 0, MonthChoice::Months,
       0, MSG_NO_WEEKS},
      {"all chosen", DayChoice::Weekdays, 0x40, WeekChoice::WeeksOfMonth, 0x10, MonthChoice::Months, 0x0800, 0},
  };
  for (const Case& c : cases) {
    RecurrenceForm form{};
    form.day = c.day;
    form.weekdays = c.weekdays;
    form.week = c.week;
    form.weeks = c.weeks;
    form.month = c.month;
    form.months = c.months;
    EXPECT_EQ(c.message, CheckRecurrenceForm(form)) << c.name;
  }
}

TEST(RecurrenceForm, EnablingFollowsTheCheckedRadios) {
  struct Case {
    DayChoice day;
    WeekChoice week;
    MonthChoice month;
    FormEnabling expected;
  };
  // The expected values are positional and follow the member order of FormEnabling. In the last
  // case the day of the month switches off the whole week group, so the week boxes stay disabled
  // although WeeksOfMonth is checked.
  const Case cases[] = {
      {DayChoice::EveryDays, WeekChoice::EveryWeeks, MonthChoice::EveryMonths,
       {true, false, false, false, false, false, true, false}},
      {DayChoice::Weekdays, WeekChoice::EveryWeeks, MonthChoice::Months,
       {false, true, false, true, true, false, false, true}},
      {DayChoice::Weekdays, WeekChoice::WeeksOfMonth, MonthChoice::EveryMonths,
       {false, true, false, true, false, true, true, false}},
      {DayChoice::DayOfMonth, WeekChoice::WeeksOfMonth, MonthChoice::Months,
       {false, false, true, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    const FormEnabling e = EnablingOf(c.day, c.week, c.month);
    const std::array<bool, 8> got{e.dayInterval, e.weekdays,  e.dayOfMonth,    e.weekGroup,
                                  e.weekInterval, e.weekBoxes, e.monthInterval, e.monthBoxes};
    const FormEnabling& x = c.expected;
    const std::array<bool, 8> want{x.dayInterval, x.weekdays,  x.dayOfMonth,    x.weekGroup,
                                   x.weekInterval, x.weekBoxes, x.monthInterval, x.monthBoxes};
    EXPECT_EQ(want, got) << static_cast<int>(c.day) << static_cast<int>(c.week) << static_cast<int>(c.month);
  }
}

TEST(RecurrenceForm, IntervalListsCountWithTheirWords) {
  // Item 0 is the bare singular, and item k takes word k - 1: item 1 gives "other day" with the
  // singular, item 2 gives "three days" with the plural. Ten words therefore serve eleven items.
  const std::array<const char*, 10> counting = {"other", "three", "four", "five", "six",
                                                "seven", "eight", "nine", "ten",  "eleven"};
  struct Case {
    const char* singular;
    const char* plural;
    // Limits the loop to the filled part of expected; the remaining pointers are null and must not
    // reach std::string.
    int items;
    std::array<const char*, 11> expected;
  };
  const Case cases[] = {
      {"day", "days", 6, {"day", "other day", "three days", "four days", "five days", "six days"}},
      {"week", "weeks", 6, {"week", "other week", "three weeks", "four weeks", "five weeks", "six weeks"}},
      {"month",
       "months",
       11,
       {"month", "other month", "three months", "four months", "five months", "six months", "seven months",
        "eight months", "nine months", "ten months", "eleven months"}},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < c.items; ++k) {
      std::array<char, 64> text{};
      ASSERT_EQ(1, IntervalItemText(k, c.singular, c.plural, counting, text.data(), text.size()));
      EXPECT_EQ(std::string(c.expected[k]), text.data());
    }
  }
  // "eleven months" needs 14 bytes with its terminator. The call must fail and leave an empty
  // text, not a cut one.
  std::array<char, 8> small{};
  EXPECT_EQ(0, IntervalItemText(10, "month", "months", counting, small.data(), small.size()));
  EXPECT_EQ(std::string(), small.data());
  // Item 11 would need an eleventh counting word, which the array does not have.
  EXPECT_EQ(0, IntervalItemText(11, "month", "months", counting, small.data(), small.size()));
  // Item 2 uses word 1, which is null here, so the call has to report failure instead of reading
  // it.
  const std::array<const char*, 2> missing = {"other", nullptr};
  EXPECT_EQ(0, IntervalItemText(2, "day", "days", missing, small.data(), small.size()));
}

}  // namespace
