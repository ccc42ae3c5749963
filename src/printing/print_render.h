#pragma once
// RenderPrintPage's preparation, split so that a sheet can be drawn into a device
// context that is not a printer (a bitmap, an enhanced metafile), whose page size the
// caller states.
#include <windows.h>

#include "printing/print_area.h"

// The page of a device context: a printer's physical page and printable area; for
// another context the bitmap selected into it, else its whole surface.
PrintDevice QueryPrintDevice(HDC dc);

// Mode 1 for a device: the geometry of printJob.size, the header and footer of Page
// Setup, the fonts and pens; secondHalfNext = 0. Returns 1, or 0 when the print area is
// empty (the margins leave no room): the sheets then draw nothing.
int PreparePrintPage(const PrintDevice& device);
