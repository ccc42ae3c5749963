#pragma once
// The Print dialog's choices as numbers: the stored values of section "Print" read back
// with their defaults, the copies typed by the user, the periods a range of dates covers
// and the sizes a page allows. No system calls.
#include <array>
#include <cstdint>

#include "calendar/day_number.h"
#include "printing/page_setup_values.h"
#include "printing/print_job.h"

constexpr int kMaxCopies = 32767;

struct PrintSettings {
  int style = PRINT_STYLE_MONTH;
  int format = PRINT_FORMAT_SINGLE;
  int showBorder = 1;
  int size = PRINT_SIZE_MEDIUM;
  int copies = 1;
};

// Each stored text (nullptr: absent) as its value, or the default when it is not one
// integer in its range (Copies: at least 1).
PrintSettings PrintSettingsFromTexts(const char* style, const char* format, const char* border,
                                     const char* size, const char* copies);

// The copies of the dialog's field: an unsigned number read as a signed 16-bit value;
// not a number, or below 1 that way, is 1 (so 0 and 32768 and above print one copy).
int CopiesFromTyped(const char* text);

// The periods from From to To, both ends included, in either direction. Single pages
// count weeks from Sunday, double pages from Monday.
struct PrintRange {
  CalendarDate firstDate{};  // From aligned to its period
  int32_t periodCount = 1;
  int16_t periodStep = 1;
};
PrintRange PrintRangeFor(CalendarDate from, CalendarDate to, int style, int format);

// Only weeks and months have double pages; Day and Year always print single ones.
inline bool StyleAllowsDoublePage(int style) { return style == PRINT_STYLE_WEEK || style == PRINT_STYLE_MONTH; }

// The page as the printer gives it, and which sizes fit on it.
struct PageShape {
  int physWidth = 0, physHeight = 0;  // pixels
  int dpiX = 0, dpiY = 0;
};
// Enabled flags of Small, Medium, Large and Full Page, in that order. A size is off when
// its area in pixels exceeds the page; Full Page needs 3 x 3 inches inside the margins.
// A page without a resolution allows none.
std::array<bool, 4> SizesThatFit(const PageShape& page, int orientation, const PageSetupMargins& margins);

// The size to check: the stored one when enabled, else the first enabled one below it;
// 0 when none at or below it is enabled.
int SizeToCheck(int storedSize, const std::array<bool, 4>& enabled);

// The orientation from the page's shape when the driver does not say: landscape when
// the page's whole inches are wider than tall.
int OrientationFromPage(const PageShape& page);
