#include "calendar/date_text.h"

#include "calendar/bounded_text.h"
#include "base/string_source.h"

namespace {

constexpr uint16_t kMonthFullBase = 544;
constexpr uint16_t kMonthShortBase = 560;
constexpr uint16_t kWeekdayFullBase = 576;
constexpr uint16_t kWeekdayShortBase = 592;

// The name of string base + index, or the empty text when the index is out of range.
int CopyName(bool inRange, uint16_t base, int index, char* out, size_t capacity) {
  BoundedText text(out, capacity);
  if (inRange) text.Append(LookupString(static_cast<uint16_t>(base + index)));
  return static_cast<int>(text.length());
}

// Month or day from 1, with a leading "0" below 10 when the flag asks for one.
void AppendDatePart(BoundedText& text, int32_t value, int16_t leadingZero) {
  text.AppendNumber(value, leadingZero ? 2 : 1);
}

}  // namespace

char* FormatTime(int hour, int minute, char* out, size_t capacity) {
  const IntlSettings& s = intlSettings;
  BoundedText text(out, capacity);
  const int shown = s.clock24 ? hour : (hour == 0 ? 12 : (hour - 1) % 12 + 1);
  text.AppendNumber(shown, s.hourLeadingZero ? 2 : 1);
  text.Append(s.timeSeparator);
  text.AppendNumber(minute, 2);
  // A 24-hour time has no morning or afternoon mark, and so no space before one.
  if (s.clock24) return out;
  text.AppendChar(' ');
  text.Append(hour >= 12 ? s.pmText : s.amText);
  return out;
}

char* FormatDate(const CalendarDate* date, char* out, size_t capacity) {
  const IntlSettings& s = intlSettings;
  BoundedText text(out, capacity);
  if (!date) return out;
  char name[64];
  GetWeekdayName(date->weekday, NAME_FORM_FULL, name, sizeof name);
  text.Append(name);
  text.Append("  ");

  const int32_t month = date->month + 1;
  const int32_t day = date->day + 1;
  const int32_t year = (date->year % 100 + 100) % 100;
  auto part = [&](int which) {
    switch (which) {
      case 0: AppendDatePart(text, month, s.monthLeadingZero); break;
      case 1: AppendDatePart(text, day, s.dayLeadingZero); break;
      default: text.AppendNumber(year, 2); break;
    }
  };
  // Parts in the written order: 0 month, 1 day, 2 year.
  constexpr int kOrders[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
  if (s.dateOrder < 0 || s.dateOrder > 2) return out;
  const int* order = kOrders[s.dateOrder];
  part(order[0]);
  text.Append(s.dateSeparator);
  part(order[1]);
  text.Append(s.dateSeparator);
  part(order[2]);
  return out;
}

int GetWeekdayName(int weekday, int form, char* out, size_t capacity) {
  const uint16_t base = form == NAME_FORM_FULL ? kWeekdayFullBase : kWeekdayShortBase;
  return CopyName(weekday >= 0 && weekday <= 6, base, weekday, out, capacity);
}

int GetMonthName(int month, int form, char* out, size_t capacity) {
  const uint16_t base = form == NAME_FORM_FULL ? kMonthFullBase : kMonthShortBase;
  return CopyName(month >= 0 && month <= 11, base, month, out, capacity);
}
