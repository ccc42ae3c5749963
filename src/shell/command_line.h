#pragma once
// The one event file name the command line may carry.
#include <cstddef>

// Copies the file name of a command line (without the program name) into out: a quoted
// name up to its closing quote, else the whole text; blanks around it are dropped, so
// names with spaces work quoted or not. Returns the length; 0 for no name. The name is
// cut to fit capacity - 1 bytes.
size_t CommandLineFileName(const char* commandLine, char* out, size_t capacity);
