/*
 * Decides what text typed into a file dialog means: a place to list, a pattern to keep, or a file
 * name to accept. ParseDialogFileName drives this through the callbacks of DialogListing, working
 * on a private copy of the typed text. It extends a directory with the current pattern, tries the
 * listings, and lets AdoptFilePattern keep a new pattern after files were listed. KeepSaveFileName
 * and SaveAsShownName handle the names of a save separately. No state is held here beyond the
 * caller's buffers and the pending message.
 */
#include "files/file_patterns.h"

#include <array>
#include <cctype>
#include <cstring>

#include "base/pending_message.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Copies all or nothing: a text of length equal to capacity is refused too, since the terminator
// needs a byte. memmove permits the source to lie inside the destination, as when KeepSaveFileName
// shortens saveTarget in place.
int CopyFitting(char* to, size_t capacity, const char* text, size_t length) {
  if (!to || capacity == 0 || length >= capacity) return 0;
  std::memmove(to, text, length);
  to[length] = '\0';
  return 1;
}

// A typed name, a "\" and a pattern: room for the longest of both together.
constexpr size_t kWorkCapacity = 1536;

}  // namespace

int HasWildcard(const char* text) {
  return text && std::strpbrk(text, "*?") != nullptr ? 1 : 0;
}

// Returns a pointer into path, not a copy. For "C:\docs\" it points at the terminator, so callers
// test for an empty part. path must not be null.
const char* PathLastPart(const char* path) {
  const char* part = path;
  for (const char* p = path; *p; ++p) {
    if (IsSeparator(*p)) part = p + 1;
  }
  return part;
}

int AdoptFilePattern(const char* path, char* pattern, size_t capacity, int longNames) {
  if (!path) return 0;
  while (*path == ' ' || *path == '\t') ++path;
  const char* part = PathLastPart(path);
  const size_t length = std::strlen(part);
  if (length == 0 || !HasWildcard(part)) return 0;
  if (!longNames && length > kShortPatternLimit) return 0;
  // A second dot disqualifies the pattern: "*.txt" and "*" pass, "*.tar.gz" does not.
  const char* firstDot = std::strchr(part, '.');
  if (firstDot && std::strchr(firstDot + 1, '.')) return 0;
  return CopyFitting(pattern, capacity, part, length);
}

const char* KeepSaveFileName(const char* path, char* saveTarget, size_t capacity) {
  if (!path || HasWildcard(path)) return saveTarget;
  const char* part = PathLastPart(path);
  const size_t length = std::strlen(part);
  if (length > 0) CopyFitting(saveTarget, capacity, part, length);
  return saveTarget;
}

void SaveAsShownName(const char* target, const char* directory, char* shown, size_t capacity) {
  if (!shown || capacity == 0) return;
  shown[0] = '\0';
  if (!target) return;
  const size_t targetLength = std::strlen(target);
  const size_t directoryLength = directory ? std::strlen(directory) : 0;
  const bool needsBackslash = directoryLength > 0 && directory[directoryLength - 1] != '\\';
  // "C:\docs" has 7 characters and a prefix of 8, while the root "C:\" already ends in a backslash
  // and keeps 3.
  const size_t prefixLength = directoryLength + (needsBackslash ? 1 : 0);

  // Requiring target to be longer than the prefix keeps the indexing below within target and
  // leaves at least one character to show.
  bool inDirectory = directoryLength > 0 && targetLength > prefixLength;
  for (size_t i = 0; inDirectory && i < directoryLength; ++i) {
    const auto a = static_cast<unsigned char>(target[i]);
    const auto b = static_cast<unsigned char>(directory[i]);
    if (std::tolower(a) != std::tolower(b)) inDirectory = false;
  }
  if (inDirectory && needsBackslash && target[directoryLength] != '\\') inDirectory = false;
  const char* rest = target + prefixLength;
  if (inDirectory && std::strpbrk(rest, "\\/")) inDirectory = false;

  const char* text = inDirectory ? rest : target;
  const size_t length = std::strlen(text);
  const size_t kept = length < capacity ? length : capacity - 1;
  std::memmove(shown, text, kept);
  shown[kept] = '\0';
}

int AppendListingPattern(char* text, size_t capacity, const char* pattern) {
  if (!text || !pattern) return 0;
  const size_t length = std::strlen(text);
  const bool addBackslash = length > 0 && text[length - 1] != '\\' && text[length - 1] != ':';
  const size_t patternLength = std::strlen(pattern);
  // Checked before the first write, so a refusal leaves text whole.
  if (length + (addBackslash ? 1 : 0) + patternLength >= capacity) return 0;
  size_t at = length;
  if (addBackslash) text[at++] = '\\';
  std::memcpy(text + at, pattern, patternLength + 1);
  return 1;
}

int ParseDialogFileName(const DialogListing& listing, char* name, size_t nameCapacity,
                        char* pattern, size_t patternCapacity) {
  ReportPendingMessage();
  if (!name || nameCapacity == 0 || !pattern) return 1;
  if (!listing.readName || !listing.readName(listing.context, name, nameCapacity)) return 1;
  if (name[0] == '\0') return 1;

  std::array<char, kWorkCapacity> work{};
  // The listing callbacks may rewrite their buffer, so they get work, and name keeps the typed
  // text for the final decision.
  if (!CopyFitting(work.data(), work.size(), name, std::strlen(name))) return 1;
  const auto deviceFailed = [&listing] {
    return listing.deviceFailed && listing.deviceFailed(listing.context);
  };
  if (listing.directoryExists && listing.directoryExists(listing.context, work.data())) {
    if (!AppendListingPattern(work.data(), work.size(), pattern)) return 1;
  } else if (deviceFailed()) {
    return 1;
  }

  if (listing.listFiles) {
    // Must precede listFiles: on success it makes the place current and reduces work to its last
    // part. Its result is not needed here, because listFiles decides.
    if (listing.listDirectories) listing.listDirectories(listing.context, work.data(), work.size());
    if (listing.listFiles(listing.context, work.data(), work.size())) {
      const char* shown = work.data();
      if (AdoptFilePattern(work.data(), pattern, patternCapacity, listing.longNames)) shown = pattern;
      CopyFitting(name, nameCapacity, shown, std::strlen(shown));
      return 1;
    }
  } else if (listing.listDirectories &&
             listing.listDirectories(listing.context, work.data(), work.size())) {
    return 1;
  }

  SetPendingMessage(MSG_CANCELLED);
  // Tests name rather than work, which may have had the pattern appended. Text with a wildcard
  // whose listing failed cannot be accepted as a file name.
  if (deviceFailed() || HasWildcard(name)) return 1;
  return 0;
}
