/*
 * Measures a record by the layout its own EVF_RECURRING flag selects.
 */
#include "events/event_record.h"

#include <cstring>

size_t RecordTextLength(const char* text) { return strnlen(text, kTextReadSize); }

size_t RecordSize(const uint8_t* r) {
  return RecordTextOffset(r) + RecordTextLength(RecordText(r)) + 1;
}
