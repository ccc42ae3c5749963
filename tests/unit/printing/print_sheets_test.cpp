/*
 * Checks the loop that prints a range sheet by sheet, and the handling of printer error codes.
 * RunSheets knows the device only through the callbacks in SheetSteps; for each sheet it starts a
 * page, draws, ends the page and asks about a cancel. FakeDevice stands behind those callbacks,
 * records what was drawn and fails on request, so order, counts and stopping points can be
 * compared exactly. CheckPrintEscape is tested apart, with a reporter that collects the messages
 * shown.
 */
#include "printing/print_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/pending_message.h"
#include "resources/caldesk_ids.h"

namespace {

CalendarDate Date(int day, int month, int year) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  DayNumberToDate(DateToDayNumber(&date), &date);
  return date;
}

// A device that records each sheet as "d.m.y" (with "/L" for a left half) and fails or
// is cancelled at a chosen step.
struct FakeDevice {
  // Set by the test to match the format; it makes every other sheet a left half.
  bool doublePages = false;
  // The call counters start at 0 and only grow, so -1 matches no call and switches the failure
  // off.
  int failStartAt = -1;  // fail the n-th StartPage (from 0)
  int failEndAt = -1;    // fail the n-th EndPage
  // Also counted from 0: with 1 the cancel is seen once two pages have ended.
  int cancelAfter = -1;  // the user cancels after the n-th sheet
  int starts = 0, ends = 0;
  bool nextIsLeft = true;
  std::vector<std::string> sheets;

  // The steps keep a pointer to this device, so it must stay in place until the run is over. The
  // lambdas capture nothing and find the device through the context argument.
  SheetSteps Steps() {
    SheetSteps steps;
    steps.context = this;
    // The failing call is counted too, which leaves starts one ahead of ends when a StartPage
    // fails.
    steps.startPage = [](void* c) { auto* d = static_cast<FakeDevice*>(c); return d->starts++ == d->failStartAt ? -1 : 1; };
    // The code differs from that of startPage, so a result shows which of the two steps failed.
    steps.endPage = [](void* c) { auto* d = static_cast<FakeDevice*>(c); return d->ends++ == d->failEndAt ? -4 : 1; };
    steps.drawSheet = [](void* c, CalendarDate date) {
      auto* d = static_cast<FakeDevice*>(c);
      const bool left = d->doublePages && d->nextIsLeft;
      d->sheets.push_back(std::to_string(date.day + 1) + "." + std::to_string(date.month + 1) + "." +
                          std::to_string(date.year) + (left ? "/L" : ""));
      if (d->doublePages) d->nextIsLeft = !d->nextIsLeft;
      // 1 says that the right half of the same period is still to come, so RunSheets calls again
      // with the same date.
      return left ? 1 : 0;
    };
    steps.cancelled = [](void* c) {
      auto* d = static_cast<FakeDevice*>(c);
      // Without the first test, -1 would read as a cancel from the start, since ends is always
      // greater.
      return d->cancelAfter >= 0 && d->ends > d->cancelAfter;
    };
    return steps;
  }
};

using Sheets = std::vector<std::string>;

}  // namespace

TEST(RunSheets, EveryPeriodInOrderAndTheWholeRangeForEachCopy) {
  struct Case {
    const char* what;
    int style, format, copies;
    CalendarDate from, to;
    Sheets sheets;
  };
  const Case cases[] = {
      {"days backwards", 1302, 1308, 1, Date(5, 3, 1993), Date(2, 3, 1993),
       {"5.3.1993", "4.3.1993", "3.3.1993", "2.3.1993"}},
      {"single week from Sunday", 1303, 1308, 1, Date(3, 3, 1993), Date(3, 3, 1993), {"28.2.1993"}},
      {"double week from Monday", 1303, 1309, 1, Date(3, 3, 1993), Date(3, 3, 1993), {"1.3.1993/L", "1.3.1993"}},
      {"three months on double pages", 1304, 1309, 1, Date(15, 1, 1993), Date(10, 3, 1993),
       {"1.1.1993/L", "1.1.1993", "1.2.1993/L", "1.2.1993", "1.3.1993/L", "1.3.1993"}},
      {"two copies collated", 1304, 1308, 2, Date(15, 1, 1993), Date(10, 3, 1993),
       {"1.1.1993", "1.2.1993", "1.3.1993", "1.1.1993", "1.2.1993", "1.3.1993"}},
      {"years across the range", 1305, 1308, 1, Date(1, 6, 1993), Date(1, 6, 1991), {"1.1.1993", "1.1.1992", "1.1.1991"}},
  };
  for (const Case& c : cases) {
    FakeDevice device;
    device.doublePages = c.format == 1309;
    const SheetsResult result = RunSheets(PrintRangeFor(c.from, c.to, c.style, c.format), c.style, c.copies, device.Steps());
    EXPECT_EQ(SheetsOutcome::kDone, result.outcome) << c.what;
    EXPECT_EQ(c.sheets, device.sheets) << c.what;
    // Halves count as sheets of their own: three months on double pages make 6.
    EXPECT_EQ(static_cast<int32_t>(c.sheets.size()), result.sheets) << c.what;
  }
}

TEST(RunSheets, StopsAtAFailingPageOrTheUsersCancel) {
  // Five sheets for each copy.
  const PrintRange days = PrintRangeFor(Date(1, 3, 1993), Date(5, 3, 1993), 1302, 1308);
  struct Case {
    const char* what;
    int failStartAt, failEndAt, cancelAfter;
    SheetsOutcome outcome;
    int error;
    // Counts only pages whose EndPage succeeded, so it can be one less than the number drawn, as
    // when the second EndPage fails.
    int32_t ended;
    int drawn;
  };
  const Case cases[] = {
      {"first StartPage fails", 0, -1, -1, SheetsOutcome::kFailed, -1, 0, 0},
      {"third StartPage fails", 2, -1, -1, SheetsOutcome::kFailed, -1, 2, 2},
      {"second EndPage fails", -1, 1, -1, SheetsOutcome::kFailed, -4, 1, 2},
      {"cancelled after the second sheet", -1, -1, 1, SheetsOutcome::kCancelled, 0, 2, 2},
      {"cancelled after the last sheet", -1, -1, 4, SheetsOutcome::kCancelled, 0, 5, 5},
  };
  for (const Case& c : cases) {
    FakeDevice device;
    device.failStartAt = c.failStartAt;
    device.failEndAt = c.failEndAt;
    device.cancelAfter = c.cancelAfter;
    // Three copies would make 15 sheets. A stop therefore has to drop the remaining copies as
    // well: a cancel after the fifth sheet, the last of the first copy, leaves it at 5.
    const SheetsResult result = RunSheets(days, 1302, 3, device.Steps());
    EXPECT_EQ(c.outcome, result.outcome) << c.what;
    EXPECT_EQ(c.error, result.error) << c.what;
    EXPECT_EQ(c.ended, result.sheets) << c.what;
    EXPECT_EQ(c.drawn, static_cast<int>(device.sheets.size())) << c.what;
    // A StartPage that failed opened no page, so it must not be followed by an EndPage. In the
    // other cases every start has its end, even when drawing stops early.
    EXPECT_EQ(c.failStartAt >= 0 ? 1 : 0, device.starts - device.ends) << c.what;  // no page left open
  }
}

TEST(RunSheets, ALayoutThatAlwaysAnswersLeftHalfStillMovesOn) {
  SheetSteps steps;
  int drawn = 0;
  steps.context = &drawn;
  steps.startPage = [](void*) { return 1; };
  steps.endPage = [](void*) { return 1; };
  // Answers 1 every time, as if a right half were always missing. Without a limit the run would
  // never leave January; with it, three months give 3 * 2 = 6 sheets.
  steps.drawSheet = [](void* c, CalendarDate) { ++*static_cast<int*>(c); return 1; };
  steps.cancelled = [](void*) { return false; };
  const SheetsResult result = RunSheets(PrintRangeFor(Date(1, 1, 1993), Date(1, 3, 1993), 1304, 1309), 1304, 1, steps);
  EXPECT_EQ(SheetsOutcome::kDone, result.outcome);
  EXPECT_EQ(6, drawn);  // two sheets a period, never more
}

TEST(CheckPrintEscape, UnreportedFailuresShowTheirMessage) {
  struct Case {
    int16_t code;
    // Codes of 0 and above let the printing go on and negative ones stop it, with or without a
    // message. In the last row bit 0x4000 is cleared, which marks the failure as already reported,
    // so it stops without a second message.
    int stop;
    const char* shown;  // nullptr: nothing shown
  };
  const Case cases[] = {
      {1, 0, nullptr},
      {0, 0, nullptr},
      {-1, 1, "Cannot print."},
      {-2, 1, nullptr},
      {-3, 1, nullptr},
      {-4, 1, "Insufficient disk space."},
      {-5, 1, "Insufficient memory."},
      {static_cast<int16_t>(-1 & ~0x4000), 1, nullptr},  // already reported by the system
  };
  // Static, so that the reporter can reach it without a capture.
  static std::vector<std::string> shown;
  InstallMessageReporter([](const char* text) {
    shown.push_back(text);
    return 1;
  });
  const int previous = EnableMessageReports(1);
  for (const Case& c : cases) {
    // Both are emptied for each row, so a message from the row before cannot count for this one.
    shown.clear();
    ClearPendingMessage();
    EXPECT_EQ(c.stop, CheckPrintEscape(c.code)) << c.code;
    if (c.shown) {
      // Must hold before shown[0] is read.
      ASSERT_EQ(1u, shown.size()) << c.code;
      EXPECT_EQ(c.shown, shown[0]) << c.code;
    } else {
      EXPECT_TRUE(shown.empty()) << c.code;
    }
    // Nothing may stay pending, or the same failure could be reported again later.
    EXPECT_EQ(MSG_NONE, PendingMessageId()) << c.code;
  }
  // The switch and the reporter are shared by the whole program, so they are put back for the
  // tests that follow.
  EnableMessageReports(previous);
  InstallMessageReporter(nullptr);
}
