/*
 * Builds the list line of an event as time, tab and name, with a star in front of recurring ones
 * on request, and converts a pixel width to a tab stop. Text that does not fit is cut.
 */
#include "controls/event_line_text.h"

#include <cstring>

#include "calendar/date_text.h"
#include "events/event_record.h"

namespace {

// Appends up to `length` bytes of text, keeping room for the NUL.
void Append(char* out, size_t capacity, size_t& used, const char* text, size_t length) {
  // Needs used to be at most capacity - 1, which the cut below preserves; otherwise the
  // subtraction would wrap.
  const size_t room = capacity - 1 - used;
  const size_t n = length < room ? length : room;
  std::memcpy(out + used, text, n);
  used += n;
}

}  // namespace

size_t BuildEventListLine(const uint8_t* record, int markRecurring, char* out, size_t capacity) {
  if (!out || capacity == 0) return 0;
  size_t used = 0;
  if (record) {
    if (markRecurring && RecordIsRecurring(record)) Append(out, capacity, used, "*", 1);
    char time[32];
    FormatTime(record[REC_HOUR], record[REC_MINUTE], time, sizeof time);
    Append(out, capacity, used, time, std::strlen(time));
    Append(out, capacity, used, "\t", 1);
    const char* text = RecordText(record);
    const size_t length = strnlen(text, kTextReadSize);
    const void* tab = std::memchr(text, '\t', length);
    // The name ends at the record text's first tab, if it has one.
    const size_t nameLength = tab ? static_cast<size_t>(static_cast<const char*>(tab) - text) : length;
    Append(out, capacity, used, text, nameLength);
  }
  out[used] = '\0';
  return used;
}

int ListTabStopDialogUnits(int widthPixels, int baseUnitX) {
  if (baseUnitX < 1) baseUnitX = 1;
  // A dialog unit is a quarter of the base unit: 100 pixels at base 8 give 50 + 6 = 56.
  return widthPixels * 4 / baseUnitX + 6;
}
