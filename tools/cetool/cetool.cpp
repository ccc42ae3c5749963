// cetool: lists and edits event files from the command line through the same store,
// editing operations, reader and writer as the program. No questions are asked.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "files/wide_path.h"
#endif

#include "calendar/day_number.h"
#include "cetool_ics.h"
#include "cetool_text.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/event_file.h"
#include "files/file_io.h"
#include "base/pending_message.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage:\n"
    "  cetool new FILE                       create an empty event file\n"
    "  cetool days FILE FROM TO              list the events of each day from FROM to TO\n"
    "  cetool add FILE DATE HH:MM TEXT [OPTIONS]\n"
    "  cetool replace FILE DATE INDEX HH:MM TEXT [OPTIONS]\n"
    "  cetool delete FILE DATE INDEX\n"
    "  cetool resave IN OUT                  open IN and save it as OUT\n"
    "  cetool export-ics FILE OUT.ics [FROM TO]\n"
    "  cetool import-ics IN.ics FILE [--replace] [--from DATE] [--to DATE]\n"
    "OPTIONS: --alarm SOUND (1-7)  --icon N (0-12)\n"
    "         --rule FROM TO RULEBITS DAYVALUE WEEKVALUE MONTHVALUE\n"
    "Dates are YYYY-MM-DD (1600-01-01 to 9999-12-31); in TEXT \\t is a TAB (name, TAB,\n"
    "notes), \\n a line feed and \\\\ a backslash. INDEX counts from 0 in the day's list.\n";

// The last message the document showed; the save reports and clears its messages itself.
std::string lastReported;

int Remember(const char* text) {
  lastReported = text;
  return 1;
}

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "cetool: %s\n", problem);
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

// The operation failed: the pending message, else the last one shown, else what.
int Failed(const char* what) {
  const char* text = PendingMessageId() != MSG_NONE && PendingMessageId() < 0xF000
                         ? PendingMessageText()
                         : lastReported.c_str();
  if (text == nullptr || *text == '\0') text = what;
  std::fprintf(stderr, "%s\n", text);
  return kExitFailed;
}

int ParseDay(const char* text, DayNumber& day) {
  int year, month, dayOfMonth;
  if (!ParseDateText(text, year, month, dayOfMonth)) return 0;
  if (dayOfMonth > DaysInMonth(month - 1, year)) return 0;
  CalendarDate date{static_cast<int16_t>(dayOfMonth - 1), static_cast<int16_t>(month - 1),
                    static_cast<int16_t>(year), 0};
  day = DateToDayNumber(&date);
  return 1;
}

// A number in decimal or 0x hexadecimal within [0, high].
int ParseRaw(const char* text, long high, long& value) {
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && text[2]) {
    char* end = nullptr;
    value = std::strtol(text + 2, &end, 16);
    return *end == '\0' && value >= 0 && value <= high && std::strlen(text) <= 10;
  }
  return ParseNumberText(text, 0, high, value);
}

// The event given on the command line, in the editor's buffer layout.
struct EventArguments {
  int hour = 0, minute = 0;
  std::string text;
  int alarm = 0;
  long sound = 0, icon = 0;
  bool hasRule = false;
  DayNumber from = 0, to = 0;
  long ruleBits = 0, dayValue = 0, weekValue = 0, monthValue = 0;
};

// Parses HH:MM TEXT [OPTIONS] from argv[at]; 1, or 0 with a usage problem in problem.
int ParseEvent(int argc, char** argv, int at, EventArguments& event, const char*& problem) {
  if (at + 2 > argc) return problem = "missing time or text", 0;
  if (!ParseTimeText(argv[at], event.hour, event.minute)) return problem = "bad time", 0;
  if (!UnescapeArgument(argv[at + 1], event.text)) return problem = "bad escape in text", 0;
  size_t tab = event.text.find('\t');
  size_t nameLength = tab == std::string::npos ? event.text.size() : tab;
  size_t notesLength = tab == std::string::npos ? 0 : event.text.size() - tab - 1;
  if (nameLength > kMaxNameLength || notesLength > kMaxNotesLength)
    return problem = "text too long (name 64, notes 256 characters)", 0;
  for (int i = at + 2; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--alarm") == 0 && i + 1 < argc) {
      if (!ParseNumberText(argv[++i], 1, 7, event.sound)) return problem = "bad sound", 0;
      event.alarm = 1;
    } else if (std::strcmp(option, "--icon") == 0 && i + 1 < argc) {
      if (!ParseNumberText(argv[++i], 0, 12, event.icon)) return problem = "bad icon", 0;
    } else if (std::strcmp(option, "--rule") == 0 && i + 6 < argc) {
      if (!ParseDay(argv[i + 1], event.from) || !ParseDay(argv[i + 2], event.to))
        return problem = "bad rule date", 0;
      if (!ParseRaw(argv[i + 3], 0xFF, event.ruleBits) ||
          !ParseRaw(argv[i + 4], 0xFF, event.dayValue) ||
          !ParseRaw(argv[i + 5], 0xFF, event.weekValue) ||
          !ParseRaw(argv[i + 6], 0xFFFF, event.monthValue))
        return problem = "bad rule value", 0;
      event.hasRule = true;
      i += 6;
    } else {
      return problem = "unknown or incomplete option", 0;
    }
  }
  return 1;
}

// Fills the editor's record buffer. keepRule (when not null) is the recurring record
// whose rule an event without --rule keeps.
void FillBuffer(const EventArguments& event, const uint8_t* keepRule, uint8_t* buffer) {
  std::memset(buffer, 0, kRecordBufferSize);
  uint16_t flags = event.alarm ? EVF_ALARM : 0;
  if (event.hasRule) {
    flags |= EVF_RECURRING;
    SetRuleFromDay(buffer, event.from);
    SetRuleToDay(buffer, event.to);
    SetRuleBits(buffer, static_cast<uint8_t>(event.ruleBits));
    SetRuleDayValue(buffer, static_cast<uint8_t>(event.dayValue));
    SetRuleWeekValue(buffer, static_cast<uint8_t>(event.weekValue));
    SetRuleMonthValue(buffer, static_cast<uint16_t>(event.monthValue));
  } else if (keepRule != nullptr) {
    flags |= EVF_RECURRING;
    std::memcpy(buffer + REC_FROM_DAY, keepRule + REC_FROM_DAY, kRecurrenceRuleSize);
  }
  SetRecordFlags(buffer, flags);
  buffer[REC_HOUR] = static_cast<uint8_t>(event.hour);
  buffer[REC_MINUTE] = static_cast<uint8_t>(event.minute);
  buffer[REC_ICON] = static_cast<uint8_t>(event.icon);
  buffer[REC_SOUND] = static_cast<uint8_t>(event.sound);
  std::memcpy(buffer + kRecurringHeadSize, event.text.data(), event.text.size());
}

int OpenFile(const char* file) {
  SetRequestedFileName(file);
  return OpenEventFile(OEF_USER);
}

// The file named by the user must exist for every command but new.
int OpenOrFail(const char* file) {
  if (!OpenFile(file)) return 0;
  if (PendingMessageId() != MSG_NONE && PendingMessageId() < 0xF000) {
    // Opened with a warning (read only): keep it for a failing save.
    lastReported = PendingMessageText();
    ClearPendingMessage();
  }
  return 1;
}

// Where the save of a new file goes.
std::string newFileTarget;

int SupplyTarget(char* target, size_t capacity) {
  if (newFileTarget.empty() || newFileTarget.size() >= capacity) return 0;
  std::memcpy(target, newFileTarget.c_str(), newFileTarget.size() + 1);
  newFileTarget.clear();  // a second request (after a refusal) is a cancel
  return 1;
}

int CommandNew(int argc, char** argv) {
  if (argc != 3) return Usage("new takes one file");
  std::string name = argv[2];
  if (FileExists(name.c_str())) {
    std::fprintf(stderr, "cetool: %s exists already\n", name.c_str());
    return kExitFailed;
  }
  NewDocument();
  newFileTarget = name;
  DocumentCallbacks callbacks;
  callbacks.saveAsDialog = SupplyTarget;
  InstallDocumentCallbacks(callbacks);
  int ok = SaveDocument(SD_SAVE_AS) && DocumentPath()[0] != '\0';
  InstallDocumentCallbacks(DocumentCallbacks{});
  return ok ? kExitOk : Failed("cannot create the file");
}

int CommandDays(int argc, char** argv) {
  if (argc != 5) return Usage("days takes a file and two dates");
  DayNumber from, to;
  if (!ParseDay(argv[3], from) || !ParseDay(argv[4], to)) return Usage("bad date");
  if (!OpenOrFail(argv[2])) return Failed("cannot open the file");
  for (DayNumber day = from; day <= to; ++day) {
    int more = 0;
    DayList* list = GetDayEvents(day, &more);
    if (list == nullptr) return Failed("cannot read the day");
    const std::string date = DayText(day);
    for (uint16_t k = 0; k < list->count; ++k) {
      const uint8_t* r = list->entries[k].record;
      std::printf("%s %02u:%02u %c %c %u %u %s\n", date.c_str(), r[REC_HOUR], r[REC_MINUTE],
                  RecordIsRecurring(r) ? 'R' : 'O', (RecordFlags(r) & EVF_ALARM) ? 'A' : '-',
                  r[REC_SOUND], r[REC_ICON], EscapeForListing(RecordText(r)).c_str());
    }
    if (more) std::printf("%s more\n", date.c_str());
  }
  return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
}

// Runs one change inside an editor transaction and saves the document over its file.
template <typename Change>
int EditAndSave(DayNumber day, Change change) {
  if (!BeginEditTransaction()) return Failed("insufficient memory");
  if (!BackupDay(day) || !change()) {
    RollBackEditTransaction();
    EndEditTransaction();
    return Failed("the change failed");
  }
  EndEditTransaction();
  if (!SaveDocument(SD_SAVE) || store.documentModified) return Failed("cannot save the file");
  return kExitOk;
}

int CommandAdd(int argc, char** argv) {
  if (argc < 6) return Usage("add takes a file, a date, a time and a text");
  DayNumber day;
  if (!ParseDay(argv[3], day)) return Usage("bad date");
  EventArguments event;
  const char* problem = nullptr;
  if (!ParseEvent(argc, argv, 4, event, problem)) return Usage(problem);
  if (!OpenOrFail(argv[2])) return Failed("cannot open the file");
  uint8_t buffer[kRecordBufferSize];
  FillBuffer(event, nullptr, buffer);
  return EditAndSave(day, [&] {
    DayList* list = GetDayEvents(day);
    if (list == nullptr) return false;
    if (!CheckDayLimits(list, event.hasRule ? CDL_RECURRING : CDL_ONE_TIME)) return false;
    return AddEvent(day, buffer) >= 0;
  });
}

// The id and (for a recurring event) a copy of the rule of the INDEX-th event of day.
int FindEvent(DayNumber day, const char* indexText, uint16_t& id, bool& recurring,
              uint8_t* rule) {
  long index;
  DayList* list = GetDayEvents(day);
  if (list == nullptr) return Failed("cannot read the day");
  if (!ParseNumberText(indexText, 0, 0xFFFF, index) || index >= list->count) {
    std::fprintf(stderr, "cetool: no event %s on that day\n", indexText);
    return kExitFailed;
  }
  const uint8_t* r = list->entries[index].record;
  id = list->entries[index].id;
  recurring = RecordIsRecurring(r);
  if (recurring) std::memcpy(rule, r, kRecurringHeadSize);
  return kExitOk;
}

int CommandReplace(int argc, char** argv) {
  if (argc < 7) return Usage("replace takes a file, a date, an index, a time and a text");
  DayNumber day;
  long index;
  if (!ParseDay(argv[3], day)) return Usage("bad date");
  if (!ParseNumberText(argv[4], 0, 0xFFFF, index)) return Usage("bad index");
  EventArguments event;
  const char* problem = nullptr;
  if (!ParseEvent(argc, argv, 5, event, problem)) return Usage(problem);
  if (!OpenOrFail(argv[2])) return Failed("cannot open the file");
  uint16_t id;
  bool recurring;
  uint8_t rule[kRecurringHeadSize];
  if (int status = FindEvent(day, argv[4], id, recurring, rule)) return status;
  uint8_t buffer[kRecordBufferSize];
  FillBuffer(event, recurring ? rule : nullptr, buffer);
  return EditAndSave(day, [&] { return ReplaceEvent(day, id, buffer) >= 0; });
}

int CommandDelete(int argc, char** argv) {
  if (argc != 5) return Usage("delete takes a file, a date and an index");
  DayNumber day;
  long index;
  if (!ParseDay(argv[3], day)) return Usage("bad date");
  if (!ParseNumberText(argv[4], 0, 0xFFFF, index)) return Usage("bad index");
  if (!OpenOrFail(argv[2])) return Failed("cannot open the file");
  uint16_t id;
  bool recurring;
  uint8_t rule[kRecurringHeadSize];
  if (int status = FindEvent(day, argv[4], id, recurring, rule)) return status;
  return EditAndSave(day, [&] { return DeleteEvent(day, id) != 0; });
}

// Save As to target without a question (a file there is replaced), through the
// document's own save, so that a read-only, locked, changed or linked target is
// treated as the program treats it.
int SaveAsTarget(const char* name) {
  char target[kFilePathCapacity];
  if (!FileFullPath(name, target, sizeof target) || !AppendDefaultExtension(target, sizeof target)) {
    SetPendingMessage(MSG_PATH_TOO_LONG, name);
    return 0;
  }
  newFileTarget = target;
  DocumentCallbacks callbacks;
  callbacks.saveAsDialog = SupplyTarget;
  InstallDocumentCallbacks(callbacks);
  store.documentModified = 1;
  int ok = SaveDocument(SD_SAVE_AS) && std::strcmp(DocumentPath(), target) == 0 && !store.documentModified;
  InstallDocumentCallbacks(DocumentCallbacks{});
  return ok;
}

int ParseDayNumber(const char* text, int& day) {
  DayNumber n;
  if (!ParseDay(text, n)) return 0;
  day = n;
  return 1;
}

// Saves the open document as target through the document's own save, so that a
// read-only, locked, changed or linked target is treated as the program treats it.
int CommandResave(int argc, char** argv) {
  if (argc != 4) return Usage("resave takes two files");
  if (!OpenOrFail(argv[2])) return Failed("cannot open the file");
  return SaveAsTarget(argv[3]) ? kExitOk : Failed("cannot save the file");
}

constexpr CetoolDocument kDocument{OpenOrFail, Failed, Usage, ParseDayNumber, SaveAsTarget};

int CommandExport(int argc, char** argv) { return CommandExportIcs(argc, argv, kDocument); }
int CommandImport(int argc, char** argv) { return CommandImportIcs(argc, argv, kDocument); }

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);
};

constexpr Command kCommands[] = {
    {"new", CommandNew},         {"days", CommandDays},     {"add", CommandAdd},
    {"replace", CommandReplace}, {"delete", CommandDelete}, {"resave", CommandResave},
    {"export-ics", CommandExport}, {"import-ics", CommandImport},
};

// Which arguments name files: the FILE of every command and the second file of
// resave, export-ics and import-ics.
[[maybe_unused]] bool IsFileArgument(char** argv, int argc, int i) {
  const bool twoFiles = argc > 1 && (std::strcmp(argv[1], "resave") == 0 || std::strcmp(argv[1], "export-ics") == 0 ||
                                     std::strcmp(argv[1], "import-ics") == 0);
  return i == 2 || (i == 3 && twoFiles);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The listing is the same bytes on every system: lines end in a line feed.
  _setmode(_fileno(stdout), _O_BINARY);
  // File names come from the wide command line, as UTF-8 like every path of the program,
  // so that any name the system allows can be given; TEXT arguments keep the code page's
  // bytes, the form events have in the file.
  std::vector<std::string> arguments;
  std::vector<char*> pointers;
  int wideCount = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
    for (int i = 0; i < wideCount; ++i) arguments.push_back(NarrowPath(wide[i]));
    LocalFree(wide);
    if (wideCount == argc) {
      for (int i = 0; i < argc; ++i) {
        // Only what is not a file name keeps its code-page form.
        if (!IsFileArgument(argv, argc, i)) arguments[i] = argv[i];
        pointers.push_back(arguments[i].data());
      }
      pointers.push_back(nullptr);
      argv = pointers.data();
    }
  }
#endif
  if (argc < 2) return Usage(nullptr);
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (std::strcmp(argv[1], c.name) == 0) command = &c;
  if (command == nullptr) return Usage("unknown command");
  InstallMessageReporter(Remember);
  if (!InitEventStore()) return Failed("insufficient memory");
  // A command reads, changes and writes its file in one go: no other writer may come
  // in between.
  KeepDocumentLocked(1);
  int status = command->run(argc, argv);
  CloseDocument();
  FreeEventStore();
  return status;
}
