/*
 * Translates between the rule bytes of an event record and the plain values of a form, without
 * touching a window. A rule has one byte of mode bits and one value each for day, week and month,
 * whose meaning depends on the mode: a list index or a mask of check boxes. FormFromRule and
 * StoreFormInRule apply the same limits and masks in both directions. CheckRecurrenceForm is meant
 * to run before storing, since StoreFormInRule writes an empty mask as readily as a filled one.
 */
#include "dialogs/recurrence_form.h"

#include <cstdio>

#include "events/event_record.h"

namespace {

// Turns an index outside the list into item 0: with 6 items, 5 stays 5, while 6 and -1 become 0.
int InList(int value, int count) { return value >= 0 && value < count ? value : 0; }

}  // namespace

RecurrenceForm FormFromRule(const uint8_t* record) {
  // Zeroed first, so the controls of the modes not chosen show item 0 or no checked boxes.
  RecurrenceForm form{};
  form.fromDay = RuleFromDay(record);
  form.toDay = RuleToDay(record);
  const uint8_t bits = RuleBits(record);
  const uint8_t dayValue = RuleDayValue(record);
  const uint8_t weekValue = RuleWeekValue(record);
  const uint16_t monthValue = RuleMonthValue(record);

  // The mode byte has three separate fields: mask 0x07 for the day, 0x18 for the week and 0x60 for
  // the month.
  switch (bits & 0x07) {
    case RB_WEEKDAYS:
      form.day = DayChoice::Weekdays;
      form.weekdays = dayValue & 0x7F;
      break;
    case RB_DAY_OF_MONTH:
      form.day = DayChoice::DayOfMonth;
      form.dayOfMonth = InList(dayValue, kDayOfMonthItems);
      break;
    default:
      form.day = DayChoice::EveryDays;
      form.dayInterval = InList(dayValue, kDayIntervalItems);
      break;
  }
  // The week mode shows only with weekdays; otherwise "every" is checked and disabled.
  if (form.day == DayChoice::Weekdays && (bits & 0x18) == RB_WEEKS_OF_MONTH) {
    form.week = WeekChoice::WeeksOfMonth;
    form.weeks = weekValue & 0x1F;
  } else {
    form.week = WeekChoice::EveryWeeks;
    // For the other day modes the stored week value is ignored and the list stays at item 0.
    if (form.day == DayChoice::Weekdays) form.weekInterval = InList(weekValue, kWeekIntervalItems);
  }
  if ((bits & 0x60) == RB_MONTHS) {
    form.month = MonthChoice::Months;
    form.months = monthValue & 0x0FFF;
  } else {
    form.month = MonthChoice::EveryMonths;
    form.monthInterval = InList(monthValue, kMonthIntervalItems);
  }
  return form;
}

void StoreFormInRule(const RecurrenceForm& form, uint8_t* record) {
  // The flag is added with OR so that the record's other flags survive.
  SetRecordFlags(record, static_cast<uint16_t>(RecordFlags(record) | EVF_RECURRING));
  SetRuleFromDay(record, form.fromDay);
  SetRuleToDay(record, form.toDay);
  uint8_t bits = 0;
  switch (form.day) {
    case DayChoice::EveryDays:
      bits |= RB_EVERY_DAYS;
      // The value has one slot for all day modes, so only the chosen mode's control is stored and
      // the others are lost; the week and month values work the same way.
      SetRuleDayValue(record, static_cast<uint8_t>(InList(form.dayInterval, kDayIntervalItems)));
      break;
    case DayChoice::Weekdays:
      bits |= RB_WEEKDAYS;
      SetRuleDayValue(record, form.weekdays & 0x7F);
      break;
    case DayChoice::DayOfMonth:
      bits |= RB_DAY_OF_MONTH;
      SetRuleDayValue(record, static_cast<uint8_t>(InList(form.dayOfMonth, kDayOfMonthItems)));
      break;
  }
  if (form.week == WeekChoice::EveryWeeks) {
    bits |= RB_EVERY_WEEKS;
    SetRuleWeekValue(record, static_cast<uint8_t>(InList(form.weekInterval, kWeekIntervalItems)));
  } else {
    bits |= RB_WEEKS_OF_MONTH;
    SetRuleWeekValue(record, form.weeks & 0x1F);
  }
  if (form.month == MonthChoice::EveryMonths) {
    bits |= RB_EVERY_MONTHS;
    SetRuleMonthValue(record, static_cast<uint16_t>(InList(form.monthInterval, kMonthIntervalItems)));
  } else {
    bits |= RB_MONTHS;
    SetRuleMonthValue(record, form.months & 0x0FFF);
  }
  // Stored last, once all three groups have added their mode bits.
  SetRuleBits(record, bits);
}

// Reports the first problem only, in the order day, week, month. The masks match those used for
// storing, so weekdays of 0x80 counts as none checked because 0x80 & 0x7F is 0.
uint16_t CheckRecurrenceForm(const RecurrenceForm& form) {
  if (form.day == DayChoice::Weekdays && (form.weekdays & 0x7F) == 0) return MSG_NO_DAYS;
  if (form.day == DayChoice::Weekdays && form.week == WeekChoice::WeeksOfMonth &&
      (form.weeks & 0x1F) == 0) {
    return MSG_NO_WEEKS;
  }
  if (form.month == MonthChoice::Months && (form.months & 0x0FFF) == 0) return MSG_NO_MONTHS;
  return 0;
}

FormEnabling EnablingOf(DayChoice day, WeekChoice week, MonthChoice month) {
  FormEnabling e{};
  e.dayInterval = day == DayChoice::EveryDays;
  e.weekdays = day == DayChoice::Weekdays;
  e.dayOfMonth = day == DayChoice::DayOfMonth;
  // The week controls depend on the day choice, the month controls do not: EveryDays with
  // WeeksOfMonth disables both the week list and the week boxes.
  e.weekGroup = e.weekdays;
  e.weekInterval = e.weekGroup && week == WeekChoice::EveryWeeks;
  e.weekBoxes = e.weekGroup && week == WeekChoice::WeeksOfMonth;
  e.monthInterval = month == MonthChoice::EveryMonths;
  e.monthBoxes = month == MonthChoice::Months;
  return e;
}

int IntervalItemText(int k, const char* singular, const char* plural,
                     std::span<const char* const> counting, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return 0;
  out[0] = '\0';
  // Stays -1 when no branch fits, as for a negative k or a missing word, and is then treated like
  // a failed snprintf.
  int written = -1;
  if (k == 0 && singular) {
    written = std::snprintf(out, outSize, "%s", singular);
  } else if (k == 1 && singular && !counting.empty() && counting[0]) {
    // With "week" as the singular, k 0 gives "week" and k 1 gives "other week". The last month
    // item, k 10, uses counting[9], the tenth and last word.
    written = std::snprintf(out, outSize, "%s %s", counting[0], singular);
  } else if (k >= 2 && static_cast<size_t>(k - 1) < counting.size() && counting[k - 1] && plural) {
    written = std::snprintf(out, outSize, "%s %s", counting[k - 1], plural);
  }
  // snprintf returns the full length without the end, so a result equal to outSize was already
  // cut: "other week" has 10 characters and needs 11 bytes. A cut text is cleared rather than
  // shown.
  if (written < 0 || static_cast<size_t>(written) >= outSize) {
    out[0] = '\0';
    return 0;
  }
  return 1;
}
