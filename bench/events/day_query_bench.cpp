// The day query over a year and over the 31 days of a month, with a working file of
// three one-time events a day and 0, 100 or 1000 recurring rules of mixed kinds.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench_dates.h"
#include "events/event_editing.h"
#include "events/event_store.h"
#include "files/event_file.h"
#include "files/file_io.h"

namespace {

std::array<uint8_t, kRecordBufferSize> Event(int hour, int minute, const char* text) {
  std::array<uint8_t, kRecordBufferSize> r{};
  r[REC_HOUR] = static_cast<uint8_t>(hour);
  r[REC_MINUTE] = static_cast<uint8_t>(minute);
  std::strncpy(reinterpret_cast<char*>(r.data() + kRecurringHeadSize), text, kMaxTextLength);
  return r;
}

// Rule i: every few days, a weekday of every week, a day of the month, or a weekday in
// the last week of the month, each over a range a little wider than the year.
std::array<uint8_t, kRecordBufferSize> Rule(int i) {
  auto r = Event(6 + i % 14, (i * 7) % 60, "Recurring event\twith a few notes");
  SetRecordFlags(r.data(), EVF_RECURRING);
  SetRuleFromDay(r.data(), kYearStart - i);
  SetRuleToDay(r.data(), kYearEnd + i);
  switch (i % 4) {
    case 0:
      SetRuleBits(r.data(), RB_EVERY_DAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS);
      SetRuleDayValue(r.data(), static_cast<uint8_t>(i % 7));
      break;
    case 1:
      SetRuleBits(r.data(), RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS);
      SetRuleDayValue(r.data(), static_cast<uint8_t>(1 << (i % 7)));
      SetRuleWeekValue(r.data(), static_cast<uint8_t>(i % 3));
      break;
    case 2:
      SetRuleBits(r.data(), RB_DAY_OF_MONTH | RB_EVERY_MONTHS);
      SetRuleDayValue(r.data(), static_cast<uint8_t>(i % 32));
      break;
    default:
      SetRuleBits(r.data(), RB_WEEKDAYS | RB_WEEKS_OF_MONTH | RB_MONTHS);
      SetRuleDayValue(r.data(), static_cast<uint8_t>(1 << (i % 7)));
      SetRuleWeekValue(r.data(), 0x10);
      SetRuleMonthValue(r.data(), 0x0FFF);
      break;
  }
  return r;
}

// The store of a document opened from a file written with these events.
struct Document {
  std::string path;
  FileHandle working;

  explicit Document(int rules) {
    InitEventStore();
    for (DayNumber d = kYearStart; d <= kYearEnd; ++d) {
      AddEvent(d, Event(9, 0, "Standup").data());
      AddEvent(d, Event(12, 30, "lunch").data());
      AddEvent(d, Event(12, 30, "Call\tabout the lease").data());
    }
    for (int i = 0; i < rules; ++i) AddEvent(kYearStart, Rule(i).data());
    path = (std::filesystem::temp_directory_path() /
            ("vexlo_bench_" + std::to_string(rules) + ".ce")).string();
    FileHandle out;
    FileOpen(path.c_str(), FOM_CREATE, out);
    WriteEventFile(out, path.c_str());
    FileClose(out);
    ClearEventStore();
    FileOpen(path.c_str(), FOM_READ, working);
    AttachWorkingFile(&working);
    ReadFileDayIndex(working);
    ReadFileRecurring(working);
  }
  ~Document() {
    AttachWorkingFile(nullptr);
    FileClose(working);
    FreeEventStore();
    FileDelete(path.c_str());
  }
};

void BM_YearOfDayQueries(benchmark::State& state) {
  Document document(static_cast<int>(state.range(0)));
  long listed = 0;
  for (auto _ : state) {
    for (DayNumber d = kYearStart; d <= kYearEnd; ++d) {
      int more = 0;
      DayList* list = GetDayEvents(d, &more);
      listed += list != nullptr ? list->count : 0;
    }
  }
  const double days = static_cast<double>(state.iterations()) * (kYearEnd - kYearStart + 1);
  state.counters["listed_per_day"] = static_cast<double>(listed) / days;
  state.SetItemsProcessed(state.iterations() * (kYearEnd - kYearStart + 1));
}
BENCHMARK(BM_YearOfDayQueries)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Month mode marks the days that have events: one query per day of the month.
void BM_MonthMarks(benchmark::State& state) {
  Document document(static_cast<int>(state.range(0)));
  const DayNumber first = Day(2024, 3, 1);
  for (auto _ : state) {
    int marked = 0;
    for (DayNumber d = first; d < first + 31; ++d) {
      DayList* list = GetDayEvents(d);
      marked += list != nullptr && list->count > 0;
    }
    benchmark::DoNotOptimize(marked);
  }
}
BENCHMARK(BM_MonthMarks)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
