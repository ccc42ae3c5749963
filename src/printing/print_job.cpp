/*
 * Holds the one print job and one sheet geometry that the printing code shares, and builds the
 * size tables.
 */
#include "printing/print_job.h"

PrintJob printJob;
PrintGeometry printGeometry;

PrintSizeTable PrintSizeTableFor(int orientation) {
  constexpr PrintSizeTable portrait = {{{3.75, 6.75}, {5.5, 8.5}, {8.5, 11.0}}};
  if (orientation != PRINT_LANDSCAPE) return portrait;
  PrintSizeTable turned{};
  for (size_t i = 0; i < portrait.size(); ++i) turned[i] = {portrait[i].height, portrait[i].width};
  return turned;
}
