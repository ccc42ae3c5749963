/*
 * Turns typed field texts into numbers and back for a date and time control, keeping no state
 * between calls: the last accepted values come in and go back through arguments. A step runs
 * ReadSteppedNumber, StepNumber and FormatSteppedNumber, which forgive odd text, while validation
 * runs the stricter ReadFieldNumber inside ValidateNumberField. Both ways take their range from
 * SpinFieldLimits. The AM/PM text has its own pair, ValidateDesignatorField and SteppedDesignator.
 */
#include "controls/spin_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calendar/day_number.h"

namespace {

constexpr size_t kSteppedTextLength = 11;
constexpr size_t kDesignatorMatchLength = 7;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int Clamp(int64_t value, int minimum, int maximum) {
  return static_cast<int>(std::clamp<int64_t>(value, minimum, maximum));
}

void CopyText(std::array<char, 16>& out, const char* text) {
  std::snprintf(out.data(), out.size(), "%s", text ? text : "");
}

SpinValidation Result(int value, const char* text, const char* original) {
  SpinValidation result{};
  result.value = value;
  CopyText(result.text, text);
  // The capped copy is what gets compared, so a field text longer than the 15 characters that fit
  // counts as changed. A null original counts as empty.
  result.rewrite = std::strcmp(result.text.data(), original ? original : "") != 0;
  return result;
}

}  // namespace

SpinKind SpinKindFromStyle(uint32_t style) {
  return (style & XSBS_KIND_MASK) == XSBS_TIME ? SpinKind::Time : SpinKind::Date;
}

int SpinFieldFromCode(uint32_t fieldCode) {
  switch (fieldCode & XSBF_MASK) {
    case XSBF_MONTH: return SPIN_FIELD_SECOND;
    case XSBF_YEAR: return SPIN_FIELD_THIRD;
    default: return SPIN_FIELD_FIRST;
  }
}

std::array<int, 3> SpinDisplayOrder(SpinKind kind, int dateOrder) {
  if (kind == SpinKind::Time) return {SPIN_FIELD_FIRST, SPIN_FIELD_SECOND, SPIN_FIELD_THIRD};
  switch (dateOrder) {
    case 1: return {SPIN_FIELD_FIRST, SPIN_FIELD_SECOND, SPIN_FIELD_THIRD};
    case 2: return {SPIN_FIELD_THIRD, SPIN_FIELD_SECOND, SPIN_FIELD_FIRST};
    default: return {SPIN_FIELD_SECOND, SPIN_FIELD_FIRST, SPIN_FIELD_THIRD};
  }
}

SpinLimits SpinFieldLimits(SpinKind kind, int field, const IntlSettings& intl, int monthValue,
                           int yearValue) {
  if (kind == SpinKind::Time) {
    if (field == SPIN_FIELD_SECOND) return {0, 59, true};
    if (intl.clock24) return {0, 23, intl.hourLeadingZero != 0};
    return {1, 12, intl.hourLeadingZero != 0};
  }
  if (field == SPIN_FIELD_SECOND) return {1, 12, intl.monthLeadingZero != 0};
  if (field == SPIN_FIELD_THIRD) return {FIRST_YEAR, LAST_YEAR, false};
  // An empty month field arrives as 0 and counts as January, which leaves the day its full 31.
  const int month = Clamp(monthValue, 1, 12);
  const int year = Clamp(yearValue, FIRST_YEAR, LAST_YEAR);
  return {1, DaysInMonth(month - 1, year), intl.dayLeadingZero != 0};
}

int64_t ReadSteppedNumber(const char* text) {
  if (!text) return 0;
  const char* end = text + strnlen(text, kSteppedTextLength);
  const char* p = text;
  while (p < end && IsBlank(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t value = 0;
  for (; p < end && IsDigit(*p); ++p) value = value * 10 + (*p - '0');
  return negative ? -value : value;
}

int64_t StepNumber(int64_t value, const SpinLimits& limits, bool up) {
  // Wrapping needs the exact end value: with limits 1..12 a 12 goes up to 1, but a typed 40 goes
  // to 41 and is left for validation to hold to 12.
  if (up) return value == limits.maximum ? limits.minimum : value + 1;
  return value == limits.minimum ? limits.maximum : value - 1;
}

void FormatSteppedNumber(int64_t value, bool leadingZero, char* out, size_t capacity) {
  if (!out || capacity == 0) return;
  const long long number = value;
  if (number >= 0 && number < 10) {
    std::snprintf(out, capacity, "%c%lld", leadingZero ? '0' : ' ', number);
  } else {
    std::snprintf(out, capacity, "%lld", number);
  }
}

int ReadFieldNumber(const char* text, uint32_t* value) {
  if (!text) return 0;
  const char* p = text;
  while (IsBlank(*p)) ++p;
  if (!IsDigit(*p)) return 0;
  uint64_t number = 0;
  // Saturating in every round keeps the product within 64 bits, so a long run of digits cannot
  // wrap round to a small number that looks valid.
  for (; IsDigit(*p); ++p) number = std::min<uint64_t>(number * 10 + (*p - '0'), UINT32_MAX);
  while (IsBlank(*p)) ++p;
  if (*p) return 0;
  if (value) *value = static_cast<uint32_t>(number);
  return 1;
}

SpinValidation ValidateNumberField(const char* text, int lastValue, const SpinLimits& limits) {
  uint32_t number = 0;
  const bool isNumber = ReadFieldNumber(text, &number);
  // The last value passes through the same clamp, because the range may have shrunk since it was
  // accepted: 31 becomes 30 once the month has 30 days.
  const int64_t wanted = isNumber ? static_cast<int64_t>(number) : lastValue;
  const int value = Clamp(wanted, limits.minimum, limits.maximum);

  char written[16];
  // An accepted text stays as typed, so "007" is not rewritten, while "45" against 1..31 becomes
  // "31".
  if (isNumber && value == static_cast<int64_t>(number) && std::strlen(text) < sizeof written) {
    std::snprintf(written, sizeof written, "%s", text);
  } else {
    std::snprintf(written, sizeof written, "%d", value);
  }
  // "7" turns into "07", but " 7" is two characters long and keeps its blank.
  if (limits.leadingZero && value < 10 && std::strlen(written) == 1) {
    std::snprintf(written, sizeof written, "0%d", value);
  }
  return Result(value, written, text);
}

void UpperCaseAscii(char* text) {
  for (; text && *text; ++text) *text = UpperAscii(*text);
}

int EqualIgnoringCase(const char* a, const char* b) {
  if (!a || !b) return a == b;
  for (; *a && *b; ++a, ++b) {
    if (UpperAscii(*a) != UpperAscii(*b)) return 0;
  }
  return *a == *b;
}

SpinValidation ValidateDesignatorField(const char* text, const IntlSettings& intl,
                                       int* lastDesignator) {
  int scratch = 0;
  int& last = lastDesignator ? *lastDesignator : scratch;
  if (intl.clock24) {
    last = 0;
    return Result(0, "", text);
  }
  char typed[kDesignatorMatchLength + 1];
  std::snprintf(typed, sizeof typed, "%s", text ? text : "");
  std::array<char, 16> am{};
  std::array<char, 16> pm{};
  CopyText(am, intl.amText);
  CopyText(pm, intl.pmText);
  UpperCaseAscii(typed);
  UpperCaseAscii(am.data());
  UpperCaseAscii(pm.data());

  // The morning text is tried first, so "m", which occurs in both "AM" and "PM", gives morning.
  // "p" gives afternoon, and "x" matches neither and keeps the last half of the day.
  if (std::strstr(am.data(), typed)) {
    last = 0;
  } else if (std::strstr(pm.data(), typed)) {
    last = 1;
  } else if (last != 1) {
    last = 0;
  }
  return Result(last, last ? intl.pmText : intl.amText, text);
}

const char* SteppedDesignator(const char* text, const IntlSettings& intl) {
  if (intl.clock24) return "";
  return EqualIgnoringCase(text ? text : "", intl.amText) ? intl.pmText : intl.amText;
}

int HourFieldValue(int hour, const IntlSettings& intl) {
  if (intl.clock24) return hour;
  // 0 gives 12, 12 gives (11 % 12) + 1 = 12 and 13 gives (12 % 12) + 1 = 1.
  return hour == 0 ? 12 : ((hour - 1) % 12) + 1;
}

const char* DesignatorForHour(int hour, const IntlSettings& intl) {
  if (intl.clock24) return "";
  return hour >= 12 ? intl.pmText : intl.amText;
}

int HourFromFields(uint32_t hourField, bool afternoon, const IntlSettings& intl) {
  if (intl.clock24) return Clamp(hourField, 0, 23);
  int hour = Clamp(hourField, 1, 12);
  // 12 in the morning is hour 0 and 12 in the afternoon stays 12; 3 in the afternoon becomes 15.
  if (!afternoon && hour == 12) hour = 0;
  if (afternoon && hour != 12) hour += 12;
  return hour;
}
