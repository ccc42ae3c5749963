// Drives the document through a sequence of edits read from the input (add, replace,
// delete, save, reopen) and after each step compares every day with a simple model:
// per day, the multiset of events it holds. A save keeps the model; a reopen goes back
// to what was saved last.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/file_io.h"
#include "base/pending_message.h"
#include "support/fuzz_document.h"

namespace {

// A handful of days, so that the per-day limit is met often; two of them neighbours
// and one at each end of the calendar.
constexpr DayNumber kDays[] = {0, 1, 143239, 143240, 200000, LAST_DAY_NUMBER};
constexpr size_t kDayCount = sizeof kDays / sizeof kDays[0];
constexpr size_t kMostOneTime = 24;

using Model = std::map<DayNumber, std::vector<std::string>>;

const std::string& savedName = fuzzDocument.savedName;

// The bytes of the input, read one at a time; zeros once it is used up.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool Done() const { return at >= size; }
  uint8_t Next() { return at < size ? data[at++] : 0; }
};

// "HH:MM alarm icon sound text" of an event, from its head and its text.
std::string Describe(const uint8_t* record, const char* text) {
  char head[32];
  std::snprintf(head, sizeof head, "%02u:%02u %u %u %u ", record[REC_HOUR], record[REC_MINUTE],
                RecordFlags(record) & EVF_ALARM, record[REC_ICON], record[REC_SOUND]);
  return head + std::string(text);
}
// A record of the store, and the editor's buffer (whose text is always at offset 19).
std::string Describe(const uint8_t* record) { return Describe(record, RecordText(record)); }
std::string DescribeBuffer(const std::vector<uint8_t>& buffer) {
  return Describe(buffer.data(), reinterpret_cast<const char*>(buffer.data() + kRecurringHeadSize));
}

// A one-time event from the input, in the editor's buffer.
std::vector<uint8_t> MakeEvent(Input& in) {
  std::vector<uint8_t> buffer(kRecordBufferSize, 0);
  const uint8_t a = in.Next(), b = in.Next(), c = in.Next();
  SetRecordFlags(buffer.data(), (a & 1) ? EVF_ALARM : 0);
  buffer[REC_HOUR] = static_cast<uint8_t>(b % 24);
  buffer[REC_MINUTE] = static_cast<uint8_t>(c % 60);
  buffer[REC_ICON] = static_cast<uint8_t>((a >> 1) % 13);
  buffer[REC_SOUND] = (a & 1) ? static_cast<uint8_t>(1 + (a >> 5) % 7) : 0;
  // Name and notes: printable bytes and at most one TAB, never a NUL.
  const size_t length = in.Next() % (kMaxNameLength + 1);
  char* text = reinterpret_cast<char*>(buffer.data() + kRecurringHeadSize);
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(' ' + in.Next() % 95);
  if (length > 0 && (b & 0x80)) {
    const size_t notes = in.Next() % (kMaxNotesLength + 1);
    text[length] = '\t';
    for (size_t i = 0; i < notes; ++i) text[length + 1 + i] = static_cast<char>(' ' + in.Next() % 95);
  }
  return buffer;
}

std::vector<std::string> StoreDay(DayNumber day) {
  DayList* list = GetDayEvents(day);
  if (list == nullptr) std::abort();
  std::vector<std::string> shown;
  for (uint16_t k = 0; k < list->count; ++k) shown.push_back(Describe(list->entries[k].record));
  std::sort(shown.begin(), shown.end());
  return shown;
}

void Compare(const Model& model) {
  for (DayNumber day : kDays) {
    std::vector<std::string> expected;
    if (auto it = model.find(day); it != model.end()) expected = it->second;
    std::sort(expected.begin(), expected.end());
    if (StoreDay(day) != expected) {
      for (auto& s : StoreDay(day)) std::fprintf(stderr, "store [%s]\n", s.c_str());
      for (auto& s : expected) std::fprintf(stderr, "model [%s]\n", s.c_str());
      std::abort();
    }
  }
}

// Runs one change as the editor does, inside a transaction.
template <typename Change>
bool Edit(DayNumber day, Change change) {
  if (!BeginEditTransaction()) return false;
  const bool ok = BackupDay(day) && change();
  if (!ok) RollBackEditTransaction();
  EndEditTransaction();
  ClearPendingMessage();
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (SetUpFuzzDocument("/tmp/vxeditsXXXXXX"), true);
  (void)ready;
  CloseDocument();
  FileDelete(savedName.c_str());
  Model model, saved;
  bool everSaved = false;
  Input in{data, size};
  for (int step = 0; step < 64 && !in.Done(); ++step) {
    const uint8_t op = in.Next();
    const DayNumber day = kDays[in.Next() % kDayCount];
    std::vector<std::string>& events = model[day];
    switch (op % 6) {
      case 0:
      case 1: {  // add
        const std::vector<uint8_t> event = MakeEvent(in);
        const bool added = Edit(day, [&] { return AddEvent(day, event.data()) >= 0; });
        if (added != (events.size() < kMostOneTime)) std::abort();
        if (added) events.push_back(DescribeBuffer(event));
        break;
      }
      case 2: {  // replace the k-th event of the day's list
        DayList* list = GetDayEvents(day);
        if (list == nullptr || list->count == 0) break;
        const uint16_t k = in.Next() % list->count;
        const uint16_t id = list->entries[k].id;
        const std::string old = Describe(list->entries[k].record);
        const std::vector<uint8_t> event = MakeEvent(in);
        if (!Edit(day, [&] { return ReplaceEvent(day, id, event.data()) >= 0; })) std::abort();
        auto it = std::find(events.begin(), events.end(), old);
        if (it == events.end()) std::abort();
        *it = DescribeBuffer(event);
        break;
      }
      case 3: {  // delete the k-th event of the day's list
        DayList* list = GetDayEvents(day);
        if (list == nullptr || list->count == 0) break;
        const uint16_t k = in.Next() % list->count;
        const uint16_t id = list->entries[k].id;
        const std::string old = Describe(list->entries[k].record);
        if (!Edit(day, [&] { return DeleteEvent(day, id) != 0; })) std::abort();
        auto it = std::find(events.begin(), events.end(), old);
        if (it == events.end()) std::abort();
        events.erase(it);
        break;
      }
      case 4:  // save
        store.documentModified = 1;
        if (SaveDocument(SD_SAVE_AS) != 1 || std::strcmp(DocumentPath(), savedName.c_str()) != 0)
          std::abort();
        if (store.documentModified) std::abort();
        saved = model;
        everSaved = true;
        break;
      case 5:  // close and open what was saved
        CloseDocument();
        model = Model{};
        if (everSaved) {
          SetRequestedFileName(savedName.c_str());
          if (!OpenEventFile(OEF_USER)) std::abort();
          model = saved;
        }
        break;
    }
    ClearPendingMessage();
    Compare(model);
  }
  CloseDocument();
  ClearPendingMessage();
  FileDelete(savedName.c_str());
  return 0;
}
