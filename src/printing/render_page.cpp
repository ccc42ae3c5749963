#include <windows.h>

#include "printing/print_job.h"

int RenderPrintPage(int mode) {
  if (mode == RPP_PREPARE) printJob.secondHalfNext = 0;
  return printJob.secondHalfNext;
}
