#include "files/document.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "events/event_store.h"
#include "events/store_memory.h"
#include "files/document_state.h"
#include "files/event_file.h"
#include "files/event_file_salvage.h"
#include "files/file_io.h"
#include "base/message_format.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "base/string_source.h"

namespace {

// Set when the Save As dialog of the last SaveDocument was cancelled.
bool saveAsCancelled = false;

// The file the last save wrote, as it was once flushed and in place: its final name,
// stamp and content hash. The reopen after that save skips the repair walk and the
// body check when the file it copies is still exactly this one.
struct WrittenFile {
  PathBuffer finalPath{};
  FileStamp stamp{};
  uint64_t hash = 0;
};
WrittenFile written;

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
  return document.callbacks.ask(Text(textId, fallback), Text(IDS_PROGRAM_NAME, "Vexlo Datebook"),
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

// A copy buffer of up to 32768 bytes, halving down to 512 while memory is short.
std::unique_ptr<char, StoreDeleter> CopyBuffer(size_t& size) {
  for (size = 32768; size >= 512; size /= 2) {
    if (char* p = static_cast<char*>(StoreAlloc(size))) return std::unique_ptr<char, StoreDeleter>(p);
  }
  size = 0;
  return nullptr;
}

// The content hash that tells whether a file changed: hash = hash * P + byte for every
// byte, in 64 bits. It is computed eight bytes at a time, hash * P^8 plus the eight
// bytes' terms b * P^(7-k) looked up in tables, and gives the same value however the
// bytes are split into calls.
constexpr uint64_t kHashStart = 14695981039346656037ULL;
constexpr uint64_t kHashFactor = 1099511628211ULL;
constexpr uint64_t HashPower(int n) {
  uint64_t power = 1;
  for (int k = 0; k < n; ++k) power *= kHashFactor;
  return power;
}
constexpr std::array<std::array<uint64_t, 256>, 8> kHashTerms = [] {
  std::array<std::array<uint64_t, 256>, 8> terms{};
  for (int k = 0; k < 8; ++k)
    for (uint64_t b = 0; b < 256; ++b) terms[k][b] = b * HashPower(7 - k);
  return terms;
}();
uint64_t HashBytes(uint64_t hash, const char* bytes, size_t size) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  constexpr uint64_t kPower8 = HashPower(8);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    const uint64_t group = kHashTerms[0][b[i]] + kHashTerms[1][b[i + 1]] + kHashTerms[2][b[i + 2]] +
                           kHashTerms[3][b[i + 3]] + kHashTerms[4][b[i + 4]] + kHashTerms[5][b[i + 5]] +
                           kHashTerms[6][b[i + 6]] + kHashTerms[7][b[i + 7]];
    hash = hash * kPower8 + group;
  }
  for (; i < size; ++i) hash = hash * kHashFactor + b[i];
  return hash;
}

// Copies the first length bytes of from into to (both from their start), hashing them.
// 1; 0 when a write fails; -1 when from ends before length (it changed meanwhile).
int CopyOpenedLength(FileHandle& from, FileHandle& to, int64_t length, char* buffer,
                     size_t size, uint64_t& hash) {
  hash = kHashStart;
  if (FileSeek(from, 0) != 0 || FileSeek(to, 0) != 0) return 0;
  for (int64_t done = 0; done < length;) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(length - done, static_cast<int64_t>(size)));
    const int64_t got = FileRead(from, buffer, want);
    if (got <= 0) return -1;
    if (FileWrite(to, buffer, static_cast<size_t>(got)) != got) return 0;
    hash = HashBytes(hash, buffer, static_cast<size_t>(got));
    done += got;
  }
  return 1;
}

// The hash of a whole file, or 0 when it cannot be read.
int HashWholeFile(FileHandle& file, uint64_t& hash) {
  size_t size;
  auto buffer = CopyBuffer(size);
  if (!buffer || FileSeek(file, 0) != 0) return 0;
  hash = kHashStart;
  for (;;) {
    const int64_t got = FileRead(file, buffer.get(), size);
    if (got < 0) return 0;
    if (got == 0) return 1;
    hash = HashBytes(hash, buffer.get(), static_cast<size_t>(got));
  }
}

// Takes the lock of the file finalPath for the document, keeping one it already holds
// there. 1, or 0 when another writer kept it.
int LockDocumentFile(const char* finalPath) {
  if (document.lock.IsHeld() && std::strcmp(document.lockedPath.data(), finalPath) == 0) return 1;
  FileLockRelease(document.lock);
  document.lockedPath[0] = '\0';
  if (!FileLockAcquire(finalPath, kLockWaitMilliseconds, document.lock)) return 0;
  if (document.lock.IsHeld()) CopyPath(document.lockedPath, finalPath);
  return 1;
}

void UnlockDocumentFile() {
  if (document.keepLock) return;
  FileLockRelease(document.lock);
  document.lockedPath[0] = '\0';
}

struct UnlockAtEnd {
  ~UnlockAtEnd() { UnlockDocumentFile(); }
};

// Empties the store and removes the working copy; the lock is left to the caller.
void CloseDocumentFiles() {
  ClearEventStore();
  AttachWorkingFile(nullptr);
  FileClose(document.workingFile);
  if (document.workingPath[0]) FileDelete(document.workingPath.data());
  document.documentPath[0] = '\0';
  document.workingPath[0] = '\0';
  document.keptHeader.fill(0);
  document.openedFinalPath[0] = '\0';
  document.openedStamp = FileStamp{};
  document.openedHash = 0;
  store.documentModified = 0;
}

// 1 when the file at finalPath is the one the document was opened from and its content
// is no longer what was read then. A file that has gone counts as unchanged: the save
// makes it again.
bool ChangedSinceOpened(const char* finalPath) {
  if (document.openedFinalPath[0] == '\0' ||
      std::strcmp(document.openedFinalPath.data(), finalPath) != 0)
    return false;
  FileHandle file;
  if (!FileOpen(finalPath, FOM_READ, file)) return false;
  FileStamp stamp;
  if (!FileGetStamp(file, stamp)) return true;
  if (stamp == document.openedStamp) return false;
  if (stamp.size != document.openedStamp.size) return true;
  // Written again, perhaps with the same content (a copy, a touch): the content decides.
  uint64_t hash;
  return !HashWholeFile(file, hash) || hash != document.openedHash;
}

enum ChangedChoice { CC_SAVE_AS, CC_REPLACE, CC_CANCEL };

// Asks what to do about a file changed on disk. Without a question box the save is
// refused with a message.
ChangedChoice AskAboutChange(const char* fullPath) {
  if (document.callbacks.ask == nullptr) {
    SetPendingMessage(MSG_CHANGED_ON_DISK, fullPath);
    return CC_CANCEL;
  }
  char text[kFilePathCapacity + 512];
  FormatBounded(text, sizeof text, Text(IDS_CHANGED_ON_DISK, "The event file:\n\n\"%s\"\n\nhas been changed by another program since it was opened."), fullPath);
  const int answer = document.callbacks.ask(text, Text(IDS_PROGRAM_NAME, "Vexlo Datebook"), DQ_CHANGED);
  if (answer == DA_YES) return CC_SAVE_AS;
  if (answer == DA_NO) return CC_REPLACE;
  SetPendingMessage(MSG_CANCELLED);
  return CC_CANCEL;
}

// Writes the content of the finished file source over target in place, keeping
// target's identity (and so every other name it has). The space is claimed first.
int CopyInPlace(const char* source, const char* target, const char* messagePath) {
  FileHandle from, to;
  if (!FileOpen(source, FOM_READ, from) || !FileOpen(target, FOM_READWRITE, to)) {
    SetPendingMessage(MSG_CANNOT_SAVE, messagePath);
    return 0;
  }
  const int64_t length = FileSize(from);
  size_t size;
  auto buffer = CopyBuffer(size);
  if (!buffer) {
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  uint64_t hash;
  if (length < 0 || (FileSize(to) < length && !FileSetSize(to, length)) ||
      CopyOpenedLength(from, to, length, buffer.get(), size, hash) != 1 ||
      !FileSetSize(to, length) || !FileFlush(to)) {
    SetPendingMessage(MSG_DISK_FULL, messagePath);
    return 0;
  }
  return FileClose(to) ? 1 : (SetPendingMessage(MSG_DISK_FULL, messagePath), 0);
}

// 1 when the file at path has more names than this one.
bool HasOtherNames(const char* path) {
  FileHandle file;
  return FileOpen(path, FOM_READ, file) && FileLinkCount(file) > 1;
}

// Records the file just put at finalPath with the hash of its bytes (the stamp is the
// one it has in place, after a rename or a copy over it).
void RememberWritten(const char* finalPath, uint64_t hash) {
  written = WrittenFile{};
  FileHandle file;
  if (!FileOpen(finalPath, FOM_READ, file) || !FileGetStamp(file, written.stamp)) return;
  CopyPath(written.finalPath, finalPath);
  written.hash = hash;
}

// 1 when the file at finalPath, copied with stamp and hash, is the one the last save
// wrote and nothing has changed it since.
bool IsJustWritten(const char* finalPath, const FileStamp& stamp, uint64_t hash) {
  return written.finalPath[0] != '\0' && std::strcmp(written.finalPath.data(), finalPath) == 0 &&
         stamp == written.stamp && hash == written.hash;
}

// Writes the document into a new file beside target (the final name, links followed)
// and puts it in target's place: by rename, or, for a file with other names, by
// copying it over target once it is complete and flushed. 1, or 0 with the message
// set; target is untouched and the new file gone on failure.
int WriteTarget(const char* target, const char* messagePath) {
  FileHandle out;
  PathBuffer partial{};
  if (!FileCreateSibling(target, out, partial.data(), partial.size())) {
    SetPendingMessage(MSG_CANNOT_SAVE, messagePath);
    return 0;
  }
  int ok = WriteEventFile(out, messagePath);
  if (ok && !FileFlush(out)) {
    SetPendingMessage(MSG_DISK_FULL, messagePath);
    ok = 0;
  }
  uint64_t hash = 0;
  const bool hashed = ok && HashWholeFile(out, hash);
  if (!FileClose(out) && ok) {
    SetPendingMessage(MSG_DISK_FULL, messagePath);
    ok = 0;
  }
  if (ok && HasOtherNames(target)) {
    ok = CopyInPlace(partial.data(), target, messagePath);
  } else if (ok && !FileReplace(partial.data(), target)) {
    SetPendingMessage(MSG_CANNOT_SAVE, messagePath);
    ok = 0;
  }
  if (FileExists(partial.data())) FileDelete(partial.data());
  if (ok && hashed) RememberWritten(target, hash);
  return ok;
}

// The folder part of path, with its separator ("" when there is none).
size_t FolderLength(const char* path) { return static_cast<size_t>(FileNamePart(path) - path); }

// What SaveDocument does once the target is chosen: 1 written and reopened, 0 failed,
// -1 failed in a way that lets the user choose another target, -2 the user wants to
// choose another target.
int SaveToTarget(bool askName) {
  const char* target = document.saveTarget.data();
  PathBuffer full, final;
  if (!FileFullPath(target, full.data(), full.size())) {
    SetPendingMessage(MSG_PATH_TOO_LONG, target);
    return -1;
  }
  if (FileIsFolder(full.data())) {
    SetPendingMessage(MSG_IS_FOLDER, full.data());
    return -1;
  }
  // Links are followed on every save: the file they lead to is the one written.
  if (!FileResolveLinks(full.data(), final.data(), final.size()) ||
      FolderLength(final.data()) + kTempNameLength >= final.size()) {
    SetPendingMessage(MSG_PATH_TOO_LONG, full.data());
    return -1;
  }
  if (!FileExists(final.data())) {
    FileHandle probe;
    if (!FileOpen(final.data(), FOM_CREATE, probe)) {
      SetPendingMessage(MSG_CANNOT_SAVE, full.data());
      return -1;
    }
    FileClose(probe);
    FileDelete(final.data());
  } else {
    FileHandle probe;
    if (!FileOpen(final.data(), FOM_READWRITE, probe)) {
      SetPendingMessage(MSG_READ_ONLY, full.data());
      return -1;
    }
    FileClose(probe);
    if (askName && Ask(IDS_REPLACE_EXISTING, "Replace existing file?", DQ_YESNO) != DA_YES)
      return -1;
  }
  if (!LockDocumentFile(final.data())) {
    SetPendingMessage(MSG_LOCKED, full.data());
    return -1;
  }
  UnlockAtEnd unlock;
  if (ChangedSinceOpened(final.data())) {
    switch (AskAboutChange(full.data())) {
      case CC_SAVE_AS: return -2;
      case CC_CANCEL: return 0;
      case CC_REPLACE: break;
    }
  }
  CopyPath(document.saveTarget, full.data());

  Busy(1);
  written = WrittenFile{};
  int ok = WriteTarget(final.data(), full.data());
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
  if (!store.documentModified) return 1;
  int answer = Ask(IDS_SAVE_CHANGES, "Save changes to event file?", DQ_YESNOCANCEL);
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
        document.requestedTooLong = false;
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
  RemoveLeftoverFiles(nullptr);
  if (document.requestedTooLong) {
    SetPendingMessage(MSG_PATH_TOO_LONG, document.requestedFileName.data());
    return 0;
  }
  PathBuffer name = document.requestedFileName;
  PathBuffer full, final;
  if (!AppendDefaultExtension(name.data(), name.size()) ||
      !FileFullPath(name.data(), full.data(), full.size())) {
    SetPendingMessage(MSG_PATH_TOO_LONG, name.data());
    return 0;
  }
  if (FileIsFolder(full.data())) {
    SetPendingMessage(MSG_IS_FOLDER, full.data());
    return 0;
  }
  if (!FileExists(full.data())) {
    SetPendingMessage(MSG_DOES_NOT_EXIST, full.data());
    return 0;
  }
  if (!FileResolveLinks(full.data(), final.data(), final.size())) {
    SetPendingMessage(MSG_PATH_TOO_LONG, full.data());
    return 0;
  }
  if (!quiet) {
    PathBuffer folder = final;
    folder[FolderLength(folder.data())] = '\0';
    RemoveLeftoverFiles(folder.data());
  }
  // Nobody writes the file while it is copied; and a document that keeps its lock
  // (a command line edit) holds it until its save is done.
  if (!LockDocumentFile(final.data())) {
    SetPendingMessage(MSG_LOCKED, full.data());
    return 0;
  }
  UnlockAtEnd unlock;
  FileHandle source;
  if (!FileOpen(final.data(), FOM_READWRITE, source)) {
    if (!FileOpen(final.data(), FOM_READ, source)) {
      SetPendingMessage(MSG_LOCKED, full.data());
      return 0;
    }
    SetPendingMessage(MSG_READ_ONLY, full.data());
  }
  std::array<uint8_t, 256> header;
  if (!ReadEventFile(source, full.data(), header)) return 0;

  PathBuffer tempName{};
  FileHandle temp;
  if (!FileCreateTemp(temp, tempName.data(), tempName.size())) {
    if (!quiet) SetPendingMessage(MSG_NO_TEMP_FILE, tempName.data(), full.data());
    return 0;
  }
  auto discardTemp = [&](uint16_t message) {
    FileClose(temp);
    FileDelete(tempName.data());
    if (message == MSG_INSUFFICIENT_MEMORY || message == MSG_CHANGED_WHILE_OPENING) {
      SetPendingMessage(message, full.data());
    } else if (!quiet) {
      SetPendingMessage(message, tempName.data(), full.data());
    }
    return 0;
  };
  // Only what the file held when it was opened is copied: a file that grows meanwhile
  // is not followed, and one whose length changes is not taken as it was.
  FileStamp stamp;
  if (!FileGetStamp(source, stamp)) return discardTemp(MSG_NO_TEMP_SPACE);
  if (!FileSetSize(temp, stamp.size)) return discardTemp(MSG_NO_TEMP_SPACE);
  size_t bufferSize;
  auto buffer = CopyBuffer(bufferSize);
  if (!buffer) return discardTemp(MSG_INSUFFICIENT_MEMORY);
  uint64_t hash = 0;
  const int copied = CopyOpenedLength(source, temp, stamp.size, buffer.get(), bufferSize, hash);
  buffer.reset();
  FileStamp after;
  if (copied < 0 || !FileGetStamp(source, after) || after.size != stamp.size)
    return discardTemp(MSG_CHANGED_WHILE_OPENING);
  if (copied == 0) return discardTemp(MSG_NO_TEMP_SPACE);
  FileClose(source);

  // A cut file opens with what can be read; the user's file itself is not touched. The
  // file a save has just written, unchanged since, is known to be whole and sound.
  EventFileDamage damage;
  const bool ownWrite = quiet && IsJustWritten(final.data(), stamp, hash);
  written = WrittenFile{};
  if (!ownWrite) {
    if (!SalvageEventFile(temp, damage)) return discardTemp(MSG_NO_TEMP_SPACE);
    if (!CheckEventFileBody(temp, full.data())) {
      FileClose(temp);
      FileDelete(tempName.data());
      return 0;
    }
  }

  // From here on the previous document is replaced.
  CloseDocumentFiles();
  CopyPath(document.documentPath, full.data());
  document.workingFile = std::move(temp);
  document.workingPath = tempName;
  document.keptHeader = header;
  CopyPath(document.openedFinalPath, final.data());
  document.openedStamp = stamp;
  document.openedHash = hash;
  AttachWorkingFile(&document.workingFile);

  if (ReadFileDayIndex(document.workingFile) && ReadFileRecurring(document.workingFile) &&
      EnsureDayLoaded(shell.currentDay)) {
    if (damage.damaged && !quiet)
      SetPendingMessage(MSG_DAMAGED, full.data(), static_cast<int>(damage.unreadRecords));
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
        SetPendingMessage(MSG_PATH_TOO_LONG, document.saveTarget.data());
        ReportPendingMessage();
        continue;
      }
    }
    result = SaveToTarget(askName);
    if (result == -2) {
      // The file changed on disk and the user chose to save under another name.
      askName = true;
      continue;
    }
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
  CloseDocumentFiles();
  FileLockRelease(document.lock);
  document.lockedPath[0] = '\0';
  return 1;
}

void KeepDocumentLocked(int keep) {
  document.keepLock = keep != 0;
  if (!document.keepLock) {
    FileLockRelease(document.lock);
    document.lockedPath[0] = '\0';
  }
}

void RemoveLeftoverFiles(const char* folder) {
  static bool temporaryFolderDone = false;
  if (!temporaryFolderDone) {
    temporaryFolderDone = true;
    FileRemoveLeftovers(nullptr);
  }
  if (folder != nullptr && *folder) FileRemoveLeftovers(folder);
}
