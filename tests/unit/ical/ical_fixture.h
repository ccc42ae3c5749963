#pragma once
// A store for importing and exporting in-process, a machine clock on Central European
// time, and listings of days in cetool's form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/pending_message.h"
#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "ical/ics_export.h"
#include "ical/ics_import.h"
#include "ical/ics_time.h"

inline DayNumber Day(int year, int month, int day) { return IcsCivilDay(year, month, day); }

// Central European time: +1, and +2 from the last Sunday of March 01:00 UTC to the
// last Sunday of October 01:00 UTC.
inline int32_t CentralEurope(IcsSeconds utc) {
  int year, month, day;
  IcsCivilDate(IcsDayOf(utc), year, month, day);
  const auto lastSunday = [&](int m) {
    DayNumber last = IcsCivilDay(year, m, 31);
    while (((last % 7) + 7 + 5) % 7 != 6) --last;
    return IcsAt(last, 3600);
  };
  return utc >= lastSunday(3) && utc < lastSunday(10) ? 7200 : 3600;
}

inline int32_t Utc(IcsSeconds) { return 0; }

inline std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(ICAL_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string DayString(DayNumber day) {
  int y, m, d;
  IcsCivilDate(day, y, m, d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

class IcalTest : public testing::Test {
 protected:
  static int Quiet(const char*) { return 1; }
  void SetUp() override {
    InstallMessageReporter(Quiet);
    if (store.DayEventList == nullptr) {
      ASSERT_EQ(InitEventStore(), 1);
    }
    ClearEventStore();
    SetLocalOffsetFunction(CentralEurope);
  }
  void TearDown() override {
    ClearEventStore();
    SetLocalOffsetFunction(nullptr);
    ClearPendingMessage();
  }

  // Imports text into the store; the plan (with what was refused and expanded).
  IcsPlan Import(const std::string& text, DayNumber from, DayNumber to, IcsImportReport* report = nullptr) {
    IcsImportOptions options;
    options.from = from;
    options.to = to;
    IcsPlan plan;
    IcsError error;
    EXPECT_EQ(PlanIcsImport(text, options, plan, error), 1) << "line " << error.line << ": " << error.message;
    IcsImportReport own;
    EXPECT_EQ(ApplyIcsImport(plan, report ? *report : own), 1);
    return plan;
  }

  // The events of each day from `from` to `to`: "YYYY-MM-DD HH:MM R|O A|- sound icon text".
  static std::string Listing(DayNumber from, DayNumber to) {
    std::string out;
    for (DayNumber d = from; d <= to; ++d) {
      DayList* list = GetDayEvents(d);
      EXPECT_NE(list, nullptr);
      for (uint16_t k = 0; list && k < list->count; ++k) {
        const uint8_t* r = list->entries[k].record;
        char line[512];
        std::snprintf(line, sizeof line, "%s %02u:%02u %c %c %u %u %s\n", DayString(d).c_str(), r[REC_HOUR],
                      r[REC_MINUTE], RecordIsRecurring(r) ? 'R' : 'O', (RecordFlags(r) & EVF_ALARM) ? 'A' : '-',
                      r[REC_SOUND], r[REC_ICON], RecordText(r));
        out += line;
      }
    }
    return out;
  }

  static int RecurringCount() { return store.RecurringList->count; }
};
