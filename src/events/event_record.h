#pragma once
// An event record: the same bytes in memory and in the event file. A head of flags,
// hour, minute, icon and sound; for a recurring event the 13-byte rule follows; then
// the text (name, optionally a TAB and the notes) and its NUL. Multi-byte fields are
// little-endian, so records are handled as byte blocks through the accessors below.
#include <cstddef>
#include <cstdint>

#include "calendar/day_number.h"

// Flags (16 bits at offset 0).
constexpr uint16_t EVF_RECURRING = 0x01;
constexpr uint16_t CHG_ADDED = 0x02;     // change codes, only inside the change log
constexpr uint16_t CHG_REPLACED = 0x04;
constexpr uint16_t CHG_DELETED = 0x08;
constexpr uint16_t CHG_MASK = 0x0E;
constexpr uint16_t EVF_ALARM = 0x10;

// Bits added to new ids of a day list.
constexpr uint16_t ID_ADDED = 0x8000;
constexpr uint16_t ID_RECURRING = 0x4000;

// Field offsets.
constexpr size_t REC_FLAGS = 0;
constexpr size_t REC_HOUR = 2;
constexpr size_t REC_MINUTE = 3;
constexpr size_t REC_ICON = 4;
constexpr size_t REC_SOUND = 5;
constexpr size_t REC_FROM_DAY = 6;
constexpr size_t REC_TO_DAY = 10;
constexpr size_t REC_RULE_BITS = 14;
constexpr size_t REC_DAY_VALUE = 15;
constexpr size_t REC_WEEK_VALUE = 16;
constexpr size_t REC_MONTH_VALUE = 17;

// Sizes.
constexpr size_t kOneTimeHeadSize = 6;
constexpr size_t kRecurrenceRuleSize = 13;
constexpr size_t kRecurringHeadSize = kOneTimeHeadSize + kRecurrenceRuleSize;  // 19
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxNotesLength = 256;
constexpr size_t kMaxTextLength = kMaxNameLength + 1 + kMaxNotesLength;  // 321
constexpr size_t kTextReadSize = kMaxTextLength + 1;                      // 322 bytes read per text
// A pool slot: head, the bytes read for the text and one NUL that is never written.
constexpr size_t kPoolSlotSize = kOneTimeHeadSize + kTextReadSize + 1;  // 329
// The editor's record buffer and the recurring reader's buffer: recurring layout.
constexpr size_t kRecordBufferSize = kRecurringHeadSize + kTextReadSize + 1;  // 342

// Per-day limits; together they are the capacity of DayEventList.
constexpr int kMaxOneTimePerDay = 24;
constexpr int kMaxRecurringPerDay = 76;
constexpr int kDayEventCapacity = 100;
constexpr int kPoolSlots = kMaxOneTimePerDay;

// Rule bits (8 bits at offset 14): one day mode, one week mode, one month mode.
constexpr uint8_t RB_EVERY_DAYS = 0x01;
constexpr uint8_t RB_WEEKDAYS = 0x02;
constexpr uint8_t RB_DAY_OF_MONTH = 0x04;
constexpr uint8_t RB_EVERY_WEEKS = 0x08;
constexpr uint8_t RB_WEEKS_OF_MONTH = 0x10;
constexpr uint8_t RB_EVERY_MONTHS = 0x20;
constexpr uint8_t RB_MONTHS = 0x40;
// A new recurring event: every day, every week, every month.
constexpr uint8_t RB_NEW_RULE = RB_EVERY_DAYS | RB_EVERY_WEEKS | RB_EVERY_MONTHS;
constexpr uint8_t RB_DAY_LAST = 31;  // dayValue of "the last day of the month"

inline uint16_t RecordGet16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t RecordGet32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void RecordPut16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void RecordPut32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint16_t RecordFlags(const uint8_t* r) { return RecordGet16(r + REC_FLAGS); }
inline void SetRecordFlags(uint8_t* r, uint16_t flags) { RecordPut16(r + REC_FLAGS, flags); }
inline bool RecordIsRecurring(const uint8_t* r) { return (RecordFlags(r) & EVF_RECURRING) != 0; }
inline uint16_t RecordChangeCode(const uint8_t* r) { return RecordFlags(r) & CHG_MASK; }
inline void SetRecordChangeCode(uint8_t* r, uint16_t code) {
  SetRecordFlags(r, static_cast<uint16_t>((RecordFlags(r) & ~CHG_MASK) | (code & CHG_MASK)));
}
// hour * 256 + minute, the display-order key.
inline uint16_t RecordTimeKey(const uint8_t* r) {
  return static_cast<uint16_t>(r[REC_HOUR] << 8 | r[REC_MINUTE]);
}

// Where the text starts for the record's own layout (6 or 19).
inline size_t RecordTextOffset(const uint8_t* r) {
  return RecordIsRecurring(r) ? kRecurringHeadSize : kOneTimeHeadSize;
}
inline const char* RecordText(const uint8_t* r) {
  return reinterpret_cast<const char*>(r + RecordTextOffset(r));
}
inline char* RecordText(uint8_t* r) { return reinterpret_cast<char*>(r + RecordTextOffset(r)); }
// Length of a text, never looking past the bytes a text can be read into (322).
size_t RecordTextLength(const char* text);
// Bytes of a record block: its head, its text and the NUL.
size_t RecordSize(const uint8_t* r);

// Rule fields of a recurring record.
inline DayNumber RuleFromDay(const uint8_t* r) {
  return static_cast<DayNumber>(RecordGet32(r + REC_FROM_DAY));
}
inline DayNumber RuleToDay(const uint8_t* r) {
  return static_cast<DayNumber>(RecordGet32(r + REC_TO_DAY));
}
inline uint8_t RuleBits(const uint8_t* r) { return r[REC_RULE_BITS]; }
inline uint8_t RuleDayValue(const uint8_t* r) { return r[REC_DAY_VALUE]; }
inline uint8_t RuleWeekValue(const uint8_t* r) { return r[REC_WEEK_VALUE]; }
inline uint16_t RuleMonthValue(const uint8_t* r) { return RecordGet16(r + REC_MONTH_VALUE); }
inline void SetRuleFromDay(uint8_t* r, DayNumber d) {
  RecordPut32(r + REC_FROM_DAY, static_cast<uint32_t>(d));
}
inline void SetRuleToDay(uint8_t* r, DayNumber d) {
  RecordPut32(r + REC_TO_DAY, static_cast<uint32_t>(d));
}
inline void SetRuleBits(uint8_t* r, uint8_t bits) { r[REC_RULE_BITS] = bits; }
inline void SetRuleDayValue(uint8_t* r, uint8_t v) { r[REC_DAY_VALUE] = v; }
inline void SetRuleWeekValue(uint8_t* r, uint8_t v) { r[REC_WEEK_VALUE] = v; }
inline void SetRuleMonthValue(uint8_t* r, uint16_t v) { RecordPut16(r + REC_MONTH_VALUE, v); }
