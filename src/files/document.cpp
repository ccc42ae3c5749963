#include "files/document.h"

#include <cstring>
#include <memory>

#include "events/event_store.h"
#include "events/store_memory.h"
#include "files/document_state.h"
#include "files/event_file.h"
#include "files/file_io.h"
#include "shell/pending_message.h"
#include "shell/shell_state.h"
#include "vexlo/string_source.h"

namespace {

// Set when the Save As dialog of the last SaveDocument was cancelled.
bool saveAsCancelled = false;

struct StoreDeleter {
  void operator()(char* p) const { StoreFree(p); }
};

const char* Text(uint16_t id, const char* fallback) {
  const char* text = LookupString(id);
  return text ? text : fallback;
}

void Busy(int busy) {
  if (document.callbacks.busyCursor) document.callbacks.busyCursor(busy);
}

void RefreshViews() {
  if (document.callbacks.refreshViews) document.callbacks.refreshViews();
}

int Ask(uint16_t textId, const char* fallback, unsigned style) {
  if (document.callbacks.ask == nullptr) return style == DQ_YESNO ? DA_YES : DA_NO;
  return document.callbacks.ask(Text(textId, fallback), Text(STR_PROGRAM_NAME, "Vexlo Datebook"),
                                style);
}

// Runs a file dialog callback on a path buffer; 1 for OK. A cancel leaves MSG_CANCELLED
// (never shown), a dialog that could not be shown the insufficient-memory message; a
// missing dialog counts as cancelled.
int RunDialog(int (*dialog)(char*, size_t), PathBuffer& path) {
  Busy(1);
  int result = dialog ? dialog(path.data(), path.size()) : 0;
  path.back() = '\0';
  Busy(0);
  if (result == 1) {
    ClearPendingMessage();
    return 1;
  }
  SetPendingMessage(result < 0 ? MSG_INSUFFICIENT_MEMORY : MSG_CANCELLED);
  return 0;
}

void FullPathOf(const char* name, PathBuffer& full) {
  if (!FileFullPath(name, full.data(), full.size())) CopyPath(full, name);
}

// A copy buffer of up to 32768 bytes, halving down to 512 while memory is short.
std::unique_ptr<char, StoreDeleter> CopyBuffer(size_t& size) {
  for (size = 32768; size >= 512; size /= 2) {
    if (char* p = static_cast<char*>(StoreAlloc(size))) return std::unique_ptr<char, StoreDeleter>(p);
  }
  size = 0;
  return nullptr;
}

// Copies the whole of from into to, both from their start. 1, or 0 when a write fails.
int CopyFileContents(FileHandle& from, FileHandle& to, char* buffer, size_t size) {
  if (FileSeek(from, 0) != 0 || FileSeek(to, 0) != 0) return 0;
  for (;;) {
    int64_t got = FileRead(from, buffer, size);
    if (got <= 0) return 1;
    if (FileWrite(to, buffer, static_cast<size_t>(got)) != got) return 0;
  }
}

// Writes the document into a new file beside target and puts it in target's place.
// 1, or 0 with the message set; target is untouched and the new file gone on failure.
int WriteTarget(const char* target) {
  FileHandle out;
  PathBuffer partial{};
  if (!FileCreateSibling(target, out, partial.data(), partial.size())) {
    SetPendingMessage(MSG_CANNOT_SAVE, target);
    return 0;
  }
  int ok = WriteEventFile(out, target);
  if (ok && !FileFlush(out)) {
    SetPendingMessage(MSG_DISK_FULL, target);
    ok = 0;
  }
  if (!FileClose(out) && ok) {
    SetPendingMessage(MSG_DISK_FULL, target);
    ok = 0;
  }
  if (ok && !FileReplace(partial.data(), target)) {
    SetPendingMessage(MSG_CANNOT_SAVE, target);
    ok = 0;
  }
  if (!ok) FileDelete(partial.data());
  return ok;
}

// What SaveDocument does once the target is chosen: 1 written and reopened, 0 failed,
// -1 failed in a way that lets the user choose another target.
int SaveToTarget(bool askName) {
  char* target = document.saveTarget.data();
  if (!FileExists(target)) {
    FileHandle probe;
    if (!FileOpen(target, FOM_CREATE, probe)) {
      PathBuffer full;
      FullPathOf(target, full);
      SetPendingMessage(MSG_CANNOT_SAVE, full.data());
      return -1;
    }
    FileClose(probe);
    FileDelete(target);
  } else {
    FileHandle probe;
    if (!FileOpen(target, FOM_READWRITE, probe)) {
      PathBuffer full;
      FullPathOf(target, full);
      SetPendingMessage(MSG_READ_ONLY, full.data());
      return -1;
    }
    FileClose(probe);
    if (askName && Ask(STR_REPLACE_EXISTING, "Replace existing file?", DQ_YESNO) != DA_YES)
      return -1;
  }
  PathBuffer full;
  FullPathOf(target, full);
  CopyPath(document.saveTarget, full.data());

  Busy(1);
  int ok = WriteTarget(full.data());
  Busy(0);
  if (!ok) return 0;

  SetRequestedFileName(full.data());
  if (!OpenEventFile(OEF_REOPEN)) {
    // The file is saved; what stays open is an empty untitled document, not the changes.
    CloseDocument();
    NewDocument();
    SetPendingMessage(MSG_SAVED_NOT_REOPENED, full.data());
    return 0;
  }
  return 1;
}

}  // namespace

int QuerySaveChanges() {
  if (!documentModified) return 1;
  int answer = Ask(STR_SAVE_CHANGES, "Save changes to event file?", DQ_YESNOCANCEL);
  if (answer == DA_NO) return 1;
  if (answer == DA_YES && SaveDocument(SD_SAVE) && !saveAsCancelled) return 1;
  SetPendingMessage(MSG_CANCELLED);
  return 0;
}

int NewDocument() {
  ReportPendingMessage();
  if (!QuerySaveChanges()) return 0;
  CloseDocument();
  UpdateCaption();
  RefreshViews();
  ReportPendingMessage();
  return 1;
}

int OpenDocument(unsigned flags) {
  ReportPendingMessage();
  bool askName = (flags & OD_ASK) || !(flags & OD_NAMED);
  EnableMessageReports(!((flags & OD_QUIET) && !(flags & OD_SHOWERRORS)));
  int result = 0;
  if (document.requestedFileName[0] == '\0' && !askName) {
    SetPendingMessage(MSG_CANCELLED);
  } else if (QuerySaveChanges()) {
    if (!askName) {
      Busy(1);
      result = OpenEventFile(OEF_USER);
      Busy(0);
    } else {
      document.requestedFileName[0] = '\0';
      do {
        if (!RunDialog(document.callbacks.openDialog, document.requestedFileName)) break;
        Busy(1);
        result = OpenEventFile(OEF_USER);
        Busy(0);
        ReportPendingMessage();
      } while (!result);
    }
  }
  ReportPendingMessage();
  EnableMessageReports(1);
  return result;
}

int OpenEventFile(int mode) {
  const bool quiet = mode == OEF_REOPEN;
  PathBuffer name = document.requestedFileName;
  if (!AppendDefaultExtension(name.data(), name.size())) {
    SetPendingMessage(MSG_DOES_NOT_EXIST, name.data());
    return 0;
  }
  PathBuffer full;
  FullPathOf(name.data(), full);
  if (!FileExists(name.data())) {
    SetPendingMessage(MSG_DOES_NOT_EXIST, full.data());
    return 0;
  }
  FileHandle source;
  if (!FileOpen(name.data(), FOM_READWRITE, source)) {
    if (!FileOpen(name.data(), FOM_READ, source)) {
      SetPendingMessage(MSG_LOCKED, full.data());
      return 0;
    }
    SetPendingMessage(MSG_READ_ONLY, full.data());
  }
  std::array<uint8_t, 256> header;
  if (!ReadEventFile(source, full.data(), header)) return 0;
  if (!CheckEventFileBody(source, full.data())) return 0;

  PathBuffer tempName{};
  FileHandle temp;
  if (!FileCreateTemp("ce", tempName.data(), tempName.size()) ||
      !FileOpen(tempName.data(), FOM_READWRITE, temp)) {
    if (temp.IsOpen() || FileExists(tempName.data())) FileDelete(tempName.data());
    if (!quiet) SetPendingMessage(MSG_NO_TEMP_FILE, tempName.data(), full.data());
    return 0;
  }
  auto discardTemp = [&](uint16_t message) {
    FileClose(temp);
    FileDelete(tempName.data());
    if (!quiet) SetPendingMessage(message, tempName.data(), full.data());
    return 0;
  };
  int64_t length = FileSize(source);
  if (length < 0 || !FileSetSize(temp, length)) return discardTemp(MSG_NO_TEMP_SPACE);
  size_t bufferSize;
  auto buffer = CopyBuffer(bufferSize);
  if (!buffer) {
    FileClose(temp);
    FileDelete(tempName.data());
    if (!quiet) SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  if (!CopyFileContents(source, temp, buffer.get(), bufferSize))
    return discardTemp(MSG_NO_TEMP_SPACE);
  buffer.reset();
  FileClose(source);

  // From here on the previous document is replaced.
  CloseDocument();
  CopyPath(document.documentPath, full.data());
  document.workingFile = std::move(temp);
  document.workingPath = tempName;
  document.keptHeader = header;
  AttachWorkingFile(&document.workingFile);

  if (ReadFileDayIndex(document.workingFile) && ReadFileRecurring(document.workingFile) &&
      EnsureDayLoaded(currentDay)) {
    UpdateCaption();
    if (!quiet) RefreshViews();
    return 1;
  }
  NewDocument();
  return 0;
}

int SaveDocument(unsigned flags) {
  ReportPendingMessage();
  saveAsCancelled = false;
  bool askName = flags == SD_SAVE_AS || document.documentPath[0] == '\0';
  CopyPath(document.saveTarget, document.documentPath.data());
  int result;
  for (;;) {
    if (askName) {
      if (!RunDialog(document.callbacks.saveAsDialog, document.saveTarget)) {
        saveAsCancelled = true;
        result = 1;
        break;
      }
      if (!AppendDefaultExtension(document.saveTarget.data(), document.saveTarget.size())) {
        SetPendingMessage(MSG_CANNOT_SAVE, document.saveTarget.data());
        ReportPendingMessage();
        continue;
      }
    }
    result = SaveToTarget(askName);
    if (result >= 0) break;
    result = 0;
    if (!askName) break;
    ReportPendingMessage();
  }
  Busy(0);
  ReportPendingMessage();
  return result;
}

int CloseDocument() {
  ClearEventStore();
  AttachWorkingFile(nullptr);
  FileClose(document.workingFile);
  if (document.workingPath[0]) FileDelete(document.workingPath.data());
  document.documentPath[0] = '\0';
  document.workingPath[0] = '\0';
  document.keptHeader.fill(0);
  documentModified = 0;
  return 1;
}
