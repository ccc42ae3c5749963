#include "winbase/directory_test.h"

#include <windows.h>

#include <array>
#include <cstring>

namespace {

// Keeps the critical-error box away for its lifetime and then restores the mode the
// process had, rather than resetting it to 0.
class QuietCriticalErrors {
 public:
  explicit QuietCriticalErrors(bool active)
      : active_(active), previous_(active ? GetErrorMode() : 0) {
    if (active_) SetErrorMode(previous_ | SEM_FAILCRITICALERRORS);
  }
  ~QuietCriticalErrors() {
    if (active_) SetErrorMode(previous_);
  }
  QuietCriticalErrors(const QuietCriticalErrors&) = delete;
  QuietCriticalErrors& operator=(const QuietCriticalErrors&) = delete;

 private:
  bool active_;
  UINT previous_;
};

}  // namespace

int DirectoryExists(const char* path, int showCriticalErrors) {
  if (!path) return 0;
  QuietCriticalErrors quiet(!showCriticalErrors);

  std::array<char, MAX_PATH + 2> copy{};
  const size_t length = strnlen(path, copy.size());
  if (length + 2 > copy.size()) return 0;  // too long to be a directory path here
  for (size_t i = 0; i < length; ++i) {
    const char c = path[i];
    copy[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (length == 2 && copy[1] == ':') copy[2] = '.';  // the drive's current directory

  // Changing to a directory on another drive would move the process there too, so the
  // process's current directory is what is remembered and restored.
  std::array<char, MAX_PATH + 1> remembered{};
  const DWORD saved = GetCurrentDirectoryA(static_cast<DWORD>(remembered.size()), remembered.data());
  if (saved == 0 || saved >= remembered.size()) return 0;

  if (!SetCurrentDirectoryA(copy.data())) return 0;
  SetCurrentDirectoryA(remembered.data());
  return 1;
}
