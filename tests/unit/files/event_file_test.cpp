#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The 256-byte header of a file whose recurring index lies at the given offset.
Bytes Header(uint8_t recurringLow, uint8_t recurringHigh) {
  Bytes h(256, 0);
  h[0] = 240;                                       // 240
  const char tag[] = "EVNTBOOK";                    // 4..12 with its NUL
  for (int i = 0; i < 8; ++i) h[4 + i] = static_cast<uint8_t>(tag[i]);
  h[13] = 0x00; h[14] = 0x01;                       // day table at 256
  h[17] = recurringLow; h[18] = recurringHigh;      // recurring index
  h[240] = 1;
  for (int i = 242; i < 248; ++i) h[i] = 0xCC;
  h[248] = 7;
  h[250] = '0'; h[251] = '1'; h[252] = '.'; h[253] = '0'; h[254] = '0';
  return h;
}

Bytes Concat(Bytes head, const Bytes& body) {
  head.insert(head.end(), body.begin(), body.end());
  return head;
}

// Two days (5 and 6 March 1992) with two and one one-time events, and one recurring
// event, laid out as the writer lays them out.
Bytes SampleFile() {
  return Concat(Header(0x22, 0x01), {
      0x02, 0x00,                                      // 256: D = 2
      0x87, 0x2F, 0x02, 0x00, 0x12, 0x01, 0x00, 0x00,  // 258: 5 March, list at 274
      0x88, 0x2F, 0x02, 0x00, 0x1C, 0x01, 0x00, 0x00,  // 266: 6 March, list at 284
      0x02, 0x00, 0x28, 0x01, 0x00, 0x00,              // 274: 2 records: 296,
      0x3A, 0x01, 0x00, 0x00,                          //      314
      0x01, 0x00, 0x45, 0x01, 0x00, 0x00,              // 284: 1 record: 325
      0x01, 0x00, 0x4D, 0x01, 0x00, 0x00,              // 290: R = 1: 333
      0x10, 0x00, 12, 30, 2, 3,                        // 296: alarm, 12:30, icon 2, sound 3
      'L', 'u', 'n', 'c', 'h', '\t', 'n', 'o', 't', 'e', 's', 0,
      0x00, 0x00, 9, 5, 0, 0, 'C', 'a', 'l', 'l', 0,   // 314: 9:05 Call
      0x00, 0x00, 0, 0, 0, 0, 'X', 0,                  // 325: 0:00 X
      0x01, 0x00, 7, 0, 0, 0,                          // 333: recurring, 7:00
      0x87, 0x2F, 0x02, 0x00, 0xA5, 0x2F, 0x02, 0x00,  //      5 March to 4 April 1992
      0x29, 0x00, 0x00, 0x00, 0x00,                    //      every day, week, month
      'R', 'u', 'n', 0,
  });
}

void FillSampleDocument() {
  ASSERT_GE(AddEvent(kMarch5th1992, StoreTest::Event(12, 30, "Lunch\tnotes", EVF_ALARM, 2, 3).data()), 0);
  ASSERT_GE(AddEvent(kMarch5th1992, StoreTest::Event(9, 5, "Call").data()), 0);
  ASSERT_GE(AddEvent(kMarch5th1992 + 1, StoreTest::Event(0, 0, "X").data()), 0);
  ASSERT_GE(AddEvent(kMarch5th1992, StoreTest::Rule(StoreTest::Event(7, 0, "Run"), kMarch5th1992,
                                                    kMarch5th1992 + 30, 0x29).data()), 0);
}

Bytes WriteDocument(const std::string& name) {
  FileHandle out;
  EXPECT_EQ(FileOpen(name.c_str(), FOM_CREATE, out), 1);
  EXPECT_EQ(WriteEventFile(out, name.c_str()), 1) << PendingMessageText();
  FileClose(out);
  return ReadBytes(name);
}

using EventFileTest = StoreTest;

TEST_F(EventFileTest, EmptyDocumentIsTheTwoHundredSixtyByteFile) {
  Bytes expected = Concat(Header(0x02, 0x01), {0x00, 0x00, 0x00, 0x00});
  EXPECT_EQ(WriteDocument(folder.File("empty.ce")), expected);
  ASSERT_EQ(Open(folder.File("empty.ce")), 1);
  EXPECT_EQ(store.FileDayIndex->count, 0);
  EXPECT_EQ(store.RecurringList->count, 0);
}

TEST_F(EventFileTest, WriterLaysOutDaysListsIndexAndRecordsByteForByte) {
  FillSampleDocument();
  EXPECT_EQ(WriteDocument(folder.File("w.ce")), SampleFile());
}

TEST_F(EventFileTest, ReadersBuildTheStoreAndResaveGivesTheSameBytes) {
  WriteBytes(folder.File("s.ce"), SampleFile());
  ASSERT_EQ(Open(folder.File("s.ce")), 1) << PendingMessageText();
  EXPECT_EQ(Day(kMarch5th1992),
            (std::vector<std::string>{"07:00 Run", "09:05 Call", "12:30 Lunch\tnotes"}));
  EXPECT_EQ(Day(kMarch5th1992 + 1), (std::vector<std::string>{"00:00 X", "07:00 Run"}));
  DayList* list = GetDayEvents(kMarch5th1992);
  ASSERT_NE(list, nullptr);
  const uint8_t* lunch = list->entries[2].record;
  EXPECT_EQ(RecordFlags(lunch), EVF_ALARM);
  EXPECT_EQ(lunch[REC_ICON], 2);
  EXPECT_EQ(lunch[REC_SOUND], 3);
  EXPECT_EQ(WriteDocument(folder.File("again.ce")), SampleFile());
}

TEST_F(EventFileTest, HeaderValidation) {
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
    uint16_t message;  // 0: accepted
  };
  const Case cases[] = {
      {"first word", 0, 241, MSG_NOT_EVENT_FILE},
      {"second word", 2, 1, MSG_NOT_EVENT_FILE},
      {"tag", 4, 'F', MSG_NOT_EVENT_FILE},
      {"tag's NUL", 12, 'X', MSG_NOT_EVENT_FILE},
      {"day table offset", 13, 1, MSG_NOT_EVENT_FILE},
      {"reserved zeros", 100, 1, MSG_NOT_EVENT_FILE},
      {"word at 240", 240, 2, MSG_NOT_EVENT_FILE},
      {"0xCC bytes", 247, 0, MSG_NOT_EVENT_FILE},
      {"word at 248", 248, 8, MSG_NOT_EVENT_FILE},
      {"recurring offset may differ", 19, 0x7F, 0},
      {"older version", 254, '/', MSG_OLDER_FORMAT},
      {"newer version", 254, '1', MSG_NEWER_FORMAT},
      {"newer major", 251, '2', MSG_NEWER_FORMAT},
      {"byte after the version may differ", 255, 'z', 0},
  };
  for (const auto& c : cases) {
    Bytes file = SampleFile();
    file[c.at] = c.value;
    WriteBytes(folder.File("h.ce"), file);
    FileHandle handle;
    ASSERT_EQ(FileOpen(folder.File("h.ce").c_str(), FOM_READ, handle), 1);
    EventFileHeader header;
    ClearPendingMessage();
    EXPECT_EQ(ReadEventFile(handle, "/x/h.ce", header), c.message == 0 ? 1 : 0) << c.what;
    EXPECT_EQ(PendingMessageId(), c.message == 0 ? MSG_NONE : c.message) << c.what;
    if (c.message == 0) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(&header[250])), "01.00") << c.what;
    }
  }
  Bytes shortFile = SampleFile();
  shortFile.resize(255);
  WriteBytes(folder.File("short.ce"), shortFile);
  FileHandle handle;
  ASSERT_EQ(FileOpen(folder.File("short.ce").c_str(), FOM_READ, handle), 1);
  EventFileHeader header;
  EXPECT_EQ(ReadEventFile(handle, "/x/short.ce", header), 0);
  EXPECT_STREQ(PendingMessageText(), "The file:\n\n\"/x/short.ce\"\n\nis not an event file.");
}

TEST_F(EventFileTest, VersionMessagesNameTheFile) {
  Bytes file = SampleFile();
  file[254] = '/';
  WriteBytes(folder.File("old.ce"), file);
  EXPECT_EQ(Open(folder.File("old.ce")), 0);
  EXPECT_EQ(std::string(PendingMessageText()),
            "The event file:\n\n\"" + folder.File("old.ce") +
                "\"\n\nis in an older format and cannot be converted.");
  file[254] = '1';
  WriteBytes(folder.File("new.ce"), file);
  EXPECT_EQ(Open(folder.File("new.ce")), 0);
  EXPECT_EQ(std::string(PendingMessageText()),
            "The event file:\n\n\"" + folder.File("new.ce") +
                "\"\n\nis in a newer format and cannot be converted.");
}

// Files that pass the header but whose body cannot be what it claims, and files whose
// odd parts are harmless. What runs past the end of the file is a damaged file: it
// opens with what lies inside and says how many of the events it lists were not read
// whole (-1: too many to name here, only the notice is checked).
TEST_F(EventFileTest, UntrustedBodies) {
  struct Case {
    const char* what;
    void (*damage)(Bytes&);
    int opens;
    uint16_t message;
    int unread;
  };
  const Case cases[] = {
      // The table then runs over the lists and records, which read as impossible days.
      {"day count beyond the file", [](Bytes& f) { f[256] = 0xFF; f[257] = 0xFF; }, 0, MSG_NOT_EVENT_FILE, 0},
      {"day list beyond the file", [](Bytes& f) { f[262] = 0xFF; f[263] = 0xFF; }, 1, MSG_DAMAGED, 0},
      {"list count beyond the file", [](Bytes& f) { f[274] = 0x00; f[275] = 0x40; }, 1, MSG_DAMAGED, -1},
      {"recurring index beyond the file", [](Bytes& f) { f[17] = 0xFF; f[18] = 0xFF; f[19] = 0xFF; }, 1, MSG_DAMAGED, 0},
      {"recurring count beyond the file", [](Bytes& f) { f[290] = 0xFF; f[291] = 0xFF; }, 1, MSG_DAMAGED, -1},
      {"no day count at all", [](Bytes& f) { f.erase(f.begin() + 257, f.end()); }, 1, MSG_DAMAGED, 0},
      {"more recurring events than ids", [](Bytes& f) {
         // A new index at the end: 0x4000 times the one recurring record.
         const size_t at = f.size();
         f[17] = static_cast<uint8_t>(at); f[18] = static_cast<uint8_t>(at >> 8); f[19] = 0;
         f.push_back(0x00); f.push_back(0x40);
         for (int i = 0; i < 0x4000; ++i) f.insert(f.end(), {0x4D, 0x01, 0x00, 0x00});
       }, 0, MSG_NOT_EVENT_FILE, 0},
      {"record offset past the end", [](Bytes& f) { f[278] = 0xFF; f[279] = 0xFF; }, 1, MSG_DAMAGED, 1},
      {"recurring offset past the end", [](Bytes& f) { f[292] = 0xFF; f[293] = 0x7F; }, 1, MSG_DAMAGED, 1},
      {"record cut off by the end", [](Bytes& f) { f.erase(f.end() - 2, f.end()); }, 1, MSG_DAMAGED, 1},
      {"unknown flag bits and icon", [](Bytes& f) { f[296] = 0xFF; f[300] = 200; f[301] = 99; }, 1, MSG_NONE, 0},
  };
  for (const auto& c : cases) {
    Bytes file = SampleFile();
    c.damage(file);
    WriteBytes(folder.File("d.ce"), file);
    ClearPendingMessage();
    ASSERT_EQ(Open(folder.File("d.ce")), c.opens) << c.what;
    EXPECT_EQ(PendingMessageId(), c.message) << c.what;
    EXPECT_EQ(ReadBytes(folder.File("d.ce")), file) << c.what << ": the file itself is untouched";
    if (!c.opens) continue;
    if (c.message == MSG_DAMAGED && c.unread >= 0) {
      const std::string count = " " + std::to_string(c.unread) + " of its events";
      EXPECT_NE(std::string(PendingMessageText()).find(count), std::string::npos)
          << c.what << ": " << PendingMessageText();
    }
    for (DayNumber day : {kMarch5th1992, kMarch5th1992 + 1}) {
      DayList* list = GetDayEvents(day);
      ASSERT_NE(list, nullptr) << c.what;
      for (uint16_t k = 0; k < list->count; ++k) {
        const uint8_t* r = list->entries[k].record;
        EXPECT_EQ(RecordFlags(r) & ~(EVF_ALARM | EVF_RECURRING), 0) << c.what;
        EXPECT_LE(r[REC_ICON], 12) << c.what;
        EXPECT_LE(r[REC_SOUND], 7) << c.what;
        EXPECT_LE(RecordTextLength(RecordText(r)), kMaxTextLength) << c.what;
      }
    }
    FileHandle out;
    ASSERT_EQ(FileOpen(folder.File("d2.ce").c_str(), FOM_CREATE, out), 1);
    EXPECT_EQ(WriteEventFile(out, "d2.ce"), 1) << c.what;
  }
}

// A file cut short at any byte after its header opens with the events that lie wholly
// inside it (a cut text keeps what is there), never with blank events for the records
// past the end, and the notice counts the events it lists but could not read whole.
TEST_F(EventFileTest, CutFilesOpenWithWhatCanBeRead) {
  struct Case {
    size_t keep;  // bytes of the sample file that are left
    std::vector<std::string> march5, march6;
    int unread;
  };
  const Case cases[] = {
      {356, {"07:00 Run", "09:05 Call", "12:30 Lunch\tnotes"}, {"00:00 X", "07:00 Run"}, -1},
      {354, {"07:00 Ru", "09:05 Call", "12:30 Lunch\tnotes"}, {"00:00 X", "07:00 Ru"}, 1},
      {333, {"09:05 Call", "12:30 Lunch\tnotes"}, {"00:00 X"}, 1},
      {332, {"09:05 Call", "12:30 Lunch\tnotes"}, {"00:00 X"}, 2},
      {327, {"09:05 Call", "12:30 Lunch\tnotes"}, {}, 2},
      {322, {"09:05 Ca", "12:30 Lunch\tnotes"}, {}, 3},
      {310, {"12:30 Lunch\tno"}, {}, 4},
      {296, {}, {}, 4},
      {288, {}, {}, 3},
      {270, {}, {}, 0},
      {258, {}, {}, 0},
      {256, {}, {}, 0},
  };
  for (const auto& c : cases) {
    Bytes file = SampleFile();
    file.resize(c.keep);
    WriteBytes(folder.File("cut.ce"), file);
    ClearPendingMessage();
    ASSERT_EQ(Open(folder.File("cut.ce")), 1) << c.keep;
    if (c.unread < 0) {
      EXPECT_EQ(PendingMessageId(), MSG_NONE) << c.keep;
    } else {
      EXPECT_EQ(std::string(PendingMessageText()),
                "The event file:\n\n\"" + folder.File("cut.ce") +
                    "\"\n\nis damaged: part of it is missing.  " + std::to_string(c.unread) +
                    " of its events could not be read whole; the others are shown.  The file "
                    "stays as it is until you save it.")
          << c.keep;
    }
    EXPECT_EQ(Day(kMarch5th1992), c.march5) << c.keep;
    EXPECT_EQ(Day(kMarch5th1992 + 1), c.march6) << c.keep;
    EXPECT_EQ(store.documentModified, 0) << c.keep;
    EXPECT_EQ(ReadBytes(folder.File("cut.ce")), file) << c.keep;
  }
}

// More file events on one day than the loaded-day pool holds: refused at open, so no
// later save can drop any of them.
TEST_F(EventFileTest, DayListsLongerThanThePoolAreRefused) {
  struct Case {
    int firstCount, secondCount;  // the same day twice in the day table
    int opens;
  };
  const Case cases[] = {{24, 0, 1}, {25, 0, 0}, {12, 12, 1}, {13, 12, 0}};
  for (const auto& c : cases) {
    // Header, D = 2 (the same day twice), both lists pointing at one record.
    const int n1 = c.firstCount, n2 = c.secondCount;
    const uint32_t list1 = 274, list2 = list1 + 2 + 4 * n1, index = list2 + 2 + 4 * n2;
    const uint32_t record = index + 2;
    Bytes body = {0x02, 0x00};
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint32_t v) { body.push_back(static_cast<uint8_t>(v)); body.push_back(static_cast<uint8_t>(v >> 8)); };
    put32(kMarch5th1992); put32(list1);
    put32(kMarch5th1992); put32(list2);
    put16(n1); for (int i = 0; i < n1; ++i) put32(record);
    put16(n2); for (int i = 0; i < n2; ++i) put32(record);
    put16(0);
    Bytes rec = {0, 0, 8, 0, 0, 0, 'e', 0};
    body.insert(body.end(), rec.begin(), rec.end());
    Bytes file = Concat(Header(static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8)), body);
    WriteBytes(folder.File("many.ce"), file);
    ClearPendingMessage();
    EXPECT_EQ(Open(folder.File("many.ce")), c.opens) << n1 << "+" << n2;
    if (c.opens) {
      EXPECT_EQ(Day(kMarch5th1992).size(), static_cast<size_t>(n1 + n2));
    } else {
      EXPECT_EQ(PendingMessageId(), MSG_NOT_EVENT_FILE);
    }
  }
}

TEST_F(EventFileTest, SaveKeepsFileOrderReplacedInPlaceAddedAfterAndEmptiedDays) {
  WriteBytes(folder.File("s.ce"), SampleFile());
  ASSERT_EQ(Open(folder.File("s.ce")), 1);
  // File order on 5 March: Lunch (id 0), Call (id 1). Replace Lunch and add an event,
  // both equal to Call in display order, and delete X.
  ASSERT_EQ(ReplaceEvent(kMarch5th1992, 0, Event(9, 5, "CALL").data()), 0);
  ASSERT_GE(AddEvent(kMarch5th1992, Event(9, 5, "call").data()), 0);
  ASSERT_EQ(DeleteEvent(kMarch5th1992 + 1, 0), 1);
  ASSERT_EQ(SaveAs(folder.File("t.ce")), 1) << PendingMessageText();

  Bytes saved = ReadBytes(folder.File("t.ce"));
  ASSERT_GE(saved.size(), 300u);
  EXPECT_EQ(saved[256], 2) << "both days are written";
  // 5 March's list of three at 274, then 6 March's empty list at 288, the recurring
  // index at 290 and the records at 296.
  EXPECT_EQ(saved[274] | saved[275] << 8, 3);
  EXPECT_EQ(saved[288] | saved[289] << 8, 0) << "6 March is written with no events";
  EXPECT_EQ(saved[17] | saved[18] << 8, 290);
  // Records: the replaced Lunch first, then the surviving Call, then the added Call.
  const std::string records(saved.begin() + 296, saved.end());
  const std::string head("\x00\x00\x09\x05\x00\x00", 6);
  EXPECT_EQ(records.substr(0, 33), head + "CALL" + '\0' + head + "Call" + '\0' + head + "call" + '\0');

  EXPECT_EQ(store.FileDayIndex->count, 1) << "the emptied day leaves no trace after reopening";
  EXPECT_EQ(store.ChangeLog->count, 0);
  EXPECT_EQ(store.documentModified, 0);
  DayList* list = GetDayEvents(kMarch5th1992);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 4);
  EXPECT_STREQ(RecordText(list->entries[1].record), "CALL") << "equal events keep file order";
  EXPECT_STREQ(RecordText(list->entries[2].record), "Call");
  EXPECT_STREQ(RecordText(list->entries[3].record), "call");
}

TEST_F(EventFileTest, LongestTextSurvivesSaveAndReopen) {
  std::string text = std::string(64, 'n') + "\t" + std::string(256, 'o');
  ASSERT_EQ(text.size(), kMaxTextLength);
  ASSERT_GE(AddEvent(kMarch5th1992, Event(23, 59, text.c_str()).data()), 0);
  ASSERT_GE(AddEvent(kMarch5th1992, Rule(Event(0, 1, text.c_str()), 0, LAST_DAY_NUMBER, 0x29).data()), 0);
  ASSERT_EQ(SaveAs(folder.File("long.ce")), 1);
  EXPECT_EQ(Day(kMarch5th1992), (std::vector<std::string>{"00:01 " + text, "23:59 " + text}));
}

TEST_F(EventFileTest, WriteFailuresReportDiskSpace) {
  FillSampleDocument();
  const size_t budgets[] = {0, 100, 257, 258, 290, 300, 340, 355};
  for (size_t budget : budgets) {
    FileHandle out;
    ASSERT_EQ(FileOpen(folder.File("f.ce").c_str(), FOM_CREATE, out), 1);
    FileSetWriteBudget(static_cast<int64_t>(budget));
    ClearPendingMessage();
    EXPECT_EQ(WriteEventFile(out, "/x/f.ce"), 0) << budget;
    FileSetWriteBudget(-1);
    EXPECT_EQ(std::string(PendingMessageText()),
              "Insufficient disk space.  The event file:\n\n\"/x/f.ce\"\n\ncannot be saved.")
        << budget;
  }
}

}  // namespace
