// Preparing a day's astronomy: the Moon's state, sunrise and sunset at the default
// place and the season, as the day's picture needs them. The peer is the plain mean
// lunation (the age as the remainder of a fixed synodic month), the cheapest moon a
// picture could use; the figure to compare is BM_DayAlmanac / BM_MeanMoonAge per day.
// BM_DayPicture draws the whole day's picture at the Theme page's size; its peer is
// BM_FillPicture, which only fills a buffer of that size with one colour.
#include <benchmark/benchmark.h>

#include <cmath>

#include "almanac/astro_time.h"
#include "almanac/day_picture.h"
#include "almanac/moon_phase.h"
#include "almanac/season.h"
#include "almanac/sun_times.h"

namespace {

// A year of days from 1 January 2024, stepped through in order as a user pages through.
constexpr DayNumber kFirstDay = 154863;
constexpr int kDays = 366;

void BM_DayAlmanac(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kDays; ++i) {
      const DayNumber day = kFirstDay + i;
      MoonState moon{};
      MoonAt(JulianDayOfDay(day) + 0.5, &moon);
      SunDay sun{};
      SunDayAt(day, 50.0, 10.0, &sun);
      SeasonPlace season{};
      SeasonOfDay(day, 50.0, &season);
      benchmark::DoNotOptimize(moon);
      benchmark::DoNotOptimize(sun);
      benchmark::DoNotOptimize(season);
    }
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_DayAlmanac);

void BM_MeanMoonAge(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kDays; ++i) {
      const double jd = JulianDayOfDay(kFirstDay + i) + 0.5;
      double age = std::fmod(jd - 2451550.09766, 29.530588861);
      if (age < 0) age += 29.530588861;
      const double lit = 0.5 * (1.0 - std::cos(2.0 * 3.14159265358979323846 * age / 29.530588861));
      benchmark::DoNotOptimize(age);
      benchmark::DoNotOptimize(lit);
    }
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_MeanMoonAge);

constexpr int kPictureWidth = 268;
constexpr int kPictureHeight = 308;

void BM_DayPicture(benchmark::State& state) {
  PixelBuffer buffer;
  DayNumber day = kFirstDay;
  for (auto _ : state) {
    DrawDayPicture(day, DayPlace{50.0, 10.0}, kPictureWidth, kPictureHeight, &buffer);
    benchmark::DoNotOptimize(buffer.pixels.data());
    day = day + 1 < kFirstDay + kDays ? day + 1 : kFirstDay;
  }
}
BENCHMARK(BM_DayPicture);

void BM_FillPicture(benchmark::State& state) {
  PixelBuffer buffer;
  uint32_t colour = 0;
  for (auto _ : state) {
    buffer.width = kPictureWidth;
    buffer.height = kPictureHeight;
    buffer.pixels.assign(static_cast<size_t>(kPictureWidth) * kPictureHeight, ++colour);
    benchmark::DoNotOptimize(buffer.pixels.data());
  }
}
BENCHMARK(BM_FillPicture);

}  // namespace

BENCHMARK_MAIN();
