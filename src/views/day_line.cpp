#include "views/day_line.h"

#include <algorithm>
#include <cstring>

#include "events/event_record.h"

namespace {

constexpr int kValueBias = 128;
constexpr int kMaxIcon = 12;

uint8_t Biased(int value, int largest) {
  const int kept = value >= 0 && value <= largest ? value : 0;
  return static_cast<uint8_t>(kept + kValueBias);
}

// A leading byte back to its value; -1 when it was never biased.
int Unbiased(char byte, int largest) {
  const int value = static_cast<uint8_t>(byte) - kValueBias;
  return value >= 0 && value <= largest ? value : -1;
}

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
  if (!record || capacity < 4) return 0;
  out[0] = static_cast<char>(Biased(record[REC_HOUR], 23));
  out[1] = static_cast<char>(Biased(record[REC_MINUTE], 59));
  out[2] = static_cast<char>(Biased(record[REC_ICON], kMaxIcon));
  const char* text = RecordText(record);
  const size_t length = Append(out, 3, capacity, text, RecordTextLength(text));
  out[length] = '\0';
  return length;
}

int ParseDayLine(const char* line, DayLineParts* parts) {
  if (!line || !parts) return 0;
  *parts = DayLineParts{};
  if (std::strlen(line) < 3) return 0;
  const int hour = Unbiased(line[0], 23);
  const int minute = Unbiased(line[1], 59);
  const int icon = Unbiased(line[2], kMaxIcon);
  if (hour < 0 || minute < 0 || icon < 0) return 0;
  parts->hour = hour;
  parts->minute = minute;
  parts->icon = icon;
  parts->name = line + 3;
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
  if (smallLineHeight <= 0) return notesTop + room;
  return notesTop + room - room % smallLineHeight;
}

int DayLineHeight(int nameHeight, int notesHeight, int iconHeight) {
  const int texts = nameHeight + notesHeight + 6;
  return std::min(std::max(texts, iconHeight + 4), kDayLineMaxHeight);
}

DayIconPlace PlaceDayIcon(int lineTop, int lineBottom, int lineRight, int iconWidth, int iconHeight) {
  return {lineRight - iconWidth - 4, lineTop + (lineBottom - lineTop - iconHeight) / 2};
}
