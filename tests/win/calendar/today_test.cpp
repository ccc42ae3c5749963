/*
 * Compares TodayDayNumber with the local date from GetLocalTime, turned into a day number and
 * back.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "calendar/day_number.h"

namespace {

TEST(TodayOnWindows, IsTheLocalDateOfTheSystemClock) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SYSTEMTIME before{};
    GetLocalTime(&before);
    const DayNumber today = TodayDayNumber();
    SYSTEMTIME after{};
    GetLocalTime(&after);
    if (before.wDay != after.wDay) continue;  // midnight passed in between
    CalendarDate date{};
    // CalendarDate counts days and months from 0 and SYSTEMTIME from 1, so 5 March becomes day 4,
    // month 2.
    date.day = static_cast<int16_t>(before.wDay - 1);
    date.month = static_cast<int16_t>(before.wMonth - 1);
    date.year = static_cast<int16_t>(before.wYear);
    EXPECT_EQ(DateToDayNumber(&date), today);
    CalendarDate back{};
    DayNumberToDate(today, &back);
    // SYSTEMTIME counts weekdays from Sunday.
    EXPECT_EQ((before.wDayOfWeek + 6) % 7, back.weekday);
    return;
  }
}

}  // namespace
