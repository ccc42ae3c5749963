/*
 * Checks LoadIntlSettings against real profile values of the "intl" section. A test writes or
 * deletes the keys, loads them, and compares the global intlSettings, or the texts that FormatDate
 * and FormatTime build from it, with the expected result. Since the keys belong to the user who
 * runs the tests, the fixture keeps their values for the length of one test and reloads the
 * settings once they are back. The last test compares the load with a second route,
 * ReadIntlSettings fed by plain profile calls.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "calendar/date_text.h"
#include "calendar/intl_settings.h"

namespace {

constexpr char kSection[] = "intl";
// The order carries meaning: saved_ and the rows of the last test are matched to these keys by
// index.
constexpr std::array<const char*, 8> kKeys = {"iDate", "iTime", "iTLZero", "s1159",
                                               "s2359", "sDate", "sTime", "sShortDate"};
// Used as the fallback of a read, so that a missing key can be told from one that is present but
// empty.
constexpr char kAbsent[] = "<absent>";

// Saves the user's values of the keys and puts them back afterwards; keys that were not
// there are deleted again.
class WinIniIntl : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < kKeys.size(); ++i) {
      char value[512] = {};
      GetProfileStringA(kSection, kKeys[i], kAbsent, value, sizeof value);
      saved_[i] = value;
    }
  }

  void TearDown() override {
    for (size_t i = 0; i < kKeys.size(); ++i) {
      const bool absent = saved_[i] == kAbsent;
      // A null value deletes the key. Without this case a key that was missing would come back
      // holding the marker text.
      WriteProfileStringA(kSection, kKeys[i], absent ? nullptr : saved_[i].c_str());
    }
    // A second pass reads the keys again, because the results of the writes above are not looked
    // at.
    for (size_t i = 0; i < kKeys.size(); ++i) EXPECT_EQ(saved_[i], Value(kKeys[i])) << kKeys[i];
    // intlSettings outlives the test, so it has to be brought back in line with the restored
    // profile.
    LoadIntlSettings();
  }

  static std::string Value(const char* key) {
    char value[512] = {};
    GetProfileStringA(kSection, key, kAbsent, value, sizeof value);
    return value;
  }

  static void Write(const char* key, const char* value) {
    // A failed ASSERT here ends Write and marks the test as failed, but the calling test runs on.
    ASSERT_TRUE(WriteProfileStringA(kSection, key, value)) << key;
  }

  static void DeleteAll() {
    for (const char* key : kKeys) WriteProfileStringA(kSection, key, nullptr);
  }

  // The two paddings differ in the defaults: the month has 0 and the day has 1.
  static void ExpectDefaults() {
    const IntlSettings& s = intlSettings;
    EXPECT_EQ(0, s.dateOrder);
    EXPECT_EQ(0, s.clock24);
    EXPECT_EQ(0, s.hourLeadingZero);
    EXPECT_STREQ("AM", s.amText);
    EXPECT_STREQ("PM", s.pmText);
    EXPECT_STREQ("/", s.dateSeparator);
    EXPECT_STREQ(":", s.timeSeparator);
    EXPECT_EQ(0, s.monthLeadingZero);
    EXPECT_EQ(1, s.dayLeadingZero);
  }

 private:
  // Entry i belongs to kKeys[i] and holds kAbsent if the key was missing.
  std::array<std::string, kKeys.size()> saved_;
};

// Apart from the day padding, the values checked here differ from those in ExpectDefaults, so a
// key that was not read would show.
TEST_F(WinIniIntl, WrittenValuesReachTheSettingsAndTheTexts) {
  Write("iDate", "1");
  Write("iTime", "1");
  Write("iTLZero", "1");
  Write("s1159", "");
  Write("s2359", "");
  Write("sDate", ".");
  Write("sTime", ".");
  Write("sShortDate", "dd.MM.yyyy");
  ASSERT_EQ(1, LoadIntlSettings());

  const IntlSettings& s = intlSettings;
  EXPECT_EQ(1, s.dateOrder);
  EXPECT_EQ(1, s.clock24);
  EXPECT_EQ(1, s.hourLeadingZero);
  EXPECT_STREQ("", s.amText);
  EXPECT_STREQ(".", s.dateSeparator);
  EXPECT_STREQ(".", s.timeSeparator);
  EXPECT_EQ(1, s.monthLeadingZero);
  EXPECT_EQ(1, s.dayLeadingZero);

  CalendarDate date{};
  DayNumberToDate(143239, &date);  // Thursday 5 March 1992
  char text[32];
  // Order 1 puts the day first, and both paddings turn 5 and 3 into 05 and 03. The year has two
  // digits although the picture says yyyy.
  EXPECT_STREQ("Thursday  05.03.92", FormatDate(&date, text, sizeof text));
  EXPECT_STREQ("09.05", FormatTime(9, 5, text, sizeof text));
}

TEST_F(WinIniIntl, LowerCasePictureAndYearFirstOrder) {
  Write("iDate", "2");
  Write("sDate", "-");
  Write("sShortDate", "yy-mm-dd");
  Write("s1159", "vorm.");
  Write("s2359", "nachm.");
  ASSERT_EQ(1, LoadIntlSettings());
  CalendarDate date{};
  DayNumberToDate(143239, &date);
  char text[32];
  // The month is unpadded by default, so the 03 shows that the lower-case mm was recognised.
  EXPECT_STREQ("Thursday  92-03-05", FormatDate(&date, text, sizeof text));
  EXPECT_STREQ("vorm.", intlSettings.amText);
  EXPECT_STREQ("nachm.", intlSettings.pmText);
}

TEST_F(WinIniIntl, MissingKeysGiveTheDefaults) {
  DeleteAll();
  // DeleteAll ignores the results of its calls, so the test first makes sure that the keys are
  // gone.
  for (const char* key : kKeys) ASSERT_EQ(kAbsent, Value(key)) << key;
  ASSERT_EQ(1, LoadIntlSettings());
  ExpectDefaults();
}

// The designators get ordinary texts because they have no invalid form to try: the first test
// shows that even an empty one is taken over.
TEST_F(WinIniIntl, GarbageGivesTheDefaults) {
  Write("iDate", "9");
  Write("iTime", "x");
  Write("iTLZero", "junk");
  Write("s1159", "AM");
  Write("s2359", "PM");
  Write("sDate", "");
  Write("sTime", "5");
  Write("sShortDate", "???");
  ASSERT_EQ(1, LoadIntlSettings());
  ExpectDefaults();
}

TEST_F(WinIniIntl, LongValuesAreCutToTheirBuffers) {
  Write("s1159", "abcdefghijklmnopqrstuvwxyz");
  Write("sDate", "::");
  Write("sShortDate", ("MM" + std::string(700, 'y') + "dd").c_str());
  ASSERT_EQ(1, LoadIntlSettings());
  // 26 letters are cut to 15, which with the terminator fill 16 bytes.
  EXPECT_STREQ("abcdefghijklmno", intlSettings.amText);
  EXPECT_STREQ(":", intlSettings.dateSeparator);
  // The picture is read into 512 bytes: its day run falls outside and is not seen.
  EXPECT_EQ(1, intlSettings.monthLeadingZero);
  EXPECT_EQ(0, intlSettings.dayLeadingZero);
}

// LoadIntlSettings reads the values from the registry key WIN.INI's section is mapped
// to; every set of values must give what key-by-key GetProfileString reads give.
size_t ProfileString(void*, const char* key, const char* fallback, char* out, size_t capacity) {
  return GetProfileStringA(kSection, key, fallback, out, static_cast<DWORD>(capacity));
}

int32_t ProfileInt(void*, const char* key, int32_t fallback) {
  return static_cast<int32_t>(GetProfileIntA(kSection, key, fallback));
}

TEST_F(WinIniIntl, SettingsAreThoseThatKeyByKeyProfileReadsGive) {
  struct Case {
    const char* name;
    std::array<const char*, kKeys.size()> values;  // in kKeys' order; nullptr deletes
  };
  // The rows below keep pointers into this string, so it must outlive them.
  const std::string longText(80, 'z');
  const std::array<Case, 6> cases = {{
      {"plain", {"1", "1", "1", "a.m.", "p.m.", ".", ":", "dd.MM.yyyy"}},
      {"missing", {nullptr, nullptr, "1", nullptr, "PM", nullptr, ".", nullptr}},
      {"empty", {"", "", "", "", "", "", "", ""}},
      {"numbers in other forms", {"0x1", " 2", "-1", "AM", "PM", "/", ":", "M/d/yy"}},
      {"long and wide", {"12345678901", "1", "0", longText.c_str(), "ÄM", "·", "·", longText.c_str()}},
      {"spaces", {"1 ", "0", "1", " AM ", "PM  ", " ", ":", " MM/dd/yy "}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round writes or deletes all the keys, so nothing of the previous row is left over.
    for (size_t i = 0; i < kKeys.size(); ++i) WriteProfileStringA(kSection, kKeys[i], c.values[i]);
    IntlSettings expected{};
    // Both functions ignore their first parameter, so a null context will do.
    ASSERT_EQ(1, ReadIntlSettings(IntlReader{nullptr, ProfileString, ProfileInt}, &expected));
    ASSERT_EQ(1, LoadIntlSettings());
    const IntlSettings& s = intlSettings;
    EXPECT_EQ(expected.dateOrder, s.dateOrder);
    EXPECT_EQ(expected.clock24, s.clock24);
    EXPECT_EQ(expected.hourLeadingZero, s.hourLeadingZero);
    EXPECT_STREQ(expected.amText, s.amText);
    EXPECT_STREQ(expected.pmText, s.pmText);
    EXPECT_STREQ(expected.dateSeparator, s.dateSeparator);
    EXPECT_STREQ(expected.timeSeparator, s.timeSeparator);
    EXPECT_EQ(expected.monthLeadingZero, s.monthLeadingZero);
    EXPECT_EQ(expected.dayLeadingZero, s.dayLeadingZero);
  }
}

}  // namespace
