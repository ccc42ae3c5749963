/*
 * Walks the periods of a range once per copy through the caller's steps, and turns a printing
 * step's result into a stop flag with its message.
 */
#include "printing/print_sheets.h"

#include "base/pending_message.h"
#include "resources/caldesk_ids.h"

SheetsResult RunSheets(const PrintRange& range, int style, int copies, const SheetSteps& steps) {
  SheetsResult result;
  // The styles must follow each other in the order of DateUnit, since the unit is the style's
  // distance from PRINT_STYLE_DAY.
  const DateUnit unit = static_cast<DateUnit>(style - PRINT_STYLE_DAY);
  for (int copy = 0; copy < copies; ++copy) {
    CalendarDate date = range.firstDate;
    int32_t period = 0;
    int halves = 0;
    while (period < range.periodCount) {
      const int started = steps.startPage(steps.context);
      if (started <= 0) return {SheetsOutcome::kFailed, started, result.sheets};
      const int leftHalf = steps.drawSheet(steps.context, date);
      const int ended = steps.endPage(steps.context);
      if (ended <= 0) return {SheetsOutcome::kFailed, ended, result.sheets};
      ++result.sheets;
      // Asked only after the page has ended, so the sheet is counted and no page stays open.
      if (steps.cancelled(steps.context)) {
        result.outcome = SheetsOutcome::kCancelled;
        return result;
      }
      // A period has at most two halves, whatever the layout answers.
      if (leftHalf && ++halves < 2) continue;
      halves = 0;
      AddToDate(&date, unit, range.periodStep);
      ++period;
    }
  }
  return result;
}

int CheckPrintEscape(int16_t x) {
  if (x >= 0) return 0;
  // For example, -1 is 0xFFFF and has the bit set; 0xBFFF, which is -16385, lacks it and returns
  // here.
  if (!(x & SP_NOTREPORTED_BIT)) return 1;  // the printing system has told the user
  switch (x) {
    case kSpError: SetPendingMessage(MSG_CANNOT_PRINT); break;
    case kSpAppAbort:
    case kSpUserAbort: ClearPendingMessage(); break;
    case kSpOutOfDisk: SetPendingMessage(MSG_PRINT_DISK_FULL); break;
    case kSpOutOfMemory: SetPendingMessage(MSG_INSUFFICIENT_MEMORY); break;
    default: break;
  }
  ReportPendingMessage();
  return 1;
}
