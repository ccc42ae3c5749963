#pragma once
// Reads the texts of section "Page Setup" of the program's profile.
#include <cstddef>
#include <cstdint>

#include "printing/page_setup_values.h"

// The text of one key (IDS_HEADER_KEY .. IDS_BOTTOM_KEY), at most capacity - 1
// characters, or fallback when absent. Returns the length.
size_t ReadPageSetupText(uint16_t key, const char* fallback, char* out, size_t capacity);

// The four margins, each its default unless its text is one real number.
PageSetupMargins ReadPageSetupMargins();
