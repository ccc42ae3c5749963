/*
 * Checks how regional settings are read from a section of keys and texts. A map stands in for the
 * section, and two callbacks serve it to ReadIntlSettings through an IntlReader. Most tests read
 * into a local IntlSettings and compare it field by field with an expected record; the last one
 * reads into the process-wide intlSettings and follows the values into FormatDate and FormatTime.
 * A missing or unusable value gives the default for its own field and leaves the other keys in
 * force.
 */
#include "calendar/intl_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "calendar/date_text.h"
#include "intl_fixture.h"

namespace {

using Section = std::map<std::string, std::string>;

// Reads a section the way the profile calls do: a missing key gives the fallback, texts
// are cut to the buffer, numbers are the leading decimal digits (0 when there are none).
size_t SectionString(void* context, const char* key, const char* fallback, char* out,
                     size_t capacity) {
  // The context is the map that Read or the test put into the reader, so it has to outlive the
  // call.
  const Section& section = *static_cast<const Section*>(context);
  const auto it = section.find(key);
  const std::string value = it == section.end() ? fallback : it->second;
  // One byte is kept for the terminator. The capacity must be at least 1, since 0 - 1 would wrap
  // to a huge size.
  const size_t length = value.size() < capacity - 1 ? value.size() : capacity - 1;
  std::memcpy(out, value.data(), length);
  out[length] = '\0';
  return length;
}

int32_t SectionInt(void* context, const char* key, int32_t fallback) {
  const Section& section = *static_cast<const Section*>(context);
  const auto it = section.find(key);
  if (it == section.end()) return fallback;
  const char* p = it->second.c_str();
  const bool negative = *p == '-';
  if (negative) ++p;
  // Held in 64 bits, and the loop stops once the value reaches 2^32, so a long row of digits
  // cannot overflow. The terminator is not a digit and ends the loop as well.
  int64_t value = 0;
  while (*p >= '0' && *p <= '9' && value < (int64_t{1} << 32)) value = value * 10 + (*p++ - '0');
  return static_cast<int32_t>(negative ? -value : value);
}

IntlSettings Read(const Section& section) {
  // The context is an untyped, non-const pointer, hence the cast. Both callbacks turn it back into
  // a const Section and only read it.
  const IntlReader reader{const_cast<Section*>(&section), SectionString, SectionInt};
  IntlSettings s{};
  // Fills the record with a pattern that matches no expected value, so a field that
  // ReadIntlSettings forgets to set shows up as a mismatch.
  std::memset(&s, 0x55, sizeof s);
  EXPECT_EQ(1, ReadIntlSettings(reader, &s));
  return s;
}

struct Expected {
  int16_t dateOrder;
  int16_t clock24;
  int16_t hourLeadingZero;
  const char* am;
  const char* pm;
  const char* dateSeparator;
  const char* timeSeparator;
  int16_t monthLeadingZero;
  int16_t dayLeadingZero;
};

// The day has a leading zero by default and the month has none, so 5 March 1992 prints as 3/05/92.
constexpr Expected kDefaults = {0, 0, 0, "AM", "PM", "/", ":", 0, 1};

void ExpectSettings(const Expected& e, const IntlSettings& s, const std::string& where) {
  EXPECT_EQ(e.dateOrder, s.dateOrder) << where;
  EXPECT_EQ(e.clock24, s.clock24) << where;
  EXPECT_EQ(e.hourLeadingZero, s.hourLeadingZero) << where;
  EXPECT_STREQ(e.am, s.amText) << where;
  EXPECT_STREQ(e.pm, s.pmText) << where;
  EXPECT_STREQ(e.dateSeparator, s.dateSeparator) << where;
  EXPECT_STREQ(e.timeSeparator, s.timeSeparator) << where;
  EXPECT_EQ(e.monthLeadingZero, s.monthLeadingZero) << where;
  EXPECT_EQ(e.dayLeadingZero, s.dayLeadingZero) << where;
}

TEST(ReadIntlSettings, AMissingSectionGivesTheDefaults) {
  ExpectSettings(kDefaults, Read({}), "empty section");
  ExpectSettings(kDefaults, Read({{"iCountry", "49"}, {"sLanguage", "deu"}}), "other keys");
  // Without callbacks there is nothing to ask, and the defaults must still be filled in with the
  // usual result of 1. A null output is accepted too.
  const IntlReader silent{nullptr, nullptr, nullptr};
  IntlSettings s{};
  EXPECT_EQ(1, ReadIntlSettings(silent, &s));
  ExpectSettings(kDefaults, s, "no reader");
  EXPECT_EQ(1, ReadIntlSettings(silent, nullptr));
}

TEST(ReadIntlSettings, ReadsEachKey) {
  struct Case {
    Section section;
    Expected expected;
  };
  // The zero flags come from the date picture, not from keys of their own: "M/d/yy" clears both,
  // even the day's default of 1. 65536 has 16 zero low bits, so a flag must be tested for nonzero
  // before it is narrowed to int16_t. The mark texts keep 15 characters and the separators one.
  const Case cases[] = {
      {{{"iDate", "1"}, {"iTime", "1"}, {"iTLZero", "1"}, {"s1159", ""}, {"s2359", ""},
        {"sDate", "."}, {"sTime", "."}, {"sShortDate", "dd.MM.yyyy"}},
       {1, 1, 1, "", "", ".", ".", 1, 1}},
      {{{"iDate", "2"}, {"sDate", "-"}, {"sShortDate", "yyyy-MM-dd"}},
       {2, 0, 0, "AM", "PM", "-", ":", 1, 1}},
      {{{"s1159", "vorm."}, {"s2359", "nachm."}, {"sShortDate", "M/d/yy"}},
       {0, 0, 0, "vorm.", "nachm.", "/", ":", 0, 0}},
      // Picture letters count in either case; only the two-letter runs matter.
      {{{"sShortDate", "mm/dd/yy"}}, {0, 0, 0, "AM", "PM", "/", ":", 1, 1}},
      {{{"sShortDate", "d/m/YYYY"}}, {0, 0, 0, "AM", "PM", "/", ":", 0, 0}},
      {{{"sShortDate", "MMMM d"}}, {0, 0, 0, "AM", "PM", "/", ":", 1, 0}},
      // Any nonzero number switches a flag on.
      {{{"iTime", "2"}, {"iTLZero", "65536"}}, {0, 1, 1, "AM", "PM", "/", ":", 0, 1}},
      {{{"iTime", "-1"}}, {0, 1, 0, "AM", "PM", "/", ":", 0, 1}},
      // Texts are cut to their buffers.
      {{{"s1159", "0123456789abcdefghij"}, {"sDate", "-/"}, {"sTime", "h:"}},
       {0, 0, 0, "0123456789abcde", "PM", "-", "h", 0, 1}},
  };
  int row = 0;
  for (const Case& c : cases) ExpectSettings(c.expected, Read(c.section), "row " + std::to_string(row++));
}

TEST(ReadIntlSettings, GarbageGivesTheDefaults) {
  // An order outside 0 to 2 becomes 0. Digits and control characters are refused as separators,
  // while a letter is accepted in the table above. A picture without d or m leaves the default
  // flags.
  const Section cases[] = {
      {{"iDate", "3"}},       {{"iDate", "-1"}},      {{"iDate", "99999"}},
      {{"iDate", "abc"}},     {{"iTime", "x"}},       {{"iTLZero", ""}},
      {{"sDate", ""}},        {{"sDate", "\t"}},      {{"sDate", "7"}},
      {{"sTime", ""}},        {{"sTime", "\x7f"}},    {{"sTime", "0"}},
      {{"sShortDate", ""}},   {{"sShortDate", "xyz"}}, {{"sShortDate", std::string(600, 'q')}},
  };
  for (const Section& section : cases) {
    // Each section holds a single key, so its first entry names the failing case.
    ExpectSettings(kDefaults, Read(section), section.begin()->first + "=" + section.begin()->second);
  }
}

TEST(ReadIntlSettings, AReaderThatFillsTheWholeBufferStillGivesEndedTexts) {
  // Writes no terminator and reports the full capacity as its length, so ReadIntlSettings has to
  // end the texts itself. The missing number callback leaves the numeric fields to their defaults.
  const auto fill = [](void*, const char*, const char*, char* out, size_t capacity) -> size_t {
    std::memset(out, 'x', capacity);
    return capacity;
  };
  const IntlReader reader{nullptr, fill, nullptr};
  IntlSettings s{};
  ReadIntlSettings(reader, &s);
  EXPECT_STREQ("xxxxxxxxxxxxxxx", s.amText);
  EXPECT_STREQ("xxxxxxxxxxxxxxx", s.pmText);
  EXPECT_STREQ("x", s.dateSeparator);
  EXPECT_STREQ("x", s.timeSeparator);
  EXPECT_EQ(0, s.monthLeadingZero);  // no picture letters: the default flags
  EXPECT_EQ(1, s.dayLeadingZero);
}

using IntlTexts = IntlSettingsTest;

TEST_F(IntlTexts, SettingsReadFromASectionShapeTheTexts) {
  struct Case {
    Section section;
    const char* date;
    const char* time;
  };
  // An order of 7 falls back to month, day, year. On the 24-hour clock the marks do not appear,
  // even when the section sets them.
  const Case cases[] = {
      {{}, "Thursday  3/05/92", "2:30 PM"},
      {{{"iDate", "1"}, {"sShortDate", "dd/MM/yy"}}, "Thursday  05/03/92", "2:30 PM"},
      {{{"iDate", "2"}, {"sShortDate", "yy/MM/dd"}}, "Thursday  92/03/05", "2:30 PM"},
      {{{"iDate", "7"}}, "Thursday  3/05/92", "2:30 PM"},
      {{{"iTime", "1"}, {"s1159", ""}}, "Thursday  3/05/92", "14:30"},
      {{{"iTime", "1"}}, "Thursday  3/05/92", "14:30"},
      {{{"iTime", "1"}, {"s1159", "AM"}, {"s2359", "PM"}}, "Thursday  3/05/92", "14:30"},
      {{{"iTime", "1"}, {"iTLZero", "1"}, {"sTime", "."}, {"s1159", "h"}},
       "Thursday  3/05/92", "14.30"},
  };
  CalendarDate date{};
  DayNumberToDate(143239, &date);  // Thursday 5 March 1992
  for (const Case& c : cases) {
    // Each call sets all fields, with defaults for missing keys, so nothing carries over from the
    // row before.
    ReadIntlSettings({const_cast<Section*>(&c.section), SectionString, SectionInt}, &intlSettings);
    char text[32];
    EXPECT_STREQ(c.date, FormatDate(&date, text, sizeof text));
    EXPECT_STREQ(c.time, FormatTime(14, 30, text, sizeof text));
  }
}

}  // namespace
