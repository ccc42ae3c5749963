#pragma once
// The document as the fuzz targets run it, with nobody to answer it: one folder under /tmp
// serves the whole run and goes with the process (temporary files too, through TMPDIR),
// messages are swallowed, Save As is answered with the folder's "saved.ce" and every
// question with Yes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/pending_message.h"
#include "events/event_store.h"
#include "files/document.h"

struct FuzzDocument {
  std::string folder;
  std::string savedName;  // what Save As is answered with
};

inline FuzzDocument fuzzDocument;

// Once per run: the folder made from pattern (ending in "XXXXXX"), the store and the
// callbacks. A folder or a store that cannot be made ends the run.
inline void SetUpFuzzDocument(const char* pattern) {
  std::string name = pattern;
  if (!mkdtemp(name.data())) std::abort();
  fuzzDocument.folder = name;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(fuzzDocument.folder, ignored);
  });
  setenv("TMPDIR", fuzzDocument.folder.c_str(), 1);
  fuzzDocument.savedName = fuzzDocument.folder + "/saved.ce";
  InstallMessageReporter([](const char*) { return 1; });
  if (!InitEventStore()) std::abort();
  DocumentCallbacks callbacks;
  callbacks.saveAsDialog = [](char* buffer, size_t capacity) -> int {
    std::snprintf(buffer, capacity, "%s", fuzzDocument.savedName.c_str());
    return 1;
  };
  callbacks.ask = [](const char*, const char*, unsigned) -> int { return DA_YES; };
  InstallDocumentCallbacks(callbacks);
}
