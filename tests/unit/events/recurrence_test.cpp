// Recurrence rules: the range, the month, day and week conditions and the interval
// counts from the rule's first day.
#include "events/recurrence.h"

#include "store_fixture.h"

namespace {

struct Date {
  int year, month, day;
};

struct Occurrence {
  Date date;
  int expected;
};

struct RuleCase {
  const char* name;
  Rule rule;
  std::vector<Occurrence> days;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

constexpr uint8_t kMonday = 0x01;
constexpr uint8_t kThursday = 0x08;
constexpr uint8_t kFriday = 0x10;
constexpr uint8_t kSaturday = 0x20;
constexpr uint8_t kSunday = 0x40;
constexpr uint8_t kWeekdayEveryMonth = RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_EVERY_MONTHS;
constexpr uint8_t kDayOfMonthEveryMonth = RB_DAY_OF_MONTH | RB_EVERY_MONTHS;

const DayNumber kFar = Day(9999, 12, 31);
const DayNumber k1992 = Day(1992, 1, 1);

class Recurrence : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Recurrence, OccursExactlyOnTheRulesDays) {
  const Rule& rule = GetParam().rule;
  EditorRecord r = RecurringEvent(9, 0, "rule", rule);
  for (const Occurrence& o : GetParam().days) {
    DayNumber day = Day(o.date.year, o.date.month, o.date.day);
    EXPECT_EQ(RecurrenceMatches(r.data(), day), o.expected)
        << o.date.year << "-" << o.date.month << "-" << o.date.day;
  }
}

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
  EXPECT_EQ(RecurrenceMatches(open.data(), Day(2024, 6, 1)), 1);
  EditorRecord late = RecurringEvent(9, 0, "r", Rule{-5, -1, RB_NEW_RULE});
  EXPECT_EQ(RecurrenceMatches(late.data(), Day(2024, 6, 1)), 0);
}

TEST(RecurrenceRange, MissingRecordIsNoMatchWithMessage) {
  ClearPendingMessage();
  EXPECT_EQ(RecurrenceMatches(nullptr, 100), 0);
  EXPECT_EQ(PendingMessageId(), MSG_INSUFFICIENT_MEMORY);
}

}  // namespace
