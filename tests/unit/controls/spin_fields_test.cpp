/*
 * Checks the rules behind the date and time spin fields: which field a style names, the order and
 * limits of the fields, stepping, validation and the conversion between hours and what the fields
 * show. A field's text is read as a number, stepped or clamped within its SpinLimits, and written
 * back with or without a leading zero. The settings are passed in as IntlSettings values, so the
 * tests change no shared state and need no order among themselves.
 */
#include "controls/spin_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the day's leading zero is on by default. That is why the limits test expects leadingZero
// for a day with Intl() and none with Intl(0, 0, 0).
IntlSettings Intl(int clock24 = 0, int hourZero = 0, int dayZero = 1, int monthZero = 0) {
  IntlSettings intl = DEFAULT_INTL_SETTINGS;
  intl.clock24 = static_cast<int16_t>(clock24);
  intl.hourLeadingZero = static_cast<int16_t>(hourZero);
  intl.dayLeadingZero = static_cast<int16_t>(dayZero);
  intl.monthLeadingZero = static_cast<int16_t>(monthZero);
  return intl;
}

TEST(SpinFieldsTest, StyleKindAndFieldCode) {
  struct Case {
    uint32_t style;
    SpinKind kind;
    int field;
  };
  // Bit 0x1 alone gives Time, while 0x2 gives Date even when both are set, as in 0x0003. Bit 0x8
  // names the second field and 0x10 the third; 0x4, no field bit at all (0x0002) and all three
  // together (0x001E) give the first.
  const Case cases[] = {
      {0x0006, SpinKind::Date, SPIN_FIELD_FIRST},  {0x0005, SpinKind::Time, SPIN_FIELD_FIRST},
      {0x0002, SpinKind::Date, SPIN_FIELD_FIRST},  {0x000A, SpinKind::Date, SPIN_FIELD_SECOND},
      {0x0012, SpinKind::Date, SPIN_FIELD_THIRD},  {0x0011, SpinKind::Time, SPIN_FIELD_THIRD},
      {0x001E, SpinKind::Date, SPIN_FIELD_FIRST},  {0x0003, SpinKind::Date, SPIN_FIELD_FIRST},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind, SpinKindFromStyle(c.style)) << std::hex << c.style;
    EXPECT_EQ(c.field, SpinFieldFromCode(c.style & XSBF_MASK)) << std::hex << c.style;
  }
}

TEST(SpinFieldsTest, DisplayOrderFollowsTheDateSetting) {
  struct Case {
    SpinKind kind;
    int dateOrder;
    std::array<int, 3> order;
  };
  // For a date, 10 is the day, 11 the month and 12 the year, as their limits in the next test
  // show. Setting 7 is unknown and falls back to the order of 0, month first; for a time the
  // setting has no effect.
  const Case cases[] = {
      {SpinKind::Date, 0, {11, 10, 12}}, {SpinKind::Date, 1, {10, 11, 12}},
      {SpinKind::Date, 2, {12, 11, 10}}, {SpinKind::Date, 7, {11, 10, 12}},
      {SpinKind::Time, 2, {10, 11, 12}}, {SpinKind::Time, 0, {10, 11, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.order, SpinDisplayOrder(c.kind, c.dateOrder)) << c.dateOrder;
}

TEST(SpinFieldsTest, FieldLimits) {
  struct Case {
    SpinKind kind;
    int field;
    IntlSettings intl;
    int month, year;
    SpinLimits expected;
  };
  // The day's maximum follows the month and year: February has 29 days in 1992 and 2000 but 28 in
  // 1900, since a century year is a leap year only when 400 divides it. Hours run from 1 to 12 or
  // from 0 to 23 with the clock, and minutes are padded even when hours are not.
  const Case cases[] = {
      {SpinKind::Time, 10, Intl(0, 0), 0, 0, {1, 12, false}},
      {SpinKind::Time, 10, Intl(1, 1), 0, 0, {0, 23, true}},
      {SpinKind::Time, 11, Intl(), 0, 0, {0, 59, true}},
      {SpinKind::Date, 10, Intl(), 2, 1992, {1, 29, true}},
      {SpinKind::Date, 10, Intl(0, 0, 0), 2, 1900, {1, 28, false}},
      {SpinKind::Date, 10, Intl(), 2, 2000, {1, 29, true}},
      {SpinKind::Date, 10, Intl(), 4, 1992, {1, 30, true}},
      // Fields out of range count as their nearest bound.
      {SpinKind::Date, 10, Intl(), 0, 1500, {1, 31, true}},
      {SpinKind::Date, 10, Intl(), 14, 99999, {1, 31, true}},
      {SpinKind::Date, 11, Intl(0, 0, 0, 1), 0, 0, {1, 12, true}},
      {SpinKind::Date, 12, Intl(), 0, 0, {1600, 9999, false}},
  };
  for (const Case& c : cases) {
    const SpinLimits limits = SpinFieldLimits(c.kind, c.field, c.intl, c.month, c.year);
    EXPECT_EQ(c.expected.minimum, limits.minimum) << c.field << " " << c.month << "/" << c.year;
    EXPECT_EQ(c.expected.maximum, limits.maximum) << c.field << " " << c.month << "/" << c.year;
    EXPECT_EQ(c.expected.leadingZero, limits.leadingZero) << c.field;
  }
}

TEST(SpinFieldsTest, SteppingWrapsAroundAtTheEnds) {
  const SpinLimits minute{0, 59, true};
  const SpinLimits day{1, 31, true};
  struct Case {
    const char* text;
    SpinLimits limits;
    bool up;
    const char* expected;
  };
  // Wrapping happens at the limit itself; a value already outside just moves by one, so "  -3x"
  // reads as -3 and becomes -2. Without a leading zero a single digit is padded with a space, so
  // 12 steps up to " 1". The long text is read for eleven digits only, and 12345678901 + 1 no
  // longer fits 32 bits.
  const Case cases[] = {
      {"59", minute, true, "00"},  {"00", minute, false, "59"}, {"08", minute, true, "09"},
      {"09", minute, true, "10"},  {"10", minute, false, "09"}, {"1", day, false, "31"},
      {"31", day, true, "01"},     {" 7", {1, 12, false}, true, " 8"},
      {"12", {1, 12, false}, true, " 1"}, {"9999", {1600, 9999, false}, true, "1600"},
      {"1600", {1600, 9999, false}, false, "9999"},
      // Text that is no number reads as 0; stepping still gives a number to validate.
      {"abc", day, true, "01"},    {"", minute, false, "59"},  {"  -3x", minute, true, "-2"},
      {"123456789012345", {1600, 9999, false}, true, "12345678902"},
  };
  for (const Case& c : cases) {
    char out[32];
    FormatSteppedNumber(StepNumber(ReadSteppedNumber(c.text), c.limits, c.up), c.limits.leadingZero,
                        out, sizeof out);
    EXPECT_STREQ(c.expected, out) << '"' << c.text << '"' << (c.up ? " up" : " down");
  }
}

TEST(SpinFieldsTest, FieldNumbersReadLikeUnsignedIntegers) {
  struct Case {
    const char* text;
    int ok;
    uint32_t value;
  };
  // Spaces around the digits are accepted, but signs and spaces between digits are not. A number
  // too large for 32 bits still succeeds and gives the largest value, so validation clamps it to
  // the field's maximum instead of restoring the last value.
  const Case cases[] = {
      {"12", 1, 12},        {" 7", 1, 7},         {"07 ", 1, 7},      {"", 0, 0},
      {"   ", 0, 0},        {"abc", 0, 0},        {"12a", 0, 0},      {"-5", 0, 0},
      {"+5", 0, 0},         {"1 2", 0, 0},        {"4294967295", 1, 4294967295u},
      {"99999999999999999999", 1, 4294967295u},
  };
  for (const Case& c : cases) {
    uint32_t value = 0;
    EXPECT_EQ(c.ok, ReadFieldNumber(c.text, &value)) << '"' << c.text << '"';
    // A refused text makes no promise about the output, so the value is compared only on success.
    if (c.ok) {
      EXPECT_EQ(c.value, value) << '"' << c.text << '"';
    }
  }
  EXPECT_EQ(0, ReadFieldNumber(nullptr, nullptr));
}

TEST(SpinFieldsTest, NumberValidationRestoresClampsAndPads) {
  const SpinLimits year{1600, 9999, false};
  const SpinLimits day{1, 28, true};
  const SpinLimits hour{1, 12, false};
  struct Case {
    const char* text;
    int last;
    SpinLimits limits;
    int value;
    const char* expected;
  };
  // Text that is no number brings back the last value, and that is clamped too: "x" after 31 gives
  // 28 when the month has 28 days. A "5" is padded to "05", but " 5" already fills both places and
  // stays as typed.
  const Case cases[] = {
      {"1992", 1990, year, 1992, "1992"}, {"1200", 1990, year, 1600, "1600"},
      {"0", 1990, year, 1600, "1600"},    {"12000", 1990, year, 9999, "9999"},
      {"19x2", 1990, year, 1990, "1990"}, {"", 1990, year, 1990, "1990"},
      {"abc", 0, year, 1600, "1600"},     {"31", 15, day, 28, "28"},
      {"5", 15, day, 5, "05"},            {" 5", 15, day, 5, " 5"},
      {"0", 15, day, 1, "01"},            {"x", 31, day, 28, "28"},
      {"7", 3, hour, 7, "7"},             {"13", 3, hour, 12, "12"},
      {"99999999999999999999", 3, hour, 12, "12"},
      {"                    4", 3, hour, 4, "4"},
  };
  for (const Case& c : cases) {
    const SpinValidation result = ValidateNumberField(c.text, c.last, c.limits);
    EXPECT_EQ(c.value, result.value) << '"' << c.text << '"';
    EXPECT_STREQ(c.expected, result.text.data()) << '"' << c.text << '"';
    // The rewrite flag has to be set exactly when the text shown must differ from the text typed.
    EXPECT_EQ(std::string(c.expected) != c.text, result.rewrite) << '"' << c.text << '"';
  }
}

TEST(SpinFieldsTest, DesignatorValidationMatchesAnyPartOfADesignator) {
  IntlSettings intl = Intl();
  std::snprintf(intl.amText, sizeof intl.amText, "am");
  std::snprintf(intl.pmText, sizeof intl.pmText, "pm");
  struct Case {
    const char* text;
    int last;
    const char* expected;
    int newLast;
  };
  // Case is ignored and any part matches, but the result takes the setting's own spelling. "M" and
  // the empty text fit both designators, and AM wins. Text that fits neither restores the last
  // choice, where 1 is PM and values such as 7 or -1 give AM.
  const Case cases[] = {
      {"am", 1, "am", 0},   {"AM", 1, "am", 0},   {"p", 0, "pm", 1},  {"M", 1, "am", 0},
      {"", 1, "am", 0},     {"pm", 0, "pm", 0 + 1}, {"x", 1, "pm", 1}, {"x", 0, "am", 0},
      {"x", 7, "am", 0},    {"xxxxxxxxxxxxxxx", -1, "am", 0},
  };
  for (const Case& c : cases) {
    int last = c.last;
    const SpinValidation result = ValidateDesignatorField(c.text, intl, &last);
    EXPECT_STREQ(c.expected, result.text.data()) << '"' << c.text << '"';
    EXPECT_EQ(c.newLast, last) << '"' << c.text << '"';
    EXPECT_EQ(std::string(c.expected) != c.text, result.rewrite) << '"' << c.text << '"';
  }

  // The 24-hour clock has no designators, so any text becomes empty and the last choice returns to
  // 0, which stops an earlier PM from lingering. The pointer to the last choice may be null.
  IntlSettings clock24 = Intl(1);
  int last = 1;
  EXPECT_STREQ("", ValidateDesignatorField("PM", clock24, &last).text.data());
  EXPECT_EQ(0, last);
  EXPECT_STREQ("", ValidateDesignatorField("p", clock24, nullptr).text.data());
  EXPECT_STREQ("", ValidateDesignatorField("AM", clock24, nullptr).text.data());
  EXPECT_TRUE(ValidateDesignatorField("AM", clock24, nullptr).rewrite);
  EXPECT_STREQ("", SteppedDesignator("AM", clock24));
}

TEST(SpinFieldsTest, EmptyDesignatorsNeverFail) {
  IntlSettings intl = Intl();
  // With both designators empty there is nothing to match or restore, yet the result must still be
  // an empty text and a last choice of 0.
  intl.amText[0] = '\0';
  intl.pmText[0] = '\0';
  int last = 1;
  EXPECT_STREQ("", ValidateDesignatorField("", intl, &last).text.data());
  EXPECT_EQ(0, last);
  EXPECT_STREQ("", ValidateDesignatorField("PM", intl, &last).text.data());
  EXPECT_STREQ("", SteppedDesignator("", intl));
}

TEST(SpinFieldsTest, DesignatorStepToggles) {
  const IntlSettings intl = Intl();
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only AM, in either case, steps to PM; everything else, even empty or unknown text, steps to
  // AM.
  const Case cases[] = {{"AM", "PM"}, {"am", "PM"}, {"PM", "AM"}, {"", "AM"}, {"xyz", "AM"}};
  for (const Case& c : cases) EXPECT_STREQ(c.expected, SteppedDesignator(c.text, intl)) << c.text;
}

TEST(SpinFieldsTest, HoursBetweenFieldsAndValues) {
  const IntlSettings twelve = Intl();
  const IntlSettings twentyFour = Intl(1);
  struct Case {
    int hour;
    int field12;
    const char* designator12;
    int field24;
  };
  const Case cases[] = {
      {0, 12, "AM", 0}, {1, 1, "AM", 1},   {11, 11, "AM", 11},
      {12, 12, "PM", 12}, {13, 1, "PM", 13}, {23, 11, "PM", 23},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.field12, HourFieldValue(c.hour, twelve)) << c.hour;
    EXPECT_STREQ(c.designator12, DesignatorForHour(c.hour, twelve)) << c.hour;
    EXPECT_EQ(c.field24, HourFieldValue(c.hour, twentyFour)) << c.hour;
    EXPECT_STREQ("", DesignatorForHour(c.hour, twentyFour)) << c.hour;
    // What the fields show must lead back to the same hour: hour 0 shows as 12 AM, and 12 without
    // PM gives 0 again. On the 24-hour clock the field alone decides, so PM is passed as false.
    EXPECT_EQ(c.hour, HourFromFields(c.field12, c.hour >= 12, twelve)) << c.hour;
    EXPECT_EQ(c.hour, HourFromFields(c.field24, false, twentyFour)) << c.hour;
  }
  // Fields never validated still give hours of the day.
  EXPECT_EQ(13, HourFromFields(0, true, twelve));
  EXPECT_EQ(1, HourFromFields(0, false, twelve));
  // The field is clamped before it is converted: 0 counts as 1, giving 13 with PM and 1 without,
  // and 99 counts as 12, giving 12 with PM and 0 without. On the 24-hour clock 99 becomes 23.
  EXPECT_EQ(12, HourFromFields(99, true, twelve));
  EXPECT_EQ(0, HourFromFields(99, false, twelve));
  EXPECT_EQ(23, HourFromFields(99, false, twentyFour));
}

}  // namespace
