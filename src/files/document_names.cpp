/*
 * Keeps the single document state and turns its paths into the names that are shown and opened. A
 * requested name is stored with a flag telling whether it was cut, and OpenEventFile reads both
 * later. The caption is built from documentPath as it stands, so UpdateCaption has to run again
 * after that path changes.
 */
#include <cstdio>
#include <cstring>

#include "files/document.h"
#include "files/document_state.h"
#include "base/string_source.h"

DocumentState document;

namespace {

const char* Text(uint16_t id, const char* fallback) {
  const char* text = LookupString(id);
  return text ? text : fallback;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

int CopyPath(PathBuffer& to, const char* text) {
  if (text == nullptr) text = "";
  size_t n = std::strlen(text);
  // The last byte is kept for the terminator, so a text of exactly to.size() characters loses one
  // and returns 0.
  size_t fit = n < to.size() ? n : to.size() - 1;
  std::memcpy(to.data(), text, fit);
  to[fit] = '\0';
  return fit == n ? 1 : 0;
}

const char* FileNamePart(const char* path) {
  const char* name = path;
  // A path ending in a separator gives an empty name; one without separators is returned whole.
  for (const char* p = path; *p; ++p)
    if (IsSeparator(*p)) name = p + 1;
  return name;
}

void InstallDocumentCallbacks(const DocumentCallbacks& callbacks) {
  document.callbacks = callbacks;
}

const char* GetDocumentName(char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return buffer;
  const char* name =
      document.documentPath[0] ? document.documentPath.data() : Text(IDS_UNTITLED, "(Untitled)");
  std::snprintf(buffer, capacity, "%s", name);
  return buffer;
}

int SetRequestedFileName(const char* path) {
  if (path == nullptr || std::strcmp(path, Text(IDS_UNTITLED, "(Untitled)")) == 0)
    path = "";
  const int fitted = CopyPath(document.requestedFileName, path);
  document.requestedTooLong = !fitted;
  return fitted;
}

const char* RequestedFileName() { return document.requestedFileName.data(); }

int AppendDefaultExtension(char* buffer, size_t capacity) {
  size_t n = std::strlen(buffer);
  const char* lastDot = std::strrchr(buffer, '.');
  const char* lastSeparator = nullptr;
  for (const char* p = buffer; *p; ++p)
    if (IsSeparator(*p)) lastSeparator = p;
  // A dot in a folder name does not count: "a.b/plan" gets the extension, while "plan." is left
  // alone.
  if (lastDot != nullptr && (lastSeparator == nullptr || lastSeparator < lastDot)) return 1;
  const char* extension = Text(IDS_DEFAULT_EXTENSION, ".ce");
  size_t add = std::strlen(extension);
  // The terminator needs room too: 6 characters plus ".ce" fit a capacity of 10 but not 9, and a
  // refusal leaves buffer unchanged.
  if (n + add >= capacity) return 0;
  std::memcpy(buffer + n, extension, add + 1);
  return 1;
}

void UpdateCaption() {
  if (document.callbacks.setCaption == nullptr) return;
  char name[kFilePathCapacity];
  GetDocumentName(name, sizeof name);
  char caption[kFilePathCapacity + 64];
  const char* pattern = Text(IDS_CAPTION_FORMAT, "Vexlo Datebook - %s");
  // The template holds one %s; format it by hand so that a foreign text cannot misuse it.
  const char* mark = std::strstr(pattern, "%s");
  if (mark == nullptr) {
    std::snprintf(caption, sizeof caption, "%s", pattern);
  } else {
    std::snprintf(caption, sizeof caption, "%.*s%s%s", static_cast<int>(mark - pattern),
                  pattern, FileNamePart(name), mark + 2);
  }
  document.callbacks.setCaption(caption);
}

const char* DocumentPath() { return document.documentPath.data(); }
const char* WorkingFilePath() { return document.workingPath.data(); }
