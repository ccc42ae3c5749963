/*
 * Packs an event's hour, minute and icon into list item data, splits the line and its data again,
 * and computes the line's geometry. DayLineData and ParseDayLine must agree on the byte layout.
 * The functions keep no state, and parsed parts point into the caller's text.
 */
#include "views/day_line.h"

#include <algorithm>
#include <cstring>

#include "events/event_record.h"

namespace {

constexpr int kMaxIcon = 12;
constexpr uint32_t kDataMark = 0x01000000;

uint32_t Kept(int value, int largest) { return value >= 0 && value <= largest ? static_cast<uint32_t>(value) : 0; }

// One byte of the data back to its value; -1 when out of range.
int DataValue(uintptr_t data, int shift, int largest) {
  const int value = static_cast<int>((data >> shift) & 0xFF);
  return value <= largest ? value : -1;
}

// Needs capacity of at least 1 and at no greater than capacity - 1, or room would wrap around. One
// byte is kept for the terminator, which the caller writes.
size_t Append(char* out, size_t at, size_t capacity, const char* text, size_t length) {
  const size_t room = capacity - 1 - at;
  const size_t taken = std::min(room, length);
  std::memcpy(out + at, text, taken);
  return at + taken;
}

}  // namespace

size_t BuildDayLineText(const uint8_t* record, char* out, size_t capacity) {
  if (!out || capacity == 0) return 0;
  out[0] = '\0';
  if (!record) return 0;
  const char* text = RecordText(record);
  const size_t length = Append(out, 0, capacity, text, RecordTextLength(text));
  out[length] = '\0';
  return length;
}

uint32_t DayLineData(const uint8_t* record) {
  if (!record) return kDataMark;
  // 9:30 with icon 4 gives 0x01041E09.
  return kDataMark | Kept(record[REC_ICON], kMaxIcon) << 16 | Kept(record[REC_MINUTE], 59) << 8 |
         Kept(record[REC_HOUR], 23);
}

int ParseDayLine(const char* line, uintptr_t data, DayLineParts* parts) {
  if (!parts) return 0;
  *parts = DayLineParts{};
  // The mask covers all bits above the low 24, so data of 0 is refused.
  if (!line || (data & ~uintptr_t{0xFFFFFF}) != kDataMark) return 0;
  const int hour = DataValue(data, 0, 23);
  const int minute = DataValue(data, 8, 59);
  const int icon = DataValue(data, 16, kMaxIcon);
  if (hour < 0 || minute < 0 || icon < 0) return 0;
  parts->hour = hour;
  parts->minute = minute;
  parts->icon = icon;
  // "Lunch\tRoom 4" gives nameLength 5 and notes "Room 4"; line must outlive parts.
  parts->name = line;
  const char* tab = std::strchr(parts->name, '\t');
  parts->nameLength = tab ? static_cast<size_t>(tab - parts->name) : std::strlen(parts->name);
  parts->notes = tab ? tab + 1 : nullptr;
  return 1;
}

size_t BuildTimeAndName(const char* time, const DayLineParts& parts, char* out, size_t capacity) {
  if (!out || capacity == 0) return 0;
  size_t at = 0;
  if (time) at = Append(out, at, capacity, time, std::strlen(time));
  at = Append(out, at, capacity, "  ", 2);
  if (parts.name) at = Append(out, at, capacity, parts.name, parts.nameLength);
  out[at] = '\0';
  return at;
}

int NameBottom(int lineTop, int nameTop, int measuredHeight) {
  return std::min(nameTop + std::max(measuredHeight, 0), lineTop + kDayLineTextLimit);
}

int NotesBottom(int lineTop, int notesTop, int measuredHeight, int smallLineHeight) {
  const int bottom = notesTop + std::max(measuredHeight, 0);
  const int limit = lineTop + kDayLineTextLimit;
  if (bottom <= limit) return bottom;
  const int room = std::max(limit - notesTop, 0);
  // Avoids a remainder by zero.
  if (smallLineHeight <= 0) return notesTop + room;
  // With lineTop 0, notesTop 40 and small lines of 13, room is 212, cut to 208, so the bottom is
  // 248.
  return notesTop + room - room % smallLineHeight;
}

int DayLineHeight(int nameHeight, int notesHeight, int iconHeight) {
  const int texts = nameHeight + notesHeight + 6;
  // A name of 16 without notes needs 22, but an icon of 32 raises that to 36.
  return std::min(std::max(texts, iconHeight + 4), kDayLineMaxHeight);
}

DayIconPlace PlaceDayIcon(int lineTop, int lineBottom, int lineRight, int iconWidth, int iconHeight) {
  // A line from 100 to 140 puts an icon 32 high at 104.
  return {lineRight - iconWidth - 4, lineTop + (lineBottom - lineTop - iconHeight) / 2};
}
