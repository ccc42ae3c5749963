#pragma once
// A store and a document for each test: the store is created once, emptied before and
// after every test; temporary working files go to the test's own folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "events/store_memory.h"
#include "files/document.h"
#include "files/event_file.h"
#include "files/file_io.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "temp_dir.h"

class StoreTest : public testing::Test {
 public:
  static void SetUpTestSuite() {
    static bool ready = InitEventStore() != 0;
    ASSERT_TRUE(ready);
  }
  void SetUp() override {
    setenv("TMPDIR", temp.path.string().c_str(), 1);
    InstallDocumentCallbacks(DocumentCallbacks{});
    CloseDocument();
    ClearPendingMessage();
    shell.currentDay = 0;
  }
  void TearDown() override {
    FileSetWriteBudget(-1);
    SetStoreAllocator(nullptr, nullptr);
    InstallDocumentCallbacks(DocumentCallbacks{});
    CloseDocument();
    ClearPendingMessage();
    unsetenv("TMPDIR");
  }

  // Opens a file as the user would, without dialogs; 1 or 0.
  static int Open(const std::string& name) {
    SetRequestedFileName(name.c_str());
    return OpenEventFile(OEF_USER);
  }

  // The editor's buffer of an event: recurring layout whatever the kind.
  static std::vector<uint8_t> Event(int hour, int minute, const char* text, uint16_t flags = 0,
                                    uint8_t icon = 0, uint8_t sound = 0) {
    std::vector<uint8_t> b(kRecordBufferSize, 0);
    SetRecordFlags(b.data(), flags);
    b[REC_HOUR] = static_cast<uint8_t>(hour);
    b[REC_MINUTE] = static_cast<uint8_t>(minute);
    b[REC_ICON] = icon;
    b[REC_SOUND] = sound;
    std::memcpy(b.data() + kRecurringHeadSize, text, std::strlen(text));
    return b;
  }
  static std::vector<uint8_t> Rule(std::vector<uint8_t> b, DayNumber from, DayNumber to,
                                   uint8_t bits, uint8_t dayValue = 0) {
    SetRecordFlags(b.data(), RecordFlags(b.data()) | EVF_RECURRING);
    SetRuleFromDay(b.data(), from);
    SetRuleToDay(b.data(), to);
    SetRuleBits(b.data(), bits);
    SetRuleDayValue(b.data(), dayValue);
    return b;
  }

  // "HH:MM text" of each event of the day, in list order.
  static std::vector<std::string> Day(DayNumber day) {
    std::vector<std::string> lines;
    DayList* list = GetDayEvents(day);
    if (list == nullptr) return {"<failed>"};
    for (uint16_t k = 0; k < list->count; ++k) {
      const uint8_t* r = list->entries[k].record;
      char time[16];
      std::snprintf(time, sizeof time, "%02u:%02u ", r[REC_HOUR], r[REC_MINUTE]);
      lines.push_back(time + std::string(RecordText(r)));
    }
    return lines;
  }

  // Saves the document to name through the document's save (no dialog when it has a path).
  int SaveAs(const std::string& name) {
    static std::string target;
    target = name;
    DocumentCallbacks callbacks = callbacks_;
    callbacks.saveAsDialog = [](char* buffer, size_t capacity) {
      std::snprintf(buffer, capacity, "%s", target.c_str());
      return 1;
    };
    InstallDocumentCallbacks(callbacks);
    int ok = SaveDocument(SD_SAVE_AS);
    InstallDocumentCallbacks(callbacks_);
    return ok;
  }

  TempDir temp;
  TempDir folder;
  DocumentCallbacks callbacks_{};
};

constexpr DayNumber kMarch5th1992 = 143239;
