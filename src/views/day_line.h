#pragma once
// The lines of a Day page: the text a list line holds (the event's text), the item data
// that carries its hour, minute and icon, and the arithmetic that fits a line's time,
// name, notes and icon into its height. The numbers stay out of the text: the list keeps
// its texts in the ANSI code page, where bytes such as 0x81-0x9F lead double-byte
// characters (code page 932) and would not come back as they went in.
#include <cstddef>
#include <cstdint>

constexpr size_t kDayLineCapacity = 512;
constexpr int kDayLineTextLimit = 252;  // texts end at most this far below the line's top
constexpr int kDayLineMaxHeight = 254;  // a line's height, before its separator pixel

// The list line of an event record: the record's text, cut at capacity - 1 and
// NUL-terminated; returns the length written.
size_t BuildDayLineText(const uint8_t* record, char* out, size_t capacity);

// The line's item data: hour, minute and icon (values out of range count as 0) in the
// low three bytes and a mark above them, so that no line's data is 0, the data of an
// item not given any.
uint32_t DayLineData(const uint8_t* record);

struct DayLineParts {
  int hour = 0;
  int minute = 0;
  int icon = 0;
  const char* name = nullptr;   // the text up to its first tab
  size_t nameLength = 0;
  const char* notes = nullptr;  // everything after the first tab; nullptr without a tab
};

// Splits a line and its item data built above. 0 (parts left empty) without a line, or
// when the data lacks its mark or holds a value out of range.
int ParseDayLine(const char* line, uintptr_t data, DayLineParts* parts);

// The time text, two spaces and the name, cut at capacity - 1; returns the length.
size_t BuildTimeAndName(const char* time, const DayLineParts& parts, char* out, size_t capacity);

// Bottom of the name rectangle: its top plus the measured height, cut at
// lineTop + kDayLineTextLimit.
int NameBottom(int lineTop, int nameTop, int measuredHeight);

// Bottom of the notes rectangle: top plus the measured height, or, when that would lie
// more than kDayLineTextLimit below lineTop, the room left cut to whole small-font lines.
int NotesBottom(int lineTop, int notesTop, int measuredHeight, int smallLineHeight);

// The line's height from the heights of its name and notes and its icon (0 without one):
// both texts plus 6, at least the icon plus 4, at most kDayLineMaxHeight.
int DayLineHeight(int nameHeight, int notesHeight, int iconHeight);

// Where an icon of iconWidth x iconHeight sits in a line: 4 pixels from the right edge,
// centred vertically.
struct DayIconPlace {
  int x = 0, y = 0;
};
DayIconPlace PlaceDayIcon(int lineTop, int lineBottom, int lineRight, int iconWidth, int iconHeight);
