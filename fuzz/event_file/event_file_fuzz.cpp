// Opens arbitrary bytes as an event file, queries every day it lists and the first day
// of every recurring rule, saves it, reopens the saved file and checks that every
// queried day shows the same events as before.
#include <unistd.h>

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
#include "base/pending_message.h"

namespace {

std::string folder;
std::string savedName;

int Quiet(const char*) { return 1; }

int SupplySaveName(char* buffer, size_t capacity) {
  std::snprintf(buffer, capacity, "%s", savedName.c_str());
  return 1;
}

int AnswerYes(const char*, const char*, unsigned) { return DA_YES; }

// The folder serves the whole run and goes with the process.
void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void SetUpOnce() {
  char pattern[] = "/tmp/vxfuzzXXXXXX";
  folder = mkdtemp(pattern);
  std::atexit(RemoveFolder);
  setenv("TMPDIR", folder.c_str(), 1);
  savedName = folder + "/saved.ce";
  InstallMessageReporter(Quiet);
  if (!InitEventStore()) std::abort();
  DocumentCallbacks callbacks;
  callbacks.saveAsDialog = SupplySaveName;
  callbacks.ask = AnswerYes;
  InstallDocumentCallbacks(callbacks);
}

// The days worth asking about, at most a few hundred.
std::vector<DayNumber> DaysToQuery() {
  std::vector<DayNumber> days;
  for (uint16_t i = 0; i < FileDayIndex->count && days.size() < 256; ++i)
    days.push_back(FileDayIndex->entries[i].day);
  for (uint16_t i = 0; i < RecurringList->count && days.size() < 512; ++i)
    days.push_back(RuleFromDay(RecurringList->entries[i].record));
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (SetUpOnce(), true);
  (void)ready;
  const std::string input = folder + "/input.ce";
  FileHandle file;
  if (!FileOpen(input.c_str(), FOM_CREATE, file)) std::abort();
  if (size && FileWrite(file, data, size) != static_cast<int64_t>(size)) std::abort();
  FileClose(file);

  SetRequestedFileName(input.c_str());
  if (OpenEventFile(OEF_USER)) {
    const std::vector<DayNumber> days = DaysToQuery();
    const std::vector<std::string> before = Snapshot(days);
    documentModified = 1;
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
