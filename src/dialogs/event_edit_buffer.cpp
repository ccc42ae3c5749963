/*
 * Keeps one calendar event as raw record bytes while it is being edited, and judges typed dates. A
 * buffer starts as a new event, may take a stored event on top, and later receives the values from
 * the controls. That last step keeps the recurring bit and the rule already there, so the buffer
 * must have been filled first. Splitting and joining the text are inverse steps that meet at the
 * first TAB. The date functions touch no buffer and turn field texts into a day number or -1.
 */
#include "dialogs/event_edit_buffer.h"

#include <algorithm>
#include <cstring>

#include "events/event_record.h"

namespace {

constexpr int kSoundCount = 8;
constexpr int kIconCount = 13;

uint8_t InList(int value, int count) {
  return static_cast<uint8_t>(value >= 0 && value < count ? value : 0);
}

// Copies at most limit bytes of source and a NUL into out (of outSize bytes).
void CopyCut(const char* source, size_t length, size_t limit, char* out, size_t outSize) {
  if (outSize == 0) return;
  // One byte is held back for the NUL: with outSize 65 and limit 64, a source of 80 bytes is cut
  // to 64 and the NUL lands at index 64.
  length = std::min({length, limit, outSize - 1});
  std::memcpy(out, source, length);
  out[length] = '\0';
}

}  // namespace

void InitNewEventRecord(std::span<uint8_t> buffer, DayNumber day) {
  // The extra byte is the NUL of an empty text; a smaller buffer is left untouched.
  if (buffer.size() < kRecurringHeadSize + 1) return;
  std::fill(buffer.begin(), buffer.end(), uint8_t{0});
  uint8_t* r = buffer.data();
  r[REC_HOUR] = 8;
  CalendarDate endOfYear{};
  DayNumberToDate(day, &endOfYear);
  // Day and month count from 0, so 30 and 11 mean 31 December.
  endOfYear.day = 30;
  endOfYear.month = 11;
  SetRuleFromDay(r, day);
  SetRuleToDay(r, DateToDayNumber(&endOfYear));
  SetRuleBits(r, RB_NEW_RULE);
}

void LoadEventIntoBuffer(std::span<uint8_t> buffer, const uint8_t* record, DayNumber day) {
  InitNewEventRecord(buffer, day);
  if (record == nullptr || buffer.size() < kRecordBufferSize) return;
  uint8_t* r = buffer.data();
  const bool recurring = RecordIsRecurring(record);
  // A one-time head is shorter, so the default rule written by InitNewEventRecord survives behind
  // it.
  std::memcpy(r, record, recurring ? kRecurringHeadSize : kOneTimeHeadSize);
  SetRecordFlags(r, static_cast<uint16_t>(RecordFlags(r) & ~CHG_MASK));
  r[REC_ICON] = InList(r[REC_ICON], kIconCount);
  r[REC_SOUND] = InList(r[REC_SOUND], kSoundCount);
  const char* text = RecordText(record);
  CopyCut(text, RecordTextLength(text), kMaxTextLength, reinterpret_cast<char*>(r + kRecurringHeadSize),
          buffer.size() - kRecurringHeadSize);
}

void SplitEventText(const char* text, char* name, size_t nameSize, char* notes, size_t notesSize) {
  if (text == nullptr) text = "";
  const size_t length = RecordTextLength(text);
  const char* tab = static_cast<const char*>(std::memchr(text, '\t', length));
  const size_t nameLength = tab ? static_cast<size_t>(tab - text) : length;
  CopyCut(text, nameLength, kMaxNameLength, name, nameSize);
  if (tab) {
    // The TAB itself is dropped: "Call\tBob" has length 8 and nameLength 4, which leaves 3 bytes
    // of notes. Later TABs stay in the notes.
    CopyCut(tab + 1, length - nameLength - 1, kMaxNotesLength, notes, notesSize);
  } else if (notesSize > 0) {
    notes[0] = '\0';
  }
}

size_t ComposeEventText(const char* name, const char* notes, char* text, size_t textSize) {
  if (textSize == 0) return 0;
  if (name == nullptr) name = "";
  if (notes == nullptr) notes = "";
  size_t length = std::min({std::strlen(name), kMaxNameLength, textSize - 1});
  std::memcpy(text, name, length);
  std::replace(text, text + length, '\t', ' ');
  const size_t notesLength = std::min(std::strlen(notes), kMaxNotesLength);
  // Needs room for the TAB and the NUL. With textSize 10, a 5-letter name and 20 bytes of notes,
  // the TAB goes to index 5, 3 bytes follow, and the NUL takes index 9.
  if (notesLength > 0 && length + 1 < textSize) {
    text[length++] = '\t';
    const size_t copied = std::min(notesLength, textSize - 1 - length);
    std::memcpy(text + length, notes, copied);
    length += copied;
  }
  text[length] = '\0';
  return length;
}

void StoreEditorFields(std::span<uint8_t> buffer, const EditorFields& fields) {
  if (buffer.size() < kRecordBufferSize) return;
  uint8_t* r = buffer.data();
  // All other flags are dropped, so an alarm switched off is cleared here.
  uint16_t flags = static_cast<uint16_t>(RecordFlags(r) & EVF_RECURRING);
  if (fields.alarm) flags |= EVF_ALARM;
  SetRecordFlags(r, flags);
  r[REC_HOUR] = static_cast<uint8_t>(std::clamp(fields.hour, 0, 23));
  r[REC_MINUTE] = static_cast<uint8_t>(std::clamp(fields.minute, 0, 59));
  r[REC_ICON] = InList(fields.icon, kIconCount);
  r[REC_SOUND] = InList(fields.sound, kSoundCount);
  ComposeEventText(fields.name, fields.notes, reinterpret_cast<char*>(r + kRecurringHeadSize),
                   buffer.size() - kRecurringHeadSize);
}

namespace {

struct TypedNumber {
  int value = -1;  // -1: the text is no number
  int digits = 0;
  bool blankBefore = false;
};

TypedNumber ReadTypedNumber(const char* text) {
  TypedNumber number;
  if (!text) return number;
  const char* p = text;
  while (*p == ' ') ++p;
  number.blankBefore = p != text;
  int value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // A fifth digit rejects the text, which also keeps value at 9999 or less.
    if (++number.digits > 4) return TypedNumber{};
    value = value * 10 + (*p - '0');
  }
  while (*p == ' ') ++p;
  if (*p != '\0' || number.digits == 0) return TypedNumber{};
  number.value = value;
  return number;
}

// Whether a day or month of 1..largest is a value, and, while it is typed, can take no
// further digit.
bool IsWholeField(const TypedNumber& n, int largest, bool typed) {
  if (n.value < 1 || n.value > largest) return false;
  // With 31 days, "4" is whole because 40 > 31, but "3" waits because 30 or 31 may follow.
  return !typed || n.digits >= 2 || n.blankBefore || n.value * 10 > largest;
}

}  // namespace

DayNumber TypedDateDay(const char* dayText, const char* monthText, const char* yearText, TypingPart typing) {
  const TypedNumber year = ReadTypedNumber(yearText);
  const TypedNumber month = ReadTypedNumber(monthText);
  const TypedNumber day = ReadTypedNumber(dayText);
  if (year.value < FIRST_YEAR || year.value > LAST_YEAR) return -1;
  if (typing == TypingPart::Year && year.digits != 4) return -1;
  if (!IsWholeField(month, 12, typing == TypingPart::Month)) return -1;
  // Checked last, since the length of the month needs a valid month and year.
  if (!IsWholeField(day, DaysInMonth(month.value - 1, year.value), typing == TypingPart::Day)) return -1;
  CalendarDate date{static_cast<int16_t>(day.value - 1), static_cast<int16_t>(month.value - 1),
                    static_cast<int16_t>(year.value), 0};
  return IsCompleteDate(date) ? DateToDayNumber(&date) : -1;
}

bool IsCompleteDate(const CalendarDate& date) {
  if (date.year < 1600 || date.year > 9999 || date.month < 0 || date.month > 11) return false;
  // With days from 0, 31 April is day 30 and fails 30 < 30.
  return date.day >= 0 && date.day < DaysInMonth(date.month, date.year);
}
