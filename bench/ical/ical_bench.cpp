// Import and export of a calendar file of 25,000 one-time events and 500 weekly rules
// (the event-file benchmark's large document of 20 years, which it writes both as an
// event file and as an .ics file). The peer is libical on the same .ics text: parsing
// it into components against the whole import (reading, converting and adding every
// event to the store), and writing its components back as text against the export.
// The ratios are printed after the runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/pending_message.h"
#include "events/event_store.h"
#include "files/document.h"
#include "ical/ics_export.h"
#include "ical/ics_import.h"
#include "ical/ics_time.h"

#if VEXLO_BENCH_LIBICAL
#include <libical/ical.h>
#endif

namespace {

std::string folder, eventFile, icsText;

int Quiet(const char*) { return 1; }

void SetUpOnce() {
  if (!folder.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "vxicalbenchXXXXXX").string();
  folder = mkdtemp(pattern.data());
  setenv("TMPDIR", folder.c_str(), 1);
  const std::string command = std::string(FILES_BENCH_PATH) + " --make=" + folder + " >/dev/null";
  if (std::system(command.c_str()) != 0) std::abort();
  eventFile = folder + "/large20.ce";
  std::ifstream in(folder + "/large20.ics", std::ios::binary);
  icsText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (icsText.empty()) std::abort();
  InstallMessageReporter(Quiet);
  if (!InitEventStore()) std::abort();
}

// A four-year range inside the twenty years, as cetool takes one around today.
IcsImportOptions Range() {
  IcsImportOptions options;
  options.from = IcsCivilDay(2004, 1, 1);
  options.to = IcsCivilDay(2007, 12, 31);
  return options;
}

void BM_ImportIcs(benchmark::State& state) {
  SetUpOnce();
  long added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearEventStore();
    state.ResumeTiming();
    IcsPlan plan;
    IcsError error;
    IcsImportReport report;
    if (!PlanIcsImport(icsText, Range(), plan, error) || !ApplyIcsImport(plan, report))
      state.SkipWithError("import failed");
    added = report.addedOneTime + report.addedRules;
  }
  state.counters["events"] = static_cast<double>(added);
  ClearEventStore();
}
BENCHMARK(BM_ImportIcs)->Unit(benchmark::kMillisecond);

void BM_ExportIcs(benchmark::State& state) {
  SetUpOnce();
  SetRequestedFileName(eventFile.c_str());
  if (!OpenEventFile(OEF_USER)) std::abort();
  IcsExportOptions options;
  options.datesFrom = Range().from;
  options.datesTo = Range().to;
  std::string text;
  for (auto _ : state) {
    IcsExportSummary summary;
    if (!ExportIcs(options, text, summary)) state.SkipWithError("export failed");
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  CloseDocument();
}
BENCHMARK(BM_ExportIcs)->Unit(benchmark::kMillisecond);

#if VEXLO_BENCH_LIBICAL
void BM_LibicalParse(benchmark::State& state) {
  SetUpOnce();
  for (auto _ : state) {
    icalcomponent* calendar = icalparser_parse_string(icsText.c_str());
    if (calendar == nullptr) state.SkipWithError("libical failed");
    icalcomponent_free(calendar);
  }
}
BENCHMARK(BM_LibicalParse)->Unit(benchmark::kMillisecond);

void BM_LibicalWrite(benchmark::State& state) {
  SetUpOnce();
  icalcomponent* calendar = icalparser_parse_string(icsText.c_str());
  for (auto _ : state) {
    char* text = icalcomponent_as_ical_string_r(calendar);
    benchmark::DoNotOptimize(text);
    free(text);
  }
  icalcomponent_free(calendar);
}
BENCHMARK(BM_LibicalWrite)->Unit(benchmark::kMillisecond);
#endif

// Keeps each benchmark's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0;  // milliseconds
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ratio = [&](const char* ours, const char* peer) {
    if (reporter.seconds.count(ours) && reporter.seconds.count(peer) && reporter.seconds[peer] > 0)
      std::printf("%s / %s: %.2f\n", ours, peer, reporter.seconds[ours] / reporter.seconds[peer]);
  };
  ratio("BM_ImportIcs", "BM_LibicalParse");
  ratio("BM_ExportIcs", "BM_LibicalWrite");
  benchmark::Shutdown();
  if (!folder.empty()) std::filesystem::remove_all(folder);
  return 0;
}
