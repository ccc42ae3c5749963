// Long sequences of edits, transactions, saves and reopenings checked against a plain
// model of what each day must show.
#include <map>
#include <random>

#include "store_fixture.h"

namespace {

// The range is inclusive at both ends and counts only for recurring events; a one-time event
// leaves both at 0.
struct ModelEvent {
  int id;
  int hour;
  int minute;
  std::string text;
  DayNumber from = 0;  // recurring range
  DayNumber to = 0;
};

// Order matters in both lists because Save renumbers ids by position. New events go to the end and
// a replacement overwrites its slot, as the store is expected to do.
struct Model {
  std::map<DayNumber, std::vector<ModelEvent>> oneTime;  // save order
  std::vector<ModelEvent> recurring;                     // list order
};

// Only ASCII letters fold. The byte is unsigned, so 0xE9 sorts after every ASCII character instead
// of turning negative.
uint8_t Fold(uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c; }

// "lunch" and "Lunch" compare equal here, neither less than the other, so the stable sort in
// Expected leaves them in list order.
bool FoldedLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        return Fold(static_cast<uint8_t>(x)) <
                                               Fold(static_cast<uint8_t>(y));
                                      });
}

std::string Line(int id, int hour, int minute, const std::string& text) {
  char head[32];
  std::snprintf(head, sizeof head, "%04x %02d:%02d ", id, hour, minute);
  return head + text;
}

// One-time events enter the list before the recurring ones and the sort is stable, so at the same
// time and text a one-time event comes first.
std::vector<std::string> Expected(const Model& m, DayNumber day, int* more) {
  std::vector<ModelEvent> list;
  if (auto it = m.oneTime.find(day); it != m.oneTime.end()) list = it->second;
  int matched = 0;
  for (const ModelEvent& r : m.recurring) {
    if (day < r.from || day > r.to) continue;
    // The cap applies in list order before sorting, so the rules dropped are those last in the
    // list, not those latest in the day. Counting goes on past the cap to set *more.
    if (++matched <= kMaxRecurringPerDay) list.push_back(r);
  }
  *more = matched > kMaxRecurringPerDay;
  std::stable_sort(list.begin(), list.end(), [](const ModelEvent& a, const ModelEvent& b) {
    // Minutes stay below 256, so the key orders by hour first: 9:30 gives 2334 and 10:00 gives
    // 2560.
    int ka = a.hour * 256 + a.minute;
    int kb = b.hour * 256 + b.minute;
    if (ka != kb) return ka < kb;
    return FoldedLess(a.text, b.text);
  });
  std::vector<std::string> lines;
  for (const ModelEvent& e : list) lines.push_back(Line(e.id, e.hour, e.minute, e.text));
  return lines;
}

std::vector<std::string> Actual(DayNumber day, int* more) {
  DayList* list = GetDayEvents(day, more);
  // No expected line can read "failed", since each begins with a hexadecimal id and a time, so a
  // null list always shows up as a mismatch.
  if (list == nullptr) return {"failed"};
  std::vector<std::string> lines;
  for (int i = 0; i < list->count; ++i) {
    const uint8_t* r = list->entries[i].record;
    lines.push_back(Line(list->entries[i].id, r[REC_HOUR], r[REC_MINUTE], RecordText(r)));
  }
  return lines;
}

class EditSequence : public StoreTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  static constexpr int kDays = 3;
  // The three days are 27, 28 and 29 February 2024, so the checks, which look one day further on
  // each side, cross a leap day and a month end.
  const DayNumber first = Day(2024, 2, 27);

  // Every choice is drawn from this one generator, so a seed repeats its sequence. An extra Pick
  // anywhere shifts all the choices after it.
  std::mt19937 random{GetParam()};
  Model model;
  int saves = 0;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  DayNumber SomeDay() { return first + Pick(kDays); }

  // Three hours, two minutes and eight texts make equal times common, which exercises the
  // tie-breaking. Braced initialization evaluates left to right, so the draws happen in a fixed
  // order.
  ModelEvent Content() {
    static const char* const texts[] = {"lunch", "Lunch", "Breakfast", "call\tBob", "Call",
                                        "zebra", "\xE9t\xE9", ""};
    return ModelEvent{0, 8 + Pick(3), Pick(2) * 30, texts[Pick(8)]};
  }
  EditorRecord OneTime(const ModelEvent& e) { return OneTimeEvent(e.hour, e.minute, e.text); }
  // Writes the drawn range into the caller's event as well, so that what goes into the model
  // matches the record given to the store.
  EditorRecord Recurring(ModelEvent& e) {
    e.from = SomeDay();
    e.to = e.from + Pick(kDays);
    return RecurringEvent(e.hour, e.minute, e.text, Daily(e.from, e.to));
  }

  void CheckAllDays() {
    for (DayNumber d = first - 1; d <= first + kDays; ++d) {
      int moreExpected = 0;
      // Starts at a value the model never yields, so a call that leaves it unset fails the
      // comparison.
      int moreActual = -1;
      std::vector<std::string> expected = Expected(model, d, &moreExpected);
      ASSERT_EQ(Actual(d, &moreActual), expected) << "day " << d - first;
      ASSERT_EQ(moreActual, moreExpected);
    }
  }

  // Erases the model event with the id, from the day's one-time events or the
  // recurring ones; returns it.
  ModelEvent Take(DayNumber day, int id) {
    auto& list = IsRecurringId(id) ? model.recurring : model.oneTime[day];
    auto it = std::find_if(list.begin(), list.end(), [id](const ModelEvent& e) { return e.id == id; });
    ModelEvent e = *it;
    list.erase(it);
    return e;
  }
  // The pointer goes into the model's own vector and holds only until that list grows or shrinks.
  ModelEvent* Find(DayNumber day, int id) {
    auto& list = IsRecurringId(id) ? model.recurring : model.oneTime[day];
    for (ModelEvent& e : list)
      if (e.id == id) return &e;
    return nullptr;
  }
  // ID_ADDED wins: an id with both bits set is still a one-time event.
  static bool IsRecurringId(int id) { return (id & ID_RECURRING) && !(id & ID_ADDED); }

  // Each save gets a new name because the previous file is still open as the working file while
  // the new one is written. The store is cleared and detached before that handle is closed and
  // reused.
  void Save() {
    std::string path = (folder / ("saved" + std::to_string(++saves) + ".ce")).string();
    FileHandle out;
    ASSERT_EQ(FileOpen(path.c_str(), FOM_CREATE, out), 1);
    ASSERT_EQ(WriteEventFile(out, path.c_str()), 1);
    FileClose(out);
    ClearEventStore();
    AttachWorkingFile(nullptr);
    FileClose(working);
    ASSERT_EQ(FileOpen(path.c_str(), FOM_READ, working), 1);
    AttachWorkingFile(&working);
    ASSERT_EQ(ReadFileDayIndex(working), 1);
    ASSERT_EQ(ReadFileRecurring(working), 1);
    // Reopened: file ids in save order, recurring ids afresh.
    for (auto& [day, list] : model.oneTime)
      for (size_t k = 0; k < list.size(); ++k) list[k].id = static_cast<int>(k);
    // Ids close up over gaps: if 4000 was deleted and 4001 and 4003 remain, they come back as 4000
    // and 4001.
    for (size_t k = 0; k < model.recurring.size(); ++k)
      model.recurring[k].id = ID_RECURRING | static_cast<int>(k);
  }

  // One random edit of a random day, as the editor makes it.
  void Edit() {
    DayNumber day = SomeDay();
    DayList* list = GetDayEvents(day);
    ASSERT_NE(list, nullptr);
    int listed = list->count;
    // The list mixes both kinds, so the picked id may be recurring. An empty day gives -1, which
    // limits the switch below to the two kinds of addition.
    int pickedId = listed > 0 ? list->entries[Pick(listed)].id : -1;
    ASSERT_EQ(BackupDay(day), 1);
    ModelEvent e = Content();
    switch (Pick(pickedId < 0 ? 2 : 5)) {
      case 0: {  // add one-time
        int oneTime = static_cast<int>(model.oneTime[day].size());
        ASSERT_EQ(CheckDayLimits(GetDayEvents(day), CDL_ONE_TIME), oneTime < kMaxOneTimePerDay ? 1 : 0);
        if (oneTime >= kMaxOneTimePerDay) return;
        int position = AddEvent(day, OneTime(e).data());
        ASSERT_GE(position, 0);
        // AddEvent returns a position, not an id: here in the day's change list, in the recurring
        // case in the recurring list.
        e.id = DayIndexGetList(store.ChangeLog, day)->entries[position].id;
        model.oneTime[day].push_back(e);
        return;
      }
      case 1: {  // add recurring
        int position = AddEvent(day, Recurring(e).data());
        ASSERT_GE(position, 0);
        e.id = store.RecurringList->entries[position].id;
        model.recurring.push_back(e);
        return;
      }
      case 2: {  // replace with the same kind
        ModelEvent* old = Find(day, pickedId);
        ASSERT_NE(old, nullptr);
        EditorRecord r = IsRecurringId(pickedId) ? Recurring(e) : OneTime(e);
        ASSERT_EQ(ReplaceEvent(day, static_cast<uint16_t>(pickedId), r.data()), pickedId);
        e.id = pickedId;
        *old = e;
        return;
      }
      case 3: {  // make it recurring
        EditorRecord r = Recurring(e);
        int id = ReplaceEvent(day, static_cast<uint16_t>(pickedId), r.data());
        ASSERT_GE(id, 0);
        // A recurring event keeps its id and slot. A one-time event leaves its day and joins the
        // end of the recurring list under a new id; its drawn range need not include the edited
        // day.
        if (IsRecurringId(pickedId)) {
          ASSERT_EQ(id, pickedId);
          e.id = id;
          *Find(day, pickedId) = e;
        } else {
          Take(day, pickedId);
          e.id = id;
          model.recurring.push_back(e);
        }
        return;
      }
      default:  // delete
        ASSERT_EQ(DeleteEvent(day, static_cast<uint16_t>(pickedId)), 1);
        Take(day, pickedId);
        return;
    }
  }
};

TEST_P(EditSequence, EveryDayShowsWhatTheModelHolds) {
  std::vector<FileDay> days;
  // The middle day starts without file events, so edits there begin from nothing.
  for (int d = 0; d < kDays; d += 2) {
    std::vector<FileEvent> events;
    for (int k = 0; k < 4; ++k) {
      ModelEvent e = Content();
      e.id = k;
      events.push_back({e.hour, e.minute, e.text});
      model.oneTime[first + d].push_back(e);
    }
    days.push_back({first + d, events});
  }
  OpenFile(days);
  for (int round = 0; round < 40; ++round) {
    Model before = model;
    ASSERT_EQ(BeginEditTransaction(), 1);
    int edits = 1 + Pick(12);
    for (int k = 0; k < edits; ++k) {
      // A failed ASSERT inside a helper returns only from that helper; this wrapper stops the test
      // as well.
      ASSERT_NO_FATAL_FAILURE(Edit());
      ASSERT_NO_FATAL_FAILURE(CheckAllDays());
    }
    if (Pick(3) == 0) {
      // The rollback must precede EndEditTransaction, which drops the backups it restores from.
      RollBackEditTransaction();
      model = before;
    }
    EndEditTransaction();
    ASSERT_NO_FATAL_FAILURE(CheckAllDays()) << "round " << round;
    if (Pick(4) == 0) {
      ASSERT_NO_FATAL_FAILURE(Save());
      // The saved file now contains every edit, so the reopened store has nothing left to log.
      ASSERT_EQ(store.ChangeLog->count, 0);
      ASSERT_NO_FATAL_FAILURE(CheckAllDays()) << "after save, round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditSequence, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
