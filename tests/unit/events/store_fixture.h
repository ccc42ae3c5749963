/*
 * Builds event records and whole event files in memory and gives each test a store that loads them
 * from disk. A Rule becomes an editor buffer through RecurringEvent; BuildEventFileBytes lays out
 * days and such buffers as file bytes, which OpenFile writes to a new file, attaches and reads
 * into the store. Listing and IdOf look at the result through GetDayEvents. The store and its
 * allocator are shared by the whole process, so SetUp and TearDown bracket every test, and
 * TearDown restores the allocator before releasing the rest.
 */
#pragma once
// A store over a small working file built from a table of days and events, editor
// buffers, and an allocator that fails one chosen allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "events/store_memory.h"
#include "files/event_file.h"
#include "files/file_io.h"
#include "base/pending_message.h"

inline DayNumber Day(int year, int month, int day) {
  // The fields go in as day, month, year, with day and month from 0: Day(1992, 3, 2) passes 1, 2,
  // 1992.
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1),
                    static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

using EditorRecord = std::array<uint8_t, kRecordBufferSize>;

// Tests fill this by position, so the field order matters. The bits decide whether a value is a
// mask, a day index or an interval; as an interval, 0 means every period.
struct Rule {
  DayNumber from;
  DayNumber to;
  uint8_t bits;
  uint8_t dayValue = 0;
  uint8_t weekValue = 0;
  uint16_t monthValue = 0;
};

// The editor's buffer: recurring layout whatever the kind.
inline EditorRecord OneTimeEvent(int hour, int minute, const std::string& text,
                                 uint16_t flags = 0) {
  EditorRecord r{};
  SetRecordFlags(r.data(), flags);
  r[REC_HOUR] = static_cast<uint8_t>(hour);
  r[REC_MINUTE] = static_cast<uint8_t>(minute);
  // Longer text is cut at kMaxTextLength. After shorter text the zero-filled buffer supplies the
  // terminator.
  std::memcpy(r.data() + kRecurringHeadSize, text.data(), std::min(text.size(), kMaxTextLength));
  return r;
}

inline EditorRecord RecurringEvent(int hour, int minute, const std::string& text,
                                   const Rule& rule, uint16_t flags = 0) {
  // The text already sits behind the recurring head, so only the flag and the rule fields need
  // adding.
  EditorRecord r = OneTimeEvent(hour, minute, text, flags | EVF_RECURRING);
  SetRuleFromDay(r.data(), rule.from);
  SetRuleToDay(r.data(), rule.to);
  SetRuleBits(r.data(), rule.bits);
  SetRuleDayValue(r.data(), rule.dayValue);
  SetRuleWeekValue(r.data(), rule.weekValue);
  SetRuleMonthValue(r.data(), rule.monthValue);
  return r;
}

// An event every day of the range.
inline Rule Daily(DayNumber from, DayNumber to) {
  return Rule{from, to, RB_NEW_RULE};
}

struct FileEvent {
  int hour;
  int minute;
  std::string text;
  uint16_t flags = 0;
};
// Days are written in the order given, neither sorted nor merged.
struct FileDay {
  DayNumber day;
  std::vector<FileEvent> events;
};

// The bytes at this offset must already exist; neither helper grows the vector.
inline void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { RecordPut16(&b[at], v); }
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { RecordPut32(&b[at], v); }

// The bytes of an event file holding these days and recurring records, laid out as the
// writer lays them out.
inline std::vector<uint8_t> BuildEventFileBytes(const std::vector<FileDay>& days,
                                                const std::vector<EditorRecord>& recurring) {
  size_t d = days.size();
  size_t e = 0;
  for (const auto& day : days) e += day.events.size();
  size_t r = recurring.size();
  // The 258 bytes are the header and the day count; each day adds an 8-byte entry and a 2-byte
  // event count, each event a 4-byte offset. Two days with three events put the index at 258 + 20
  // + 12 = 290.
  size_t recurringIndex = 258 + 10 * d + 4 * e;
  std::vector<uint8_t> b(recurringIndex + 2 + 4 * r, 0);
  EventFileHeader header{};
  BuildEventFileHeader(header, static_cast<uint32_t>(recurringIndex), "01.00");
  std::memcpy(b.data(), header.data(), header.size());
  Put16(b, 256, static_cast<uint16_t>(d));
  size_t list = 258 + 8 * d;
  for (size_t i = 0; i < d; ++i) {
    Put32(b, 258 + 8 * i, static_cast<uint32_t>(days[i].day));
    Put32(b, 258 + 8 * i + 4, static_cast<uint32_t>(list));
    Put16(b, list, static_cast<uint16_t>(days[i].events.size()));
    list += 2;
    for (const auto& event : days[i].events) {
      // Records are appended, so the current size is the offset of the next one and must be stored
      // before the resize.
      Put32(b, list, static_cast<uint32_t>(b.size()));
      list += 4;
      size_t at = b.size();
      // Files use the shorter one-time head, unlike the editor's buffer; the extra byte is the
      // text's zero terminator.
      b.resize(at + kOneTimeHeadSize + event.text.size() + 1, 0);
      Put16(b, at, event.flags);
      b[at + REC_HOUR] = static_cast<uint8_t>(event.hour);
      b[at + REC_MINUTE] = static_cast<uint8_t>(event.minute);
      std::memcpy(&b[at + kOneTimeHeadSize], event.text.data(), event.text.size());
    }
  }
  Put16(b, recurringIndex, static_cast<uint16_t>(r));
  for (size_t i = 0; i < r; ++i) {
    Put32(b, recurringIndex + 2 + 4 * i, static_cast<uint32_t>(b.size()));
    // Only the bytes the record uses are written, not the whole buffer.
    size_t size = RecordSize(recurring[i].data());
    b.insert(b.end(), recurring[i].begin(), recurring[i].begin() + static_cast<long>(size));
  }
  return b;
}

// Fails the chosen allocation (counting from 0) once; the others go to malloc.
struct FailingAllocator {
  static inline long countdown = -1;
  // Stays false if the code under test made n or fewer allocations after FailAt(n), so a loop over
  // n can tell when to stop.
  static inline bool failed = false;
  static inline bool failAll = false;
  static void* Alloc(size_t size) {
    if (failAll) {
      failed = true;
      return nullptr;
    }
    // After FailAt(2) two calls succeed, taking the count to 1 and 0, and the third fails and
    // resets it to -1.
    if (countdown == 0) {
      countdown = -1;
      failed = true;
      return nullptr;
    }
    if (countdown > 0) --countdown;
    // malloc(0) may return null, which would look like a failure.
    return std::malloc(size == 0 ? 1 : size);
  }
  static void Free(void* block) { std::free(block); }
  // Leaves failAll as it is, so call Off first after FailAll.
  static void FailAt(long n) {
    countdown = n;
    failed = false;
    SetStoreAllocator(Alloc, Free);
  }
  // Every allocation fails from now on.
  static void FailAll() {
    failAll = true;
    failed = false;
    SetStoreAllocator(Alloc, Free);
  }
  static void Off() {
    countdown = -1;
    failAll = false;
    SetStoreAllocator(nullptr, nullptr);
  }
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitEventStore(), 1);
    ClearPendingMessage();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vxeventsXXXXXX").string();
    // mkdtemp writes the final name into its argument, hence the modifiable string.
    folder = mkdtemp(pattern.data());
  }
  void TearDown() override {
    FailingAllocator::Off();
    EndEditTransaction();
    AttachWorkingFile(nullptr);
    FileClose(working);
    FreeEventStore();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Makes the table the working file of the store, as opening a document does.
  void OpenFile(const std::vector<FileDay>& days,
                const std::vector<EditorRecord>& recurring = {}) {
    ClearEventStore();
    AttachWorkingFile(nullptr);
    FileClose(working);
    std::vector<uint8_t> bytes = BuildEventFileBytes(days, recurring);
    std::string path = (folder / ("work" + std::to_string(++files) + ".ce")).string();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // FileOpen.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    ASSERT_EQ(FileOpen(path.c_str(), FOM_READ, working), 1);
    AttachWorkingFile(&working);
    ASSERT_EQ(ReadFileDayIndex(working), 1);
    ASSERT_EQ(ReadFileRecurring(working), 1);
  }

  // The day's list as "HH:MM text" lines, or "failed".
  static std::vector<std::string> Listing(DayNumber day, int* more = nullptr) {
    DayList* list = GetDayEvents(day, more);
    // Keeps a failed load apart from a day without events, which gives an empty vector.
    if (list == nullptr) return {"failed"};
    std::vector<std::string> lines;
    for (int i = 0; i < list->count; ++i) {
      const uint8_t* r = list->entries[i].record;
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d ", r[REC_HOUR], r[REC_MINUTE]);
      lines.push_back(time + std::string(RecordText(r)));
    }
    return lines;
  }

  // Id of the entry whose text this is in the day's list, or -1.
  static int IdOf(DayNumber day, const std::string& text) {
    DayList* list = GetDayEvents(day);
    for (int i = 0; list != nullptr && i < list->count; ++i) {
      // With repeated texts the first entry in list order wins.
      if (text == RecordText(list->entries[i].record)) return list->entries[i].id;
    }
    return -1;
  }

  std::filesystem::path folder;
  FileHandle working;
  int files = 0;
};
