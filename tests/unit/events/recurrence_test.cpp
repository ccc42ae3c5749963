// Recurrence rules: the range, the month, day and week conditions and the interval
// counts from the rule's first day.
#include "events/recurrence.h"

#include <random>

#include "store_fixture.h"

namespace {

// Month and day count from 1 here; Day subtracts 1 from both before converting.
struct Date {
  int year, month, day;
};

// expected is compared with the int the matchers return, so it has to be exactly 1 or 0.
struct Occurrence {
  Date date;
  int expected;
};

struct RuleCase {
  const char* name;
  Rule rule;
  std::vector<Occurrence> days;
};
// GoogleTest finds this overload through argument-dependent lookup, so it must stay in the
// namespace of RuleCase; a failure then shows the case name.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Weekday masks run from Monday at bit 0 to Sunday at bit 6, so Monday and Thursday together are
// 0x09.
constexpr uint8_t kMonday = 0x01;
constexpr uint8_t kThursday = 0x08;
constexpr uint8_t kFriday = 0x10;
constexpr uint8_t kSaturday = 0x20;
constexpr uint8_t kSunday = 0x40;
// With these bits dayValue is a weekday mask and weekValue a mask of weeks in the month: 0x01
// takes days 1 to 7, 0x08 days 22 to 28, and 0x10 the last seven days whatever the month's length.
// In March 1992 a Friday rule with 0x10 takes the 27th and not the 20th.
constexpr uint8_t kWeekdayEveryMonth = RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_EVERY_MONTHS;
// dayValue counts from 0, so 30 means the 31st, and April has no occurrence instead of falling
// back to the 30th. RB_DAY_LAST does follow the month's length: 29 February in 1992, 28 February
// in 1993.
constexpr uint8_t kDayOfMonthEveryMonth = RB_DAY_OF_MONTH | RB_EVERY_MONTHS;

const DayNumber kFar = Day(9999, 12, 31);
const DayNumber k1992 = Day(1992, 1, 1);

class Recurrence : public ::testing::TestWithParam<RuleCase> {};

// Each day goes through both paths, the test on the record's bytes and the compiled rule, and both
// must give the same expected answer. EXPECT keeps going, so one run reports every wrong day.
TEST_P(Recurrence, OccursExactlyOnTheRulesDays) {
  const Rule& rule = GetParam().rule;
  EditorRecord r = RecurringEvent(9, 0, "rule", rule);
  for (const Occurrence& o : GetParam().days) {
    DayNumber day = Day(o.date.year, o.date.month, o.date.day);
    EXPECT_EQ(RecurrenceMatches(r.data(), day), o.expected)
        << o.date.year << "-" << o.date.month << "-" << o.date.day;
    CompiledRule compiled{};
    CompileRule(r.data(), &compiled);
    RuleDay prepared{};
    PrepareRuleDay(day, &prepared);
    EXPECT_EQ(CompiledRuleMatches(compiled, prepared), o.expected)
        << "compiled, " << o.date.year << "-" << o.date.month << "-" << o.date.day;
  }
}

// Interval values hold the periods skipped, not the step: dayValue 2 from 2 March gives 2, 5 and 8
// March, and monthValue 2 from January gives April and July. Week intervals count Monday-to-Sunday
// weeks from the one holding the first day. From Thursday 5 March with weekValue 1, the week of 2
// March counts, that of 9 March is skipped and that of 16 March counts, yet Monday 2 March fails
// because it precedes the start. In month masks bit 0 is January, so 0x0802 is February and
// December. Names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recurrence,
    ::testing::Values(
        RuleCase{"FirstMonday",
                 {k1992, kFar, kWeekdayEveryMonth, kMonday, 0x01},
                 {{{1992, 3, 2}, 1}, {{1992, 3, 9}, 0}, {{1992, 3, 30}, 0},
                  {{1992, 4, 6}, 1}, {{1992, 3, 3}, 0}}},
        RuleCase{"LastFriday",
                 {k1992, kFar, kWeekdayEveryMonth, kFriday, 0x10},
                 {{{1992, 3, 27}, 1}, {{1992, 3, 20}, 0}, {{1992, 2, 28}, 1},
                  {{1992, 2, 21}, 0}, {{1992, 5, 29}, 1}}},
        RuleCase{"LastSaturdayOnDays22To28",
                 {k1992, kFar, kWeekdayEveryMonth, kSaturday, 0x10},
                 {{{1992, 3, 28}, 1}, {{1992, 3, 21}, 0}}},
        RuleCase{"FourthWeekIsNotTheLastOfFiveMondays",
                 {k1992, kFar, kWeekdayEveryMonth, kMonday, 0x08},
                 {{{1992, 3, 23}, 1}, {{1992, 3, 30}, 0}, {{1992, 3, 16}, 0}}},
        RuleCase{"The31stOnlyInLongMonths",
                 {k1992, kFar, kDayOfMonthEveryMonth, 30},
                 {{{1992, 1, 31}, 1}, {{1992, 3, 31}, 1}, {{1992, 4, 30}, 0},
                  {{1992, 2, 29}, 0}, {{1992, 1, 30}, 0}}},
        RuleCase{"LastDayOfMonth",
                 {k1992, kFar, kDayOfMonthEveryMonth, RB_DAY_LAST},
                 {{{1992, 1, 31}, 1}, {{1992, 2, 29}, 1}, {{1993, 2, 28}, 1},
                  {{1992, 2, 28}, 0}, {{1992, 4, 30}, 1}, {{1992, 1, 30}, 0}}},
        RuleCase{"EveryThirdDay",
                 {Day(1992, 3, 2), kFar, RB_EVERY_DAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS, 2},
                 {{{1992, 3, 2}, 1}, {{1992, 3, 3}, 0}, {{1992, 3, 4}, 0},
                  {{1992, 3, 5}, 1}, {{1992, 3, 8}, 1}, {{1992, 3, 1}, 0}}},
        RuleCase{"EveryOtherDayAcrossTheYear",
                 {Day(1992, 12, 30), kFar, RB_EVERY_DAYS | RB_EVERY_MONTHS, 1},
                 {{{1993, 1, 1}, 1}, {{1993, 1, 2}, 0}, {{1992, 12, 31}, 0}}},
        RuleCase{"MondayAndThursdayEveryOtherWeek",
                 {Day(1992, 3, 5), kFar, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS,
                  kMonday | kThursday, 1},
                 {{{1992, 3, 5}, 1}, {{1992, 3, 9}, 0}, {{1992, 3, 12}, 0},
                  {{1992, 3, 16}, 1}, {{1992, 3, 19}, 1}, {{1992, 3, 2}, 0},
                  {{1992, 3, 23}, 0}, {{1992, 3, 30}, 1}}},
        RuleCase{"SundayEveryOtherWeekCountsMondayWeeks",
                 {Day(1992, 3, 8), kFar, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS,
                  kSunday, 1},
                 {{{1992, 3, 8}, 1}, {{1992, 3, 15}, 0}, {{1992, 3, 22}, 1}}},
        RuleCase{"The15thEveryThirdMonth",
                 {Day(1992, 1, 31), kFar, RB_DAY_OF_MONTH | RB_EVERY_MONTHS, 14, 0, 2},
                 {{{1992, 4, 15}, 1}, {{1992, 7, 15}, 1}, {{1992, 2, 15}, 0},
                  {{1992, 3, 15}, 0}, {{1992, 1, 15}, 0}, {{1993, 1, 15}, 1},
                  {{1992, 4, 16}, 0}}},
        RuleCase{"ChosenMonths",
                 {k1992, kFar, RB_EVERY_DAYS | RB_MONTHS, 0, 0, 0x0802},
                 {{{1992, 2, 1}, 1}, {{1992, 2, 29}, 1}, {{1992, 3, 1}, 0},
                  {{1992, 12, 25}, 1}, {{1992, 1, 31}, 0}}},
        RuleCase{"NoMonthModeNeverOccurs",
                 {k1992, kFar, RB_EVERY_DAYS | RB_EVERY_WEEKS},
                 {{{1992, 3, 2}, 0}, {{1992, 1, 1}, 0}}},
        RuleCase{"EndBeforeStartNeverOccurs",
                 {Day(1992, 3, 10), Day(1992, 3, 5), RB_NEW_RULE},
                 {{{1992, 3, 5}, 0}, {{1992, 3, 7}, 0}, {{1992, 3, 10}, 0}}},
        RuleCase{"BothEndsOfTheRangeOccur",
                 {Day(1992, 3, 10), Day(1992, 3, 12), RB_NEW_RULE},
                 {{{1992, 3, 9}, 0}, {{1992, 3, 10}, 1}, {{1992, 3, 12}, 1},
                  {{1992, 3, 13}, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecurrenceRange, ComparesDaysUnsigned) {
  // An end day read as unsigned reaches past every real day; a negative start day lies
  // after them.
  EditorRecord open = RecurringEvent(9, 0, "r", Rule{0, -1, RB_NEW_RULE});
  // As unsigned, -1 is 4294967295; a signed comparison would end this range before its start at 0.
  EXPECT_EQ(RecurrenceMatches(open.data(), Day(2024, 6, 1)), 1);
  EditorRecord late = RecurringEvent(9, 0, "r", Rule{-5, -1, RB_NEW_RULE});
  // The start -5 reads as 4294967291, far beyond June 2024, so the day comes before the range.
  EXPECT_EQ(RecurrenceMatches(late.data(), Day(2024, 6, 1)), 0);
}

TEST(RecurrenceRange, MissingRecordIsNoMatchWithMessage) {
  // Clearing first keeps a message left by an earlier test from satisfying the check below.
  ClearPendingMessage();
  EXPECT_EQ(RecurrenceMatches(nullptr, 100), 0);
  EXPECT_EQ(PendingMessageId(), MSG_INSUFFICIENT_MEMORY);
}


// The compiled rules against the rule test as written, on random rules (every rule
// byte combination, values of every size, ranges inside the calendar and beyond both
// its ends) and on the days that matter to them: their first days and the days after,
// month and week edges, both ends of the calendar and numbers outside it.
TEST(CompiledRules, AgreeWithTheRuleTestOnRandomRulesAndDays) {
  // The fixed seed gives the same rules and days on every run, so a reported failure can be
  // repeated.
  std::mt19937 random(11);
  // Each of these has a month mode, because a rule without one never occurs and would only add to
  // the negative answers.
  const std::vector<uint8_t> kinds = {RB_EVERY_DAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS,
                                      RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS,
                                      RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS,
                                      RB_DAY_OF_MONTH | RB_EVERY_MONTHS,
                                      RB_DAY_OF_MONTH | RB_MONTHS};
  long tested = 0, occurring = 0;
  for (int k = 0; k < 4000; ++k) {
    Rule rule{};
    // The choice of start is tied to the size of the values below through k % 2: cases 0 and 2 get
    // values of any size, case 1 and the default get small ones. The choices by 3 and 7 vary
    // independently of this.
    switch (k % 4) {
      case 0: rule.from = static_cast<DayNumber>(random() % (LAST_DAY_NUMBER + 1)); break;
      case 1: rule.from = static_cast<DayNumber>(random() % 12); break;  // the calendar's first week
      case 2: rule.from = LAST_DAY_NUMBER - static_cast<DayNumber>(random() % 40); break;
      default: rule.from = static_cast<DayNumber>(random()); break;  // any 32 bits
    }
    rule.to = k % 7 == 0 ? static_cast<DayNumber>(random()) : rule.from + static_cast<DayNumber>(random() % 3000);
    rule.bits = k % 3 == 0 ? static_cast<uint8_t>(random()) : kinds[random() % kinds.size()];
    rule.dayValue = static_cast<uint8_t>(k % 2 ? random() % 32 : random());
    rule.weekValue = static_cast<uint8_t>(k % 2 ? random() % 4 : random());
    rule.monthValue = static_cast<uint16_t>(k % 2 ? random() % 13 : random());
    EditorRecord r = RecurringEvent(9, 0, "rule", rule);
    CompiledRule compiled{};
    CompileRule(r.data(), &compiled);
    ASSERT_TRUE(RuleIsCurrent(compiled, r.data()));
    for (int j = 0; j < 120; ++j) {
      DayNumber day;
      switch (j % 6) {
        case 0: day = rule.from + static_cast<DayNumber>(j); break;
        case 1: day = rule.from + static_cast<DayNumber>(random() % 2000); break;
        // Days -7 to 6, so both sides of day 0 are reached.
        case 2: day = static_cast<DayNumber>(random() % 14) - 7; break;
        // From 7 days before the calendar's last day to 6 days after it.
        case 3: day = LAST_DAY_NUMBER - 7 + static_cast<DayNumber>(random() % 14); break;
        case 4: day = static_cast<DayNumber>(random()); break;
        default: day = static_cast<DayNumber>(random() % (LAST_DAY_NUMBER + 1)); break;
      }
      // Preparing a day takes no rule, so the result depends on the day alone.
      RuleDay prepared{};
      PrepareRuleDay(day, &prepared);
      const int want = RecurrenceMatches(r.data(), day);
      // Stops at the first disagreement and prints the rule and day needed to rebuild it. The int
      // casts make the byte fields print as numbers instead of characters.
      ASSERT_EQ(CompiledRuleMatches(compiled, prepared), want)
          << "rule from " << rule.from << " to " << rule.to << " bits " << int(rule.bits) << " values "
          << int(rule.dayValue) << "/" << int(rule.weekValue) << "/" << rule.monthValue << ", day " << day;
      ++tested;
      occurring += want;
    }
  }
  // The cases must reach both answers often enough to mean something.
  EXPECT_GT(occurring, tested / 50);
  // With 4000 rules of 120 days there are 480000 answers, so the matches must number more than
  // 9600 and fewer than 240000.
  EXPECT_LT(occurring, tested / 2);
}

TEST(CompiledRules, AnyChangedRuleByteMakesTheRuleStale) {
  EditorRecord r = RecurringEvent(9, 0, "rule", Rule{100, 900, RB_NEW_RULE, 2, 1, 3});
  CompiledRule compiled{};
  EXPECT_FALSE(RuleIsCurrent(compiled, r.data()));  // a zero-filled entry is never current
  CompileRule(r.data(), &compiled);
  // The rule fields fill the head from REC_FROM_DAY to its end; one byte is changed at a time, so
  // a byte left out of the comparison shows up by its offset.
  for (size_t at = REC_FROM_DAY; at < kRecurringHeadSize; ++at) {
    EditorRecord changed = r;
    // Flipping a bit changes the byte whatever it held, which storing a fixed value would not
    // guarantee.
    changed[at] ^= 0x40;
    EXPECT_FALSE(RuleIsCurrent(compiled, changed.data())) << at;
  }
  EditorRecord otherText = r;
  // The text begins right after the head, so this and the hour change the event but not its rule,
  // and the compiled form stays usable.
  otherText[kRecurringHeadSize] = 'X';
  otherText[REC_HOUR] = 11;
  EXPECT_TRUE(RuleIsCurrent(compiled, otherText.data()));
}

}  // namespace
