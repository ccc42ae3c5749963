/*
 * Builds each title with snprintf into the caller's buffer and returns the length actually stored
 * there, counting months and days from 0 and printing days from 1.
 */
#include "printing/print_titles.h"

#include <array>
#include <cstdio>

#include "calendar/date_text.h"

namespace {

using Name = std::array<char, 64>;

Name MonthName(int month) {
  Name name{};
  GetMonthName(month, NAME_FORM_FULL, name.data(), name.size());
  return name;
}

// Turns snprintf's wanted length into the stored one: 12 characters wanted with a capacity of 8
// give 7. An error or a capacity of 0 gives 0.
int Finish(int written, size_t capacity) {
  if (written < 0 || capacity == 0) return 0;
  return static_cast<size_t>(written) >= capacity ? static_cast<int>(capacity - 1) : written;
}

}  // namespace

int FormatDayTitle(const CalendarDate& date, char* out, size_t capacity) {
  return Finish(std::snprintf(out, capacity, "%s  %i,  %i", MonthName(date.month).data(), date.day + 1, date.year),
                capacity);
}

int FormatWeekTitle(const CalendarDate& sunday, char* out, size_t capacity) {
  const int d = sunday.day;
  const int n = DaysInMonth(sunday.month, sunday.year);
  const Name month = MonthName(sunday.month);
  // The week stays in one month: day 6 of a 31-day month gives "7 - 13".
  if (d + 7 <= n)
    return Finish(std::snprintf(out, capacity, "%s %i - %i, %i", month.data(), d + 1, d + 7, sunday.year), capacity);
  CalendarDate next = sunday;
  // Only the month and year of next are used, never its day.
  AddToDate(&next, DATE_UNIT_MONTH, 1);
  const Name nextMonth = MonthName(next.month);
  // Month 11 is December, the one case where both years are printed. February 28, 1993 has d 27
  // and n 28, so the week ends on 34 % 28 = 6.
  if (sunday.month < 11)
    return Finish(std::snprintf(out, capacity, "%s %i - %s %i, %i", month.data(), d + 1, nextMonth.data(),
                                (d + 7) % n, sunday.year),
                  capacity);
  return Finish(std::snprintf(out, capacity, "%s %i, %i - %s %i, %i", month.data(), d + 1, sunday.year,
                              nextMonth.data(), (d + 7) % n, next.year),
                capacity);
}

int FormatMonthDayTitle(const CalendarDate& date, char* out, size_t capacity) {
  return Finish(std::snprintf(out, capacity, "%s  %i", MonthName(date.month).data(), date.day + 1), capacity);
}

int FormatMonthTitle(const CalendarDate& date, char* out, size_t capacity) {
  return Finish(std::snprintf(out, capacity, "%s  %i", MonthName(date.month).data(), date.year), capacity);
}

int FormatMonthName(int month, char* out, size_t capacity) {
  return Finish(std::snprintf(out, capacity, "%s", MonthName(month).data()), capacity);
}

int FormatYearTitle(int year, char* out, size_t capacity) {
  return Finish(std::snprintf(out, capacity, "%i", year), capacity);
}
