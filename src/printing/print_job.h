#pragma once
// The print job's settings, the geometry of the sheet and one event prepared for print:
// the records that the Print dialog, the job loop and the page layouts share.
#include <array>
#include <cstdint>

#include "calendar/day_number.h"
#include "resources/caldesk_ids.h"

// The device context and window handles as <windows.h> declares them (STRICT), so that
// this header stays free of it.
struct HDC__;
struct HWND__;

// The stored values of style, format and size are the Print dialog's radio buttons.
constexpr int PRINT_STYLE_DAY = IDC_PRINT_DAY;      // style - PRINT_STYLE_DAY is the DateUnit
constexpr int PRINT_STYLE_WEEK = IDC_PRINT_WEEK;
constexpr int PRINT_STYLE_MONTH = IDC_PRINT_MONTH;
constexpr int PRINT_STYLE_YEAR = IDC_PRINT_YEAR;
constexpr int PRINT_FORMAT_SINGLE = IDC_PRINT_SINGLE;
constexpr int PRINT_FORMAT_DOUBLE = IDC_PRINT_DOUBLE;
constexpr int PRINT_SIZE_SMALL = IDC_PRINT_SMALL;
constexpr int PRINT_SIZE_MEDIUM = IDC_PRINT_MEDIUM;
constexpr int PRINT_SIZE_LARGE = IDC_PRINT_LARGE;
constexpr int PRINT_SIZE_FULL_PAGE = IDC_PRINT_FULL_PAGE;

constexpr int PRINT_PORTRAIT = 1;
constexpr int PRINT_LANDSCAPE = 2;

// Width and height in inches of Small, Medium and Large.
struct PrintSizeInches {
  double width;
  double height;
};
using PrintSizeTable = std::array<PrintSizeInches, 3>;

// The size table for an orientation: portrait 3.75 x 6.75, 5.5 x 8.5, 8.5 x 11; landscape
// the same sizes turned.
PrintSizeTable PrintSizeTableFor(int orientation);

// Full Page needs a print area of at least this many inches either way.
constexpr double kFullPageMinimumInches = 3.0;

struct PrintJob {
  int16_t style = PRINT_STYLE_MONTH;
  int16_t format = PRINT_FORMAT_SINGLE;
  int16_t showBorder = 1;
  int16_t size = PRINT_SIZE_MEDIUM;
  int16_t copies = 1;                  // 1 .. 32767
  int16_t orientation = PRINT_PORTRAIT;
  PrintSizeTable sizeTable = PrintSizeTableFor(PRINT_PORTRAIT);
  CalendarDate firstDate{};            // the From date aligned to its period
  int32_t periodCount = 1;             // at least 1
  int16_t periodStep = 1;              // +1 forwards, -1 backwards
  CalendarDate currentDate{};          // first day of the period being printed
  HDC__* printerDC = nullptr;          // valid while the job runs
  HWND__* abortDialog = nullptr;       // the "Printing..." dialog, null once closed
  int16_t secondHalfNext = 0;          // 1: the right half of a double page comes next
};
extern PrintJob printJob;

constexpr int kPageSetupTextCapacity = 128;  // header and footer: 127 characters

// The sheet as the device and Page Setup give it, filled by RenderPrintPage(1).
// Device pixels unless stated. The fields are 32 bits wide, so that a printer of
// 2400 dpi or more does not overflow them.
struct PrintGeometry {
  int32_t physWidth = 0, physHeight = 0;            // physical page
  int32_t printableWidth = 0, printableHeight = 0;  // HORZRES, VERTRES
  int32_t dpiX = 0, dpiY = 0;
  int32_t unprintableLeft = 0, unprintableTop = 0;  // taken as equal on both sides
  int32_t areaWidth = 0, areaHeight = 0;            // the print area
  int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
  double areaWidthInches = 0, areaHeightInches = 0;
  std::array<char, kPageSetupTextCapacity> headerText{};
  int32_t headerLength = 0;
  std::array<char, kPageSetupTextCapacity> footerText{};
  int32_t footerLength = 0;
  // Logical widths of frame lines and thin rules, and their halves (truncated).
  int32_t ruleWidth = 25, thinWidth = 20;
  int32_t ruleHalf = 12, thinHalf = 10;
};
extern PrintGeometry printGeometry;

// One event prepared for print.
struct PrintEventLine {
  std::array<char, 3> hourText{};      // at most 2 characters before the time separator
  std::array<char, 3> minuteText{};    // the 2 characters after it
  std::array<char, 64> description{};  // the text up to its first tab, 63 at most
  std::array<char, 256> notes{};       // the text after the first tab, 255 at most
};

// RenderPrintPage modes.
constexpr int RPP_PREPARE = 1;  // before the first sheet: geometry, fonts, pens
constexpr int RPP_SHEET = 2;    // one sheet of printJob.currentDate
constexpr int RPP_CLEANUP = 3;  // after the job, also one that stopped before mode 1

// Draws into printJob.printerDC, which may be any device context (a printer, an
// enhanced metafile, a bitmap). Returns printJob.secondHalfNext after the call: 1 after
// the left sheet of a double page, so that the job draws the right sheet of the same
// period next. Windows only.
int RenderPrintPage(int mode);
