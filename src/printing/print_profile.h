#pragma once
// The Print dialog's choices in section "Print" of the program's profile, and the texts
// of section "Page Setup" as the Page Setup dialog writes them.
#include <cstdint>

#include "printing/print_settings.h"

// The stored choices, each its default when absent or out of range.
PrintSettings ReadPrintSettings();
// Writes one value of section "Print" (IDS_STYLE_KEY ... IDS_COPIES_KEY) as "%i".
int WritePrintSetting(uint16_t key, int value);

// Writes one text of section "Page Setup" (IDS_HEADER_KEY ... IDS_BOTTOM_KEY) unchanged.
int WritePageSetupText(uint16_t key, const char* text);
