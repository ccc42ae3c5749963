// export-ics FILE.ce OUT.ics [FROM TO] and import-ics IN.ics FILE.ce [--replace]
// [--from DATE] [--to DATE]. Both read or write the whole calendar file before they
// change anything on disk, and write it under a temporary name first.
#include "cetool_ics.h"
#include "cetool_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "calendar/day_number.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/file_io.h"
#include "ical/ics_export.h"
#include "ical/ics_import.h"
#include "ical/ics_time.h"

namespace {

// A calendar file larger than this is refused rather than read into memory.
constexpr int64_t kLargestCalendarFile = 256 * 1024 * 1024;

// Today moved by years, within the calendar.
DayNumber YearsFromToday(int years) {
  CalendarDate date;
  DayNumberToDate(TodayDayNumber(), &date);
  AddToDate(&date, DATE_UNIT_YEAR, static_cast<int16_t>(years));
  return DateToDayNumber(&date);
}

// Loops because one FileRead may bring fewer bytes than asked. Returns 1 with the whole file, also
// for an empty one, and 0 when it cannot be opened, is too large or ends early; text may then hold
// a part.
int ReadWhole(const char* path, std::string& text) {
  FileHandle file;
  if (!FileOpen(path, FOM_READ, file)) return 0;
  const int64_t size = FileSize(file);
  if (size < 0 || size > kLargestCalendarFile) return 0;
  text.resize(static_cast<size_t>(size));
  int64_t got = 0;
  while (got < size) {
    int64_t n = FileRead(file, text.data() + got, static_cast<size_t>(size - got));
    if (n <= 0) return 0;
    got += n;
  }
  return 1;
}

// Writes text as path: under a temporary name beside it, replaced in one step.
int WriteWhole(const char* path, const std::string& text) {
  char full[kFilePathCapacity], temporary[kFilePathCapacity];
  if (!FileFullPath(path, full, sizeof full)) return 0;
  FileHandle file;
  if (!FileCreateSibling(full, file, temporary, sizeof temporary)) return 0;
  // FileReplace must find a finished file, so the steps run in this order and the first failure
  // stops the rest. A short write counts as a failure.
  const bool ok = FileWrite(file, text.data(), text.size()) == static_cast<int64_t>(text.size()) &&
                  FileFlush(file) && FileClose(file);
  if (!ok || !FileReplace(temporary, full)) {
    // If the write or flush failed, the handle is still open and is closed before the temporary
    // file is deleted.
    FileClose(file);
    FileDelete(temporary);
    return 0;
  }
  return 1;
}

const char* Plural(int n, const char* one, const char* many) { return n == 1 ? one : many; }

}  // namespace

// Checks the arguments and names, opens the document, builds the calendar text in memory and only
// then writes argv[3], so an error before WriteWhole leaves an existing output file as it was.
int CommandExportIcs(int argc, char** argv, const CetoolDocument& document) {
  if (argc != 4 && argc != 6) return document.usage("export-ics takes a file, an output file and maybe two dates");
  IcsExportOptions options;
  options.stampUtc = IcsNowUtc();
  if (argc == 6) {
    int from, to;
    if (!document.parseDay(argv[4], from) || !document.parseDay(argv[5], to) || from > to)
      return document.usage("bad date range");
    options.from = options.datesFrom = from;
    options.to = options.datesTo = to;
  } else {
    // Without dates, from and to keep the defaults of IcsExportOptions and only the span for rules
    // written as dates is set: run on 2024-05-10, it reaches from 2023-05-10 to 2027-05-10.
    options.datesFrom = YearsFromToday(-1);
    options.datesTo = YearsFromToday(3);
  }
  // The calendar file must not take the event file's place.
  char name[kFilePathCapacity], book[kFilePathCapacity], calendar[kFilePathCapacity];
  if (std::strlen(argv[2]) >= sizeof name) return document.usage("the event file's name is too long");
  std::strcpy(name, argv[2]);
  // Both names are resolved before the comparison so that a link to the event file is recognised
  // too. The event file's name first gets its default extension, since plan can stand for plan.ce.
  if (AppendDefaultExtension(name, sizeof name) && FileResolveLinks(name, book, sizeof book) &&
      FileResolveLinks(argv[3], calendar, sizeof calendar) && std::strcmp(book, calendar) == 0)
    return document.usage("the calendar file would replace the event file");
  if (!document.openOrFail(argv[2])) return document.failed("cannot open the file");
  std::string text;
  IcsExportSummary summary;
  if (!ExportIcs(options, text, summary)) return document.failed("cannot read the events");
  if (!WriteWhole(argv[3], text)) {
    std::fprintf(stderr, "cetool: cannot write %s\n", argv[3]);
    return 1;
  }
  std::printf("exported: %d one-time %s, %d recurring %s with a rule", summary.oneTime,
              Plural(summary.oneTime, "event", "events"), summary.rules, Plural(summary.rules, "event", "events"));
  if (summary.ruleDates)
    std::printf(", %d recurring %s as %d dates from %s to %s", summary.ruleDates,
                Plural(summary.ruleDates, "event", "events"), summary.dates, DayText(options.datesFrom).c_str(),
                DayText(options.datesTo).c_str());
  std::printf("\n");
  if (summary.skippedRules)
    std::printf("left out: %d recurring %s without a day in the range\n", summary.skippedRules,
                Plural(summary.skippedRules, "event", "events"));
  if (summary.droppedCharacters)
    std::printf("note: %d control characters of the texts were left out\n", summary.droppedCharacters);
  // Output is buffered, so a failed write to stdout may show only at this flush. The status is
  // then 1 although the calendar file is already in place.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// Works through options, calendar file and plan before the event file, so a bad option or calendar
// text ends the command before that file is opened. The plan changes the document in memory, and
// the save brings it to disk.
int CommandImportIcs(int argc, char** argv, const CetoolDocument& document) {
  if (argc < 4) return document.usage("import-ics takes a calendar file and an event file");
  bool replace = false;
  IcsImportOptions options;
  options.from = YearsFromToday(-1);
  options.to = YearsFromToday(3);
  // A date that is missing or cannot be parsed makes its whole condition false, so the option ends
  // in the usage error below. When an option is repeated, the last one counts.
  for (int i = 4; i < argc; ++i) {
    int day;
    if (std::strcmp(argv[i], "--replace") == 0) {
      replace = true;
    } else if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc && document.parseDay(argv[i + 1], day)) {
      options.from = day;
      ++i;
    } else if (std::strcmp(argv[i], "--to") == 0 && i + 1 < argc && document.parseDay(argv[i + 1], day)) {
      options.to = day;
      ++i;
    } else {
      return document.usage("unknown or incomplete option");
    }
  }
  // Checked after the loop because the options come in any order and either may keep its default:
  // in 2024, --from 2030-01-01 alone is refused, as to is still in 2027.
  if (options.from > options.to) return document.usage("--from is after --to");
  std::string text;
  if (!ReadWhole(argv[2], text)) {
    std::fprintf(stderr, "cetool: cannot read %s\n", argv[2]);
    return 1;
  }
  IcsPlan plan;
  IcsError error;
  if (!PlanIcsImport(text, options, plan, error)) {
    std::fprintf(stderr, "cetool: %s: line %d: %s\n", argv[2], error.line, error.message.c_str());
    return 1;
  }
  text.clear();

  // The event file's name as the document opens and saves it, with ".ce" added where
  // it has no extension, so that an existing book is found under it.
  char target[kFilePathCapacity];
  if (std::strlen(argv[3]) >= sizeof target) return document.usage("the event file's name is too long");
  std::strcpy(target, argv[3]);
  if (!AppendDefaultExtension(target, sizeof target)) return document.usage("the event file's name is too long");
  const bool exists = FileExists(target) != 0;
  // An existing file must be an event file, also when its events are to be replaced.
  if (exists && !document.openOrFail(target)) return document.failed("cannot open the file");
  // With --replace the events just opened are dropped; a file that does not exist yet starts from
  // an empty document.
  if (replace || !exists) NewDocument();
  IcsImportReport report;
  if (!ApplyIcsImport(plan, report)) return document.failed("insufficient memory");
  // When an existing book gains nothing, for example because every event was refused, it is not
  // saved.
  const bool changed = report.addedOneTime + report.addedRules + report.addedFromExpansion > 0;
  if (replace || !exists) {
    // Saved even when no event was added, so that --replace still takes effect and a new file
    // comes into being.
    if (!document.saveAs(target)) return document.failed("cannot save the file");
  } else if (changed && (!SaveDocument(SD_SAVE) || store.documentModified)) {
    // Reached when the save reports failure, or when the document is still marked as modified
    // after it.
    return document.failed("cannot save the file");
  }

  std::printf("imported: %d one-time %s, %d recurring %s\n", report.addedOneTime,
              Plural(report.addedOneTime, "event", "events"), report.addedRules,
              Plural(report.addedRules, "event", "events"));
  if (plan.expandedEvents)
    std::printf("expanded: %d %s into %d one-time events from %s to %s\n", plan.expandedEvents,
                Plural(plan.expandedEvents, "event", "events"), report.addedFromExpansion,
                DayText(options.from).c_str(), DayText(options.to).c_str());
  // Refused events are listed but do not change the exit status.
  if (!report.refused.empty()) {
    std::printf("refused: %zu\n", report.refused.size());
    for (const std::string& line : report.refused) std::printf("  %s\n", line.c_str());
  }
  for (const std::string& line : plan.notes) std::printf("note: %s\n", line.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
