#pragma once
// The Event Editor's record buffer: always in the recurring layout (head, rule, text at
// offset 19), filled from a new event or from an event of the day, and the text split
// into the name and notes fields and joined again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "calendar/day_number.h"

// A new event on the day: 8:00, no icon, no alarm, and the rule a new recurring event
// starts with (every day from the day to 31 December of its year); empty text.
void InitNewEventRecord(std::span<uint8_t> buffer, DayNumber day);

// The buffer for an event of the day list: a recurring record is copied whole; a
// one-time record gives its head and text on top of a new event, so a later Re&peat...
// starts from the default rule. Change codes of the change log never enter the buffer,
// and icon or sound numbers outside their lists count as 0.
void LoadEventIntoBuffer(std::span<uint8_t> buffer, const uint8_t* record, DayNumber day);

constexpr size_t kNameFieldSize = 64 + 1;
constexpr size_t kNotesFieldSize = 256 + 1;

// The text before the first TAB goes to name, the part after it (or nothing) to notes;
// each is cut to fit its field.
void SplitEventText(const char* text, char* name, size_t nameSize, char* notes, size_t notesSize);

// The record text from the fields: the name (at most 64 characters, TABs made blanks so
// they cannot split it), then a TAB and the notes (at most 256) when there are notes.
// Writes at most textSize bytes including the NUL; returns the length.
size_t ComposeEventText(const char* name, const char* notes, char* text, size_t textSize);

// The fields the editor reads from its controls into the buffer.
struct EditorFields {
  int hour;
  int minute;
  int icon;
  int alarm;
  int sound;
  const char* name;
  const char* notes;
};
// Writes the head fields and the text; the flags keep EVF_RECURRING and the rule stays.
void StoreEditorFields(std::span<uint8_t> buffer, const EditorFields& fields);

// Whether a date read from a date field is a whole date as typed (month 1-12, a day of
// that month, year 1600-9999), not a field half typed.
bool IsCompleteDate(const CalendarDate& date);

// Which of a date field's three parts is being typed.
enum class TypingPart { None, Day, Month, Year };

// The day the three texts of a date field name once typing is complete, else -1. Each
// text is one number with blanks around it. The part being typed is complete when no key
// could still change it: the year with four digits; the day and the month with two
// digits, or with one when no second digit could follow it ("4" of a 31-day month, "2"
// of a month), or with a blank before it (how the field writes a one-digit value
// itself). So "1", "19" and "199" of a year, and "1" of a day or month, are no day to go
// to yet. The other parts hold what the field accepted before and count as they are.
DayNumber TypedDateDay(const char* dayText, const char* monthText, const char* yearText, TypingPart typing);
