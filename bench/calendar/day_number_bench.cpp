// Conversions over every day of the calendar: the core's arithmetic (clamping every
// field) against Neri and Schneider's algorithms (no clamping) and against the plain
// loops over centuries, years and months. The figures to compare are the ratios of
// BM_DayNumberToDate to BM_DayNumberToDateNeriSchneider and of BM_DateToDayNumber to
// BM_DateToDayNumberNeriSchneider in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calendar/day_number.h"
#include "neri_schneider.h"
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

// The peer is only a peer if it gives the same answers: every day and every date of
// the calendar is checked before anything is timed.
void CheckPeerAgrees() {
  const std::vector<CalendarDate>& dates = EveryDate();
  for (DayNumber n = 0; n <= LAST_DAY_NUMBER; ++n) {
    const CalendarDate peer = neri_schneider::DayNumberToDate(n);
    const CalendarDate& ours = dates[n];
    if (peer.day != ours.day || peer.month != ours.month || peer.year != ours.year ||
        peer.weekday != ours.weekday || neri_schneider::DateToDayNumber(ours) != n ||
        DateToDayNumber(&ours) != n) {
      std::fprintf(stderr, "conversions differ on day %d\n", n);
      std::abort();
    }
  }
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

void BM_DayNumberToDateNeriSchneider(benchmark::State& state) {
  for (auto _ : state) {
    for (DayNumber n = 0; n <= LAST_DAY_NUMBER; ++n) {
      CalendarDate d = neri_schneider::DayNumberToDate(n);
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

void BM_DateToDayNumberNeriSchneider(benchmark::State& state) {
  const std::vector<CalendarDate>& dates = EveryDate();
  for (auto _ : state) {
    for (const CalendarDate& d : dates)
      benchmark::DoNotOptimize(neri_schneider::DateToDayNumber(d));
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
BENCHMARK(BM_DayNumberToDateNeriSchneider)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayNumberToDateLoops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateToDayNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateToDayNumberNeriSchneider)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateToDayNumberLoops)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  CheckPeerAgrees();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
