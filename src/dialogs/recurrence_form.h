#pragma once
// The Recurring Event Editor's controls as plain values: which radio of each group is
// checked, the combo selections and the check boxes, read from a rule and written back
// to one, the checks made on OK, which controls are enabled, and the interval lists.
#include <cstddef>
#include <cstdint>
#include <span>

#include "calendar/day_number.h"
#include "resources/caldesk_ids.h"

enum class DayChoice { EveryDays, Weekdays, DayOfMonth };
enum class WeekChoice { EveryWeeks, WeeksOfMonth };
enum class MonthChoice { EveryMonths, Months };

struct RecurrenceForm {
  DayNumber fromDay;
  DayNumber toDay;
  DayChoice day;
  int dayInterval;  // selection of the day interval list
  uint8_t weekdays;  // bit 0 Monday .. bit 6 Sunday
  int dayOfMonth;   // 0-30 the 1st-31st, 31 the last day
  WeekChoice week;
  int weekInterval;
  uint8_t weeks;  // bits 0-4
  MonthChoice month;
  int monthInterval;
  uint16_t months;  // bits 0-11
};

// Items in the interval lists and the day-of-month list.
constexpr int kDayIntervalItems = 6;
constexpr int kWeekIntervalItems = 6;
constexpr int kMonthIntervalItems = 11;
constexpr int kDayOfMonthItems = 32;

// The form for a recurring buffer. Values that do not fit their list or mask (from a
// damaged file) show as item 0 or their valid bits; a mode without a bit shows as "every".
RecurrenceForm FormFromRule(const uint8_t* record);
// Writes EVF_RECURRING and the rule; the rest of the record stays.
void StoreFormInRule(const RecurrenceForm& form, uint8_t* record);

// The message OK shows for the form (4191, 4192, 4193), or 0 when it is accepted. The
// week boxes only count while the week radios are enabled, that is with "On" weekdays.
uint16_t CheckRecurrenceForm(const RecurrenceForm& form);


struct FormEnabling {
  bool dayInterval;
  bool weekdays;
  bool dayOfMonth;
  bool weekGroup;  // the "Week" group box and both week radios
  bool weekInterval;
  bool weekBoxes;
  bool monthInterval;
  bool monthBoxes;
};
FormEnabling EnablingOf(DayChoice day, WeekChoice week, MonthChoice month);

// Item k of an interval list: the singular, "other" and the singular, then counting word
// k - 1 and the plural. counting holds the ten words "other" .. "eleven". 0 when the
// text does not fit or a word is missing.
int IntervalItemText(int k, const char* singular, const char* plural,
                     std::span<const char* const> counting, char* out, size_t outSize);
