/*
 * Keeps the rung alarms of one day in a single global list, oldest first, and matches a scan's
 * events against it. Remembering an alarm of another day empties the list; asking about another
 * day finds nothing and leaves it intact. The caller's flags go by list position, so nothing may
 * be remembered or forgotten between the lookups of one scan.
 */
#include "alarms/rung_alarms.h"

#include <algorithm>
#include <cstring>

RungAlarmMemory rungAlarms;

namespace {

// The name part of a text: up to its first TAB, at most kMaxNameLength bytes.
size_t NameLength(const char* text) {
  size_t length = 0;
  while (length < kMaxNameLength && text[length] != '\0' && text[length] != '\t') ++length;
  return length;
}

bool SameName(const RungAlarm& alarm, const char* text) {
  const size_t length = NameLength(text);
  // Equal lengths are required first, so "Tea" does not match "Teatime", while notes after a TAB
  // play no part.
  return std::strlen(alarm.name.data()) == length &&
         std::memcmp(alarm.name.data(), text, length) == 0;
}

}  // namespace

void ForgetRungAlarms() { rungAlarms = RungAlarmMemory{}; }

void RememberRungAlarm(DayNumber day, int hour, int minute, const char* text) {
  if (!text) return;
  if (rungAlarms.day != day) {
    ForgetRungAlarms();
    rungAlarms.day = day;
  }
  if (rungAlarms.count == kMaxRungAlarms) {
    std::move(rungAlarms.alarms.begin() + 1, rungAlarms.alarms.end(), rungAlarms.alarms.begin());
    --rungAlarms.count;
  }
  RungAlarm& alarm = rungAlarms.alarms[static_cast<size_t>(rungAlarms.count++)];
  // After a shift this slot still holds its old alarm; clearing it leaves the zero bytes that end
  // the copied name.
  alarm = RungAlarm{};
  alarm.hour = static_cast<uint8_t>(hour);
  alarm.minute = static_cast<uint8_t>(minute);
  std::memcpy(alarm.name.data(), text, NameLength(text));
}

int TakeRungAlarm(DayNumber day, int hour, int minute, const char* text,
                  std::array<uint8_t, kMaxRungAlarms>& used) {
  if (!text || rungAlarms.day != day) return 0;
  for (int i = 0; i < rungAlarms.count; ++i) {
    const RungAlarm& alarm = rungAlarms.alarms[static_cast<size_t>(i)];
    if (used[static_cast<size_t>(i)] || alarm.hour != hour || alarm.minute != minute ||
        !SameName(alarm, text))
      continue;
    used[static_cast<size_t>(i)] = 1;
    return 1;
  }
  return 0;
}
