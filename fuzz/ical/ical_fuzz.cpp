// Reads arbitrary bytes as an iCalendar file into an empty book over two years, on a
// machine clock with summer time, then writes the book as a calendar file again: what
// the book writes must read back without a syntax error and give the same events.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/pending_message.h"
#include "events/event_store.h"
#include "ical/ics_export.h"
#include "ical/ics_import.h"
#include "ical/ics_time.h"

namespace {

int Quiet(const char*) { return 1; }

// +1 in winter, +2 from April to September.
int32_t SummerTime(IcsSeconds utc) {
  int year, month, day;
  IcsCivilDate(IcsDayOf(utc), year, month, day);
  return month >= 4 && month <= 9 ? 7200 : 3600;
}

const DayNumber kFrom = IcsCivilDay(2023, 6, 1), kTo = IcsCivilDay(2025, 5, 31);

// The book's events over the range, as bytes.
std::string Listing() {
  std::string out;
  for (DayNumber d = kFrom; d <= kTo; ++d) {
    DayList* list = GetDayEvents(d);
    if (list == nullptr) std::abort();
    for (uint16_t k = 0; k < list->count; ++k) {
      const uint8_t* r = list->entries[k].record;
      out.append(reinterpret_cast<const char*>(r + REC_HOUR), 4);
      out += RecordText(r);
      out += '|';
    }
    out += '\n';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    InstallMessageReporter(Quiet);
    SetLocalOffsetFunction(SummerTime);
    return InitEventStore() == 1;
  }();
  if (!ready) std::abort();
  IcsImportOptions options;
  options.from = kFrom;
  options.to = kTo;
  IcsPlan plan;
  IcsError error;
  ClearEventStore();
  if (!PlanIcsImport(std::string_view(reinterpret_cast<const char*>(data), size), options, plan, error)) {
    if (error.line < 1 || error.message.empty() || !plan.events.empty()) std::abort();
    return 0;
  }
  IcsImportReport report;
  if (!ApplyIcsImport(plan, report)) std::abort();
  const std::string before = Listing();

  IcsExportOptions out;
  out.from = out.datesFrom = kFrom;
  out.to = out.datesTo = kTo;
  std::string text;
  IcsExportSummary summary;
  if (!ExportIcs(out, text, summary)) std::abort();
  ClearEventStore();
  IcsPlan again;
  if (!PlanIcsImport(text, options, again, error)) std::abort();
  if (!ApplyIcsImport(again, report)) std::abort();
  if (Listing() != before) std::abort();
  ClearEventStore();
  ClearPendingMessage();
  return 0;
}
