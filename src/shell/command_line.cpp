/*
 * Cuts one file name out of a command line by moving a begin and an end pointer over the text and
 * copying what lies between.
 */
#include "shell/command_line.h"

#include <cstring>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

size_t CommandLineFileName(const char* commandLine, char* out, size_t capacity) {
  if (capacity == 0) return 0;
  out[0] = '\0';
  if (!commandLine) return 0;
  const char* begin = commandLine;
  while (IsBlank(*begin)) ++begin;
  const char* end;
  if (*begin == '"') {
    ++begin;
    end = std::strchr(begin, '"');
    // Without a closing quote the rest of the text is taken, trailing blanks included.
    if (!end) end = begin + std::strlen(begin);
  } else {
    end = begin + std::strlen(begin);
    while (end > begin && IsBlank(end[-1])) --end;
  }
  size_t length = static_cast<size_t>(end - begin);
  if (length > capacity - 1) length = capacity - 1;
  std::memcpy(out, begin, length);
  out[length] = '\0';
  return length;
}
