#pragma once
// The text of one line of the event list control and the tab stop that lines its
// names up, both independent of the window system.
#include <cstddef>
#include <cstdint>

// Lines are built in a buffer of this size.
constexpr size_t kListLineCapacity = 512;

// "*" first when markRecurring is set and the record is recurring, then the start time
// as FormatTime writes it, one tab and the event name (the text up to its first tab).
// Cut at capacity - 1 and NUL-terminated; returns the length written.
size_t BuildEventListLine(const uint8_t* record, int markRecurring, char* out, size_t capacity);

// The list's tab stop in dialog units for the widest time text of widthPixels pixels:
// widthPixels * 4 / baseUnitX + 6. A base unit below 1 counts as 1.
int ListTabStopDialogUnits(int widthPixels, int baseUnitX);
