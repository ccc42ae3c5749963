// Open and save of a large event file: about 25,000 one-time events over 20 years and
// 500 recurring events.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/event_file.h"
#include "files/file_io.h"
#include "base/pending_message.h"

namespace {

std::string folder;
std::string sourceName;

int Quiet(const char*) { return 1; }

std::string target;
int SupplyTarget(char* buffer, size_t capacity) {
  std::snprintf(buffer, capacity, "%s", target.c_str());
  return 1;
}
int AnswerYes(const char*, const char*, unsigned) { return DA_YES; }

void Add(DayNumber day, int hour, int minute, const char* text, bool recurring) {
  uint8_t b[kRecordBufferSize] = {};
  SetRecordFlags(b, recurring ? EVF_RECURRING : 0);
  b[REC_HOUR] = static_cast<uint8_t>(hour);
  b[REC_MINUTE] = static_cast<uint8_t>(minute);
  if (recurring) {
    SetRuleFromDay(b, day);
    SetRuleToDay(b, day + 3650);
    SetRuleBits(b, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS);
    SetRuleDayValue(b, static_cast<uint8_t>(1u << (day % 7)));
    SetRuleWeekValue(b, static_cast<uint8_t>(day % 4));
  }
  std::memcpy(b + kRecurringHeadSize, text, std::strlen(text));
  if (AddEvent(day, b) < 0) std::abort();
}

// Builds the large file once.
void MakeFile() {
  if (!sourceName.empty()) return;
  char pattern[] = "/tmp/vxbenchXXXXXX";
  folder = mkdtemp(pattern);
  setenv("TMPDIR", folder.c_str(), 1);
  InstallMessageReporter(Quiet);
  if (!InitEventStore()) std::abort();
  DocumentCallbacks callbacks;
  callbacks.saveAsDialog = SupplyTarget;
  callbacks.ask = AnswerYes;
  InstallDocumentCallbacks(callbacks);

  CalendarDate start{0, 0, 2000, 0};
  const DayNumber first = DateToDayNumber(&start);
  const int days = 20 * 365 + 5;
  char text[80];
  for (int i = 0; i < 25000; ++i) {
    const DayNumber day = first + static_cast<DayNumber>((i * 7919L) % days);
    std::snprintf(text, sizeof text, "Event %d\tnotes for the event number %d", i, i);
    Add(day, 8 + i % 10, (i * 7) % 60, text, false);
  }
  for (int i = 0; i < 500; ++i) {
    std::snprintf(text, sizeof text, "Rule %d", i);
    Add(first + i * 13, 6 + i % 12, i % 60, text, true);
  }
  sourceName = folder + "/large.ce";
  target = sourceName;
  if (SaveDocument(SD_SAVE_AS) != 1) std::abort();
  CloseDocument();
}

void BM_OpenLargeFile(benchmark::State& state) {
  MakeFile();
  for (auto _ : state) {
    SetRequestedFileName(sourceName.c_str());
    if (!OpenEventFile(OEF_USER)) state.SkipWithError("open failed");
    state.PauseTiming();
    CloseDocument();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLargeFile)->Unit(benchmark::kMillisecond);

// WriteEventFile alone: every day read from the working copy and written once.
void BM_WriteLargeFile(benchmark::State& state) {
  MakeFile();
  SetRequestedFileName(sourceName.c_str());
  if (!OpenEventFile(OEF_USER)) std::abort();
  const std::string out = folder + "/written.ce";
  for (auto _ : state) {
    FileHandle file;
    if (!FileOpen(out.c_str(), FOM_CREATE, file) || !WriteEventFile(file, out.c_str()))
      state.SkipWithError("write failed");
  }
  CloseDocument();
}
BENCHMARK(BM_WriteLargeFile)->Unit(benchmark::kMillisecond);

// The whole Save As: write beside the target, flush, replace, reopen.
void BM_SaveLargeDocument(benchmark::State& state) {
  MakeFile();
  SetRequestedFileName(sourceName.c_str());
  if (!OpenEventFile(OEF_USER)) std::abort();
  target = folder + "/saved.ce";
  for (auto _ : state) {
    if (SaveDocument(SD_SAVE_AS) != 1) state.SkipWithError("save failed");
  }
  CloseDocument();
}
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
