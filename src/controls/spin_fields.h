#pragma once
// The field rules of the date and time spin control, free of any window: the order of
// the fields, their limits, stepping with wrap-around, validation of typed text and the
// conversions between field values and the values callers exchange.
#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/intl_settings.h"

// The three edit fields by child id. A date control holds day, month and year; a time
// control hour, minute and the AM/PM designator.
constexpr int SPIN_FIELD_FIRST = 10;   // day or hour
constexpr int SPIN_FIELD_SECOND = 11;  // month or minute
constexpr int SPIN_FIELD_THIRD = 12;   // year or designator

enum class SpinKind { Time, Date };

// Style bits of the control (low word of its window style).
constexpr uint32_t XSBS_KIND_MASK = 0x0003;
constexpr uint32_t XSBS_TIME = 1;
constexpr uint32_t XSBS_DATE = 2;
constexpr uint32_t XSBF_MASK = 0x001C;
constexpr uint32_t XSBF_DAY = 0x04;
constexpr uint32_t XSBF_MONTH = 0x08;
constexpr uint32_t XSBF_YEAR = 0x10;

// Only the kind value 1 makes a time control; every other value a date control.
SpinKind SpinKindFromStyle(uint32_t style);
// The child id of the field a field code (bits 0x1C) selects.
int SpinFieldFromCode(uint32_t fieldCode);

// Child ids from left to right: a date follows the date order (an unknown order counts
// as month-day-year); a time is always hour, minute, designator.
std::array<int, 3> SpinDisplayOrder(SpinKind kind, int dateOrder);

struct SpinLimits {
  int minimum;
  int maximum;
  bool leadingZero;
};

// Limits of a number field. The day's maximum is the length of the month and year
// held by the other two fields, each first held to its own range.
SpinLimits SpinFieldLimits(SpinKind kind, int field, const IntlSettings& intl, int monthValue,
                           int yearValue);

// A field's text as the arrows read it: a signed decimal number after leading blanks,
// from at most 11 characters; no digits read as 0.
int64_t ReadSteppedNumber(const char* text);
// One step up or down with wrap-around at the ends.
int64_t StepNumber(int64_t value, const SpinLimits& limits, bool up);

// The text a step writes back: below 10, "0" and the digit with a leading zero, else a
// blank and the digit; otherwise the digits.
void FormatSteppedNumber(int64_t value, bool leadingZero, char* out, size_t capacity);

// A field's text as validation reads it: an unsigned decimal number with optional blanks
// around it; 1 with the value (saturated at UINT32_MAX), 0 when it is no number.
int ReadFieldNumber(const char* text, uint32_t* value);

struct SpinValidation {
  int value;                // the accepted value, also the new last value
  std::array<char, 16> text;  // the field's text after validation
  bool rewrite;             // the text differs from the field's text
};

// Validates a number field: no number restores the last accepted value, values outside
// the limits are held to them, and a one-digit value gets its leading zero.
SpinValidation ValidateNumberField(const char* text, int lastValue, const SpinLimits& limits);

// Validates the designator field. *lastDesignator (0 morning, 1 afternoon; anything else
// counts as 0) is updated. The text matches a designator when, in upper case, it occurs
// within it, so "" and "a" mean morning with "AM". On the 24-hour clock the field is always
// empty: such a time has no morning or afternoon mark.
SpinValidation ValidateDesignatorField(const char* text, const IntlSettings& intl,
                                       int* lastDesignator);

// The designator a step gives: pmText when the text is amText (ignoring case), else amText;
// always empty on the 24-hour clock.
const char* SteppedDesignator(const char* text, const IntlSettings& intl);

// The hour field value shown for hour 0..23 on the user's clock.
int HourFieldValue(int hour, const IntlSettings& intl);
// The designator shown for hour 0..23: pmText from 12 on, else amText; empty on the
// 24-hour clock.
const char* DesignatorForHour(int hour, const IntlSettings& intl);
// The hour 0..23 of an hour field value and designator: the value is held to the field's
// limits first, so a field that was never validated still gives a real time.
int HourFromFields(uint32_t hourField, bool afternoon, const IntlSettings& intl);

// Upper-cases ASCII letters in place.
void UpperCaseAscii(char* text);
// 1 when the texts are equal ignoring the case of ASCII letters.
int EqualIgnoringCase(const char* a, const char* b);
