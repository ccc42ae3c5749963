/*
 * Splits an event's time and text into fixed buffers for printing. A caller locks a day, reads
 * lines by index below the returned count, then unlocks; the pointer to the store's list is the
 * state these calls share. A line read this way goes through MakePrintEventLine, which cuts the
 * formatted time at its separator and the text at its first tab.
 */
#include "printing/print_event_line.h"

#include <array>
#include <cstring>

#include "calendar/date_text.h"
#include "calendar/intl_settings.h"
#include "events/event_record.h"
#include "events/event_store.h"

namespace {

// The list lent by the store; valid until the next store call, which printing makes
// only after UnlockDayEvents.
const DayList* lockedList = nullptr;

// Copies at most limit bytes of [begin, end) and a NUL, never ending inside a UTF-8
// sequence.
template <size_t N>
void CopyCut(const char* begin, const char* end, size_t limit, std::array<char, N>& out) {
  size_t length = static_cast<size_t>(end - begin);
  // The byte after the cut is still inside the range here, so it can be tested. With limit 2 and a
  // three-byte first character, length goes 2, 1, 0 and the result is empty.
  if (length > limit) {
    length = limit;
    while (length > 0 && (static_cast<unsigned char>(begin[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(out.data(), begin, length);
  out[length] = '\0';
}

}  // namespace

void MakePrintEventLine(int hour, int minute, const char* text, PrintEventLine* line) {
  if (!line) return;
  *line = PrintEventLine{};
  std::array<char, 512> time{};
  FormatTime(hour, minute, time.data(), time.size());
  const char* separator = intlSettings.timeSeparator;
  // strstr finds an empty separator at the start of any text, so that case is ruled out first.
  const char* found = separator[0] ? std::strstr(time.data(), separator) : nullptr;
  if (found) {
    CopyCut(time.data(), found, 2, line->hourText);
    const char* after = found + std::strlen(separator);
    CopyCut(after, after + std::strlen(after), 2, line->minuteText);
  }
  if (!text) return;
  const char* tab = std::strchr(text, '\t');
  const char* end = tab ? tab : text + std::strlen(text);
  CopyCut(text, end, line->description.size() - 1, line->description);
  if (tab) CopyCut(tab + 1, tab + 1 + std::strlen(tab + 1), line->notes.size() - 1, line->notes);
}

int LockDayEvents(DayNumber day) {
  lockedList = GetDayEvents(day);
  return lockedList ? lockedList->count : 0;
}

void GetPrintEventLine(int index, PrintEventLine* line) {
  if (!lockedList || !line || index < 0 || index >= lockedList->count) return;
  const uint8_t* record = lockedList->entries[index].record;
  // An entry without a record clears the line, while a bad index leaves it untouched.
  if (!record) {
    *line = PrintEventLine{};
    return;
  }
  MakePrintEventLine(record[REC_HOUR], record[REC_MINUTE], RecordText(record), line);
}

void UnlockDayEvents() { lockedList = nullptr; }
