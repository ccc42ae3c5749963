#pragma once
// The event file: a 256-byte header, the day table with one list of record offsets per
// day, the recurring index and the packed records. Reading validates the header,
// enters the day lists and recurring records into the store and loads one-time
// records one day at a time; writing produces a complete file from the working copy,
// the change log and the recurring list.
#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/day_number.h"
#include "files/file_io.h"
#include "resources/caldesk_ids.h"

constexpr size_t kEventFileHeaderSize = 256;
constexpr uint32_t kDayTableOffset = 256;
// A document without events: header, day count 0, recurring count 0.
constexpr size_t kEmptyEventFileSize = 260;
// Header positions.
constexpr size_t kHeaderDayTableAt = 13;
constexpr size_t kHeaderRecurringAt = 17;
constexpr size_t kHeaderVersionAt = 250;

// Messages of the event file.

using EventFileHeader = std::array<uint8_t, kEventFileHeaderSize>;

// Fills header with the fixed bytes, the recurring-index offset and the version
// (five characters and a NUL).
void BuildEventFileHeader(EventFileHeader& header, uint32_t recurringIndexOffset,
                          const char* version);

// Reads the first 256 bytes of file from its start into header and validates them
// (messages 4133, 4135, 4136 with fullPath). On success the current version is
// stamped into header. 1 or 0.
int ReadEventFile(FileHandle& file, const char* fullPath, EventFileHeader& header);

// Checks the body of a file whose header passed: every count must fit in the file, no
// day may hold more one-time events than the loaded-day pool (24), repeated days
// counted together, and there are at most 16383 recurring events (their id range).
// 0 with message 4133 (fullPath) otherwise.
int CheckEventFileBody(FileHandle& file, const char* fullPath);

// Enters every day list of the working file into FileDayIndex. 1; 0 with
// MSG_CANCELLED when no file is open, MSG_INSUFFICIENT_MEMORY when memory runs out.
int ReadFileDayIndex(FileHandle& working);
// Copies every recurring record of the working file into RecurringList. 1; 0 with
// MSG_CANCELLED or MSG_INSUFFICIENT_MEMORY.
int ReadFileRecurring(FileHandle& working);

// The working file that LoadFileDay reads; nullptr when no document is open from a file.
// Installs LoadFileDay as the event store's day loader.
void AttachWorkingFile(FileHandle* working);
// Reads the one-time records of day from the working file into LoadedDayPool and
// points the day's FileDayIndex entries at them. 1 (also for a day without file
// events); 0 with MSG_INSUFFICIENT_MEMORY. Called through EnsureDayLoaded.
int LoadFileDay(DayNumber day);

// Writes the whole document to target (opened for writing at length 0). 1, or 0 with
// message 4144, 4145 or MSG_INSUFFICIENT_MEMORY. The caller closes and removes the
// file after a failure.
int WriteEventFile(FileHandle& target, const char* fullPath);
