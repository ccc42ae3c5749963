#pragma once
// What can be read of a cut event file. Works on the working copy only, never on the
// user's file: references to records whose head lies past the end are taken out of
// their lists, lists and tables that run past the end are shortened to what is there,
// and records whose text the end cuts are kept as far as they go. The readers then see
// a file whose every structure lies inside it.
#include <cstdint>

#include "files/file_io.h"

struct EventFileDamage {
  bool damaged = false;        // some structure or record ran past the end of the file
  uint32_t unreadRecords = 0;  // records that could not be read whole (left out or cut)
};

// Repairs the working copy in place (it may grow by an empty list). 1, or 0 when the
// copy cannot be read or written.
int SalvageEventFile(FileHandle& working, EventFileDamage& damage);
