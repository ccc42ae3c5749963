// The day query: the file events of the day with the change log applied, then the
// recurring events that occur on it, sorted by time and text.
#include <array>
#include <cstring>

#include "events/event_store.h"
#include "events/recurrence.h"
#include "base/pending_message.h"

namespace {

int Fail() {
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  return 0;
}

int AppendEntry(DayList* list, const DayListEntry& entry) {
  if (list->count >= list->capacity) return 0;
  list->entries[list->count++] = entry;
  return 1;
}

void RemoveEntry(DayList* list, int position) {
  std::memmove(&list->entries[position], &list->entries[position + 1],
               (list->count - position - 1) * sizeof(DayListEntry));
  --list->count;
}

// Steps shared with the writer: the day's file list, then its changes in order.
int BuildOneTimeList(DayNumber day) {
  DayList* out = store.DayEventList;
  if (out == nullptr || !EnsureDayLoaded(day)) return 0;
  out->count = 0;
  out->nextId = 0;
  if (const DayList* file = DayIndexGetList(store.FileDayIndex, day)) {
    if (file->count > out->capacity) return Fail();
    std::memcpy(out->entries, file->entries, file->count * sizeof(DayListEntry));
    out->count = file->count;
    out->nextId = file->nextId;
  }
  const DayList* changes = DayIndexGetList(store.ChangeLog, day);
  if (changes == nullptr) return 1;
  for (int i = 0; i < changes->count; ++i) {
    const DayListEntry& change = changes->entries[i];
    if (change.record == nullptr) return Fail();
    int position = DayListFindId(out, change.id);
    switch (RecordChangeCode(change.record)) {
      case CHG_DELETED:
        if (position >= 0) RemoveEntry(out, position);
        break;
      case CHG_ADDED:
        if (!AppendEntry(out, change)) return Fail();
        break;
      case CHG_REPLACED:
        if (position >= 0) out->entries[position] = change;
        break;
      default:
        break;
    }
  }
  return 1;
}

// The rules of RecurringList compiled, position by position. A position whose rule
// bytes differ from those it was compiled from (an edit, another document) is compiled
// again when it is next asked, so the table never has to be told of changes. It is
// static, so that a query allocates nothing: the list holds at most one rule per
// recurring id (0x4000 of them), and a position beyond the table would be tested from
// its record.
constexpr uint32_t kCompiledRules = 0x4000;
std::array<CompiledRule, kCompiledRules> compiledRules{};

// Whether the i-th rule of the list occurs on the day.
int RuleOccurs(uint32_t i, const uint8_t* record, const RuleDay& day) {
  if (i >= kCompiledRules || record == nullptr) return RecurrenceMatches(record, static_cast<DayNumber>(day.day));
  // Most rules of a document do not reach a given day: their range is read first.
  if (day.day < static_cast<uint32_t>(RuleFromDay(record)) || day.day > static_cast<uint32_t>(RuleToDay(record)))
    return 0;
  CompiledRule& rule = compiledRules[i];
  if (!RuleIsCurrent(rule, record)) CompileRule(record, &rule);
  return CompiledRuleMatches(rule, day);
}

// Appends the recurring events of the day, at most 76 and never past the list's
// capacity; *more tells that some matching ones were left out.
void AppendRecurring(DayNumber day, int* more) {
  DayList* out = store.DayEventList;
  int appended = 0;
  int overflow = 0;
  const uint32_t count = store.RecurringList != nullptr ? store.RecurringList->count : 0;
  RuleDay rulesDay{};
  PrepareRuleDay(day, &rulesDay);
  for (uint32_t i = 0; i < count; ++i) {
    const DayListEntry& entry = store.RecurringList->entries[i];
    if (!RuleOccurs(i, entry.record, rulesDay)) continue;
    if (appended < kMaxRecurringPerDay && out->count < out->capacity) {
      out->entries[out->count++] = DayListEntry{entry.id, entry.fileOffset, entry.record};
      ++appended;
      continue;
    }
    overflow = 1;
    break;
  }
  if (more != nullptr) *more = overflow;
}

uint8_t Fold(uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c; }

int CompareTexts(const uint8_t* a, const uint8_t* b) {
  const auto* s = reinterpret_cast<const uint8_t*>(RecordText(a));
  const auto* t = reinterpret_cast<const uint8_t*>(RecordText(b));
  for (;; ++s, ++t) {
    uint8_t x = Fold(*s);
    uint8_t y = Fold(*t);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

// Whether entry b must come before entry a in display order.
bool ComesBefore(const DayListEntry& b, const DayListEntry& a) {
  uint16_t keyB = RecordTimeKey(b.record);
  uint16_t keyA = RecordTimeKey(a.record);
  if (keyB != keyA) return keyB < keyA;
  return CompareTexts(a.record, b.record) > 0;
}

// Stable insertion sort: the same order as the stable exchange sort.
void SortDayList(DayList* list) {
  for (int i = 1; i < list->count; ++i) {
    DayListEntry moving = list->entries[i];
    int j = i;
    while (j > 0 && ComesBefore(moving, list->entries[j - 1])) {
      list->entries[j] = list->entries[j - 1];
      --j;
    }
    list->entries[j] = moving;
  }
}

}  // namespace

DayList* GetDayEvents(DayNumber day, int* more) {
  if (more != nullptr) *more = 0;
  if (!BuildOneTimeList(day)) {
    if (store.DayEventList != nullptr) store.DayEventList->count = 0;
    return nullptr;
  }
  AppendRecurring(day, more);
  // An entry without a record cannot be shown or sorted; the query fails instead of
  // handing it to the views.
  for (int i = 0; i < store.DayEventList->count; ++i) {
    if (store.DayEventList->entries[i].record == nullptr) {
      store.DayEventList->count = 0;
      Fail();
      return nullptr;
    }
  }
  SortDayList(store.DayEventList);
  return store.DayEventList;
}

DayList* GetDayFileEvents(DayNumber day) {
  if (!BuildOneTimeList(day)) {
    if (store.DayEventList != nullptr) store.DayEventList->count = 0;
    return nullptr;
  }
  for (int i = 0; i < store.DayEventList->count; ++i) {
    if (store.DayEventList->entries[i].record == nullptr) {
      store.DayEventList->count = 0;
      Fail();
      return nullptr;
    }
  }
  return store.DayEventList;
}
