/*
 * Builds the help path by scanning the module path backwards for the file name's point and
 * swapping the extension, checking the size before it copies.
 */
#include "base/help_path.h"

#include <cstring>

int MakeHelpFilePath(const char* modulePath, char* out, size_t capacity) {
  if (!out || capacity == 0) return 0;
  out[0] = '\0';
  if (!modulePath) return 0;
  constexpr char kExtension[] = ".HLP";
  const size_t length = std::strlen(modulePath);
  // Only a point in the file name itself counts, never one in a folder name.
  size_t stem = length;
  for (size_t i = length; i > 0; --i) {
    const char c = modulePath[i - 1];
    if (c == '\\' || c == '/' || c == ':') break;
    if (c == '.') {
      stem = i - 1;
      break;
    }
  }
  // C:\CAL\CALDESK.EXE has stem 14, so 18 characters are needed and capacity must be at least 19.
  const size_t needed = stem == length ? length : stem + sizeof kExtension - 1;
  if (needed + 1 > capacity) return 0;
  std::memcpy(out, modulePath, stem);
  if (stem == length) {
    out[stem] = '\0';
  } else {
    std::memcpy(out + stem, kExtension, sizeof kExtension);
  }
  return 1;
}
