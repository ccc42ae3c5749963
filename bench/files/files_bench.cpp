// Open and save of large event files: 1250 one-time events a year over 10, 20 and 40
// years (25,000 over 20) and 500 recurring events (weekdays every one to four weeks).
// Opening is timed alone and with a year of day queries after it; libical, when found,
// parses the same events from an .ics file and expands the same year (the figures to
// compare are BM_OpenAndListYear/20 and BM_IcalParseAndExpandYear/20). Writing is timed
// against one write call of the same bytes with the same flush, and the whole Save As
// against WriteEventFile.
//
//   files_bench --open-only=FILE.ce    opens the file and lists the year, then ends
//   files_bench --ical-only=FILE.ics   libical parses the file and expands the year
//   files_bench --make=FOLDER          writes large.ce and large.ics of 20 years there
// so that the peak memory of each can be measured as a whole process. The files go to a
// new folder in TMPDIR (or /tmp).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/pending_message.h"
#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/event_file.h"
#include "files/file_io.h"

#if VEXLO_BENCH_LIBICAL
#include <libical/ical.h>
#endif

namespace {

constexpr const char* kWeekdayNames[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

std::string folder;
std::string target;

int Quiet(const char*) { return 1; }
int SupplyTarget(char* buffer, size_t capacity) {
  std::snprintf(buffer, capacity, "%s", target.c_str());
  return 1;
}
int AnswerYes(const char*, const char*, unsigned) { return DA_YES; }

DayNumber Day(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1),
                    static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

const DayNumber kFirst = Day(2000, 1, 1);
// The year listed: inside every file.
const DayNumber kYearStart = Day(2005, 1, 1);
const DayNumber kYearEnd = Day(2005, 12, 31);

std::string Stamp(DayNumber n, int hour, int minute, int second = 0) {
  CalendarDate d{};
  DayNumberToDate(n, &d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", d.year, d.month + 1, d.day + 1, hour,
                minute, second);
  return text;
}

void Add(DayNumber day, int hour, int minute, const char* text, bool recurring) {
  uint8_t b[kRecordBufferSize] = {};
  SetRecordFlags(b, recurring ? EVF_RECURRING : 0);
  b[REC_HOUR] = static_cast<uint8_t>(hour);
  b[REC_MINUTE] = static_cast<uint8_t>(minute);
  if (recurring) {
    SetRuleFromDay(b, day);
    SetRuleToDay(b, day + 3650);
    SetRuleBits(b, RB_WEEKDAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS);
    // The weekday of the first day, so that the first day is an occurrence.
    SetRuleDayValue(b, static_cast<uint8_t>(1u << ((day + 5) % 7)));
    SetRuleWeekValue(b, static_cast<uint8_t>(day % 4));
  }
  std::memcpy(b + kRecurringHeadSize, text, std::strlen(text));
  if (AddEvent(day, b) < 0) std::abort();
}

void SetUpOnce() {
  if (!folder.empty()) return;
  // In TMPDIR when it is set (a RAM folder leaves the disk's own speed out).
  std::string pattern = (std::filesystem::temp_directory_path() / "vxbenchXXXXXX").string();
  folder = mkdtemp(pattern.data());
  setenv("TMPDIR", folder.c_str(), 1);
  InstallMessageReporter(Quiet);
  if (!InitEventStore()) std::abort();
  DocumentCallbacks callbacks;
  callbacks.saveAsDialog = SupplyTarget;
  callbacks.ask = AnswerYes;
  InstallDocumentCallbacks(callbacks);
}

// The document of `years` years saved as FOLDER/large<years>.ce, with the same events
// as an .ics file beside it. Made once per size.
std::string MakeFiles(int years, const std::string& where) {
  const std::string name = where + "/large" + std::to_string(years) + ".ce";
  static std::map<std::string, bool> made;
  if (made[name]) return name;
  SetUpOnce();
  std::ostringstream ics;
  ics << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vexlo//bench//EN\r\n";
  const int days = years * 365 + years / 4 + 1;
  const int events = 1250 * years;
  char text[96];
  for (int i = 0; i < events; ++i) {
    const DayNumber day = kFirst + static_cast<DayNumber>((i * 7919L) % days);
    const int hour = 8 + i % 10, minute = (i * 7) % 60;
    std::snprintf(text, sizeof text, "Event %d\tnotes for the event number %d", i, i);
    Add(day, hour, minute, text, false);
    ics << "BEGIN:VEVENT\r\nUID:e" << i << "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:" << Stamp(day, hour, minute)
        << "\r\nSUMMARY:Event " << i << "\r\nDESCRIPTION:notes for the event number " << i
        << "\r\nEND:VEVENT\r\n";
  }
  for (int i = 0; i < 500; ++i) {
    const DayNumber day = kFirst + i * 13;
    const int hour = 6 + i % 12, minute = i % 60;
    std::snprintf(text, sizeof text, "Rule %d", i);
    Add(day, hour, minute, text, true);
    ics << "BEGIN:VEVENT\r\nUID:r" << i << "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:" << Stamp(day, hour, minute)
        << "\r\nRRULE:FREQ=WEEKLY;INTERVAL=" << 1 + day % 4 << ";WKST=MO;BYDAY=" << kWeekdayNames[(day + 5) % 7]
        << ";UNTIL=" << Stamp(day + 3650, 23, 59, 59) << "\r\nSUMMARY:Rule " << i << "\r\nEND:VEVENT\r\n";
  }
  ics << "END:VCALENDAR\r\n";
  target = name;
  if (SaveDocument(SD_SAVE_AS) != 1) std::abort();
  CloseDocument();
  std::ofstream(name.substr(0, name.size() - 3) + ".ics", std::ios::binary) << ics.str();
  made[name] = true;
  return name;
}

// Opens the file as the user does; the number of events the year lists, or -1.
long OpenAndListYear(const std::string& name, bool list) {
  SetRequestedFileName(name.c_str());
  if (!OpenEventFile(OEF_USER)) return -1;
  long listed = 0;
  if (list) {
    for (DayNumber d = kYearStart; d <= kYearEnd; ++d) {
      const DayList* events = GetDayEvents(d);
      if (events == nullptr) return -1;
      listed += events->count;
    }
  }
  return listed;
}

#if VEXLO_BENCH_LIBICAL
DayNumber IcalDay(const icaltimetype& t) { return Day(t.year, t.month, t.day); }

// libical's way: the whole text parsed into components, then every event's start (and
// for a rule every occurrence from its start) compared with the year. The number of
// occurrences in the year, or -1.
long IcalParseAndExpandYear(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (calendar == nullptr) return -1;
  long listed = 0;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       event != nullptr; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(event);
    icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (rule == nullptr) {
      const DayNumber day = IcalDay(start);
      listed += day >= kYearStart && day <= kYearEnd;
      continue;
    }
    icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
    if (it == nullptr) return -1;
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
      const DayNumber day = IcalDay(t);
      if (day > kYearEnd) break;
      listed += day >= kYearStart;
    }
    icalrecur_iterator_free(it);
  }
  icalcomponent_free(calendar);
  return listed;
}
#endif

void BM_OpenLargeFile(benchmark::State& state) {
  const std::string name = MakeFiles(static_cast<int>(state.range(0)), folder.empty() ? (SetUpOnce(), folder) : folder);
  for (auto _ : state) {
    if (OpenAndListYear(name, false) < 0) state.SkipWithError("open failed");
    state.PauseTiming();
    CloseDocument();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(std::ifstream(name, std::ios::binary | std::ios::ate).tellg());
}
BENCHMARK(BM_OpenLargeFile)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_OpenAndListYear(benchmark::State& state) {
  SetUpOnce();
  const std::string name = MakeFiles(static_cast<int>(state.range(0)), folder);
  long listed = 0;
  for (auto _ : state) {
    listed = OpenAndListYear(name, true);
    if (listed < 0) state.SkipWithError("open failed");
    state.PauseTiming();
    CloseDocument();
    state.ResumeTiming();
  }
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_OpenAndListYear)->Arg(20)->Unit(benchmark::kMillisecond);

#if VEXLO_BENCH_LIBICAL
void BM_IcalParseAndExpandYear(benchmark::State& state) {
  SetUpOnce();
  const std::string name = MakeFiles(static_cast<int>(state.range(0)), folder);
  const std::string ics = name.substr(0, name.size() - 3) + ".ics";
  long listed = 0;
  for (auto _ : state) {
    listed = IcalParseAndExpandYear(ics);
    if (listed < 0) state.SkipWithError("parse failed");
  }
  state.counters["listed"] = static_cast<double>(listed);
  // The peer must find what the program lists.
  const long ours = OpenAndListYear(name, true);
  CloseDocument();
  if (ours != listed) state.SkipWithError("libical and the program list different numbers of events");
}
BENCHMARK(BM_IcalParseAndExpandYear)->Arg(20)->Unit(benchmark::kMillisecond);
#endif

// WriteEventFile alone: every day read from the working copy and written once, then
// committed to the disk.
void BM_WriteLargeFile(benchmark::State& state) {
  SetUpOnce();
  const std::string name = MakeFiles(20, folder);
  SetRequestedFileName(name.c_str());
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

// The peer of WriteEventFile: the same bytes in one write call, committed the same way.
void BM_WriteSameBytesOnce(benchmark::State& state) {
  SetUpOnce();
  const std::string name = MakeFiles(20, folder);
  std::ifstream in(name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string out = folder + "/once.ce";
  for (auto _ : state) {
    FileHandle file;
    if (!FileOpen(out.c_str(), FOM_CREATE, file) ||
        FileWrite(file, bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size()) || !FileFlush(file))
      state.SkipWithError("write failed");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteSameBytesOnce)->Unit(benchmark::kMillisecond);

// The whole Save As: write beside the target, flush, replace, reopen.
void BM_SaveLargeDocument(benchmark::State& state) {
  SetUpOnce();
  const std::string name = MakeFiles(20, folder);
  SetRequestedFileName(name.c_str());
  if (!OpenEventFile(OEF_USER)) std::abort();
  target = folder + "/saved.ce";
  for (auto _ : state) {
    if (SaveDocument(SD_SAVE_AS) != 1) state.SkipWithError("save failed");
  }
  CloseDocument();
}
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond);

// The value of --name=VALUE among the arguments, or empty.
std::string Option(int argc, char** argv, const char* name) {
  const size_t length = std::strlen(name);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return argv[i] + length + 1;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (std::string where = Option(argc, argv, "--make"); !where.empty()) {
    const std::string name = MakeFiles(20, where);
    std::printf("%s\n", name.c_str());
    return 0;
  }
  if (std::string name = Option(argc, argv, "--open-only"); !name.empty()) {
    SetUpOnce();
    const long listed = OpenAndListYear(name, true);
    std::printf("%ld events listed\n", listed);
    return listed < 0;
  }
#if VEXLO_BENCH_LIBICAL
  if (std::string name = Option(argc, argv, "--ical-only"); !name.empty()) {
    const long listed = IcalParseAndExpandYear(name);
    std::printf("%ld events listed\n", listed);
    return listed < 0;
  }
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
