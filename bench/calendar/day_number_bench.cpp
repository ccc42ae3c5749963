// Conversions over every day of the calendar: the arithmetic of the core against the
// plain loops over centuries, years and months.
#include <benchmark/benchmark.h>

#include <vector>

#include "calendar/day_number.h"
#include "reference_calendar.h"

namespace {

const std::vector<CalendarDate>& EveryDate() {
  static const std::vector<CalendarDate> dates = [] {
    std::vector<CalendarDate> all(LAST_DAY_NUMBER + 1);
    for (DayNumber n = 0; n <= LAST_DAY_NUMBER; ++n) DayNumberToDate(n, &all[n]);
    return all;
  }();
  return dates;
}

void BM_DayNumberToDate(benchmark::State& state) {
  for (auto _ : state) {
    CalendarDate d{};
    for (DayNumber n = 0; n <= LAST_DAY_NUMBER; ++n) {
      DayNumberToDate(n, &d);
      benchmark::DoNotOptimize(d);
    }
  }
  state.SetItemsProcessed(state.iterations() * (LAST_DAY_NUMBER + 1));
}

void BM_DayNumberToDateLoops(benchmark::State& state) {
  for (auto _ : state) {
    for (DayNumber n = 0; n <= LAST_DAY_NUMBER; ++n) {
      CalendarDate d = reference::DayNumberToDate(n);
      benchmark::DoNotOptimize(d);
    }
  }
  state.SetItemsProcessed(state.iterations() * (LAST_DAY_NUMBER + 1));
}

void BM_DateToDayNumber(benchmark::State& state) {
  const std::vector<CalendarDate>& dates = EveryDate();
  for (auto _ : state) {
    for (const CalendarDate& d : dates) benchmark::DoNotOptimize(DateToDayNumber(&d));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}

void BM_DateToDayNumberLoops(benchmark::State& state) {
  const std::vector<CalendarDate>& dates = EveryDate();
  for (auto _ : state) {
    for (const CalendarDate& d : dates) benchmark::DoNotOptimize(reference::DateToDayNumber(d));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}

BENCHMARK(BM_DayNumberToDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayNumberToDateLoops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateToDayNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateToDayNumberLoops)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
