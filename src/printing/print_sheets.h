#pragma once
// The order of a print job's sheets: every period of the range, the right half of a
// double page after its left half, the whole range again for each copy. The device is
// reached through the steps below, so the same loop drives a printer, a metafile or a
// test's fake.
#include <cstdint>

#include "calendar/day_number.h"
#include "printing/print_settings.h"

struct SheetSteps {
  void* context = nullptr;
  // Each returns a value above 0 on success; 0 or below is the device's error code.
  int (*startPage)(void* context) = nullptr;
  int (*endPage)(void* context) = nullptr;
  // Draws the sheet of the period that starts at date; 1 when it was the left half of a
  // double page, so that the right half follows.
  int (*drawSheet)(void* context, CalendarDate date) = nullptr;
  // True once the user has cancelled.
  bool (*cancelled)(void* context) = nullptr;
};

enum class SheetsOutcome { kDone, kCancelled, kFailed };

struct SheetsResult {
  SheetsOutcome outcome = SheetsOutcome::kDone;
  int error = 0;        // the failing step's result when kFailed
  int32_t sheets = 0;   // sheets ended successfully
};

// Runs the sheets of range in style, copies times over. Stops at the first failing
// step (the page that failed is not ended) or when the user has cancelled after a sheet.
SheetsResult RunSheets(const PrintRange& range, int style, int copies, const SheetSteps& steps);

// Error codes of the printing system, as the escapes of the job return them.
constexpr int16_t SP_NOTREPORTED_BIT = 0x4000;
constexpr int16_t kSpError = -1, kSpAppAbort = -2, kSpUserAbort = -3, kSpOutOfDisk = -4, kSpOutOfMemory = -5;

// The result of a printing step: 0 when it succeeded (x >= 0), 1 when the job must
// stop. A failure the printing system has not reported yet is shown at once: "Cannot
// print.", "Insufficient disk space." or "Insufficient memory."; an abort shows nothing.
int CheckPrintEscape(int16_t x);
