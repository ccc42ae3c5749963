#pragma once
// The path of the program's own help file, made from the program's module path.
#include <cstddef>

// The module path with the text from the last "." of its file name on replaced by
// ".HLP" (C:\CAL\CALDESK.EXE gives C:\CAL\CALDESK.HLP); a file name without "." stays
// as it is. 1 on success; 0 with an empty out when the result does not fit capacity.
int MakeHelpFilePath(const char* modulePath, char* out, size_t capacity);
