// Reads arbitrary bytes with the store's readers and with the readers as first written
// (a seek and a read per field, linear index scans) and checks that both give the same
// day index, day records and recurring records, and that the day query lists the
// recurring events the rule test as written finds. Then opens the bytes as an event
// file, queries every day it lists and the first day of every recurring rule, saves
// it, reopens the saved file and checks that every queried day shows the same events
// as before.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/file_io.h"
#include "events/recurrence.h"
#include "files/event_file.h"
#include "linear_event_reader.h"
#include "base/pending_message.h"
#include "support/fuzz_document.h"

namespace {

const std::string& folder = fuzzDocument.folder;
const std::string& savedName = fuzzDocument.savedName;

// The days worth asking about, at most a few hundred.
std::vector<DayNumber> DaysToQuery() {
  std::vector<DayNumber> days;
  for (uint16_t i = 0; i < store.FileDayIndex->count && days.size() < 256; ++i)
    days.push_back(store.FileDayIndex->entries[i].day);
  for (uint16_t i = 0; i < store.RecurringList->count && days.size() < 512; ++i)
    days.push_back(RuleFromDay(store.RecurringList->entries[i].record));
  return days;
}

// Each day's events as flags, time, icon, sound and text.
std::vector<std::string> Snapshot(const std::vector<DayNumber>& days) {
  std::vector<std::string> shown;
  for (DayNumber day : days) {
    int more = 0;
    DayList* list = GetDayEvents(day, &more);
    std::string line = list ? "" : "failed";
    for (uint16_t k = 0; list && k < list->count; ++k) {
      const uint8_t* r = list->entries[k].record;
      if (r == nullptr) std::abort();
      line.append(reinterpret_cast<const char*>(r), kOneTimeHeadSize);
      line += RecordText(r);
      line += '|';
    }
    if (more) line += "more";
    shown.push_back(line);
  }
  return shown;
}

// The store's readers against the linear ones on the raw bytes, no repair.
void CompareReaders(const std::string& input) {
  FileHandle working, reference;
  if (!FileOpen(input.c_str(), FOM_READ, working) || !FileOpen(input.c_str(), FOM_READ, reference))
    std::abort();
  ClearEventStore();
  AttachWorkingFile(&working);
  std::vector<linear::Day> days;
  const bool accepted = linear::ReadDayIndex(reference, days);
  if (ReadFileDayIndex(working) != (accepted ? 1 : 0)) std::abort();
  if (accepted) {
    if (store.FileDayIndex->count != days.size()) std::abort();
    for (size_t i = 0; i < days.size(); ++i) {
      const DayIndexEntry& entry = store.FileDayIndex->entries[i];
      if (entry.day != days[i].day || entry.list->count != days[i].offsets.size()) std::abort();
      for (size_t k = 0; k < days[i].offsets.size(); ++k)
        if (entry.list->entries[k].id != k || entry.list->entries[k].fileOffset != days[i].offsets[k]) std::abort();
    }
    for (size_t i = 0; i < days.size() && i < 256; ++i) {
      if (!EnsureDayLoaded(days[i].day)) std::abort();
      const DayList* list = DayIndexGetList(store.FileDayIndex, days[i].day);
      for (size_t k = 0; k < days[i].offsets.size(); ++k) {
        const std::vector<uint8_t> want = linear::OneTimeSlot(reference, days[i].offsets[k]);
        if (std::memcmp(list->entries[k].record, want.data(), kPoolSlotSize) != 0) std::abort();
      }
    }
    if (ReadFileRecurring(working)) {
      const auto rules = linear::ReadRecurring(reference);
      if (store.RecurringList->count != rules.size()) std::abort();
      for (size_t k = 0; k < rules.size(); ++k) {
        const uint8_t* r = store.RecurringList->entries[k].record;
        if (RecordSize(r) != rules[k].size() || std::memcmp(r, rules[k].data(), rules[k].size()) != 0) std::abort();
      }
      // The query's compiled rules against the rule test, on the rules' first days and
      // the days after them.
      const uint16_t tested = store.RecurringList->count <= 512 ? store.RecurringList->count : 0;
      for (uint16_t k = 0; k < tested && k < 16; ++k) {
        const DayNumber from = RuleFromDay(store.RecurringList->entries[k].record);
        if (from < FIRST_DAY_NUMBER || from > LAST_DAY_NUMBER - 20) continue;
        for (DayNumber day = from; day < from + 20; ++day) {
          int more = 0;
          const DayList* shown = GetDayEvents(day, &more);
          if (shown == nullptr) break;
          size_t listed = 0;
          for (uint16_t j = 0; j < shown->count; ++j) listed += RecordIsRecurring(shown->entries[j].record);
          size_t matching = 0;
          for (uint16_t j = 0; j < store.RecurringList->count; ++j)
            matching += RecurrenceMatches(store.RecurringList->entries[j].record, day);
          if (listed != std::min<size_t>(matching, kMaxRecurringPerDay) || more != (matching > listed))
            std::abort();
        }
      }
    }
  }
  AttachWorkingFile(nullptr);
  ClearEventStore();
  ClearPendingMessage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (SetUpFuzzDocument("/tmp/vxfuzzXXXXXX"), true);
  (void)ready;
  const std::string input = folder + "/input.ce";
  FileHandle file;
  if (!FileOpen(input.c_str(), FOM_CREATE, file)) std::abort();
  if (size && FileWrite(file, data, size) != static_cast<int64_t>(size)) std::abort();
  FileClose(file);

  CompareReaders(input);
  SetRequestedFileName(input.c_str());
  if (OpenEventFile(OEF_USER)) {
    const std::vector<DayNumber> days = DaysToQuery();
    const std::vector<std::string> before = Snapshot(days);
    store.documentModified = 1;
    if (SaveDocument(SD_SAVE_AS) != 1 || std::strcmp(DocumentPath(), savedName.c_str()) != 0)
      std::abort();
    if (Snapshot(days) != before) std::abort();
  }
  CloseDocument();
  ClearPendingMessage();
  FileDelete(input.c_str());
  FileDelete(savedName.c_str());
  return 0;
}
